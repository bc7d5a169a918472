#pragma once

#include "common/progress.h"
#include "project/tree_walk.h"
#include "publish_result.h"

#include <filesystem>

namespace carvelle {

// The single executable. With a `loader` it heads the file and the tree holds the player and
// the Qt it carries, so the file starts where no Qt is installed; without one the player
// heads it and needs the system's Qt. The last four bytes hold the head's size. A failure is
// reported (1083); on failure or cancel the output is untouched.
PublishResult PublishExecutable(const std::filesystem::path& player,
                                const std::filesystem::path& projectFolder,
                                const std::filesystem::path& output, Progress* progress = nullptr,
                                PackNotes* notes = nullptr,
                                const std::filesystem::path& loader = {});

// The loader beside the designer's programs, or an empty path when this build has none.
std::filesystem::path SingleExecutableLoader(const std::filesystem::path& programFolder);

} // namespace carvelle
