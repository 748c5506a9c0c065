// Finding a program file and refusing to start anything but an absolute path.
#include "ProcessStart.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates an empty file; only when executable is set does it add the owner's execute bit,
// otherwise the file keeps the permissions it was created with.
void MakeFile(const QString &path, bool executable)
{
    QFile f(path);
    // In a void helper ASSERT_TRUE only returns from MakeFile on failure; the calling test goes
    // on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    if (executable)
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
}

}  // namespace

TEST(ProcessStart, FindsTheNameThenTheExeNameAndOnlyExecutables)
{
    QTemporaryDir dir;
    MakeFile(dir.filePath("both"), true);
    MakeFile(dir.filePath("both.exe"), true);
    MakeFile(dir.filePath("windows.exe"), true);
    MakeFile(dir.filePath("plain"), false);
    MakeFile(dir.filePath("plain.exe"), true);
    QDir(dir.path()).mkdir("folder");
    // "plain" exists but lacks the execute bit, so plain.exe is found instead; a folder or an
    // absent name gives an empty string.
    const struct {
        const char *name, *found;
    } cases[] = {
        {"both", "both"}, {"windows", "windows.exe"}, {"plain", "plain.exe"}, {"folder", nullptr}, {"none", nullptr},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindProgram(dir.path(), c.name), c.found ? dir.filePath(c.found) : QString()) << c.name;

    EXPECT_FALSE(StartProgramDetached(QStringLiteral("sh"), {}));  // never looked up on the search path
    EXPECT_FALSE(StartProgramDetached(QString(), {}));
    // An absolute path is still refused when nothing exists there.
    EXPECT_FALSE(StartProgramDetached(dir.filePath("missing"), {}));
}
