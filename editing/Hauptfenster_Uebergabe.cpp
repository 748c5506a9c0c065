/*
 * Gives TForm1::WriteTransferFile an empty body: a call does nothing.
 */
#include "Hauptfenster.h"

void TForm1::WriteTransferFile() {}
