/*
 * Loads wing files into TAirCraft. LoadFromFile reads the bytes into the shared Wl4Lines. For a
 * ".WL4" name it then normalises them so each tag and each value sits on its own line, and
 * TWl4Reader walks them. The reader keeps one cursor P that every nested block method advances
 * through Next, so a block returns with P on its end tag and the outer loop steps past it. Each
 * normalised line carries the file line it came from, so EWingFileError can point at that line.
 */
#include "FliegerUnit.h"

#include "Routinen.h"
#include "TextDecoding.h"

#include <algorithm>
#include <cctype>
#include <charconv>

// Holds the last loaded file's lines: normalised for a ".WL4" file, only split for any other, and
// empty when the read failed.
std::vector<std::string> Wl4Lines;

namespace {

bool StartsWith(const std::string &line, const char *tag) { return line.rfind(tag, 0) == 0; }

}  // namespace

std::string UpperExtension(const std::string &fileName)
{
    // A dot before the last slash belongs to a folder: "a.b/wing" gives an empty extension,
    // "dir/w.wl4" gives ".WL4".
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t dot = fileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = fileName.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return ext;
}

bool ParseWhole(std::string_view t, int &value)
{
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    // from_chars takes no leading '+' and reports a value beyond int's range as an error, so "+5",
    // "12x" and such overflows give false, while " 12\t" gives 12.
    const auto r = std::from_chars(t.data(), t.data() + t.size(), value);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

void NormalizeWl4Lines(std::vector<std::string> &lines, std::vector<int> *origins)
{
    // The passes need a parallel list to swap even without origins, so they follow a local one of
    // the same length that is dropped at the end.
    std::vector<int> own;
    if (!origins) {
        own.resize(lines.size());
        origins = &own;
    }
    // Each pass builds the lines anew rather than inserting into or erasing
    // from the middle of the list: a damaged file of many thousand lines
    // took minutes that way.
    std::vector<std::string> out;
    std::vector<int> outOrigins;
    auto keep = [&](std::string line, int origin) {
        out.push_back(std::move(line));
        outOrigins.push_back(origin);
    };
    auto take = [&] {
        lines.swap(out);
        origins->swap(outOrigins);
        out.clear();
        outOrigins.clear();
    };
    // Every pass takes the last line too: a file whose last line holds an
    // end tag behind its value would otherwise lose that tag.
    for (std::string &line : lines)
        line.erase(0, line.find_first_not_of(" \t"));
    // A line goes on after each '>' that does not end it.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = std::move(lines[i]);
        // The split stops when '>' is the last character, so "<x>12</x>" yields "<x>" and then
        // "12</x>"; the next pass splits the latter into "12" and "</x>".
        for (std::size_t gt = line.find('>'); gt != std::string::npos && gt + 1 < line.size(); gt = line.find('>')) {
            keep(line.substr(0, gt + 1), (*origins)[i]);
            line.erase(0, gt + 1);
        }
        keep(std::move(line), (*origins)[i]);
    }
    take();
    // A line goes on from a '<' that does not begin it.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only the first '<' that is not at the start of the line is split off.
        const std::size_t lt = lines[i].find('<');
        if (lt != std::string::npos && lt > 0) {
            keep(lines[i].substr(0, lt), (*origins)[i]);
            keep(lines[i].substr(lt), (*origins)[i]);
        } else {
            keep(std::move(lines[i]), (*origins)[i]);
        }
    }
    take();
    // Empty lines go, except inside a comment.
    bool inComment = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The end tag also contains "comment", so its line first sets the flag and the "/comment"
        // test clears it again; empty lines between the two tags are kept.
        const std::size_t on = lines[i].find("comment");
        if (on != std::string::npos && on > 0)
            inComment = true;
        const std::size_t off = lines[i].find("/comment");
        if (off != std::string::npos && off > 0)
            inComment = false;
        if (!lines[i].empty() || inComment)
            keep(std::move(lines[i]), (*origins)[i]);
    }
    take();
}

namespace {

// Walks the normalised lines; every failure names the line of the file.
class TWl4Reader {
public:
    TWl4Reader(TAirCraft &a, const std::vector<std::string> &lines, const std::vector<int> &origins)
        : A(a), L(lines), O(origins)
    {
    }

    void Run()
    {
        // P is shared with the block readers: after ReadWing returns, P stands on "</wing>" and
        // the increment moves past it.
        for (P = 0; P < L.size(); ++P) {
            if (StartsWith(L[P], "<comment>")) {
                const std::size_t opened = P;
                // Every line up to the end tag, empty ones too, is taken as a comment line.
                while (Next("</comment>", opened))
                    A.Comments.push_back(L[P]);
            } else if (StartsWith(L[P], "<wings_count>")) {
                A.WingCount = Whole(Value());
            } else if (StartsWith(L[P], "<wing>")) {
                ReadWing();
            }
        }
    }

private:
    TAirCraft &A;
    const std::vector<std::string> &L;
    const std::vector<int> &O;
    std::size_t P = 0;

    // With empty origins, the line's own 1-based index is reported instead.
    int FileLine(std::size_t i) const { return i < O.size() ? O[i] : static_cast<int>(i) + 1; }

    [[noreturn]] void Fail(std::size_t at, const std::string &reason) const { throw EWingFileError(FileLine(at), reason); }

    // Moves to the next line of the block opened at `opened`; false at the
    // line that begins with the end tag. A block without it is refused.
    bool Next(const char *endTag, std::size_t opened)
    {
        ++P;
        if (P >= L.size())
            Fail(opened, "Der Block " + L[opened] + " endet nicht: die Zeile " + endTag + " fehlt.");
        return !StartsWith(L[P], endTag);
    }

    // The line after a tag.
    const std::string &Value() const
    {
        // Value does not advance P; the value line is visited later as an ordinary line, where it
        // matches no tag.
        if (P + 1 >= L.size())
            Fail(P, "Nach " + L[P] + " fehlt der Wert.");
        return L[P + 1];
    }

    int Whole(const std::string &text) const
    {
        int v = 0;
        // The error names the value line, the one after the tag.
        if (!ParseWhole(text, v))
            Fail(P + 1, QuotedForMessage(text) + " ist keine ganze Zahl.");
        return v;
    }

    double Number(const std::string &text) const
    {
        try {
            // An EConvertError from the conversion becomes an EWingFileError at the value line.
            return StrToFloatAny(text);
        } catch (const EConvertError &) {
            Fail(P + 1, QuotedForMessage(text) + " ist keine Zahl.");
        }
    }

    void ReadWing()
    {
        const std::size_t opened = P;
        auto w = std::make_unique<TWing>();
        while (Next("</wing>", opened)) {
            if (StartsWith(L[P], "<wing_id>")) {
                w->Id = Whole(Value());
            } else if (StartsWith(L[P], "<wingsections>")) {
                w->SectionCount = Whole(Value());
            } else if (StartsWith(L[P], "<wing_position>")) {
                const std::size_t position = P;
                // Inside this block, <x> and <z> set the wing's position; a section's <x> is read
                // by ReadSection instead.
                while (Next("</wing_position>", position)) {
                    if (StartsWith(L[P], "<x>"))
                        w->X = Number(Value());
                    else if (StartsWith(L[P], "<z>"))
                        w->Z = Number(Value());
                }
            } else if (StartsWith(L[P], "<section>")) {
                w->Sections.push_back(ReadSection());
            }
        }
        // SectionCount stays as the file states it and is not checked against the number of
        // sections read.
        A.Wings.push_back(std::move(w));
    }

    std::unique_ptr<TSection> ReadSection()
    {
        const std::size_t opened = P;
        auto s = std::make_unique<TSection>();
        // chordRead alternates over "<chord>" lines: of three in a row without "</chord>", the
        // first and third are read. A "</chord>" or a new section id starts the count over with
        // reading.
        bool chordRead = false;
        while (Next("</section>", opened)) {
            if (StartsWith(L[P], "<section_id>")) {
                s->Index = Whole(Value());
                chordRead = false;
            } else if (StartsWith(L[P], "<x>")) {
                s->X = Number(Value());
            } else if (StartsWith(L[P], "<y>")) {
                s->Y = Number(Value());
            } else if (StartsWith(L[P], "</chord>")) {
                chordRead = false;
            } else if (StartsWith(L[P], "<chord>")) {
                if (!chordRead)
                    s->Chord = Number(Value());
                chordRead = !chordRead;
            }
        }
        return s;
    }
};

}  // namespace

void TAirCraft::ReadLines(const std::vector<std::string> &lines, const std::vector<int> &origins)
{
    TWl4Reader(*this, lines, origins).Run();
}

void TAirCraft::LoadFromFile(const std::string &fileName)
{
    // Cleared first, so a file that cannot be read leaves no lines from the previous one.
    Wl4Lines.clear();
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes))
        throw EWingFileError(0, "Die Datei kann nicht gelesen werden.");
    Wl4Lines = SplitLines(BytesToUtf8(bytes));
    const std::size_t slash = fileName.find_last_of('/');
    FileName = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // A file with another extension keeps its raw lines and its name but adds nothing to the
    // model.
    if (UpperExtension(fileName) != ".WL4")
        return;
    // Each line starts with its own 1-based number; normalising copies that number to every line
    // split from it.
    std::vector<int> origins(Wl4Lines.size());
    for (std::size_t i = 0; i < origins.size(); ++i)
        origins[i] = static_cast<int>(i) + 1;
    NormalizeWl4Lines(Wl4Lines, &origins);
    ReadLines(Wl4Lines, origins);
}
