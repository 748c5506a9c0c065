// Prints whether the program finds its own folder; the folder tests copy it
// under names Qt can and cannot represent and run it there.
#include "ProgramFolders.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    std::puts(ExecutableFolderKnown() ? "known" : "unknown");
    return 0;
}
