#pragma once

#include "common/progress.h"
#include "project/tree_walk.h"
#include "publish_result.h"

#include <filesystem>

namespace carvelle {

// Copies the project folder into `destination` (created when missing) without any folder named
// exactly "AutoRunSource", replacing files of the same names and merging into folders of the
// same names. Everything is first copied into a hidden folder inside the destination and moved
// into place only when all of it was copied and no name clashes (a folder where a file goes or
// the other way round is refused, never deleted), so a failure (reported with 1085) or a cancel
// leaves the destination as it was; a move failing part way is undone. A destination inside
// the project folder is never copied into itself.
PublishResult PublishFolder(const std::filesystem::path& projectFolder,
                            const std::filesystem::path& destination, Progress* progress = nullptr,
                            PackNotes* notes = nullptr);

} // namespace carvelle
