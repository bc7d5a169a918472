#pragma once

#include "common/progress.h"
#include "project/tree_walk.h"
#include "publish_result.h"

#include <filesystem>

namespace carvelle {

// The single executable: the player, the project folder's tree and the player's size as the
// last four bytes. A failure is reported (1083); on failure or cancel the output is untouched.
PublishResult PublishExecutable(const std::filesystem::path& player,
                                const std::filesystem::path& projectFolder,
                                const std::filesystem::path& output, Progress* progress = nullptr,
                                PackNotes* notes = nullptr);

} // namespace carvelle
