// Project names and folders, the command-line project, the save target on a
// case-sensitive file system, the recent-files list and the close question.
#include "NumberedTexts.h"
#include "ProjectCommands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Makes an empty scratch folder for one test. The process id keeps parallel runs of the suite
// apart, and the tag keeps the tests of one run apart.
fs::path FreshFolder(const std::string &tag)
{
    const fs::path dir = fs::temp_directory_path() / ("zav_project_" + std::to_string(::getpid()) + "_" + tag);
    // A folder left behind by an earlier run that stopped before its own cleanup is cleared, so
    // each test starts with no files.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// The cases mix backslash and slash separators, put dots in folder names that must not count as an
// extension, and write the extension in three letter cases. Only the last extension is cut, so
// "my.glider.Zor" gives "my.glider". A folder keeps its trailing separator, and a bare file name
// gives an empty folder.
TEST(ProjectNames, NameIsTheFileNameWithoutFolderAndExtension)
{
    const struct {
        const char *file;
        const char *name;
        const char *folder;
    } cases[] = {
        {"C:\\a.b\\model.ZOR", "model", "C:\\a.b\\"},
        {"/home/a.b/model.zor", "model", "/home/a.b/"},
        {"/x/my.glider.Zor", "my.glider", "/x/"},
        {"/x.y/noext", "noext", "/x.y/"},
        {"plain.zor", "plain", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ProjectNameOf(c.file), c.name) << c.file;
        EXPECT_EQ(FolderOf(c.file), c.folder) << c.file;
    }
    // With a project open, the caption adds the name and ".ZOR" after two spaces, a dash and two
    // spaces. With the flag false, the name passed in is left out.
    EXPECT_EQ(MainWindowCaption("Zavidedu 1.0", true, "model"), "Zavidedu 1.0  -  model.ZOR");
    EXPECT_EQ(MainWindowCaption("Zavidedu 1.0", false, "Noname"), "Zavidedu 1.0");
}

// The current folder is tried first, then the projects folder, then the program folder. The first
// two count only if they still exist as folders.
TEST(ProjectNames, FolderChoiceAndCommandLine)
{
    const fs::path dir = FreshFolder("choice");
    // Each candidate ends in "/" because the chosen folder comes back exactly as it was passed in,
    // separator included.
    const std::string cur = (dir / "cur").string() + "/", proj = (dir / "proj").string() + "/";
    const std::string gone = (dir / "gone").string() + "/", prog = "/prog/";
    fs::create_directories(cur);
    fs::create_directories(proj);
    // A plain file is created where a folder might be expected. The last case shows that it is
    // passed over like a deleted folder.
    std::ofstream((dir / "file").string()) << "x";
    const struct {
        std::string current, projects, expected;
    } cases[] = {
        {cur, proj, cur},
        {"", proj, proj},
        {"", "", prog},
        // A folder deleted since it was set (or a file of that name) is passed over.
        {gone, proj, proj},
        {cur, gone, cur},
        {gone, gone, prog},
        {(dir / "file").string(), "", prog},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProjectFolderChoice(c.current, c.projects, prog), c.expected) << c.current << " | " << c.projects;
    fs::remove_all(dir);

    EXPECT_EQ(CommandLineProjectName({}), "");
    EXPECT_EQ(CommandLineProjectName({"/a/b.zor"}), "/a/b.zor");
    // The arguments are joined with single spaces, so a path that the shell split at its spaces is
    // put back together. No arguments give an empty name.
    EXPECT_EQ(CommandLineProjectName({"C:\\My", "Models\\glider", ".zor"}), "C:\\My Models\\glider .zor");
}

// Saving reuses a file that already exists with the same name and the extension in any case.
// Otherwise the name gets ".ZOR".
TEST(ProjectNames, SaveWritesTheFileThatWasOpenedWhateverItsCase)
{
    const fs::path dir = FreshFolder("save");
    EXPECT_EQ(ProjectSavePath(dir, "glider"), dir / "glider.ZOR") << "a new project gets the program's extension";
    std::ofstream(dir / "glider.zor") << "x";
    EXPECT_EQ(ProjectSavePath(dir, "glider"), dir / "glider.zor");
    // With both "glider.zor" and "glider.ZOR" present, the exact ".ZOR" spelling wins.
    std::ofstream(dir / "glider.ZOR") << "x";
    EXPECT_EQ(ProjectSavePath(dir, "glider"), dir / "glider.ZOR");
    // A folder named like a project file is skipped, so "wing" still gets ".ZOR".
    fs::create_directory(dir / "wing.zor");
    EXPECT_EQ(ProjectSavePath(dir, "wing"), dir / "wing.ZOR") << "a folder is no project file";
    // A folder that does not exist yields a path rather than an error.
    EXPECT_EQ(ProjectSavePath(dir / "missing", "x"), dir / "missing" / "x.ZOR");
    // A name typed without extension means the project of that name; only
    // the extension's letters may differ.
    EXPECT_EQ(WithProjectExtension((dir / "glider").string()), (dir / "glider.ZOR").string());
    fs::remove(dir / "glider.ZOR");
    EXPECT_EQ(WithProjectExtension((dir / "glider").string()), (dir / "glider.zor").string());
    EXPECT_EQ(WithProjectExtension((dir / "Glider").string()), (dir / "Glider.ZOR").string());
    fs::remove_all(dir);

    EXPECT_EQ(WithProjectExtension("/a/model"), "/a/model.ZOR");
    EXPECT_EQ(WithProjectExtension("/a/model.zor"), "/a/model.zor");
    // ".txt" is not the project extension, so ".ZOR" is added after it rather than replacing it.
    EXPECT_EQ(WithProjectExtension("/a/model.txt"), "/a/model.txt.ZOR");
}

// The close question's three answers (and the cases that never ask).
TEST(CloseQuery, AnswersDecideWhetherTheWindowCloses)
{
    // Each row gives the inputs (boss key, modified, dialog answer, whether saving clears the
    // modified flag) and the expected outcome (asked, saved, may close).
    const struct {
        const char *what;
        bool bossKey;
        bool modified;
        int answer;
        bool saveSucceeds;
        bool asks;
        bool saves;
        bool canClose;
    } cases[] = {
        {"yes, saved", false, true, mrYes, true, true, true, true},
        {"yes, save failed", false, true, mrYes, false, true, true, false},
        {"no", false, true, mrNo, true, true, false, true},
        {"cancel", false, true, mrCancel, true, true, false, false},
        {"abort", false, true, mrAbort, true, true, false, false},
        {"no dialog shown", false, true, mrNone, true, true, false, false},
        {"not modified", false, false, mrYes, true, false, false, true},
        {"boss key", true, true, mrYes, true, false, false, true},
    };
    for (const auto &c : cases) {
        // The modified lambda reads this local, and the save lambda clears it only on success.
        // After a "yes", closing therefore depends on the flag being read again after the save: a
        // failed save leaves it set and the window stays open.
        bool modified = c.modified, stop = false, asked = false, saved = false;
        const bool canClose = DecideCloseQuery(
            c.bossKey, stop, [&] { return modified; },
            [&] {
                asked = true;
                return c.answer;
            },
            [&] {
                saved = true;
                if (c.saveSucceeds)
                    modified = false;
            });
        EXPECT_EQ(canClose, c.canClose) << c.what;
        EXPECT_EQ(asked, c.asks) << c.what;
        EXPECT_EQ(saved, c.saves) << c.what;
        // Every row expects the stop flag set, even the rows that never ask.
        EXPECT_TRUE(stop) << c.what << ": a running calculation must stop";
    }
}

// Twelve adds reach the cap of ten: p12 down to p3 remain, and p1 and p2 drop off. Adding p5 again
// moves it to the front instead of duplicating it, giving p5, p12 … p6, p4, p3.
TEST(RecentFiles, NewestFirstAtMostTenAndStored)
{
    const fs::path dir = FreshFolder("recent");
    TRecentFileList list;
    for (int i = 1; i <= 12; ++i)
        list.Add((dir / std::string("p").append(std::to_string(i)).append(".zor")).string());
    list.Add((dir / "p5.zor").string());
    ASSERT_EQ(list.Files().size(), 10u);
    EXPECT_EQ(list.Files()[0], (dir / "p5.zor").string());
    EXPECT_EQ(list.Files()[1], (dir / "p12.zor").string());
    EXPECT_EQ(list.Files()[9], (dir / "p3.zor").string()) << "p1 and p2 dropped, p5 moved up";

    // The file name comes from the class, so saving and loading here use the same name the program
    // would use.
    const fs::path history = dir / TRecentFileList::FileName;
    list.Save(history);
    TRecentFileList again;
    again.Load(history);
    EXPECT_EQ(again.Files(), list.Files());

    // Only p12 and p7 exist on disk. The filtered list keeps the stored order, newest first.
    std::ofstream(dir / "p12.zor") << "x";
    std::ofstream(dir / "p7.zor") << "x";
    EXPECT_EQ(again.ExistingFiles(),
              (std::vector<std::string>{(dir / "p12.zor").string(), (dir / "p7.zor").string()}));

    // Loading a history file that does not exist leaves the list empty.
    TRecentFileList missing;
    missing.Load(dir / "none.ini");
    EXPECT_TRUE(missing.Files().empty());
    fs::remove_all(dir);
}

TEST(RecentFiles, EntriesWhoseFileIsGoneMakeRoomFirst)
{
    // Ten entries, the 3rd and 6th gone (one deleted, one a folder): two
    // more projects opened keep every project that can still be opened.
    const fs::path dir = FreshFolder("recent_gone");
    auto name = [&dir](int i) { return (dir / std::string("p").append(std::to_string(i)).append(".zor")).string(); };
    // The history is written by hand in the stored format: a [History] section, numbered keys and
    // CRLF line ends.
    std::ofstream history(dir / TRecentFileList::FileName);
    history << "[History]\r\n";
    for (int i = 1; i <= 11; ++i) {
        history << i << "=" << name(i) << "\r\n";
        if (i == 6)
            fs::create_directory(name(i));
        else if (i != 3)
            std::ofstream(name(i)) << "x";
    }
    history.close();
    TRecentFileList list;
    list.Load(dir / TRecentFileList::FileName);
    // There are eleven entries with p3 missing and p6 a folder. Nine usable ones come back, so
    // gone entries do not use up the ten places when loading.
    EXPECT_EQ(list.ExistingFiles().size(), 9u) << "the 11th read in place of a gone one";
    std::ofstream(name(12)) << "x";
    std::ofstream(name(13)) << "x";
    list.Add(name(12));
    list.Add(name(13));
    // The two new projects first push out the gone entries. The cap of ten then drops p11, the
    // last of the loaded entries.
    const std::vector<std::string> expected{name(13), name(12), name(1), name(2), name(4),
                                            name(5),  name(7),  name(8), name(9), name(10)};
    EXPECT_EQ(list.Files(), expected);
    EXPECT_EQ(list.ExistingFiles(), expected);

    // A list lengthened by hand: 150 gone entries before the projects.
    std::ofstream longer(dir / "lang.ini");
    longer << "[History]\r\n";
    for (int i = 0; i < 150; ++i)
        longer << i + 1 << "=" << (dir / "weg" / std::to_string(i)).string() << "\r\n";
    for (int i = 1; i <= 13; ++i)
        longer << 151 + i << "=" << name(i) << "\r\n";
    longer.close();
    TRecentFileList read;
    read.Load(dir / "lang.ini");
    // Loading stops at ten usable projects, so p13 is left out even though it exists. The 150 gone
    // entries before them take no places.
    EXPECT_EQ(read.ExistingFiles(), (std::vector<std::string>{name(1), name(2), name(4), name(5), name(7), name(8),
                                                              name(9), name(10), name(11), name(12)}));
    fs::remove_all(dir);
}

TEST(RecentFiles, OneEntryForAFileReachedByOtherPaths)
{
    const fs::path dir = FreshFolder("recent_paths");
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "sub" / "a.zor") << "x";
    // One file is reached four ways: directly, through a file symlink, through a folder symlink,
    // and with a doubled slash and a "." step.
    fs::create_symlink(dir / "sub" / "a.zor", dir / "link.zor");
    fs::create_directory_symlink(dir / "sub", dir / "linkdir");
    const std::string plain = (dir / "sub" / "a.zor").string();
    const std::string forms[] = {
        plain,
        (dir / "link.zor").string(),
        (dir / "linkdir" / "a.zor").string(),
        dir.string() + "//sub/./a.zor",
    };
    TRecentFileList list;
    list.Add((dir / "other.zor").string()); // missing: never the same file
    for (const std::string &form : forms)
        list.Add(form);
    // All four forms collapse into one entry, which is stored in the form added last. The missing
    // other.zor matches nothing and stays.
    EXPECT_EQ(list.Files(), (std::vector<std::string>{forms[3], (dir / "other.zor").string()}));

    // A list written by hand with the forms one below the other keeps the first.
    std::ofstream(dir / "History.ini") << "[History]\r\n1=" << forms[1] << "\r\n2=" << plain << "\r\n3="
                                       << forms[3] << "\r\n4=" << (dir / "other.zor").string() << "\r\n";
    TRecentFileList read;
    read.Load(dir / "History.ini");
    // When loading, the first form in the file is kept and the later forms of the same file are
    // dropped.
    EXPECT_EQ(read.Files(), (std::vector<std::string>{forms[1], (dir / "other.zor").string()}));

    // A hard link lies in another folder, which the program takes as the
    // project's folder: it keeps an entry of its own.
    fs::create_hard_link(dir / "sub" / "a.zor", dir / "hard.zor");
    list.Add((dir / "hard.zor").string());
    EXPECT_EQ(list.Files(), (std::vector<std::string>{(dir / "hard.zor").string(), forms[3], (dir / "other.zor").string()}));
    fs::remove_all(dir);
}

} // namespace
