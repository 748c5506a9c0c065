#include "ProgramFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Points $XDG_DATA_HOME at a temporary folder for one test.
struct ScopedDataHome {
    QTemporaryDir dir;
    QByteArray old = qgetenv("XDG_DATA_HOME");
    ScopedDataHome() { qputenv("XDG_DATA_HOME", dir.path().toUtf8()); }
    ~ScopedDataHome() { qputenv("XDG_DATA_HOME", old); }
};

void WriteFile(const QString &path, const QByteArray &content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

}  // namespace

TEST(ProgramFolders, WritableProgramFolderIsUsedAsIs)
{
    QTemporaryDir program;
    const QString folder = program.path() + "/";
    EXPECT_TRUE(IsFolderWritable(folder));
    EXPECT_EQ(WritableDataFolder(folder, "Zavidedu"), folder);
    EXPECT_EQ(WritableDataFile(folder, "Zavidedu", "a.ini"), folder + "a.ini");
    EXPECT_EQ(ReadableDataFile(folder, "Zavidedu", "a.ini"), folder + "a.ini");
    // The probe leaves nothing behind.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ProgramFolders, ReadOnlyProgramFolderFallsBackToThePerUserFolder)
{
    ScopedDataHome home;
    // Nothing can be created in /proc, not even by root.
    const QString program = "/proc/";
    EXPECT_FALSE(IsFolderWritable(program));
    const QString user = home.dir.path() + "/Zavidedu/";
    EXPECT_EQ(WritableDataFolder(program, "Zavidedu"), user);
    EXPECT_TRUE(QDir(user).exists());
    EXPECT_EQ(WritableDataFile(program, "Zavidedu", "a.ini"), user + "a.ini");

    // Read from the program folder until the per-user copy exists.
    EXPECT_EQ(ReadableDataFile(program, "Zavidedu", "a.ini"), program + "a.ini");
    WriteFile(user + "a.ini", "x");
    EXPECT_EQ(ReadableDataFile(program, "Zavidedu", "a.ini"), user + "a.ini");
}

TEST(ProgramFolders, PerUserCopyStartsFromTheProgramFoldersFile)
{
    ScopedDataHome home;
    const QString user = home.dir.path() + "/Zavidedu/";
    // /proc is read-only even for root and holds a file "version".
    QFile shipped("/proc/version");
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray content = shipped.readAll();

    EXPECT_EQ(SeededDataFile("/proc/", "Zavidedu", "version"), user + "version");
    QFile copy(user + "version");
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite)); // writable although the source is not
    EXPECT_EQ(copy.readAll(), content);
    copy.close();

    // Once the per-user copy exists it is kept as the program left it.
    WriteFile(user + "version", "changed");
    SeededDataFile("/proc/", "Zavidedu", "version");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("changed"));

    // Nothing to start from: no file is made.
    EXPECT_EQ(SeededDataFile("/proc/", "Zavidedu", "none.ini"), user + "none.ini");
    EXPECT_FALSE(QFile::exists(user + "none.ini"));

    // A writable program folder is used as it is.
    QTemporaryDir program;
    const QString folder = program.path() + "/";
    EXPECT_EQ(SeededDataFile(folder, "Zavidedu", "History.ini"), folder + "History.ini");
    EXPECT_FALSE(QFile::exists(user + "History.ini"));
}

TEST(ProgramFolders, MissingFolderIsNotWritable)
{
    EXPECT_FALSE(IsFolderWritable("/nonexistent/folder"));
}

TEST(ProgramFolders, RelativePathsResolveAgainstTheGivenFolder)
{
    struct Case {
        const char *base, *path, *expected;
    };
    const Case cases[] = {
        {"/home/u/work", "glider.zor", "/home/u/work/glider.zor"},
        {"/home/u/work", "../b/glider.zor", "/home/u/b/glider.zor"},
        {"/home/u/work", "./sub/x.zor", "/home/u/work/sub/x.zor"},
        {"/home/u/work", "/abs/x.zor", "/abs/x.zor"},
        {"/home/u/work", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AbsolutePathFrom(c.base, c.path), QString(c.expected)) << c.path;

    // "link/.." leads to the link target's parent, where the file named is;
    // a cleaning by text named the other file of that name beside the link.
    QTemporaryDir dir;
    const QString root = dir.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("p")) && QDir(root).mkpath(QStringLiteral("q/sub")));
    for (const char *name : {"p/x.zor", "q/x.zor"}) {
        QFile f(root + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/q/sub"), root + QStringLiteral("/p/ext")));
    const QString real = QFileInfo(root + QStringLiteral("/q/x.zor")).canonicalFilePath();
    EXPECT_EQ(AbsolutePathFrom(root + QStringLiteral("/p"), QStringLiteral("ext/../x.zor")), real);
    EXPECT_EQ(AbsolutePathFrom(root + QStringLiteral("/p"), QStringLiteral("ext/../fehlt.zor")),
              QFileInfo(root + QStringLiteral("/q")).canonicalFilePath() + QStringLiteral("/fehlt.zor"));
}

TEST(ProgramFolders, ExecutableFolderIsKnownOnlyUnderANameQtCanRepresent)
{
    // Under a Latin-1 folder name Qt gives no executable path; the program
    // must notice that instead of taking the root folder for its own.
    QTemporaryDir dir;
    const std::filesystem::path probe = ZAV_BIN_DIR "/folder_probe";
    struct Case {
        std::string folder;
        const char *expected;
    } cases[] = {{"Prog \xc3\xb6 a", "known"}, {"Pr\xf6g", "unknown"}};
    for (const Case &c : cases) {
        const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / c.folder;
        std::filesystem::create_directory(folder);
        std::filesystem::copy_file(probe, folder / "folder_probe");
        std::string command = "'";
        command += (folder / "folder_probe").string();
        command += '\'';
        FILE *out = popen(command.c_str(), "r");
        ASSERT_NE(out, nullptr);
        std::array<char, 64> line{};
        const bool read = std::fgets(line.data(), int(line.size()), out) != nullptr;
        EXPECT_EQ(pclose(out), 0);
        ASSERT_TRUE(read) << c.folder;
        EXPECT_EQ(std::string(line.data()), std::string(c.expected) + "\n") << c.folder;
    }
}
