#pragma once
// The window-free part of the project commands: names and folders of project
// files, the command-line project, the recent-files list, the question before
// an unsaved project is replaced or closed.
#include <QString>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The extension the program gives the project names it makes.
inline const char *const ProjectExtension = ".ZOR";
inline const char *const NewProjectName = "Noname";

// Folder of the project last opened, with a trailing separator; empty at start.
extern QString CurrentProjectFolder;

// The file name without folder and without extension, whatever its case
// ("C:\a.b\model.ZOR" and "/a.b/model.zor" both give "model").
std::string ProjectNameOf(std::string_view fileName);

// The folder of a file name, with a trailing separator.
std::string FolderOf(std::string_view fileName);

// Folder for file dialogs and saving: the current project's folder, else the
// projects folder, else the program folder. A folder that no longer exists
// (deleted since it was set) is passed over: a file dialog given a missing
// folder opens its parent with the folder's name typed in as a file name.
std::string ProjectFolderChoice(const std::string &currentProjectFolder, const std::string &projectsFolder,
                                const std::string &programFolder);

// The project named on the command line (arguments without the program):
// the first one, or all of them joined with blanks (a path with blanks that
// arrived unquoted). Empty without arguments.
std::string CommandLineProjectName(const std::vector<std::string> &arguments);

// The file that "save" writes for project `name` in `folder`: an existing
// project file of that name whatever the case of its extension ("name.zor"
// stays "name.zor"), else name + ProjectExtension.
std::filesystem::path ProjectSavePath(const std::filesystem::path &folder, const std::string &name);

// Whether the file name ends in ".zor", in any case.
bool HasProjectExtension(std::string_view fileName);

// A file name chosen in the save dialog, with ProjectExtension appended when
// it does not end in ".zor" (any case).
std::string WithProjectExtension(const std::string &fileName);

// The main window's caption: the version text alone while the scene has no
// aircraft, else the version text, the scene name and ProjectExtension.
std::string MainWindowCaption(const std::string &versionText, bool hasAircraft, const std::string &sceneName);

// How a command goes on after the question whether to save first (message 6).
enum class TSaveAnswer { GoOn, Save, Stop };
// Yes: save; No: go on without saving; Cancel, Abort and anything else
// (no dialog shown, closed without a button): stop, nothing is lost.
TSaveAnswer SaveAnswerOf(int modalResult);

// The close question of the main window. Sets stopRequested (a running
// calculation stops); the boss key closes without asking. With unsaved
// changes asks `askSave` (message 6): Yes runs `save` and allows closing only
// when the project is no longer modified afterwards; No allows closing;
// anything else refuses.
bool DecideCloseQuery(bool bossKeyUsed, bool &stopRequested, const std::function<bool()> &isModified,
                      const std::function<int()> &askSave, const std::function<void()> &save);

// The recently opened projects shown in the menu "Datei": at most 10, newest
// first, stored in "History.ini" in the program folder.
class TRecentFileList {
public:
    static constexpr int MaxFiles = 10;
    static constexpr const char *FileName = "History.ini";

    // Reads the list; a missing or unreadable file gives an empty list.
    void Load(const std::filesystem::path &fileName);
    // Writes the list; throws EFileWriteError.
    void Save(const std::filesystem::path &fileName) const;
    // Puts the file at the top (once, also when an entry names it by another
    // path). Beyond MaxFiles the oldest entries whose file is gone are
    // dropped first, then the oldest.
    void Add(const std::string &fileName);
    const std::vector<std::string> &Files() const { return List; }
    // The entries whose files exist: those the menu offers.
    std::vector<std::string> ExistingFiles() const;

private:
    void Trim();
    std::vector<std::string> List;
};
