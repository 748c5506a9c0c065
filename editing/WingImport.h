// Wings from files: every surface of another project, or the wings of a
// ".DA4", ".WL4" or ".FLG" file of another program. Each file is read whole
// and every wing built before the aircraft is touched, so a file that cannot
// be taken adds nothing.
#pragma once

#include "FliegerUnit.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TFLAECHE;
class TFLUGZEUG;

using TWingList = std::vector<std::unique_ptr<TFLAECHE>>;

// One wing as a section series: a root section (chord c0, distance s0 of
// the root from the centre line, leading edge x e0) and the sections at the
// outer ends of its segments (width s, chord c, leading edge x e), metres.
struct TSectionSeries {
    double C0 = 0.0, S0 = 0.0, E0 = 0.0;
    struct TStation {
        double S, C, E;
    };
    std::vector<TStation> Stations;
};

// The wings of a section series at (x, 0, z), geometry built: one symmetric
// wing when s0 is 0, else a right half at y = s0 and a left half at y = -s0
// (in this order). Throws EWingFileError (line 0) for a segment of width 0
// and for wings of more than MaxTotalPanels panels, before their sections
// are built. With `panelsSoFar` (the aircraft's and the file's earlier
// wings' panels), also where these wings would take the total beyond it;
// their panels are then added to it.
TWingList BuildSectionSeriesWings(const TSectionSeries &series, double x, double z,
                                  long long *panelsSoFar = nullptr);

// ".DA4": one list of wings per record of the file, placed with the offset
// (dx, dz). Numbers with "." or ",".
std::vector<TWingList> ReadDa4Wings(const std::vector<std::string> &lines, double dx, double dz);

// ".WL4": one list of wings per wing of the file, at the file's positions.
// Refused before the next wing is built once the wings with the aircraft's
// `panelsBefore` would pass MaxTotalPanels.
std::vector<TWingList> BuildWl4Wings(const TAirCraft &aircraft, long long panelsBefore = 0);

// ".FLG": the one wing of the file (named `name`) and its environment
// values, each one only when the file gives it.
struct TFlgEnvironment {
    std::optional<double> Alpha, Mass, Altitude, CirculationPreset;
};
std::unique_ptr<TFLAECHE> ReadFlgWing(const std::vector<std::string> &lines, const std::string &name,
                                      TFlgEnvironment &environment);

enum class TImportResult { Done, OtherType, Unreadable, Refused };

// Adds the wings of the file to the aircraft by its extension (any letter
// case): ".ZOR" all surfaces behind the rearmost wing, the current wing
// kept; ".DA4" and ".WL4" record by record, each record's last wing made
// current; ".FLG" one wing placed as a new wing, with the environment values
// when it is the aircraft's first. `afterRecord` runs after every record
// (once for a project or ".FLG" file, also when it held no wing).
// Unreadable: a project file that cannot be read (nothing to say). Refused:
// `message` says which file and line, and nothing was added; also when the
// aircraft would then have more than MaxTotalPanels panels.
TImportResult ImportWingFile(TFLUGZEUG &aircraft, const std::string &fileName,
                             const std::function<void()> &afterRecord, std::string &message);
