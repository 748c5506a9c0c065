// The reader of ".WL4" wing files, a tag file of another program: its own
// small model of an aircraft, its wings and their sections, in millimetres
// as the file holds them.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A wing file that cannot be taken: the 1-based line of the file it refers
// to (0 for the file as a whole) and a German reason.
class EWingFileError : public std::runtime_error {
public:
    EWingFileError(int line, const std::string &reason) : std::runtime_error(reason), Line(line) {}
    int Line;
};

class TSection {
public:
    int Index = 0;       // the file's section number
    double X = 0.0;      // x of the leading edge, mm
    double Y = 0.0;      // span of the segment that ends here (at the root: its distance from the centre line), mm
    double Chord = 0.0;  // mm
};

class TWing {
public:
    int Id = 0;
    int SectionCount = 0;  // as the file states it; the sections read count
    double X = 0.0, Z = 0.0;  // position, mm
    std::vector<std::unique_ptr<TSection>> Sections;
};

class TAirCraft {
public:
    std::vector<std::string> Comments;
    std::string FileName;  // without folder
    int WingCount = 0;
    std::vector<std::unique_ptr<TWing>> Wings;

    // Reads the file; a ".WL4" file (any letter case) is normalised and
    // read. Throws EWingFileError when the file cannot be read or a value or
    // an end tag is missing or not a number.
    void LoadFromFile(const std::string &fileName);
    // Reads normalised lines; `origins` holds each line's 1-based line in
    // the file (for messages), or is empty.
    void ReadLines(const std::vector<std::string> &lines, const std::vector<int> &origins = {});
};

// The extension of a file name, from its last ".", in capitals; empty
// without one.
std::string UpperExtension(const std::string &fileName);
// A whole number with blanks around it; false for any other text.
bool ParseWhole(std::string_view text, int &value);

// The lines of the file being read.
extern std::vector<std::string> Wl4Lines;

// Puts every tag on a line of its own and its value on the line after it:
// leading blanks go, text after a ">" and before a "<" that is not the first
// character moves to a line of its own, and empty lines outside comments are
// dropped. `origins`, when given, follows the lines with their line in the
// file.
void NormalizeWl4Lines(std::vector<std::string> &lines, std::vector<int> *origins = nullptr);
