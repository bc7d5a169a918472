#pragma once

#include "common/progress.h"
#include "publish/publish_result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace carvelle {

// A medium's volume name as ISO 9660 allows it: up to 32 upper-case letters, digits and
// underscores; "CARVELLE" for an empty title. `title` is Windows-1252.
std::string DiscVolumeName(const std::string& title);

// Whether xorriso, which writes images and discs, is installed.
bool DiscWriterPresent();

// Writes an ISO 9660 image of the project folder with Joliet and Rock Ridge names, without
// folders named exactly "AutoRunSource", through xorriso. The image is written beside `output`
// under another name and renamed into place at the end, so a failure (reported, with xorriso's
// own words) or a cancel leaves no image.
PublishResult WriteDiscImage(const std::filesystem::path& projectFolder,
                             const std::filesystem::path& output, const std::string& volumeName,
                             Progress* progress = nullptr);

// Writable optical drives ("/dev/sr0"), as xorriso finds them; empty when there are none.
std::vector<std::string> DiscDrives();

// Burns the project folder to the disc in `drive`, with the names of WriteDiscImage.
PublishResult BurnDisc(const std::filesystem::path& projectFolder, const std::string& drive,
                       const std::string& volumeName, Progress* progress = nullptr);

} // namespace carvelle
