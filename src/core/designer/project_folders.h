#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace carvelle {

// Rules for the folders an author picks in the designer.

// A project's source folder ("...\AutoRunSource" holding "AutoRun.src", letter case
// ignored) picked in place of its project: the parent, the folder meant.
std::optional<std::filesystem::path> ProjectOfSourceFolder(const std::filesystem::path& folder);

// Whether `folder` is `project` or lies inside it, comparing whole names without letter case:
// a project cannot be saved into itself.
bool LiesWithin(const std::filesystem::path& folder, const std::filesystem::path& project);

// What a "Save As" target already holds.
enum class SaveAsTarget { Empty, Project, Other };
SaveAsTarget DescribeSaveAsTarget(const std::filesystem::path& folder);

// Copies the tree `from` into `to` (created as needed), replacing files, leaving out every
// "autorun.exe", "autorun.ico", "autorun.inf" and "autorun.tgt" (letter case ignored) at every
// level and every symbolic link. Files that cannot be copied are passed over.
void CopyProjectTree(const std::filesystem::path& from, const std::filesystem::path& to);

} // namespace carvelle
