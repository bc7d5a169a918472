#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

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

// Copies every file and folder of `from` into `to` (created as needed), replacing files and
// leaving out symbolic links. Stops at the first failure and returns it in `error`; a missing
// `from` or `to` fails before anything is copied.
bool CopyFolderTree(const std::filesystem::path& from, const std::filesystem::path& to,
                    std::error_code& error);

// The first run's projects folder: documents + "/Carvelle Enterprise Projects" with its
// "CDROM" folder, filled from the program folder's "CDROM", "SampleCD0" ... "SampleCD20" and
// "AutoRunSource" through CopyProjectTree. Nothing happens when it exists or when there is no
// documents folder. Returns the folder that could not be created, if any.
std::optional<std::filesystem::path>
PrepareProjectsFolder(const std::filesystem::path& programFolder,
                      const std::filesystem::path& documentsFolder);

} // namespace carvelle
