#pragma once

#include "common/values.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace carvelle {

// What the designer keeps in "Carvelle.ini" beside the program.
inline constexpr const char* kDesignerSettingsName = "Carvelle.ini";

// The look of the design surface, section SETTINGS.
struct SurfaceSettings {
    bool DisplayGrid = true;
    bool SnapToGrid = true;
    std::int32_t GridSizeX = 8;
    std::int32_t GridSizeY = 8;
    Colour WorkAreaColour = 0xFF000018; // the system's info-background colour
    bool operator==(const SurfaceSettings&) const = default;
};

// The surface settings of the file, each missing or unreadable one at its default; grid
// sizes below 1 count as 1, so snapping never divides by nothing.
SurfaceSettings ReadSurfaceSettings(const std::filesystem::path& file);
// Writes the five keys (Booleans "1"/"0", the colour as a signed decimal); false when the
// file cannot be written, which the designer ignores.
bool WriteSurfaceSettings(const std::filesystem::path& file, const SurfaceSettings& settings);

// START "DefaultPath": the project folder the designer opens first.
bool WriteDefaultProjectFolder(const std::filesystem::path& file, const std::string& folder);
// SYSTEM "Version": the program version whose "What's New?" the user has dismissed.
std::string ReadSeenVersion(const std::filesystem::path& file);
bool WriteSeenVersion(const std::filesystem::path& file, const std::string& version);

} // namespace carvelle
