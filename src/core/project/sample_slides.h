#pragma once

#include "objects/page.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace carvelle {

// The sample's slide show: a few pictures it draws itself, one with its own transition and
// interval from the folder's configuration file.

// The folder of the show's pictures, relative to the project folder.
inline constexpr const char* kSampleSlidesFolder = "\\pictures\\slides";

// Puts the show on a page with its top left corner at (left, top).
void AddSampleSlideShow(TPage& page, std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height);

// The files of the show's folder: name and bytes.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> SampleSlideFiles();

} // namespace carvelle
