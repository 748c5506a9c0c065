// The undo ring over a stand-in project (a text file per snapshot) and the
// undo folder of an instance.
#include "SettingsFile.h"
#include "UndoRing.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string &tag)
{
    const fs::path dir = fs::temp_directory_path() / ("zav_undo_" + std::to_string(::getpid()) + "_" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string ReadFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The "scene" is a string; a snapshot is a file holding it.
class UndoRingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        ring.SetFolder(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    void Edit(const std::string &state, int capacity = 5)
    {
        scene = state;
        ring.Push(capacity, [this](const fs::path &file) {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << scene;
            if (!out)
                throw std::runtime_error("write failed");
        });
    }
    TUndoRing::TStepResult Undo() { return ring.Undo(reader); }
    TUndoRing::TStepResult Redo() { return ring.Redo(reader); }
    std::vector<std::string> Snapshots()
    {
        std::vector<std::string> states;
        for (int k = 1; k <= ring.HighestSnapshot(); ++k)
            states.push_back(ring.SnapshotExists(k) ? ReadFile(ring.SnapshotPath(k)) : "<missing>");
        return states;
    }

    fs::path folder;
    TUndoRing ring;
    std::string scene;
    bool readFails = false;
    TUndoRing::TReadSnapshot reader = [this](const fs::path &file) {
        if (readFails)
            return false;
        scene = ReadFile(file);
        return true;
    };
};

TEST_F(UndoRingTest, AFullRingDropsItsOldestSnapshot)
{
    for (const char *s : {"s1", "s2", "s3", "s4", "s5", "s6"})
        Edit(s);
    EXPECT_EQ(Snapshots(), (std::vector<std::string>{"s2", "s3", "s4", "s5", "s6"}));
    EXPECT_EQ(ring.UndoPosition, 5);
    EXPECT_TRUE(ring.UndoEnabled);
    EXPECT_FALSE(ring.RedoEnabled);
}

TEST_F(UndoRingTest, PushUndoPushRedoWithDepthFive)
{
    Edit("a");
    EXPECT_FALSE(ring.UndoEnabled) << "one snapshot: nothing to undo";
    Edit("b");
    Edit("c");
    EXPECT_EQ(Undo(), TUndoRing::TStepResult::Moved);
    EXPECT_EQ(scene, "b");
    EXPECT_EQ(Undo(), TUndoRing::TStepResult::Moved);
    EXPECT_EQ(scene, "a");
    EXPECT_TRUE(ring.RedoEnabled);
    EXPECT_EQ(Redo(), TUndoRing::TStepResult::Moved);
    EXPECT_EQ(scene, "b");
    EXPECT_EQ(ring.UndoPosition, 2);

    Edit("d"); // a new edit overwrites snapshot 3 and drops the redo tail
    EXPECT_EQ(Snapshots(), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_FALSE(ring.RedoEnabled);
    EXPECT_EQ(Redo(), TUndoRing::TStepResult::NoSnapshot);
    EXPECT_EQ(scene, "d");
    EXPECT_EQ(ring.UndoPosition, 3);
    EXPECT_FALSE(ring.RedoEnabled);

    Undo();
    Undo();
    Edit("e");
    EXPECT_EQ(Snapshots(), (std::vector<std::string>{"a", "e"}));
    EXPECT_EQ(ring.UndoPosition, 2);
}

TEST_F(UndoRingTest, UndoAtTheFirstSnapshotReloadsIt)
{
    Edit("a");
    scene = "typed but not pushed";
    EXPECT_EQ(Undo(), TUndoRing::TStepResult::Moved);
    EXPECT_EQ(scene, "a");
    EXPECT_EQ(ring.UndoPosition, 1);
    EXPECT_FALSE(ring.UndoEnabled);
}

// A snapshot that cannot be read must leave the current scene and position.
TEST_F(UndoRingTest, AFailedReadKeepsSceneAndPosition)
{
    Edit("a");
    Edit("b");
    Edit("c");
    readFails = true;
    EXPECT_EQ(Undo(), TUndoRing::TStepResult::ReadFailed);
    EXPECT_EQ(scene, "c");
    EXPECT_EQ(ring.UndoPosition, 3);
    readFails = false;
    Undo();
    readFails = true;
    EXPECT_EQ(Redo(), TUndoRing::TStepResult::ReadFailed);
    EXPECT_EQ(scene, "b");
    EXPECT_EQ(ring.UndoPosition, 2);
    // A reader that throws counts as a failed read.
    TUndoRing::TReadSnapshot throwing = [](const fs::path &) -> bool { throw std::runtime_error("bad number"); };
    EXPECT_EQ(ring.Undo(throwing), TUndoRing::TStepResult::ReadFailed);
    EXPECT_EQ(ring.UndoPosition, 2);
}

TEST_F(UndoRingTest, WriteFailuresAreSwallowed)
{
    Edit("a");
    Edit("b");
    const bool ok = ring.Push(5, [](const fs::path &) { throw std::runtime_error("disk full"); });
    EXPECT_FALSE(ok);
    EXPECT_EQ(ring.UndoPosition, 3);
    // Undo from the missing snapshot reaches the last one written.
    EXPECT_EQ(Undo(), TUndoRing::TStepResult::Moved);
    EXPECT_EQ(scene, "b");
}

TEST_F(UndoRingTest, AFailedWriteAfterUndoLeavesNoOlderStateToRedo)
{
    Edit("a");
    Edit("b");
    Edit("c");
    Undo();
    Undo();
    scene = "a, edited";
    EXPECT_FALSE(ring.Push(5, [](const fs::path &) { throw std::runtime_error("disk full"); }));
    EXPECT_EQ(ring.UndoPosition, 2);
    EXPECT_EQ(Undo(), TUndoRing::TStepResult::Moved);
    EXPECT_EQ(scene, "a");
    EXPECT_FALSE(ring.RedoEnabled);
    EXPECT_EQ(Redo(), TUndoRing::TStepResult::NoSnapshot) << "snapshot 2 still held the undone state b";
    EXPECT_EQ(scene, "a");
}

TEST_F(UndoRingTest, ALoweredCapacityKeepsTheNewestSnapshots)
{
    for (int i = 1; i <= 8; ++i)
        Edit(std::string("s").append(std::to_string(i)), 10);
    Edit("s9", 5);
    EXPECT_EQ(Snapshots(), (std::vector<std::string>{"s5", "s6", "s7", "s8", "s9"}));
    EXPECT_EQ(ring.UndoPosition, 5);
}

TEST_F(UndoRingTest, DeleteAndRemoveFolder)
{
    Edit("a");
    Edit("b");
    ring.DeleteUndoFiles();
    EXPECT_EQ(ring.UndoPosition, 0);
    EXPECT_EQ(ring.HighestSnapshot(), 0);
    EXPECT_FALSE(ring.UndoEnabled);
    Edit("c");
    std::ofstream(folder / "foreign.txt") << "x";
    ring.RemoveFolder();
    EXPECT_TRUE(fs::exists(folder)) << "a folder with other files stays";
    EXPECT_FALSE(ring.SnapshotExists(1));
    fs::remove(folder / "foreign.txt");
    ring.RemoveFolder();
    EXPECT_FALSE(fs::exists(folder));
}

TEST(UndoFolder, EachInstanceGetsItsOwnFolder)
{
    const fs::path parent = FreshFolder("folders");
    std::vector<std::unique_ptr<TUndoRing>> instances;
    std::vector<std::string> names;
    for (int i = 0; i < 53; ++i) {
        instances.push_back(std::make_unique<TUndoRing>());
        const auto name = instances.back()->ClaimFolder(parent);
        ASSERT_TRUE(name.has_value());
        names.push_back(*name);
    }
    EXPECT_EQ(names[0], "UNDO_REDO");
    EXPECT_EQ(names[1], "UNDO_REDO0") << "a second instance";
    EXPECT_EQ(names[51], "UNDO_REDO50");
    EXPECT_EQ(names[52], "UNDO_REDO51") << "all 52 names taken: a new folder, not a shared one";
    EXPECT_EQ(instances[1]->GetFolder(), parent / "UNDO_REDO0");

    // An instance that removed its folder frees the name.
    instances[1]->RemoveFolder();
    EXPECT_FALSE(fs::exists(parent / "UNDO_REDO0"));
    TUndoRing next;
    EXPECT_EQ(next.ClaimFolder(parent), "UNDO_REDO0");
    instances.clear();
    fs::remove_all(parent);
}

TEST(UndoFolder, InstancesStartedTogetherNeverShareAFolder)
{
    const fs::path parent = FreshFolder("together");
    std::vector<TUndoRing> rings(64);
    std::vector<std::optional<std::string>> names(rings.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (size_t i = t; i < names.size(); i += 8)
                names[i] = rings[i].ClaimFolder(parent);
        });
    for (auto &t : threads)
        t.join();
    std::set<std::string> distinct;
    for (const auto &n : names) {
        ASSERT_TRUE(n.has_value());
        distinct.insert(*n);
    }
    EXPECT_EQ(distinct.size(), names.size());
    rings.clear();
    fs::remove_all(parent);
}

// The folder of an instance that ended without removing it (a crash) is
// taken over by the next one instead of piling up.
TEST(UndoFolder, AFolderLeftByAnEndedInstanceIsTakenOver)
{
    const fs::path parent = FreshFolder("left");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TUndoRing crashed;
        const bool ok = crashed.ClaimFolder(parent) == std::optional<std::string>("UNDO_REDO");
        ::_exit(ok ? 0 : 1); // no clean-up: the lock file stays behind
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(fs::exists(parent / "UNDO_REDO"));

    TUndoRing alive;
    EXPECT_EQ(alive.ClaimFolder(parent), "UNDO_REDO");
    TUndoRing second;
    EXPECT_EQ(second.ClaimFolder(parent), "UNDO_REDO0") << "a live instance keeps its folder";

    // A folder without any lock (an older program's) is taken over as well.
    fs::create_directory(parent / "UNDO_REDO1");
    std::ofstream(parent / "UNDO_REDO1" / "undo1.zor") << "old";
    TUndoRing third;
    EXPECT_EQ(third.ClaimFolder(parent), "UNDO_REDO1");
    fs::remove_all(parent);
}

// A snapshot whose writing was cut off leaves its temporary; with it the
// folder stayed at every later exit. And a second instance's folder left
// by a crash stayed with its snapshots until two instances ran again.
TEST(UndoFolder, WhatEndedInstancesLeftIsClearedAtTheNextStart)
{
    const fs::path parent = FreshFolder("leftovers");
    const fs::path elsewhere = FreshFolder("leftovers_elsewhere");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TUndoRing first, second, other;
        const bool ok = first.ClaimFolder(parent) == std::optional<std::string>("UNDO_REDO") &&
                        second.ClaimFolder(parent) == std::optional<std::string>("UNDO_REDO0") &&
                        other.ClaimFolder(elsewhere) == std::optional<std::string>("UNDO_REDO");
        std::ofstream(elsewhere / "UNDO_REDO" / "undo1.zor") << "c";
        std::ofstream(parent / "UNDO_REDO" / "undo1.zor") << "a";
        std::ofstream(parent / "UNDO_REDO" / "undo2.zor.zav-999999-abcdefghijkl.tmp") << "cut";
        std::ofstream(parent / "UNDO_REDO0" / "undo1.zor") << "b";
        ::_exit(ok ? 0 : 1); // no clean-up: both lock files stay behind
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ofstream(parent / "UNDO_REDO0" / "notes.txt") << "not the program's"; // kept, and its folder
    // A link of an undo folder's name leads to another folder: left alone.
    fs::create_directory_symlink(elsewhere / "UNDO_REDO", parent / "UNDO_REDO1");

    TUndoRing next;
    ASSERT_EQ(next.ClaimFolder(parent), "UNDO_REDO");
    next.DeleteUndoFiles(); // as the program does with the folder it took
    EXPECT_FALSE(fs::exists(parent / "UNDO_REDO" / "undo2.zor.zav-999999-abcdefghijkl.tmp"));
    EXPECT_FALSE(fs::exists(parent / "UNDO_REDO0" / "undo1.zor"));
    EXPECT_TRUE(fs::exists(parent / "UNDO_REDO0" / "notes.txt"));
    EXPECT_TRUE(fs::is_symlink(parent / "UNDO_REDO1"));
    EXPECT_TRUE(fs::exists(elsewhere / "UNDO_REDO" / "undo1.zor"));
    next.RemoveFolder();
    EXPECT_FALSE(fs::exists(parent / "UNDO_REDO")) << "a normal end leaves no folder";
    fs::remove_all(parent);
    fs::remove_all(elsewhere);
}

TEST(UndoFolder, NoFolderWhereNoneCanBeMade)
{
    const fs::path parent = FreshFolder("blocked");
    std::ofstream(parent / "file") << "x";
    TUndoRing ring;
    EXPECT_FALSE(ring.ClaimFolder(parent / "file").has_value());
    // Without a folder no snapshot is written, not even into the current folder.
    const fs::path previous = fs::current_path();
    fs::current_path(parent);
    std::vector<fs::path> written;
    EXPECT_FALSE(ring.Push(5, [&](const fs::path &file) {
        written.push_back(file);
        std::ofstream(file) << "scene";
    }));
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(fs::exists(parent / "undo1.zor"));
    EXPECT_FALSE(ring.SnapshotExists(1));
    fs::current_path(previous);
    fs::remove_all(parent);
}

TEST(UndoFolder, AFolderWhoseLockCannotBeWrittenIsNotLeftBehind)
{
    // A folder can be made where its lock file cannot (here: the lock's
    // path is too long; a full disk does the same). Every name was tried,
    // and ten thousand empty folders stayed behind.
    const fs::path base = FreshFolder("nolock");
    fs::path parent = base;
    const std::size_t wanted = 4095 - std::string("/UNDO_REDO").size() - 5;  // the folder fits, its lock not
    while (parent.string().size() < wanted)
        parent /= std::string(std::min<std::size_t>(200, wanted - parent.string().size() - 1), 'd');
    ASSERT_TRUE(fs::create_directories(parent));
    TUndoRing ring;
    EXPECT_FALSE(ring.ClaimFolder(parent).has_value());
    EXPECT_TRUE(fs::is_empty(parent));
    fs::remove_all(base);
}

TEST(UndoDepthDialog, AsksAgainUntilTheAnswerIsAtLeastFive)
{
    std::vector<std::string> answers = {"4", "zehn", " 7 "};
    std::vector<std::string> presets;
    std::vector<int> messages;
    const auto ask = [&](const std::string &preset) -> std::optional<std::string> {
        presets.push_back(preset);
        const std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    };
    EXPECT_EQ(AskUndoFileCount(50, ask, [&](int n) { messages.push_back(n); }), 7);
    EXPECT_EQ(messages, (std::vector<int>{22, 23}));
    EXPECT_EQ(presets, (std::vector<std::string>{"50", "50", "50"}));

    const auto cancel = [](const std::string &) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_FALSE(AskUndoFileCount(50, cancel, [](int) {}).has_value());

    // More than the settings keep becomes the most they keep, which a
    // restart then still has.
    // So does a whole number beyond the int's range; far below it is too few.
    for (const char *typed : {"200000", "99999999999"}) {
        const auto large = [typed](const std::string &) -> std::optional<std::string> { return typed; };
        const std::optional<int> n = AskUndoFileCount(50, large, [](int) {});
        ASSERT_TRUE(n.has_value()) << typed;
        EXPECT_EQ(*n, MaxUndoFileCount) << typed;
    }
    answers = {"-99999999999", "9"};
    messages.clear();
    EXPECT_EQ(AskUndoFileCount(50, ask, [&](int n) { messages.push_back(n); }), 9);
    EXPECT_EQ(messages, std::vector<int>{22});
}

} // namespace
