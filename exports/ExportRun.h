// What the DXF and the STL export runs share: reading the point count,
// fixing the file name's extension, rebuilding every surface with the
// export's point count for the duration of a run, and keeping the decimal
// separator.
#pragma once

#include <functional>
#include <string>

class TFLUGZEUG;

// Outcome of reading the point count field.
enum class TPointCountCheck {
    Ok,
    NotInteger,  // numbered text 46; the field goes back to 30
    TooFew,      // numbered text 45
    TooMany,     // more than MaxExportPointCount
};

constexpr int MinExportPointCount = 10;
// More points than a profile may hold would only make the rebuild crawl.
constexpr int MaxExportPointCount = 65535;

// A decimal integer with optional sign and blanks around it.
TPointCountCheck CheckExportPointCount(const std::string &text, int &count);

// The name with the extension `ext` (".DXF", ".STL"): appended when the file
// name has none, put in place of any other one (compared with case). The
// folder part is never changed.
std::string FixExportExtension(const std::string &fileName, const std::string &ext);

// Rebuilds every surface of the aircraft with `count` profile points, keeping
// each surface's own count in SavedVolumePanelCount; Restore (or the
// destructor, on every other way out) rebuilds them with their own counts.
// After each surface the panel system is prepared again and `afterEach` runs
// (the window refreshes and redraws there).
class TExportPointCountScope {
public:
    TExportPointCountScope(TFLUGZEUG *aircraft, int count, std::function<void()> afterEach);
    ~TExportPointCountScope();
    TExportPointCountScope(const TExportPointCountScope &) = delete;
    TExportPointCountScope &operator=(const TExportPointCountScope &) = delete;
    void Restore();

private:
    TFLUGZEUG *FAircraft;
    std::function<void()> FAfterEach;
    bool FActive = false;
};

// Sets the platform decimal separator to "." and puts the old one back.
class TDecimalPointScope {
public:
    TDecimalPointScope();
    ~TDecimalPointScope();
    TDecimalPointScope(const TDecimalPointScope &) = delete;
    TDecimalPointScope &operator=(const TDecimalPointScope &) = delete;

private:
    char FKept;
};
