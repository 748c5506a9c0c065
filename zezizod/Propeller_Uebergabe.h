#pragma once
// Program start and hand-over: the command-line argument, the choice of what
// to load at the first activation, and the files "Zezizod.out" and
// "Zavidedu.far" written after every finished calculation when the program
// was started by Zavidedu.
#include "Propeller_Daten.h"
#include "Propeller_Eingaben.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zezizod {

inline constexpr const char *DefaultTemplateName = "default.fad";
inline constexpr const char *HandBackDataName = "Zavidedu.far";
inline constexpr const char *ResultTextName = "Zezizod.out";
inline constexpr const char *HandOverFileStem = "Zavidedu";
inline constexpr const char *HandOverMarker = "v und F";
inline constexpr const char *HandOverOutput = "Ausgabe";
inline constexpr const char *LabelFileHandOver = "Dateiübergab aus Zavidedu";
inline constexpr const char *LabelArgumentHandOver = "Datenübernahme aus Zavidedu";

// The one argument the program takes: the arguments joined with blanks, so
// that a path or the speed and thrust typed without quotes come out whole.
// No arguments: empty.
std::string CommandLineArgument(const std::vector<std::string> &arguments);

// The speed and thrust texts of "v=… F=…" (either order). The first value runs
// from behind its "=" to just before the second marker (it keeps the blank),
// the second to the end. Nothing unless both markers lie within the first 255
// characters.
struct HandOverValues {
    std::string Edit_vf;
    std::string Edit_Kraft;
};
std::optional<HandOverValues> ParseHandOverArguments(std::string_view argument);

// The folder for the files the program writes beside itself: the program
// folder, or the per-user folder ($XDG_DATA_HOME/Zezizod) when the program
// folder is not writable. Ends with a path separator.
std::string OutputFolder(const std::string &programFolder);

enum class StartCase {
    HandOverFile,      // "Zavidedu.fav": load it, hand-over mode
    OtherFavFile,      // another ".fav" file: load it, start dialog
    HandOverArguments, // "v=… F=…": load "Zavidedu.far" if present, take v and F, hand-over mode
    DataFile,          // an existing file: load it, start dialog
    DefaultTemplate,   // "default.fad" beside the program: load it, start dialog
    Nothing            // form defaults, start dialog
};

// What the first activation of the main window does.
struct StartDecision {
    StartCase Case = StartCase::Nothing;
    std::string LoadPath;        // the data file to load first; empty: none
    std::optional<HandOverValues> Values; // HandOverArguments: the field texts
    bool HandOverMode = false;   // read-only speed and thrust fields, tab "Fluggeschw., Drehzahl, Strom"
    std::string Label36;         // the hand-over source shown
    std::string HandOverArg;     // the argument for HandOver (a folder or HandOverMarker); empty: none
    bool ShowStartDialog = false;
    bool CheckInputs = false;
};

// programFolder ends with a path separator.
StartDecision DecideStart(const std::string &argument, const std::string &programFolder);

struct HandOverWrite {
    std::vector<std::string> Written; // the files written
    std::vector<std::string> Failed;  // the files that could not be written
};

// The hand-over target: empty at start; a folder or HandOverMarker after a
// start from Zavidedu.
class HandOverState {
public:
    const std::string &Target() const { return target_; }

    // HandOverOutput writes the result text and the data file into the output
    // folder, and into the target folder too when that is another existing
    // folder; it does nothing while no target is set. An existing folder or
    // HandOverMarker becomes the target; any other argument changes nothing.
    HandOverWrite HandOver(const std::string &argument, const std::vector<std::string> &memo, FieldTexts &f,
                           DataFileState &data, const std::string &programFolder);

private:
    std::string target_;
};

} // namespace zezizod
