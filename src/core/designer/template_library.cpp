/*
 * Keeps the page and object template libraries on disk. It maps page kinds to dialog tabs and
 * folders, lists and names templates, and reads, writes, renames and deletes them together with
 * their cached icons. Names from callers pass IsSafeTemplateName before a rename, delete or group
 * creation joins them onto a folder. New names come from probing the folder, so each add sees the
 * files written before it. Filesystem errors are caught through error_code and become false, an
 * empty list or an outcome value instead of exceptions.
 */
#include "template_library.h"

#include "common/error_codes.h"
#include "common/error_report.h"
#include "common/guarded.h"
#include "common/safe_file.h"
#include "designer/object_rules.h"
#include "objects/kind_blocks.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace carvelle {

namespace fs = std::filesystem;

namespace {

struct TabEntry {
    const char* Name;
    std::vector<PageKind> Kinds;
};

const std::vector<TabEntry>& Tabs() {
    // The order here is the tab order. Its six entries must match kPageTemplateTabCount, which the
    // lookups below use as their bound.
    static const std::vector<TabEntry> tabs{
        {"Normal", {PageKind::MainPage, PageKind::SubPage}},
        {"Splash Screen", {PageKind::SplashScreen}},
        {"Screen Background", {PageKind::ScreenBackground}},
        {"Agreement Form", {PageKind::AgreementForm}},
        {"Security Form", {PageKind::SecurityForm}},
        {"Exit Form", {PageKind::ExitForm}},
    };
    return tabs;
}

std::string Numbered(const std::string& stem, unsigned number) {
    char digits[16];
    // Numbers are zero-padded to at least three digits: 7 gives "007" and 1000 gives "1000".
    // Sixteen bytes are enough for any unsigned value.
    std::snprintf(digits, sizeof digits, "%03u", number);
    return stem + digits;
}

// The first `stem` + three digits whose file does not exist; at most one more try than the
// folder holds entries.
std::string NextFreeName(const fs::path& folder, const std::string& stem) {
    for (unsigned number = 1;; ++number) {
        const std::string name = Numbered(stem, number);
        std::error_code ec;
        // symlink_status is used so that a link, even a dangling one, still counts as a taken
        // name.
        if (!fs::exists(fs::symlink_status(folder / name, ec))) {
            return name;
        }
    }
}

std::vector<std::string> Entries(const fs::path& folder, bool folders) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list. An error while reading stops the loop,
    // and the names gathered so far are kept.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kindError;
        const fs::file_status status = it->symlink_status(kindError);
        const std::string name = it->path().filename().string();
        // Because of symlink_status, links count as neither files nor folders here, so they never
        // appear as templates or groups.
        if (folders ? fs::is_directory(status)
                    : fs::is_regular_file(status) && name != kIconsFolderName) {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Trimmed(const std::string& text) {
    // Every byte up to and including space counts as blank, so control characters are trimmed too;
    // bytes from 0x80 up are kept. Example: "  Buttons\t" gives "Buttons". An all-blank text gives
    // "" because first then lies past last.
    const auto first = std::find_if(text.begin(), text.end(),
                                    [](char c) { return static_cast<unsigned char>(c) > ' '; });
    const auto last = std::find_if(text.rbegin(), text.rend(), [](char c) {
                          return static_cast<unsigned char>(c) > ' ';
                      }).base();
    return first < last ? std::string(first, last) : std::string();
}

void RemoveQuietly(const fs::path& file) {
    std::error_code ec;
    // Errors are ignored; callers that care check whether the file still exists afterwards.
    fs::remove(file, ec);
}

} // namespace

const char* PageTemplateTabName(int tab) {
    return tab >= 0 && tab < kPageTemplateTabCount ? Tabs()[static_cast<std::size_t>(tab)].Name
                                                   : "";
}

int PageTemplateTabOf(std::uint8_t pageKind) {
    for (int tab = 0; tab < kPageTemplateTabCount; ++tab) {
        for (PageKind kind : Tabs()[static_cast<std::size_t>(tab)].Kinds) {
            if (static_cast<std::uint8_t>(kind) == pageKind) {
                return tab;
            }
        }
    }
    // A kind that no tab serves falls back to the first tab, "Normal".
    return 0;
}

std::vector<PageKind> PageTemplateTabKinds(int tab) {
    return tab >= 0 && tab < kPageTemplateTabCount ? Tabs()[static_cast<std::size_t>(tab)].Kinds
                                                   : std::vector<PageKind>{};
}

fs::path PageTemplatesFolder(const fs::path& templates, int tab) {
    return templates / "Pages" / PageTemplateTabName(tab);
}

fs::path ObjectTemplatesFolder(const fs::path& templates) {
    return templates / "Objects";
}

fs::path TemplateIconFile(const fs::path& folder, const std::string& name) {
    return folder / kIconsFolderName / name;
}

std::vector<std::string> ListTemplates(const fs::path& folder) {
    return Entries(folder, false);
}

std::vector<std::string> ListTemplateGroups(const fs::path& objectsFolder) {
    return Entries(objectsFolder, true);
}

std::string NextPageTemplateName(const fs::path& folder) {
    return NextFreeName(folder, "");
}

std::string NextObjectTemplateName(const fs::path& folder, std::uint8_t kind) {
    // An unknown kind still gets a name, using the stem "Object" (for example Object001).
    return NextFreeName(folder, IsKnownKind(kind) ? KindInfoOf(kind).Name : "Object");
}

bool IsSafeTemplateName(const std::string& name) {
    // "Icons" is refused so that a template or group can never take the place of the icon cache.
    if (name.empty() || name == "." || name == ".." || name == kIconsFolderName) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < ' ';
    });
}

bool IsBackgroundGroup(const std::string& group) {
    // The size check keeps compare from throwing on names shorter than two characters. Example:
    // "01Background" gives true, while "Background" gives false.
    return group.size() >= 2 && group.compare(2, std::string::npos, "Background") == 0;
}

std::optional<std::string> AddPageTemplate(const fs::path& folder, const TPage& page) {
    std::error_code ec;
    // A failure to create the folder is ignored here; it shows up as a failed page write instead.
    fs::create_directories(folder, ec);
    const std::string name = NextPageTemplateName(folder);
    // The page writer composes paths with backslashes; a native name has none.
    if (!WritePageFile((folder / name).string(), page)) {
        return std::nullopt;
    }
    return name;
}

bool WriteObjectTemplate(const fs::path& file, const TAutoObject& object) {
    SafeFileWriter writer(file);
    if (!writer.Open()) {
        ReportFileError(ErrorCode::ObjectWrite, file.string(), writer.OpenError());
        return false;
    }
    // Commit is reached only after the whole record is written, so a failed WriteObject never
    // commits.
    if (!WriteObject(writer.Stream(), object)) {
        return false;
    }
    return GuardedFile(ErrorCode::ObjectWrite, file.string(), [&] {
        writer.Commit();
        return true;
    });
}

namespace {

// Both the file reader and the in-memory reader use this, so a dragged template gets the same
// one-record check as one opened from disk.
bool ReadWholeRecord(Stream& stream, TAutoObject& object, const std::string& fileName) {
    if (!ReadObject(stream, object)) {
        return false;
    }
    if (stream.Remaining() != 0) {
        // A template holds one record; more bytes mean a damaged or foreign file.
        ReportFileError(ErrorCode::ObjectRead, fileName);
        return false;
    }
    return true;
}

} // namespace

bool ReadObjectTemplate(const fs::path& file, TAutoObject& object) {
    FileStream stream;
    if (!stream.Open(file, FileStream::Mode::Read)) {
        ReportFileError(ErrorCode::ObjectRead, file.string(), stream.OpenError());
        return false;
    }
    return ReadWholeRecord(stream, object, file.string());
}

bool ReadObjectTemplateBytes(const std::vector<std::uint8_t>& bytes, TAutoObject& object,
                             const std::string& fileName) {
    MemoryStream stream(bytes);
    return ReadWholeRecord(stream, object, fileName);
}

std::vector<std::string> AddObjectTemplates(const fs::path& folder,
                                            const std::vector<TAutoObject>& objects) {
    std::vector<std::string> written;
    for (const TAutoObject& object : objects) {
        // Each name is chosen after the previous object was written. In a folder holding no
        // buttons, two buttons therefore become Button001 and Button002.
        const std::string name = NextObjectTemplateName(folder, object.Kind());
        if (!WriteObjectTemplate(folder / name, object)) {
            // Objects after a failed one are not tried. The names returned show the caller how far
            // the writing got.
            break;
        }
        written.push_back(name);
    }
    return written;
}

bool RenameTemplate(const fs::path& folder, const std::string& from, const std::string& to) {
    if (!IsSafeTemplateName(from) || !IsSafeTemplateName(to)) {
        return false;
    }
    if (from == to) {
        return true;
    }
    std::error_code ec;
    // Renaming over another template would lose it.
    if (fs::exists(fs::symlink_status(folder / to, ec))) {
        return false;
    }
    fs::rename(folder / from, folder / to, ec);
    if (ec) {
        return false;
    }
    const fs::path oldIcon = TemplateIconFile(folder, from);
    const fs::path newIcon = TemplateIconFile(folder, to);
    // No template holds the new name, so any icon already stored under it is stale. It is dropped
    // before this template's icon moves there.
    RemoveQuietly(newIcon);
    fs::rename(oldIcon, newIcon, ec);
    if (ec) {
        RemoveQuietly(oldIcon); // rebuilt under the new name when next shown
    }
    // A problem with the icon never fails the rename, because the template file already has its
    // new name.
    return true;
}

bool DeleteTemplate(const fs::path& folder, const std::string& name) {
    if (!IsSafeTemplateName(name)) {
        return false;
    }
    RemoveQuietly(TemplateIconFile(folder, name));
    std::error_code ec;
    fs::remove(folder / name, ec);
    // Success is judged by the file being gone, so a template that was already missing counts as
    // deleted.
    return !fs::exists(fs::symlink_status(folder / name, ec));
}

GroupCreation CreateTemplateGroup(const fs::path& objectsFolder, const std::string& name) {
    const std::string trimmed = Trimmed(name);
    // The limit counts bytes of the trimmed name, so a UTF-8 name may hold fewer than 20 letters.
    if (!IsSafeTemplateName(trimmed) || trimmed.size() > kMaxGroupNameLength) {
        return GroupCreation::Invalid;
    }
    std::error_code ec;
    const fs::path folder = objectsFolder / trimmed;
    if (fs::exists(fs::symlink_status(folder, ec))) {
        return GroupCreation::Exists;
    }
    // create_directories also creates objectsFolder if it is missing.
    fs::create_directories(folder, ec);
    return ec ? GroupCreation::Failed : GroupCreation::Created;
}

GroupDeletion DeleteTemplateGroup(const fs::path& groupFolder) {
    const std::vector<std::string> items = ListTemplates(groupFolder);
    // The loop walks the sorted list backwards, so a failure leaves every earlier name in place.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!DeleteTemplate(groupFolder, *it)) {
            return {GroupDeletion::Outcome::ItemFailed, *it};
        }
    }
    std::error_code ec;
    const fs::path icons = groupFolder / kIconsFolderName;
    // Icons of templates that are gone are stale caches; nothing else is removed.
    for (const std::string& icon : ListTemplates(icons)) {
        RemoveQuietly(icons / icon);
    }
    fs::remove(icons, ec);
    // fs::remove deletes only empty directories, so any leftover keeps the group folder, and the
    // check below then reports GroupFailed.
    fs::remove(groupFolder, ec);
    if (fs::exists(fs::symlink_status(groupFolder, ec))) {
        return {GroupDeletion::Outcome::GroupFailed, {}};
    }
    return {};
}

void NameUnnamedObjects(TPage& page) {
    for (TAutoObject& object : page.Objects) {
        if (object.Command.Name.empty()) {
            // Each name is stored before the next object is named, so the page passed to
            // UniqueObjectName already holds the names given so far.
            object.Command.Name = UniqueObjectName(page, object.Kind());
        }
    }
}

} // namespace carvelle
