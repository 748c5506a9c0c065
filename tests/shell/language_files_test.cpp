// The German language folder that ships with the program: every message
// number the code uses must have its block, and the blocks must be well formed.
#include "NumberedTexts.h"
#include "QtPrinting.h"
#include "TextFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = ZAV_SOURCE_DIR;
const fs::path kGerman = kSource / "data" / LanguageFolderName / "DEUTSCH";

// Any file read as no lines at all records a failure naming its path, but the test goes on; later
// lookups then see an empty list and find no numbers.
QStringList Lines(const fs::path &file)
{
    const QStringList lines = ReadTextLines(QString::fromStdString(file.string()));
    EXPECT_FALSE(lines.isEmpty()) << file;
    return lines;
}

// Numbers of every block the file defines.
std::set<int> DefinedNumbers(const QStringList &lines)
{
    std::set<int> numbers;
    // Only a bracketed decimal at the very start of a line counts, without leading zeros: "[12]
    // ..." yields 12, while "[012]" and "[ENDE]" yield nothing. Repeated numbers collapse in the
    // set, so BlocksAreWellFormed counts blocks itself.
    const std::regex open(R"(^\[(0|[1-9][0-9]*)\])");
    for (const auto &line : lines) {
        std::smatch m;
        const std::string text = line.toStdString();
        if (std::regex_search(text, m, open))
            numbers.insert(std::stoi(m[1]));
    }
    return numbers;
}

struct TUse {
    int number;
    std::string where;
};

// Every call of OutputText / ShowTextDialog (and of the shell's own
// NumberedOutputText / ShowNumberedTextDialog) with a literal number in the
// program's sources.
void CollectUses(std::vector<TUse> &outputs, std::vector<TUse> &dialogs)
{
    // The pattern takes any name that ends in OutputText or TextDialog, so the shell's Numbered
    // variants match too. Group 1 picks the list and group 2 is the number. A call whose first
    // argument is a variable or an expression is not collected.
    const std::regex call(R"((OutputText|TextDialog)\s*\(\s*([0-9]+))");
    for (const char *folder : {"model", "platform", "shell", "views", "editing", "windows", "exports"}) {
        // The error_code overload lets a missing or unreadable folder be skipped instead of
        // throwing.
        std::error_code ec;
        if (!fs::is_directory(kSource / folder, ec))
            continue;
        for (const auto &entry : fs::recursive_directory_iterator(kSource / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h")
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            // The whole file is read into one string so that \s can span a newline between the
            // name, the parenthesis and the number.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
                // The source-relative path is kept only for the failure messages below.
                const TUse use{std::stoi((*it)[2]), fs::relative(entry.path(), kSource).string()};
                ((*it)[1] == "OutputText" ? outputs : dialogs).push_back(use);
            }
        }
    }
}

TEST(LanguageFiles, EveryNumberUsedInTheCodeIsDefinedInGerman)
{
    const std::set<int> errors = DefinedNumbers(Lines(kGerman / "Fehlertexte" / "Fehlertexte.txt"));
    const std::set<int> outputs = DefinedNumbers(Lines(kGerman / "Ausgabetexte" / "Ausgabetexte.txt"));
    std::vector<TUse> outputUses, dialogUses;
    CollectUses(outputUses, dialogUses);
    // Without this guard, a wrong source root or renamed functions would leave both lists empty
    // and the loops below would pass with nothing checked.
    ASSERT_FALSE(dialogUses.empty()) << "the scan finds no call at all";
    for (const auto &use : outputUses)
        EXPECT_TRUE(outputs.count(use.number)) << "output text " << use.number << " used in " << use.where;
    for (const auto &use : dialogUses)
        EXPECT_TRUE(errors.count(use.number)) << "dialog text " << use.number << " used in " << use.where;
}

TEST(LanguageFiles, BlocksAreWellFormed)
{
    for (const char *name : {"Fehlertexte", "Ausgabetexte"}) {
        const bool dialogs = std::string(name) == "Fehlertexte";
        const QStringList lines = Lines(kGerman / name / (std::string(name) + ".txt"));
        const std::set<int> numbers = DefinedNumbers(lines);
        ASSERT_FALSE(numbers.empty()) << name;
        for (int n : numbers) {
            int texts = 0, blocks = 0;
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // Each line that opens block n counts as one block. Its lines are then checked up
                // to the next "[ENDE]".
                if (!OpensTextBlock(lines[i], n))
                    continue;
                ++blocks;
                qsizetype k = i + 1;
                for (; k < lines.size() && lines[k] != QStringLiteral("[ENDE]"); ++k) {
                    const std::string line = lines[k].toStdString();
                    // An empty line or any other bracketed line before "[ENDE]" means the block
                    // ran into the next one. This stops the whole test.
                    ASSERT_FALSE(line.empty() || line[0] == '[') << name << " block " << n << " not closed";
                    if (line.rfind("TEXT=", 0) == 0)
                        ++texts;
                    else if (dialogs && line.rfind("BUTTON=", 0) == 0)
                        EXPECT_TRUE(line == "BUTTON=YES" || line == "BUTTON=NO" || line == "BUTTON=OK" ||
                                    line == "BUTTON=ABORT")
                            << name << " block " << n << ": " << line;
                    else
                        ADD_FAILURE() << name << " block " << n << " holds " << line;
                }
                // k equal to the line count means the file ended inside the block.
                ASSERT_LT(k, lines.size()) << name << " block " << n << " not closed by [ENDE]";
            }
            // Each number needs exactly one block. A dialog needs at least one TEXT line, while an
            // output text needs exactly one.
            EXPECT_EQ(blocks, 1) << name << " " << n;
            if (dialogs)
                EXPECT_GE(texts, 1) << name << " " << n;
            else
                EXPECT_EQ(texts, 1) << name << " " << n << ": an output text is one line";
        }
    }
}

TEST(LanguageFiles, GermanQuestionsNameTheButtonsTheirCallersTest)
{
    const QStringList lines = Lines(kGerman / "Fehlertexte" / "Fehlertexte.txt");
    // For these numbers, the buttons read from the file must equal those DialogContentFor gives
    // for the same number from an empty list.
    for (int n : {6, 7, 8, 12, 42, 48, 49}) {
        const TTextDialogContent content = LookupDialogText(lines, n);
        EXPECT_FALSE(content.Message.isEmpty()) << n;
        EXPECT_EQ(content.Buttons, DialogContentFor({}, n).Buttons) << n;
    }
    // Range and input messages only inform.
    for (int n : {2, 3, 5, 22, 23, 33, 50, 51})
        EXPECT_EQ(LookupDialogText(lines, n).Buttons, mbOK) << n;
}

TEST(LanguageFiles, ScreenElementsAndHelpPageExist)
{
    // Only existence is checked; the contents of these files are not read.
    EXPECT_TRUE(fs::is_regular_file(kGerman / "Bildschirmelemente" / "Bildschirmelemente.txt"));
    EXPECT_TRUE(fs::is_regular_file(kGerman / "Hilfe" / "index.html"));
}

} // namespace
