/*
 * Keeps one designer project: its folder, the header that lists its pages, and the files a save
 * lays beside the player. An edited page gets a working copy in the program's Temp folder and is
 * marked modified, so LoadPage reads that copy instead of the source file until Save writes it
 * into the source folder. Deleted pages are kept in deleted_ so that Save can remove their files.
 * Save also lays the player, the autorun descriptors, the runtime files and a default icon, and
 * SaveAndBuildTarget follows a save with the target file.
 */
#include "designer_project.h"

#include "common/ascii.h"
#include "common/codepage.h"
#include "common/error_codes.h"
#include "common/error_report.h"
#include "common/native_path.h"
#include "common/safe_file.h"
#include "designer/designer_settings.h"
#include "designer/object_rules.h"
#include "executable/version_strings.h"
#include "project/target_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

// Names of the player, descriptor and icon that Save lays in the project folder.
constexpr const char* kPlayerName = "autorun.exe";
constexpr const char* kDescriptorName = "autorun.inf";
constexpr const char* kIconName = "autorun.ico";

// A new file renamed into place: a failed copy leaves the old one, and a symbolic link of that
// name is replaced rather than written through.
bool CopyReplacing(const fs::path& from, const fs::path& to, std::error_code& ec) {
    // On success the error code holds 0; on failure it holds the number that CopyFileReplacing
    // reported.
    int error = 0;
    const bool copied = CopyFileReplacing(from, to, error);
    ec = std::error_code(copied ? 0 : error, std::system_category());
    return copied;
}

// A runtime file is laid again when the program's copy changed since, or when a link stands
// where the copy belongs.
bool IsCurrentCopy(const fs::path& from, const fs::path& to) {
    // Returns false when `to` is missing or is a link, when the sizes differ, or when the copy is
    // older than the source. A false result makes LayCopy copy the file again.
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(to, ec)) &&
           fs::file_size(from, ec) == fs::file_size(to, ec) && !ec &&
           fs::last_write_time(to, ec) >= fs::last_write_time(from, ec) && !ec;
}

// A folder of our own at `to`: a symbolic link there (to somewhere outside, say) is replaced by
// a real folder so nothing is laid through it.
bool MakeOwnFolder(const fs::path& to) {
    std::error_code ec;
    std::error_code statError;
    // statError is kept separate, so a failed status query does not stop the create step; only a
    // failed remove does.
    if (fs::is_symlink(fs::symlink_status(to, statError))) {
        fs::remove(to, ec);
    }
    if (!ec) {
        // An existing directory is not an error here, and the check below confirms that a real
        // folder stands at `to`.
        fs::create_directory(to, ec);
    }
    if (ec || !fs::is_directory(fs::symlink_status(to, statError))) {
        // When no call failed but something other than a folder stands there, ENOTDIR is reported.
        ReportFileError(ErrorCode::TestFolderWrite, to.string(), ec ? ec.value() : ENOTDIR);
        return false;
    }
    return true;
}

// Copies a file or a folder's files beside the player; reports the first that fails.
bool LayCopy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // A folder is copied entry by entry, recursing into subfolders, and the copy stops at the
    // first failure.
    if (fs::is_directory(from, ec)) {
        if (!MakeOwnFolder(to)) {
            return false;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
            if (!LayCopy(entry.path(), to / entry.path().filename())) {
                return false;
            }
        }
        return true;
    }
    // Anything that is neither a folder nor a regular file, including a missing path, is skipped
    // and counts as success. A copy that is already current is skipped the same way.
    if (!fs::is_regular_file(from, ec) || IsCurrentCopy(from, to)) {
        return true;
    }
    if (!CopyReplacing(from, to, ec)) {
        ReportFileError(ErrorCode::TestFolderWrite, to.string(), ec.value());
        return false;
    }
    return true;
}

} // namespace

// Lists only those known runtime files that exist in the program folder, each flagged as needed
// only for Flash objects, only for browser objects, or always.
std::vector<DesignerPlace::RuntimeFile> PlayerRuntimeFiles(const std::string& programFolder) {
    struct Known {
        const char* Name;
        bool OnlyForFlash;
        bool OnlyForBrowser;
    };
    const Known known[] = {{"libcarvelle_media.so", false, false},
                           {"libcarvelle_webview.so", false, false},
                           {"ruffle", true, false},
                           {"carried/base/.carvelle", false, false},
                           {"carried/media/.carvelle", false, false},
                           {"carried/browser/.carvelle", false, true}};
    std::vector<DesignerPlace::RuntimeFile> files;
    std::error_code ec;
    for (const Known& file : known) {
        const fs::path path = fs::path(programFolder) / file.Name;
        if (fs::exists(path, ec)) {
            files.push_back({path.string(), file.OnlyForFlash, file.OnlyForBrowser});
        }
    }
    return files;
}

std::string PublishedPlayer(const std::string& programFolder, const std::string& running) {
    // Prefers a carvelle-player file in the program folder and otherwise returns the running
    // executable's path.
    const fs::path stripped = fs::path(programFolder) / "carvelle-player";
    std::error_code ec;
    return fs::is_regular_file(stripped, ec) ? stripped.string() : running;
}

void ReadPlayerVersions(DesignerPlace& place) {
    place.RunningVersion = ReadFileVersion(place.RunningExecutable);
    // VersionOf is stored so that Save can compare an existing player's version with
    // RunningVersion.
    place.VersionOf = [](const std::string& executable) { return ReadFileVersion(executable); };
}

std::string AutoRunDescriptor() {
    // Each line ends in CR LF.
    return "[autorun]\r\nOPEN=AUTORUN.EXE\r\nICON=AUTORUN.ICO\r\n";
}

std::string AutoRunStartScript() {
    return "#!/bin/sh\n"
           "# Starts the menu of this medium from the medium's own folder.\n"
           "cd \"$(dirname \"$0\")\" || exit 1\n"
           "exec ./autorun.exe \"$@\"\n";
}

std::string VolumeInfo(const std::string& title) {
    std::string name;
    // For "A\r\nB", the CR is skipped and the LF becomes a space, giving "A B". A lone CR or LF
    // also becomes one space, so "A\n\nB" gives "A  B".
    for (std::size_t i = 0; i < title.size(); ++i) {
        // One line of the key file: a line break (CR LF, CR or LF) becomes one space.
        if (title[i] == '\r' && i + 1 < title.size() && title[i + 1] == '\n') {
            continue;
        }
        name += title[i] == '\r' || title[i] == '\n' ? ' ' : title[i];
    }
    // The title is taken as Windows-1252 and written out as UTF-8.
    return "[Volume Info]\nName=" + Windows1252ToUtf8(name) + "\nIcon=autorun.ico\n";
}

DesignerProject::DesignerProject(DesignerPlace place) : place_(std::move(place)) {
    std::error_code ec;
    // Makes the Temp folder that holds working copies; a failure is ignored here.
    fs::create_directories(ToNativePath(TempFolder()), ec);
}

DesignerProject::~DesignerProject() {
    Close();
}

std::string DesignerProject::TempFolder() const {
    // Paths are built with backslashes and passed through ToNativePath wherever the file system is
    // touched.
    return place_.ProgramFolder + "\\Temp";
}

std::string DesignerProject::SourceFolder() const {
    return folder_ + kSourceFolderName;
}

fs::path DesignerProject::WorkingCopyFile(std::size_t page) const {
    // The file is named after the page's current name, and at() throws for an index past the last
    // page.
    return ToNativePath(TempFolder() + "\\" + header_.Pages.at(page).Name + ".pg");
}

bool DesignerProject::Open(const std::string& folder) {
    ProjectHeader header;
    // The project file is read before Close runs, so a failed open leaves the current project as
    // it was.
    if (!ReadProjectFile(folder + kSourceFolderName + "\\" + kSourceFileName, header)) {
        return false;
    }
    Close();
    folder_ = folder;
    header_ = std::move(header);
    // Pages start unmodified, so LoadPage reads them from the source folder.
    for (TAutoFormInfo& page : header_.Pages) {
        page.SavedName = page.Name;
        page.Modified = false;
    }
    return true;
}

// Every page is marked modified, so LoadPage reads each one from its working copy. The caller must
// lay those copies, as StartNew does.
void DesignerProject::Adopt(const std::string& folder, ProjectHeader header) {
    Close();
    folder_ = folder;
    header_ = std::move(header);
    for (TAutoFormInfo& page : header_.Pages) {
        page.SavedName = page.Name;
        page.Modified = true;
    }
    modified_ = true;
}

bool DesignerProject::StartNew(const std::string& folder, const std::vector<TPage>& pages) {
    // Taken out first because Adopt calls Close, which clears deleted_. It is put back once Adopt
    // returns.
    std::vector<TAutoFormInfo> deleted = std::move(deleted_);
    std::error_code ec;
    for (std::size_t i = 0; i < header_.Pages.size(); ++i) {
        if (header_.Pages[i].Modified) {
            fs::remove(WorkingCopyFile(i), ec);
        }
        // Only the names go to the next project's folder: its files are not these pages'.
        TAutoFormInfo gone = header_.Pages[i];
        gone.SavedName = gone.Name;
        deleted.push_back(std::move(gone));
    }
    // Cleared once the working copies are removed, so the Close inside Adopt has no pages left to
    // go over.
    header_.Pages.clear();
    ProjectHeader header;
    for (const TPage& page : pages) {
        header.Pages.push_back({page.PageName, page.PageKind, 0, page.PageName, true});
    }
    Adopt(folder, std::move(header));
    deleted_ = std::move(deleted);
    bool kept = true;
    // Working copies are written in order, and the loop stops at the first write that fails,
    // returning false.
    for (std::size_t i = 0; i < pages.size() && kept; ++i) {
        kept = KeepWorkingCopy(i, pages[i]);
    }
    return kept;
}

void DesignerProject::Close() {
    std::error_code ec;
    for (std::size_t i = 0; i < header_.Pages.size(); ++i) {
        // Only modified pages have working copies; unmodified pages live only in the source
        // folder.
        if (header_.Pages[i].Modified) {
            fs::remove(WorkingCopyFile(i), ec);
        }
    }
    folder_.clear();
    header_ = ProjectHeader{};
    deleted_.clear();
    modified_ = false;
}

void DesignerProject::MarkModified(std::optional<std::size_t> page) {
    modified_ = true;
    // No index marks only the project, and an index past the last page is ignored.
    if (page && *page < header_.Pages.size()) {
        header_.Pages[*page].Modified = true;
    }
}

bool DesignerProject::LoadPage(std::size_t page, TPage& content) const {
    const TAutoFormInfo& entry = header_.Pages.at(page);
    const std::string file = entry.Modified ? WorkingCopyFile(page).string()
                                            : SourceFolder() + "\\" + entry.Name + ".pg";
    return ReadPageFile(file, content);
}

bool DesignerProject::KeepWorkingCopy(std::size_t page, const TPage& content) {
    // The page is marked before the write, so even after a failed write it reads from its working
    // copy.
    header_.Pages.at(page).Modified = true;
    return WritePageFile(WorkingCopyFile(page).string(), content);
}

bool DesignerProject::CanAddKind(PageKind kind) const {
    // Any number of sub pages may be added, no main page, and each other kind at most once.
    if (kind == PageKind::SubPage) {
        return true;
    }
    if (kind == PageKind::MainPage) {
        return false; // only the new-project wizard makes it
    }
    for (const TAutoFormInfo& page : header_.Pages) {
        if (page.Kind == static_cast<std::uint8_t>(kind)) {
            return false;
        }
    }
    return true;
}

std::string DesignerProject::NewPageName(PageKind kind) const {
    const std::string base = PageKindName(static_cast<std::int32_t>(kind));
    // The base name is tested ignoring ASCII case, but numbered names are tested exactly. For
    // example, with a page "x" and base "X", "X" counts as taken, so "X1" is tried next, then "X2"
    // if "X1" exists.
    const auto exists = [&](const std::string& name, bool ignoreCase) {
        for (const TAutoFormInfo& page : header_.Pages) {
            if (ignoreCase ? UpperAscii(page.Name) == UpperAscii(name) : page.Name == name) {
                return true;
            }
        }
        return false;
    };
    if (!exists(base, true)) {
        return base;
    }
    for (int number = 1;; ++number) {
        const std::string name = base + std::to_string(number);
        if (!exists(name, false)) {
            return name;
        }
    }
}

std::size_t DesignerProject::AddPage(PageKind kind, TPage content) {
    const std::string name = NewPageName(kind);
    content.PageName = name;
    content.PageKind = static_cast<std::uint8_t>(kind);
    content.Caption = PageKindName(static_cast<std::int32_t>(kind));
    TAutoFormInfo entry;
    entry.Name = entry.SavedName = name;
    entry.Kind = static_cast<std::uint8_t>(kind);
    entry.Modified = true;
    header_.Pages.push_back(entry);
    // The new page is always last, and the result of writing its working copy is not passed back.
    const std::size_t index = header_.Pages.size() - 1;
    KeepWorkingCopy(index, content);
    modified_ = true;
    return index;
}

bool DesignerProject::DeletePage(std::size_t page) {
    const TAutoFormInfo entry = header_.Pages.at(page);
    // The main page cannot be deleted.
    if (entry.Kind == static_cast<std::uint8_t>(PageKind::MainPage)) {
        return false;
    }
    std::error_code ec;
    if (entry.Modified) {
        fs::remove(WorkingCopyFile(page), ec);
    }
    // Kept so the next Save removes the page's file from the source folder, under both its name
    // and its saved name.
    deleted_.push_back(entry);
    header_.Pages.erase(header_.Pages.begin() + static_cast<std::ptrdiff_t>(page));
    modified_ = true;
    return true;
}

bool DesignerProject::InsertPage(std::size_t index, TAutoFormInfo entry, const TPage& content) {
    index = std::min(index, header_.Pages.size());
    // Drops the most recent deleted entry with the same name, so the page is not listed as both
    // present and deleted. std::next(it).base() is the element that `it` points to.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        if (it->Name == entry.Name) {
            deleted_.erase(std::next(it).base());
            break;
        }
    }
    entry.Modified = true;
    header_.Pages.insert(header_.Pages.begin() + static_cast<std::ptrdiff_t>(index),
                         std::move(entry));
    modified_ = true;
    return KeepWorkingCopy(index, content);
}

bool DesignerProject::Save(const std::string& folder, std::optional<std::size_t> loadedPage,
                           const TPage* loaded) {
    std::error_code ec;
    const fs::path native = ToNativePath(folder);
    // The publish folder must already exist, because it is never created here.
    if (!fs::is_directory(native, ec)) {
        ShowErrorBox("Directory \"" + folder + "\" not found");
        return false;
    }
    const fs::path player = native / kPlayerName;
    // A link in the player's place is replaced: the medium carries a real player, and nothing
    // is written to where the link leads.
    if (fs::is_symlink(fs::symlink_status(player, ec)) ||
        place_.VersionOf(player.string()) != place_.RunningVersion || !fs::exists(player, ec)) {
        // The player is copied when a link stands in its place, when its version differs from the
        // running one, or when it is missing.
        if (!CopyReplacing(place_.RunningExecutable, player, ec)) {
            ReportFileError(ErrorCode::TestFolderWrite, player.string(), ec.value());
            return false;
        }
    }
    // The Windows descriptor, and what Linux desktops read from a medium: a start script
    // and the volume's name and icon.
    const std::pair<const char*, std::string> descriptors[] = {
        {kDescriptorName, AutoRunDescriptor()},
        {kStartScriptName, AutoRunStartScript()},
        {kVolumeInfoName, VolumeInfo(header_.Settings.Title)},
    };
    for (const auto& [name, text] : descriptors) {
        // The descriptors are written afresh on every save, and the first failure is reported and
        // ends the save.
        if (int error = 0; !WriteWholeFile(native / name, text, error)) {
            ReportFileError(ErrorCode::TestFolderWrite, (native / name).string(), error);
            return false;
        }
    }
    // Makes the start script executable; a failure here is ignored.
    fs::permissions(native / kStartScriptName,
                    fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add, ec);
    const std::string source = folder + kSourceFolderName;
    fs::create_directories(ToNativePath(source), ec);
    // Deleted pages' files are removed before any page is written, so a page added under a deleted
    // page's name keeps its newly written file.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        fs::remove(ToNativePath(source + "\\" + it->Name + ".pg"), ec);
        // A page renamed and deleted before a save still has its file under the old name.
        if (!it->SavedName.empty() && it->SavedName != it->Name) {
            fs::remove(ToNativePath(source + "\\" + it->SavedName + ".pg"), ec);
        }
    }
    deleted_.clear();
    for (std::size_t i = 0; i < header_.Pages.size(); ++i) {
        TAutoFormInfo& entry = header_.Pages[i];
        if (!entry.Modified) {
            continue;
        }
        // A renamed page's file under its saved name is removed before the file under its new name
        // is written.
        if (entry.Name != entry.SavedName) {
            fs::remove(ToNativePath(source + "\\" + entry.SavedName + ".pg"), ec);
        }
        const std::string target = source + "\\" + entry.Name + ".pg";
        bool written = false;
        // The page open in the editor is written from memory, and the others are copied from their
        // working copies.
        if (loaded && loadedPage == i) {
            written = WritePageFile(target, *loaded);
        } else {
            written = CopyReplacing(WorkingCopyFile(i), ToNativePath(target), ec);
            if (!written) {
                ReportFileError(ErrorCode::PageFileWrite, ToNativePath(target).string(),
                                ec.value());
            }
        }
        if (!written) {
            return false; // the entry stays modified, its working copy kept
        }
        // Once the page is written, its working copy is removed and the page reads from the source
        // folder again.
        fs::remove(WorkingCopyFile(i), ec);
        entry.SavedName = entry.Name;
        entry.Modified = false;
    }
    WriteProjectFile(source + "\\" + kSourceFileName, header_);
    if (!LayRuntimeFiles(native, loadedPage, loaded)) {
        return false;
    }
    const fs::path icon = native / kIconName;
    // The default icon is laid only when no icon exists, so an icon already in the folder is kept.
    if (!fs::exists(icon, ec)) {
        const fs::path defaultIcon = ToNativePath(place_.ProgramFolder + "\\Default.ico");
        if (!CopyReplacing(defaultIcon, icon, ec)) {
            ReportFileError(ErrorCode::PublishFolderWrite, icon.string(), ec.value());
            return false;
        }
    }
    if (place_.RemembersProjectFolder) {
        WriteDefaultProjectFolder(ToNativePath(place_.ProgramFolder + "\\" + kDesignerSettingsName),
                                  folder);
    }
    // Cleared only when every step succeeded; any early return leaves the project marked modified.
    modified_ = false;
    return true;
}

bool DesignerProject::Holds(const std::function<bool(const TAutoObject&)>& wanted,
                            std::optional<std::size_t> loadedPage, const TPage* loaded) const {
    // The loaded page is searched in memory, and the others are read from disk. A page that cannot
    // be read counts as holding no match.
    const auto holds = [&](const TPage& page) {
        return std::any_of(page.Objects.begin(), page.Objects.end(), wanted);
    };
    for (std::size_t i = 0; i < header_.Pages.size(); ++i) {
        TPage page;
        if (loaded && loadedPage == i ? holds(*loaded) : LoadPage(i, page) && holds(page)) {
            return true;
        }
    }
    return false;
}

bool DesignerProject::LayRuntimeFiles(const fs::path& folder, std::optional<std::size_t> loadedPage,
                                      const TPage* loaded) const {
    const auto isFlash = [](const TAutoObject& object) {
        return std::holds_alternative<kinds::Flash>(object.Properties);
    };
    const auto isBrowser = [&](const TAutoObject& object) {
        return isFlash(object) || std::holds_alternative<kinds::Explorer>(object.Properties);
    };
    std::optional<bool> flash;
    std::optional<bool> browser;
    for (const DesignerPlace::RuntimeFile& file : place_.RuntimeFiles) {
        // Each flag is worked out at most once, and only when a file needs it.
        if (file.OnlyForFlash && !flash) {
            flash = Holds(isFlash, loadedPage, loaded);
        }
        if (file.OnlyForBrowser && !browser) {
            browser = Holds(isBrowser, loadedPage, loaded);
        }
        // A Flash-only file is skipped when no page has a Flash object, and a browser-only file
        // when no page has a Flash or Explorer object.
        if ((file.OnlyForFlash && !*flash) || (file.OnlyForBrowser && !*browser)) {
            continue;
        }
        const fs::path from = file.Path;
        // Each file is laid under the last component of its source path. As a result, the three
        // carried entries all land at the same ".carvelle" name in the folder.
        if (!LayCopy(from, folder / from.filename())) {
            return false;
        }
    }
    return true;
}

bool DesignerProject::CreateTargetFile(std::optional<std::size_t> loadedPage, const TPage* loaded) {
    // Each page is written from the loaded copy when it is the one open. Otherwise it is loaded
    // from its working copy or source file, and a failed load fails the write.
    return WriteTargetFile(folder_, header_, [&](Stream& stream, std::size_t index) {
        if (loaded && loadedPage == index) {
            return WritePage(stream, *loaded);
        }
        TPage page;
        return LoadPage(index, page) && WritePage(stream, page);
    });
}

bool DesignerProject::SaveAndBuildTarget(std::optional<std::size_t> loadedPage,
                                         const TPage* loaded) {
    // The target file is built only after a successful save into the project's own folder.
    return Save(folder_, loadedPage, loaded) && CreateTargetFile(loadedPage, loaded);
}

} // namespace carvelle
