#pragma once

#include "objects/page.h"
#include "project/project_file.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace carvelle {

// Where the designer lives and what it is: the program folder holds "Default.ico",
// "Carvelle.ini" and the "Temp" folder of working copies; the running executable is what a
// save copies into the project as its player.
struct DesignerPlace {
    std::string ProgramFolder;
    std::string RunningExecutable; // native path
    std::string RunningVersion;    // its "FileVersion"; empty when it has none
    // The "FileVersion" of an executable (native path); empty when it has none or is missing.
    std::function<std::string(const std::string&)> VersionOf = [](const std::string&) {
        return std::string();
    };
    // What the player needs beside it on a medium (its modules, the Flash player's folder, the
    // Qt it carries), as native paths; every save lays them beside the project's player, a
    // folder's files merged into the medium's folder of that name.
    struct RuntimeFile {
        std::string Path;
        bool OnlyForFlash = false;   // laid only when a page holds a Flash object
        bool OnlyForBrowser = false; // laid only when a page holds a web browser or Flash object
    };
    std::vector<RuntimeFile> RuntimeFiles;
    // The designer remembers the folder it last saved to; the command-line tool does not.
    bool RemembersProjectFolder = true;
};

// The project the designer has open: its folder and header, which page is where (saved in
// the source folder, or edited and kept as a working copy), and the pages deleted since the
// last save. Pages are edited one at a time by the caller, who hands the edited page back.
class DesignerProject {
public:
    explicit DesignerProject(DesignerPlace place);
    ~DesignerProject();

    // Reads folder + "\AutoRunSource\AutoRun.src" (the reader reports a failure); on success
    // it is the open project, unmodified.
    bool Open(const std::string& folder);
    // Takes a project made elsewhere (the new-project wizard): every page is modified and
    // must be given with KeepWorkingCopy; nothing is on disk yet.
    void Adopt(const std::string& folder, ProjectHeader header);
    // The new-project wizard's project in `folder`: the open project's pages move to
    // DeletedPages (their working copies removed), `pages` become the page list, each
    // modified and kept as a working copy, and the settings are the defaults. Nothing is
    // written into `folder` until Save. False when a working copy could not be written.
    bool StartNew(const std::string& folder, const std::vector<TPage>& pages);
    // The project now lives in `folder` (after its files were copied there).
    void MoveTo(const std::string& folder) { folder_ = folder; }
    // Forgets the project and removes its working copies.
    void Close();

    bool IsOpen() const { return !folder_.empty(); }
    const std::string& Folder() const { return folder_; }
    std::string SourceFolder() const;
    const ProjectHeader& Header() const { return header_; }
    ProjectHeader& Header() { return header_; }
    const std::vector<TAutoFormInfo>& Pages() const { return header_.Pages; }
    const std::vector<TAutoFormInfo>& DeletedPages() const { return deleted_; }
    bool Modified() const { return modified_; }
    // An edit: the project and the page at `page` (when given) are modified.
    void MarkModified(std::optional<std::size_t> page);
    // Back at the saved state (an undo reached it): nothing is left to save.
    void MarkUnmodified() { modified_ = false; }

    // The page's content: its working copy when it was edited, else its saved file.
    bool LoadPage(std::size_t page, TPage& content) const;
    // Keeps the edited content of a page as its working copy (the page is modified).
    bool KeepWorkingCopy(std::size_t page, const TPage& content);
    std::filesystem::path WorkingCopyFile(std::size_t page) const;

    // Whether a page of that kind may be added (kinds other than sub pages exist once).
    bool CanAddKind(PageKind kind) const;
    // The kind's name, numbered when a page of that name exists: "Sub Page", "Sub Page1"...
    std::string NewPageName(PageKind kind) const;
    // Adds `content` as a new page of that kind with a new name; its caption becomes the
    // kind's name. Returns its index.
    std::size_t AddPage(PageKind kind, TPage content);
    // False for the main page, which cannot be deleted.
    bool DeletePage(std::size_t page);
    // Puts a page back at `index` (undoing its deletion, or redoing its addition): the entry
    // keeps its saved name, `content` becomes its working copy, and a pending removal of its
    // file is dropped.
    bool InsertPage(std::size_t index, TAutoFormInfo entry, const TPage& content);

    // Writes the project into `folder`: the player copy when its version differs, the AutoRun
    // descriptor, the pages deleted and renamed, every modified page (`loaded` is the content
    // of the page being edited, at index `loadedPage`), the project file, the CD icon when
    // missing, and the designer's default folder. Reports what fails.
    bool Save(const std::string& folder, std::optional<std::size_t> loadedPage = std::nullopt,
              const TPage* loaded = nullptr);

    // Writes folder + "\autorun.tgt" from each page's current content: `loaded` for the page
    // being edited, the working copy of a modified page, else the saved file. Reports 1086.
    bool CreateTargetFile(std::optional<std::size_t> loadedPage = std::nullopt,
                          const TPage* loaded = nullptr);
    // Save into the project's own folder and, only when that succeeds, CreateTargetFile.
    bool SaveAndBuildTarget(std::optional<std::size_t> loadedPage = std::nullopt,
                            const TPage* loaded = nullptr);

private:
    std::string TempFolder() const;
    bool LayRuntimeFiles(const std::filesystem::path& folder, std::optional<std::size_t> loadedPage,
                         const TPage* loaded) const;
    // Whether a page holds an object `wanted` accepts.
    bool Holds(const std::function<bool(const TAutoObject&)>& wanted,
               std::optional<std::size_t> loadedPage, const TPage* loaded) const;

    DesignerPlace place_;
    std::string folder_;
    ProjectHeader header_;
    std::vector<TAutoFormInfo> deleted_;
    bool modified_ = false;
};

// What a player needs beside it that lies in the program folder (native path): the run-time
// modules, the Flash player's folder for projects with Flash objects, and the Qt the player
// carries ("carried/<set>/.carvelle": the base and the media module's always, the web
// browser's for projects with browser or Flash objects).
std::vector<DesignerPlace::RuntimeFile> PlayerRuntimeFiles(const std::string& programFolder);

// The executable a save copies onto a medium: the build's "carvelle-player" beside the
// program (the same program without debugging information) when it is there, else `running`.
std::string PublishedPlayer(const std::string& programFolder, const std::string& running);

// Fills the versions a save compares: `RunningVersion` from the player it copies (its
// "FileVersion"), and `VersionOf` reading a medium's copy, so an outdated copy is replaced.
void ReadPlayerVersions(DesignerPlace& place);

// The three lines Windows reads from a medium to start its menu.
std::string AutoRunDescriptor();
// What Linux desktops read from a medium: a script that starts the menu, and the volume's
// name (the project's title, stored in Windows-1252) and icon.
inline constexpr const char* kStartScriptName = "autorun.sh";
inline constexpr const char* kVolumeInfoName = ".xdg-volume-info";
std::string AutoRunStartScript();
std::string VolumeInfo(const std::string& title);

} // namespace carvelle
