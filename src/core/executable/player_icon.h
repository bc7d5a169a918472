#pragma once

#include <filesystem>

namespace carvelle {

// Gives a published player the icon file: a Windows executable gets it as its main icon
// (ReplaceMainIcon); a Linux player shows no icon of its own, so the icon file, checked the
// same way, becomes the medium's "autorun.ico" beside it. Raises ResourceUpdateError or
// EFileError.
void StampPlayerIcon(const std::filesystem::path& executable,
                     const std::filesystem::path& iconFile);

} // namespace carvelle
