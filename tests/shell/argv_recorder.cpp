// A stand-in for an outside program: writes the arguments it was given, one
// per line after their count, to the file named by ZAV_ARGV_FILE (through a
// temporary name, so a reader never sees half a file).
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    const char *target = std::getenv("ZAV_ARGV_FILE");
    if (!target)
        return 1;
    const std::string temporary = std::string(target) + ".part";
    std::FILE *f = std::fopen(temporary.c_str(), "wb");
    if (!f)
        return 1;
    std::fprintf(f, "%d\n", argc - 1);
    for (int i = 1; i < argc; ++i)
        std::fprintf(f, "%s\n", argv[i]);
    std::fclose(f);
    return std::rename(temporary.c_str(), target) == 0 ? 0 : 1;
}
