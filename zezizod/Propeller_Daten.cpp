#include "Propeller_Daten.h"

#include "AtomicFile.h"
#include "TextDecoding.h"

#include "Routinen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace zezizod {

namespace {

constexpr std::array<const char *, 4> FormWords = {"CAM", "Ellyptisch", "Konvent.", "Classic"};
constexpr std::array<const char *, 3> TypeWords = {"normal", "Impeller", "Heli"};

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// The window caption after a ".fap" file was opened or saved.
std::string DocumentCaption(DataFileState &state, const std::string &path)
{
    const std::string name = fs::path(path).stem().string();
    state.LastFileName(name);
    return std::string(VersionText) + "  - " + name;
}

// Reads the entries one after the other. An entry is its key, "=", optional
// white space and one word; white space between entries is skipped. A key that
// does not match leaves the position where it was, so the next key can still
// be read.
class EntryReader {
public:
    explicit EntryReader(std::string_view text) : text_(text) {}

    std::optional<std::string> Read(std::string_view key)
    {
        std::size_t p = pos_;
        while (p < text_.size() && IsSpace(text_[p]))
            ++p;
        if (text_.substr(p, key.size()) != key || p + key.size() >= text_.size() || text_[p + key.size()] != '=')
            return std::nullopt;
        p += key.size() + 1;
        while (p < text_.size() && IsSpace(text_[p]))
            ++p;
        const std::size_t start = p;
        while (p < text_.size() && !IsSpace(text_[p]))
            ++p;
        if (p == start)
            return std::nullopt;
        pos_ = p;
        return std::string(text_.substr(start, p - start));
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string IntegerText(double v) { return FloatToText(std::trunc(v)); }

} // namespace

std::string DataFileState::LastFileName(const std::string &name)
{
    if (name != "?")
        lastFileName_ = name;
    return lastFileName_;
}

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    if (part.empty())
        return true;
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < part.size() && Lower(text[i + k]) == Lower(part[k]))
            ++k;
        if (k == part.size())
            return true;
    }
    return false;
}

std::string DecodeText(std::string_view bytes)
{
    std::string out = BytesToUtf8(bytes);
    std::erase(out, '\r');
    return out;
}

bool WriteFileAtomically(const std::string &path, std::string_view content, TLinkHandling links, std::string *reason)
{
    try {
        ::WriteFileAtomically(std::filesystem::path(path), content, links);
        return true;
    } catch (const EFileWriteError &e) {
        if (reason)
            *reason = e.what();
        return false;
    }
}

std::string DataFileText(FieldTexts &f)
{
    std::string out;
    auto entry = [&out](const char *key, const std::string &value) {
        out += key;
        out += "= ";
        out += value;
        out += "\r\n\r\n";
    };
    auto field = [&entry](const char *key, std::string &text) {
        if (text.empty())
            text = "(?)";
        entry(key, text);
    };
    if (f.ComboBox_Form >= 0 && f.ComboBox_Form < static_cast<int>(FormWords.size()))
        entry("Form", FormWords[f.ComboBox_Form]);
    entry("Typ", TypeWords[static_cast<int>(f.Type)]);
    entry("ca", "85");
    field("D", f.Edit_D);
    field("H", f.Edit_H);
    field("D0", f.Edit_D0);
    field("B", f.Edit_B);
    field("t", f.Edit_t);
    field("vf", f.Edit_vf);
    field("n", f.Edit_n);
    field("mittel", f.Edit_Mittel);
    field("kraft", f.Edit_Kraft);
    field("ri", f.Edit_Ri);
    field("eta_m", f.Edit_EtaM);
    field("spez_dreh", f.Edit_spezDreh);
    field("akku_u", f.Edit_AkkuU);
    field("strom", f.Edit_Strom);
    entry("gas", std::to_string(f.TrackBar_Gas));
    field("kap", f.Edit_Kap);
    field("lr", f.Edit_LR);
    return out;
}

namespace {
// The kinds of data file are told by their names; the folders the files lie
// in play no part ("Modelle.farbig/prop.fap" is a propeller file).
bool NameContains(const std::string &fileName, std::string_view part)
{
    return ContainsNoCase(fs::path(fileName).filename().string(), part);
}
} // namespace

bool HasDataFileExtension(const std::string &fileName)
{
    return NameContains(fileName, ".fap") || NameContains(fileName, ".fad") || NameContains(fileName, ".far");
}

SaveResult SaveData(FieldTexts &f, DataFileState &state, const std::string &fileName, bool write,
                    TLinkHandling links)
{
    SaveResult result;
    std::string target;
    bool remember = false;
    if (NameContains(fileName, ".far") || NameContains(fileName, ".fad")) {
        target = fileName;
    } else if (fileName.empty()) {
        std::error_code ec;
        if (state.SavePath.empty() || !fs::is_regular_file(state.SavePath, ec))
            return result;
        target = state.SavePath;
    } else if (fs::path(fileName).is_absolute() && NameContains(fileName, ".fap")) {
        // The file opened or saved becomes the target of "Speichern"; a save
        // that failed leaves the target, like the caption, as it was.
        remember = true;
        target = fileName;
    } else {
        return result;
    }
    // The writer's reason names the file and says why (a missing folder, a
    // protected file, a folder of that name); every failure read alike.
    std::string reason;
    if (write && !WriteFileAtomically(target, DataFileText(f), links, &reason)) {
        result.Error = reason.empty() ? "Die Datei \"" + target + "\" konnte nicht gespeichert werden." : reason;
        return result;
    }
    if (remember)
        state.SavePath = fileName;
    result.Ok = true;
    if (!write)
        return result;
    if (NameContains(target, ".fap")) {
        result.Document = true;
        result.Caption = DocumentCaption(state, target);
    }
    return result;
}

LoadResult ReadDataText(FieldTexts &target, std::string_view text)
{
    LoadResult result;
    FieldTexts f = target;
    EntryReader reader(text);

    if (auto w = reader.Read("Form"))
        for (std::size_t i = 0; i < FormWords.size(); ++i)
            if (*w == FormWords[i])
                f.ComboBox_Form = static_cast<int>(i);
    if (auto w = reader.Read("Typ"))
        for (std::size_t i = 0; i < TypeWords.size(); ++i)
            if (*w == TypeWords[i])
                ApplyTypeSwitch(f, static_cast<PropType>(i));
    reader.Read("ca");

    struct Entry {
        const char *key;
        std::string FieldTexts::*field;
        bool integer;
    };
    static const Entry propeller[] = {
        {"D", &FieldTexts::Edit_D, false},   {"H", &FieldTexts::Edit_H, false},
        {"D0", &FieldTexts::Edit_D0, false}, {"B", &FieldTexts::Edit_B, true},
        {"t", &FieldTexts::Edit_t, false},   {"vf", &FieldTexts::Edit_vf, false},
        {"n", &FieldTexts::Edit_n, true},    {"mittel", &FieldTexts::Edit_Mittel, false},
    };
    for (const Entry &e : propeller) {
        const auto w = reader.Read(e.key);
        if (!w) {
            result.Error = std::string("der Eintrag \"") + e.key + "\" fehlt";
            return result;
        }
        try {
            const double v = ParseNumber(*w);
            f.*e.field = e.integer ? IntegerText(v) : FloatToText(v);
        } catch (const EConvertError &) {
            result.Error = std::string("der Eintrag \"") + e.key + "\" enthält keine gültige Zahl (\"" + *w + "\")";
            return result;
        }
    }

    // Motor and battery data; a file without them is an old file version.
    // Resistance, efficiency, specific rpm and discharge rate are read in
    // full: the fields take decimals (8.5 mOhm, 2.5 C) and the writer stores
    // them as typed. Only the throttle position is a whole number here.
    static const Entry motor[] = {
        {"kraft", &FieldTexts::Edit_Kraft, false},  {"ri", &FieldTexts::Edit_Ri, false},
        {"eta_m", &FieldTexts::Edit_EtaM, false},   {"spez_dreh", &FieldTexts::Edit_spezDreh, false},
        {"akku_u", &FieldTexts::Edit_AkkuU, false}, {"strom", &FieldTexts::Edit_Strom, false},
        {"gas", nullptr, true},                     {"kap", &FieldTexts::Edit_Kap, false},
        {"lr", &FieldTexts::Edit_LR, false},
    };
    bool gasRead = false, lastRead = false;
    for (const Entry &e : motor) {
        lastRead = false;
        const auto w = reader.Read(e.key);
        if (!w)
            continue;
        double v = 0;
        try {
            v = ParseNumber(*w);
        } catch (const EConvertError &) {
            break;
        }
        lastRead = true;
        if (!e.field) {
            f.TrackBar_Gas = static_cast<int>(std::clamp(std::trunc(v), 1.0, 100.0));
            gasRead = true;
        } else {
            f.*e.field = e.integer ? IntegerText(v) : FloatToText(v);
            if (e.field == &FieldTexts::Edit_Strom)
                f.Edit_Strom_akt = f.Edit_Strom;
        }
    }
    if (!gasRead)
        f.TrackBar_Gas = 100;
    result.OldVersion = !lastRead;

    // A motor field that is no number keeps the rpm read from the file.
    f.Edit_n = UpdateMotorRpm(f).Edit_n;
    ApplyTypeSwitch(f, f.Type);
    target = f;
    result.Ok = true;
    return result;
}

LoadResult LoadData(FieldTexts &f, DataFileState &state, const std::string &fileName)
{
    // Only an ordinary file is read: a folder read as empty text, a named
    // pipe held the window.
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) {
        LoadResult failed;
        failed.Error = "Die Datei \"" + fileName + "\" konnte nicht geöffnet werden.";
        return failed;
    }
    LoadResult result = ReadDataText(f, DecodeText(bytes));
    // The file is named: the hand-back file read at a start from the main
    // program is one the user never opened.
    if (!result.Ok)
        result.Error = "Die Datei \"" + fileName + "\" ist beschädigt: " + result.Error + ".";
    if (result.Ok) {
        // Remembers the path when it is a ".fap" file.
        SaveData(f, state, fileName, false);
        if (NameContains(fileName, ".fap")) {
            result.Document = true;
            result.Caption = DocumentCaption(state, fileName);
        } else {
            // A template is no document: "Speichern" asks for a name. The
            // path of a file opened before it stayed, and the template's
            // values were written over that file without a question.
            state.SavePath.clear();
        }
    }
    return result;
}

bool WriteResultFile(const std::string &path, const std::vector<std::string> &lines, TLinkHandling links,
                     std::string *reason)
{
    std::string content = "\xEF\xBB\xBF";
    for (const std::string &line : lines) {
        content += line;
        content += "\r\n";
    }
    return WriteFileAtomically(path, content, links, reason);
}

std::string ProposedResultName(DataFileState &state, const std::string &extension)
{
    // Without a remembered name the proposal would be the bare extension, a
    // name that starts with a dot: a hidden file here. Nothing is proposed
    // then, and the user types a name.
    const std::string name = state.LastFileName("?");
    return name.empty() ? std::string() : name + extension;
}

} // namespace zezizod
