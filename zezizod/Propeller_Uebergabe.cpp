/*
 * Decides at start what to load from the single command-line argument, and writes the hand-over
 * files after a calculation. CommandLineArgument joins the arguments into one string. DecideStart
 * tests that string in a fixed order: as a .fav file, as "v=… F=…" text, as any existing file, and
 * finally as the default template beside the program. OutputFolder picks where written files go.
 * HandOverState keeps the target set at start so that a later HandOver call with HandOverOutput
 * can write into it. The helpers report filesystem errors as false instead of throwing.
 */
#include "Propeller_Uebergabe.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zezizod {

namespace {

// An empty path is rejected before the filesystem is asked. The error_code overload turns a
// failing query into false instead of an exception.
bool IsFile(const std::string &path)
{
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

bool IsFolder(const std::string &path)
{
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

// Any error, such as a missing path, gives false, and HandOver then writes into both folders.
bool SameFolder(const std::string &a, const std::string &b)
{
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

// Adds '/' only when it is missing, so "a" and "a/" both give "a/". An empty folder stays empty.
std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

// Only strings of equal length are compared, so a containment match must cover the whole string,
// for example ".FAV" against ".fav".
bool EqualNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && ContainsNoCase(a, b);
}

} // namespace

std::string CommandLineArgument(const std::vector<std::string> &arguments)
{
    if (arguments.empty())
        return {};
    // Joining with single blanks restores what the shell split. For example, {"v=12", "F=3.5"}
    // gives "v=12 F=3.5", and a single argument comes back unchanged.
    std::string joined;
    for (const std::string &a : arguments) {
        if (!joined.empty())
            joined += ' ';
        joined += a;
    }
    return joined;
}

std::optional<HandOverValues> ParseHandOverArguments(std::string_view argument)
{
    // The markers are searched only in the first 255 characters, but the values are cut from the
    // whole argument, so the second value may run past that limit.
    const std::string_view head = argument.substr(0, 255);
    const std::size_t v = head.find("v=");
    const std::size_t F = head.find("F=");
    if (v == std::string_view::npos || F == std::string_view::npos)
        return std::nullopt;
    // Example: in "v=12 F=3.5", v is at 0 and F at 5. The first value is substr(2, 3) = "12 " with
    // its blank, and the second is "3.5".
    const std::size_t first = std::min(v, F), second = std::max(v, F);
    const std::string firstValue(argument.substr(first + 2, second - first - 2));
    const std::string secondValue(argument.substr(second + 2));
    HandOverValues values;
    if (v < F) {
        values.Edit_vf = firstValue;
        values.Edit_Kraft = secondValue;
    } else {
        values.Edit_Kraft = firstValue;
        values.Edit_vf = secondValue;
    }
    return values;
}

std::string OutputFolder(const std::string &programFolder)
{
    // The program folder is used only when it exists and this process may write to it. Otherwise
    // the per-user data folder is used.
    if (IsFolder(programFolder) && ::access(programFolder.c_str(), W_OK) == 0)
        return WithSeparator(programFolder);
    std::string base;
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char *home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        return WithSeparator(programFolder);
    // Errors while creating the folder are ignored. The returned folder may then not exist, and
    // later writes into it fail.
    const std::string folder = WithSeparator(base) + "Zezizod/";
    std::error_code ec;
    fs::create_directories(folder, ec);
    return folder;
}

StartDecision DecideStart(const std::string &argument, const std::string &programFolder)
{
    StartDecision d;
    const fs::path arg(argument);
    // A .fav file is handled here and always returns, so it never reaches the argument parsing
    // below.
    if (IsFile(argument) && EqualNoCase(arg.extension().string(), ".fav")) {
        d.LoadPath = argument;
        if (EqualNoCase(arg.stem().string(), HandOverFileStem)) {
            d.Case = StartCase::HandOverFile;
            d.HandOverMode = true;
            d.Label36 = LabelFileHandOver;
            const std::string folder = arg.parent_path().string();
            // For a bare "Zavidedu.fav" the parent path is empty, which is not a folder, so the
            // program folder becomes the target.
            d.HandOverArg = IsFolder(folder) ? WithSeparator(folder) : WithSeparator(programFolder);
        } else {
            d.Case = StartCase::OtherFavFile;
            d.ShowStartDialog = true;
        }
        return d;
    }
    // Every start other than from a .fav file checks the inputs after loading.
    d.CheckInputs = true;
    if (auto values = ParseHandOverArguments(argument)) {
        d.Case = StartCase::HandOverArguments;
        const std::string handBack = OutputFolder(programFolder) + HandBackDataName;
        // Data written back by an earlier hand-over is loaded when it exists, alongside the values
        // taken from the argument.
        if (IsFile(handBack))
            d.LoadPath = handBack;
        d.Values = values;
        d.HandOverMode = true;
        d.Label36 = LabelArgumentHandOver;
        // With the marker as the target instead of a folder, HandOver normally writes only into
        // the output folder.
        d.HandOverArg = HandOverMarker;
        return d;
    }
    d.ShowStartDialog = true;
    // Any other existing file is taken as a data file. Without one, the default template beside
    // the program is tried.
    if (IsFile(argument)) {
        d.Case = StartCase::DataFile;
        d.LoadPath = argument;
    } else if (const std::string def = WithSeparator(programFolder) + DefaultTemplateName; IsFile(def)) {
        d.Case = StartCase::DefaultTemplate;
        d.LoadPath = def;
    } else {
        d.Case = StartCase::Nothing;
    }
    return d;
}

HandOverWrite HandOverState::HandOver(const std::string &argument, const std::vector<std::string> &memo,
                                      FieldTexts &f, DataFileState &data, const std::string &programFolder)
{
    HandOverWrite w;
    // HandOverOutput is a command, not a target, so it leaves target_ unchanged.
    if (argument == HandOverOutput) {
        // Without a target, as after a start without hand-over, nothing is written and both lists
        // stay empty.
        if (!(IsFolder(target_) || target_ == HandOverMarker))
            return w;
        auto writeInto = [&](const std::string &folder) {
            const std::string out = folder + ResultTextName;
            // Written by the program itself, into a folder it was given: a
            // link of either name is replaced, not followed to another file.
            (WriteResultFile(out, memo, TLinkHandling::ReplaceLink) ? w.Written : w.Failed).push_back(out);
            // The two files are recorded separately, so one can fail while the other is written.
            const std::string far = folder + HandBackDataName;
            (SaveData(f, data, far, true, TLinkHandling::ReplaceLink).Ok ? w.Written : w.Failed).push_back(far);
        };
        const std::string own = OutputFolder(programFolder);
        writeInto(own);
        // A target folder that is the output folder itself is skipped, so the same files are not
        // written twice.
        if (IsFolder(target_) && !SameFolder(target_, own))
            writeInto(WithSeparator(target_));
        return w;
    }
    // Anything else, such as a file path or empty text, keeps the previous target.
    if (IsFolder(argument))
        target_ = argument;
    else if (argument == HandOverMarker)
        target_ = argument;
    return w;
}

} // namespace zezizod
