#include "ProjectCommands.h"

#include "NumberedTexts.h"
#include "TextFiles.h"

#include <algorithm>
#include <cctype>

QString CurrentProjectFolder;

namespace {

size_t LastSeparator(std::string_view fileName)
{
    return fileName.find_last_of("/\\");
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

bool HasProjectExtension(std::string_view fileName)
{
    return fileName.size() >= 4 && EqualsIgnoreCase(fileName.substr(fileName.size() - 4), ".zor");
}

std::string ProjectNameOf(std::string_view fileName)
{
    const size_t sep = LastSeparator(fileName);
    std::string_view name = sep == std::string_view::npos ? fileName : fileName.substr(sep + 1);
    const size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    return std::string(name);
}

std::string FolderOf(std::string_view fileName)
{
    const size_t sep = LastSeparator(fileName);
    return sep == std::string_view::npos ? std::string() : std::string(fileName.substr(0, sep + 1));
}

std::string ProjectFolderChoice(const std::string &currentProjectFolder, const std::string &projectsFolder,
                                const std::string &programFolder)
{
    const auto usable = [](const std::string &folder) {
        std::error_code ec;
        return !folder.empty() && std::filesystem::is_directory(folder, ec);
    };
    if (usable(currentProjectFolder))
        return currentProjectFolder;
    if (usable(projectsFolder))
        return projectsFolder;
    return programFolder;
}

std::string CommandLineProjectName(const std::vector<std::string> &arguments)
{
    std::string name;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            name += ' ';
        name += arguments[i];
    }
    return name;
}

namespace {

// The project file `name` + the program's extension in the folder when it
// exists, else the first (by name) of the files there that `same` takes for
// it, else the new file's path.
template <class Same>
std::filesystem::path ExistingProjectFile(const std::filesystem::path &folder, const std::string &name, Same same)
{
    const std::string wanted = name + ProjectExtension;
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / wanted, ec))
        return folder / wanted;
    std::vector<std::string> matches;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string fileName = it->path().filename().string();
        std::error_code fe;
        if (same(fileName, wanted) && it->is_regular_file(fe))
            matches.push_back(fileName);
    }
    if (matches.empty())
        return folder / wanted;
    return folder / *std::min_element(matches.begin(), matches.end());
}

} // namespace

std::filesystem::path ProjectSavePath(const std::filesystem::path &folder, const std::string &name)
{
    return ExistingProjectFile(folder, name, [](const std::string &fileName, const std::string &wanted) {
        return EqualsIgnoreCase(fileName, wanted);
    });
}

std::string WithProjectExtension(const std::string &fileName)
{
    if (HasProjectExtension(fileName))
        return fileName;
    // A project of that name whose extension is written in other letters
    // is the one meant (the save question then names it): ".ZOR" beside it
    // made a second project of the same name in the folder. Only the
    // extension's letters may differ: "segler" is another project than
    // "Segler.zor".
    const std::filesystem::path path(fileName);
    const std::string name = path.filename().string();
    if (name.empty() || !path.has_parent_path())
        return fileName + ProjectExtension;
    return ExistingProjectFile(path.parent_path(), name,
                               [&name](const std::string &found, const std::string &wanted) {
                                   return found.size() == wanted.size() && found.compare(0, name.size(), name) == 0 &&
                                          HasProjectExtension(found);
                               })
        .string();
}

std::string MainWindowCaption(const std::string &versionText, bool hasAircraft, const std::string &sceneName)
{
    if (!hasAircraft)
        return versionText;
    return versionText + "  -  " + sceneName + ProjectExtension;
}

TSaveAnswer SaveAnswerOf(int modalResult)
{
    if (modalResult == mrYes)
        return TSaveAnswer::Save;
    if (modalResult == mrNo)
        return TSaveAnswer::GoOn;
    return TSaveAnswer::Stop;
}

bool DecideCloseQuery(bool bossKeyUsed, bool &stopRequested, const std::function<bool()> &isModified,
                      const std::function<int()> &askSave, const std::function<void()> &save)
{
    stopRequested = true;
    if (bossKeyUsed || !isModified())
        return true;
    switch (SaveAnswerOf(askSave())) {
    case TSaveAnswer::Save:
        save();
        return !isModified();
    case TSaveAnswer::GoOn:
        return true;
    case TSaveAnswer::Stop:
        break;
    }
    return false;
}

namespace {

// One project reached by two paths (a link to it or to its folder, "//" or
// "./" in a path) is one entry of the list. Hard links stay apart: they lie
// in other folders, which the program uses as the project's folder.
bool SameFile(const std::string &a, const std::string &b)
{
    if (a == b)
        return true;
    std::error_code ecA, ecB;
    const std::filesystem::path canonicalA = std::filesystem::weakly_canonical(a, ecA);
    const std::filesystem::path canonicalB = std::filesystem::weakly_canonical(b, ecB);
    return !ecA && !ecB && canonicalA == canonicalB;
}

} // namespace

void TRecentFileList::Load(const std::filesystem::path &fileName)
{
    List.clear();
    int existing = 0, gone = 0;
    std::vector<std::string> lines;
    if (!ReadTextLines(fileName, lines))
        return;
    for (const auto &line : lines) {
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '[' || eq == std::string::npos || eq == 0)
            continue;
        const std::string file = line.substr(eq + 1);
        if (file.empty())
            continue;
        // Ten entries of each kind at most are kept for the comparison with
        // those before them (a list lengthened by hand to thousands of
        // entries took most of a minute), and reading ends at the tenth
        // whose file exists: the others would be trimmed anyway.
        std::error_code ec;
        const bool exists = std::filesystem::is_regular_file(file, ec);
        int &count = exists ? existing : gone;
        if (count >= MaxFiles)
            continue;
        if (std::none_of(List.begin(), List.end(), [&file](const std::string &f) { return SameFile(f, file); })) {
            List.push_back(file);
            if (++count == MaxFiles && exists)
                break;
        }
    }
    Trim();
}

void TRecentFileList::Trim()
{
    // Entries whose file is gone (or is no file) go first, the oldest of
    // them first: counted with the others, they pushed out projects that
    // can still be opened while the menu left them out.
    for (size_t i = List.size(); i-- > 0 && static_cast<int>(List.size()) > MaxFiles;) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(List[i], ec))
            List.erase(List.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (static_cast<int>(List.size()) > MaxFiles)
        List.resize(MaxFiles);
}

void TRecentFileList::Save(const std::filesystem::path &fileName) const
{
    std::vector<std::string> lines{"[History]"};
    for (size_t i = 0; i < List.size(); ++i)
        lines.push_back(std::to_string(i + 1) + "=" + List[i]);
    SaveTextEncoded(fileName, JoinLinesCRLF(lines) + "\r\n", "utf8");
}

void TRecentFileList::Add(const std::string &fileName)
{
    List.erase(std::remove_if(List.begin(), List.end(), [&fileName](const std::string &f) { return SameFile(f, fileName); }),
               List.end());
    List.insert(List.begin(), fileName);
    Trim();
}

std::vector<std::string> TRecentFileList::ExistingFiles() const
{
    std::vector<std::string> existing;
    for (const auto &f : List) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(f, ec))
            existing.push_back(f);
    }
    return existing;
}
