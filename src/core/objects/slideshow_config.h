#pragma once

#include "items.h"

#include "common/stream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace carvelle {

inline constexpr std::int32_t kSlideShowConfigMagic = 29834;
inline constexpr const char* kSlideShowConfigName = "SlideShowEx.cfg";

enum class SlideConfigResult {
    Missing,    // no file: the settings stay as they are
    Loaded,     // the settings were replaced by the file's entries
    BadMagic,   // not such a file: the settings are emptied and the caller shows InvalidText
    ReadFailed, // the file broke off; reported with its code
};

// Reads the per-picture settings of a slide-show folder (a composed path).
SlideConfigResult ReadSlideShowConfig(const std::string& folder, std::vector<TPSImage>& settings);

// The same from the file's bytes: never Missing; a failure is reported once.
SlideConfigResult ReadSlideShowConfig(Stream& stream, std::vector<TPSImage>& settings);

// A slide-show folder's configuration file holding `settings`, one entry per picture.
std::vector<std::uint8_t> SlideShowConfigBytes(const std::vector<TPSImage>& settings);

// The text of the "ERROR" box for a file that is not a slide-show configuration.
std::string InvalidSlideConfigText(const std::string& fileName);

} // namespace carvelle
