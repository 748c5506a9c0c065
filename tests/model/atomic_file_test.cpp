// Replacing a file keeps what the user set on it: its permissions, its write
// protection and a link that points to it. Its temporary files are unique,
// never left behind by this process and cleared up after a killed one.
#include "AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("zav_atomic_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static void Write(const fs::path &file, const std::string &text) { std::ofstream(file, std::ios::binary) << text; }
    static std::string Read(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Writes "neu" over `file` as an ordinary user (the administrator may
    // write anywhere) and gives the writer's exit code: 0 refused with a
    // message `accept` takes, 1 written, 4 refused with another message,
    // 2 and 3 other faults, -1 no writer.
    static int WriteAsOrdinaryUser(const fs::path &file, const std::function<bool(const std::string &)> &accept = {})
    {
        const pid_t child = ::fork();
        if (child < 0)
            return -1;
        if (child == 0) {
            if (::geteuid() == 0 && ::setuid(65534) != 0)
                ::_exit(3);
            try {
                WriteFileAtomically(file, "neu");
                ::_exit(1);
            } catch (const EFileWriteError &e) {
                ::_exit(!accept || accept(e.what()) ? 0 : 4);
            } catch (...) {
                ::_exit(2);
            }
        }
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }
    fs::path dir;
};

TEST_F(AtomicFileTest, AReplacedFileKeepsItsPermissions)
{
    const fs::path file = dir / "modell.zor";
    for (const mode_t mode : {0600, 0640, 0664}) {
        Write(file, "alt");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        WriteFileAtomically(file, "neu");
        EXPECT_EQ(Read(file), "neu");
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
    }
}

TEST_F(AtomicFileTest, ALinkIsFollowedAndStaysALink)
{
    Write(dir / "echt.zor", "alt");
    fs::create_symlink("echt.zor", dir / "verweis.zor");
    WriteFileAtomically(dir / "verweis.zor", "neu");
    EXPECT_TRUE(fs::is_symlink(dir / "verweis.zor"));
    EXPECT_EQ(Read(dir / "echt.zor"), "neu");
}

TEST_F(AtomicFileTest, AFileTheProgramWritesByItselfReplacesALinkOfItsName)
{
    // A link planted under the name, to an existing file and to none yet:
    // neither is written through; the link becomes the file.
    Write(dir / "fremd.txt", "Daten des Benutzers");
    fs::create_symlink("fremd.txt", dir / "transfer.txt");
    fs::create_symlink("neu_angelegt.txt", dir / "Zezizod.out");
    for (const char *name : {"transfer.txt", "Zezizod.out"}) {
        WriteFileAtomically(dir / name, "neu", TLinkHandling::ReplaceLink);
        EXPECT_FALSE(fs::is_symlink(dir / name)) << name;
        EXPECT_EQ(Read(dir / name), "neu") << name;
    }
    EXPECT_EQ(Read(dir / "fremd.txt"), "Daten des Benutzers");
    EXPECT_FALSE(fs::exists(dir / "neu_angelegt.txt"));
}

TEST_F(AtomicFileTest, APipeAFolderOrALinkToThemIsNotReplacedByAFile)
{
    // Renaming over a special file would put a plain file in its place.
    const fs::path pipe = dir / "rohr";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    fs::create_symlink("rohr", dir / "werte.ZorOut");
    fs::create_directory(dir / "ordner.zor");
    for (const char *name : {"rohr", "werte.ZorOut", "ordner.zor"}) {
        try {
            WriteFileAtomically(dir / name, "neu");
            ADD_FAILURE() << name << " was written";
        } catch (const EFileWriteError &e) {
            EXPECT_NE(std::string(e.what()).find("keine gewöhnliche Datei"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_TRUE(fs::is_symlink(dir / "werte.ZorOut"));
    EXPECT_TRUE(fs::is_empty(dir / "ordner.zor"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "no temporary left";
}

TEST_F(AtomicFileTest, AWriteProtectedFileIsNotReplaced)
{
    const fs::path file = dir / "geschuetzt.zor";
    Write(file, "alt");
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // The folder lets anyone create files: only the file's own protection stops the writer.
    fs::permissions(dir, fs::perms::all);
    EXPECT_EQ(WriteAsOrdinaryUser(file), 0) << "1: the protected file was replaced";
    EXPECT_EQ(Read(file), "alt");
}

TEST_F(AtomicFileTest, AWritableFileInAFolderThatTakesNoNewFileIsKeptAndTheFolderNamed)
{
    // The file is replaced only by a complete new one beside it; a folder
    // closed to new files stops the save, and the message must say why
    // rather than claim the user's own file cannot be created.
    const fs::path file = dir / "projekt.zor";
    Write(file, "alt");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    const int result = WriteAsOrdinaryUser(file, [this](const std::string &text) {
        return text.find("Im Ordner " + dir.string() + " kann keine neue Datei") != std::string::npos &&
               text.find("kann nicht erstellt") == std::string::npos;
    });
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(result, 0) << "1: written anyway, 4: the message does not name the folder";
    EXPECT_EQ(Read(file), "alt");
}

TEST_F(AtomicFileTest, AWriteBeyondTheFileSizeLimitFailsWithItsMessage)
{
    // The limit's signal ended the program, its work unsaved, and left the
    // temporary file behind. A program started from ours has the signal as
    // the user's shell gave it: at its default (an ignored signal stays
    // ignored across exec), or ignored where the shell ignored it.
    const fs::path file = dir / "gross.zor";
    Write(file, "alt");
    for (const bool shellIgnores : {false, true}) {
        SCOPED_TRACE(shellIgnores ? "ignored by the shell" : "at its default");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (shellIgnores)
                ::signal(SIGXFSZ, SIG_IGN);
            TakeFileSizeLimitAsWriteError();
            const rlimit limit{4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                ::_exit(3);
            try {
                WriteFileAtomically(file, std::string(100000, 'x'));
                ::_exit(1);
            } catch (const EFileWriteError &e) {
                if (std::string(e.what()).find("gross.zor") == std::string::npos)
                    ::_exit(4);
            } catch (...) {
                ::_exit(2);
            }
            // The started program's exit code: 5 with the signal ignored.
            ::execl("/bin/sh", "sh", "-c",
                    "exit $(( (0x$(sed -n 's/^SigIgn:[[:space:]]*//p' /proc/$$/status) >> 24) & 1 ? 5 : 0 ))",
                    static_cast<char *>(nullptr));
            ::_exit(6);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), shellIgnores ? 5 : 0) << "5: a program started afterwards has it ignored";
        EXPECT_EQ(Read(file), "alt");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
}

std::vector<std::string> Names(const fs::path &dir)
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(AtomicFileTest, WritersOfOneFileEachHaveTheirOwnTemporaryAndLeaveNone)
{
    const fs::path file = dir / "modell.zor";
    {
        TAtomicFile first(file);
        TAtomicFile second(file);
        first.Write("erste");
        second.Write(std::string(3 << 20, 'x')); // beyond the writer's buffer
        EXPECT_EQ(Names(dir).size(), 2u);
        second.Commit();
        first.Commit();
    }
    EXPECT_EQ(Read(file), "erste");
    {
        TAtomicFile abandoned(file); // an error before the commit
        abandoned.Write("halb");
    }
    EXPECT_EQ(Read(file), "erste");
    EXPECT_EQ(Names(dir), std::vector<std::string>{"modell.zor"});
}

TEST_F(AtomicFileTest, ANameNearTheLengthLimitCanBeWritten)
{
    // The temporary took the whole name and some 30 bytes more, past the
    // 255 bytes a name may have: such a file could not be saved at all.
    std::string umlauts;
    for (int i = 0; i < 125; ++i)
        umlauts += "\xC3\xA4";  // two bytes each
    for (const std::string &name : {std::string(251, 'L') + ".zor", umlauts + ".zor"}) {
        SCOPED_TRACE(name.size());
        WriteFileAtomically(dir / name, "neu");
        EXPECT_EQ(Read(dir / name), "neu");
        EXPECT_EQ(Names(dir), std::vector<std::string>{name});
        fs::remove(dir / name);
    }
}

TEST_F(AtomicFileTest, TheNextSaveRemovesTheTemporariesOfAKilledWriter)
{
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
    const std::vector<std::string> kept = {
        "andere.zor.zav-" + dead + "-abc.tmp", // another file's
        "modell.zor",
        "modell.zor.tmp",                       // not made by this writer
        "modell.zor.zav-" + alive + "-abc.tmp", // its writer still runs
    };
    for (const std::string &name : kept)
        Write(dir / name, "x");
    Write(dir / ("modell.zor.zav-" + dead + "-abc.tmp"), "x");
    WriteFileAtomically(dir / "modell.zor", "neu");
    EXPECT_EQ(Names(dir), kept);
}

} // namespace
