/*
 * Program entry point that passes the command-line arguments to RunZavidedu and returns its result
 * as the process exit code.
 */
#include "Programmstart.h"

int main(int argc, char **argv)
{
    return RunZavidedu(argc, argv);
}
