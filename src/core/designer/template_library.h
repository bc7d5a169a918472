#pragma once

#include "objects/object_record.h"
#include "objects/page.h"
#include "project/project_model.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace carvelle {

// The designer's two libraries below program folder + "/Templates": whole pages in
// "Pages/<tab>", single objects in "Objects/<group>". A template is a regular file without
// extension directly in its folder; its preview icon has the same name in the "Icons"
// subfolder and is only a cache, rebuilt whenever it is missing.

inline constexpr const char* kTemplatesFolderName = "Templates";
inline constexpr const char* kIconsFolderName = "Icons";
inline constexpr std::size_t kMaxGroupNameLength = 20;

// The tabs of the "Page Templates" dialog, in order, and the page kinds each serves.
inline constexpr int kPageTemplateTabCount = 6;
const char* PageTemplateTabName(int tab);
// The tab a page of that kind takes its templates from ("Normal" for main and sub pages).
int PageTemplateTabOf(std::uint8_t pageKind);
// The kinds the tab serves; the first is what a template there is made as.
std::vector<PageKind> PageTemplateTabKinds(int tab);

std::filesystem::path PageTemplatesFolder(const std::filesystem::path& templates, int tab);
std::filesystem::path ObjectTemplatesFolder(const std::filesystem::path& templates);
// The icon of the template `name` in `folder`.
std::filesystem::path TemplateIconFile(const std::filesystem::path& folder,
                                       const std::string& name);

// The templates of a library folder, by name (the "Icons" folder and anything that is not a
// regular file are not templates). Sorted, so every listing shows the same order.
std::vector<std::string> ListTemplates(const std::filesystem::path& folder);
// The object-template groups: the folders directly in `objectsFolder`, sorted the same way.
std::vector<std::string> ListTemplateGroups(const std::filesystem::path& objectsFolder);

// "001", "002", ...: the first number whose file does not exist in `folder`.
std::string NextPageTemplateName(const std::filesystem::path& folder);
// The kind's name and three digits ("Button001"), the first whose file does not exist.
std::string NextObjectTemplateName(const std::filesystem::path& folder, std::uint8_t kind);

// A name a template or group may take: not empty, not "." or "..", no path separator and no
// control character, so a file made from it stays in its library folder.
bool IsSafeTemplateName(const std::string& name);
// Whether a group of that name is the background group: its name without the first two
// characters is "Background" ("01Background").
bool IsBackgroundGroup(const std::string& group);

// Writes `page` into `folder` (created if needed) under the next free three-digit name; the
// name, or nothing after the writer reported its failure.
std::optional<std::string> AddPageTemplate(const std::filesystem::path& folder, const TPage& page);

// An object template file: one object record and nothing after it. Written in full or not
// at all (the old file stays); each failure is reported once.
bool WriteObjectTemplate(const std::filesystem::path& file, const TAutoObject& object);
bool ReadObjectTemplate(const std::filesystem::path& file, TAutoObject& object);
// The same check on bytes already read (the palette's drag carries them).
bool ReadObjectTemplateBytes(const std::vector<std::uint8_t>& bytes, TAutoObject& object,
                             const std::string& fileName);

// Writes each object in turn into `folder` under the next free name of its kind, stopping at
// the first that fails. The names written, in order.
std::vector<std::string> AddObjectTemplates(const std::filesystem::path& folder,
                                            const std::vector<TAutoObject>& objects);

// Gives the template and its icon the new name. False, with both left as they were, when the
// name is not safe, another template has it, or the file cannot be renamed.
bool RenameTemplate(const std::filesystem::path& folder, const std::string& from,
                    const std::string& to);
// Deletes the template's icon, then its file; true when the file is gone.
bool DeleteTemplate(const std::filesystem::path& folder, const std::string& name);

enum class GroupCreation { Created, Exists, Invalid, Failed };
// Creates the group's folder below `objectsFolder` (made if missing). The name is trimmed of
// spaces first; an empty or unsafe name or one longer than 20 characters is Invalid.
GroupCreation CreateTemplateGroup(const std::filesystem::path& objectsFolder,
                                  const std::string& name);

struct GroupDeletion {
    enum class Outcome { Deleted, ItemFailed, GroupFailed } Result = Outcome::Deleted;
    std::string FailedItem; // for ItemFailed
};
// Deletes the group's templates from the last to the first (icon, then file), stopping at
// the first file that stays; then its "Icons" folder and the group folder itself. Nothing
// else in the group folder is touched: a folder still holding something is GroupFailed.
GroupDeletion DeleteTemplateGroup(const std::filesystem::path& groupFolder);

// Templates read for use: every object without a name gets a unique one.
void NameUnnamedObjects(TPage& page);

} // namespace carvelle
