#pragma once

#include "cleanup_list.h"

#include <filesystem>
#include <functional>

namespace carvelle {

// The loader's half of a single executable: unpacks the medium appended to `executable` (the
// project, its player and the Qt that player runs on) into a new "Carvelle<n>" folder of
// `parentFolder`, made if missing, and lists what it creates in `cleanup`. The package
// reader's rules hold: nothing lands outside that folder and a damaged package is reported
// (1070); a folder that cannot be made or `claim`ed (called on it first, false with errno set)
// is reported (1068). Returns the unpacked player, ready to start, or an empty path after the
// report.
std::filesystem::path
UnpackMedium(const std::filesystem::path& executable, const std::filesystem::path& parentFolder,
             CleanupList& cleanup,
             const std::function<bool(const std::filesystem::path&)>& claim = {});

} // namespace carvelle
