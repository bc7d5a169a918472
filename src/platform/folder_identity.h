#pragma once

#include "launcher/target_search.h"

#include <filesystem>
#include <optional>

namespace carvelle {

// A folder's file system and number, so that a search for a missing target stays on the
// medium and never lists a folder twice. None for the system's own folders and what cannot
// be examined.
std::optional<launcher::FolderIdentity> IdentifyFolder(const std::filesystem::path& folder);

// The kernel's and the devices' folders (/proc, /sys, /dev and everything below them): never
// part of a medium, and walking them could be endless.
bool IsSystemFolder(const std::filesystem::path& folder);

} // namespace carvelle
