/*
 * Reads and writes the designer's settings file: the design surface's look in section SETTINGS,
 * the default project folder under START and the dismissed version under SYSTEM. Reads parse each
 * number with Number, and any key that is missing or does not parse keeps the SurfaceSettings
 * default. Every write goes through Update, which loads what the file holds, sets only its own
 * keys and saves, so keys written by other code survive.
 */
#include "designer_settings.h"

#include "common/ini_file.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace carvelle {

namespace {

// A whole decimal number and nothing else: empty text, trailing characters ("8px"), leading spaces
// or a plus sign, and values beyond 64 bits all give none.
std::optional<std::int64_t> Number(const std::string& text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Booleans as Windows reads them from such files: a whole number, non-zero for true.
bool Flag(const IniFile& ini, const char* key, bool fallback) {
    const auto value = Number(ini.Value("SETTINGS", key));
    return value ? *value != 0 : fallback;
}

std::int32_t GridSize(const IniFile& ini, const char* key, std::int32_t fallback) {
    const auto value = Number(ini.Value("SETTINGS", key));
    // Out-of-range sizes are clamped rather than dropped: 0 or -3 read as 1 and 5000 reads as
    // 1000.
    return value ? static_cast<std::int32_t>(std::clamp<std::int64_t>(*value, 1, 1000)) : fallback;
}

// Reads the file as it stands and sets keys over it, keeping everything else.
template <typename Change> bool Update(const std::filesystem::path& file, Change change) {
    // The load's result is not checked, so a file that cannot be read is treated as empty and only
    // the save's result is reported.
    IniFile ini;
    ini.Load(file);
    change(ini);
    return ini.Save(file);
}

} // namespace

SurfaceSettings ReadSurfaceSettings(const std::filesystem::path& file) {
    SurfaceSettings settings;
    IniFile ini;
    // An unreadable file yields every default.
    if (!ini.Load(file)) {
        return settings;
    }
    settings.DisplayGrid = Flag(ini, "DISPLAYGRID", settings.DisplayGrid);
    settings.SnapToGrid = Flag(ini, "SNAPTOGRID", settings.SnapToGrid);
    settings.GridSizeX = GridSize(ini, "GRIDSIZEX", settings.GridSizeX);
    settings.GridSizeY = GridSize(ini, "GRIDSIZEY", settings.GridSizeY);
    // Both the signed form WriteSurfaceSettings produces and the unsigned form of the same colour
    // are accepted; anything outside 32 bits is ignored.
    if (const auto colour = Number(ini.Value("SETTINGS", "BACKCOLOR"));
        colour && *colour >= INT32_MIN && *colour <= UINT32_MAX) {
        settings.WorkAreaColour = static_cast<Colour>(*colour);
    }
    return settings;
}

bool WriteSurfaceSettings(const std::filesystem::path& file, const SurfaceSettings& settings) {
    return Update(file, [&](IniFile& ini) {
        // Written as "1" and "0", which Flag reads back as non-zero and zero.
        ini.SetValue("SETTINGS", "DISPLAYGRID", settings.DisplayGrid ? "1" : "0");
        ini.SetValue("SETTINGS", "SNAPTOGRID", settings.SnapToGrid ? "1" : "0");
        ini.SetValue("SETTINGS", "GRIDSIZEX", std::to_string(settings.GridSizeX));
        ini.SetValue("SETTINGS", "GRIDSIZEY", std::to_string(settings.GridSizeY));
        // The colour goes out as a signed 32-bit decimal, so the default 0xFF000018 is written as
        // -16777192.
        ini.SetValue("SETTINGS", "BACKCOLOR",
                     std::to_string(static_cast<std::int32_t>(settings.WorkAreaColour)));
    });
}

bool WriteDefaultProjectFolder(const std::filesystem::path& file, const std::string& folder) {
    return Update(file, [&](IniFile& ini) { ini.SetValue("START", "DefaultPath", folder); });
}

std::string ReadSeenVersion(const std::filesystem::path& file) {
    IniFile ini;
    // A load failure is not reported; the result is whatever the file yields for the key.
    ini.Load(file);
    return ini.Value("SYSTEM", "Version");
}

bool WriteSeenVersion(const std::filesystem::path& file, const std::string& version) {
    return Update(file, [&](IniFile& ini) { ini.SetValue("SYSTEM", "Version", version); });
}

} // namespace carvelle
