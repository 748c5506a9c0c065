// Reader and writer of the project file format, used by the project commands
// and the undo ring.
#include "Hauptfenster.h"

#include "TextFiles.h"

// Until the project file format is in place no project can be read, and
// writing one reports that it cannot be written; the commands then keep the
// current project and say so.
bool TForm1::LoadScene(const QString &)
{
    return false;
}

void TForm1::SaveScene(const QString &FileName)
{
    throw EFileWriteError("Die Projektdatei " + FileName.toStdString() + " kann nicht geschrieben werden.");
}
