#pragma once

#include "file_class.h"
#include "pe_writer.h"
#include "resource_directory.h"

#include <filesystem>
#include <span>
#include <vector>

namespace carvelle {

inline constexpr std::uint64_t kLargestIconFile = 1048576;
// Windows loads a few hundred images of an icon at most; more are refused.
inline constexpr std::size_t kMostIconImages = 256;

// An icon file the stamping accepts: a header, at least one directory entry, and every image
// inside the file. A file starting with "MZ" (an executable picked by mistake) is refused.
bool IsValidIconFile(std::span<const std::uint8_t> data);

// Refuses, before anything is allocated for them, an icon of more than kMostIconImages images
// or whose images add up to more than kLargestIconFile bytes (entries may alias one image):
// throws ResourceUpdateError. `icon` must be a valid icon file.
void CheckIconBounds(std::span<const std::uint8_t> icon);

// The bytes of an icon file checked for stamping: throws ResourceUpdateError "Icon file is too
// large", "Icon file is invalid" or CheckIconBounds's refusals.
std::vector<std::uint8_t> ReadIconFileForStamping(const std::filesystem::path& iconFile);

// Replaces the icon group MAINICON in the tree with the icon file's images: the group's first
// language and the icons it names go, icons 1..N and the new group come in language 1033.
void ReplaceIconGroup(ResourceTree& tree, std::span<const std::uint8_t> icon);

// The changes that give the executable the new icon.
PeEdit PlanMainIcon(TFile& executable, std::span<const std::uint8_t> icon);

// Replaces the executable's main icon with an icon file, all or nothing. Raises
// ResourceUpdateError ("Icon file is too large", "Icon file is invalid", the executable's own
// refusals) or EFileError.
void ReplaceMainIcon(const std::filesystem::path& executable,
                     const std::filesystem::path& iconFile);

} // namespace carvelle
