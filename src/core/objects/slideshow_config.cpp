/*
 * Reads and writes the per-picture settings file of a slide-show folder. The file holds a magic
 * number, an entry count, and that many settings entries. The folder overload finds the file and
 * opens it, then hands the stream to the stream overload, which does the parsing inside Guarded.
 * SlideShowConfigBytes writes the same layout that the stream reader expects.
 */
#include "slideshow_config.h"

#include "common/error_codes.h"
#include "common/guarded.h"
#include "common/native_path.h"
#include "items_io.h"

#include <filesystem>

namespace carvelle {

namespace {

// The fixed sizes of one stored entry, adding up to 37; it is passed to ReadBoundedCount together
// with the stream.
constexpr std::uint64_t kMinSettingsSize = 1 + 6 * 4 + 4 + 4 + 4;

std::string ConfigPath(const std::string& folder) {
    return folder + "\\" + kSlideShowConfigName;
}

} // namespace

SlideConfigResult ReadSlideShowConfig(Stream& stream, std::vector<TPSImage>& settings) {
    // Any path that does not reach one of the later assignments leaves ReadFailed.
    SlideConfigResult result = SlideConfigResult::ReadFailed;
    Guarded(ErrorCode::SlideShowFolderConfig, [&] {
        if (ReadInt32(stream) != kSlideShowConfigMagic) {
            settings.clear();
            result = SlideConfigResult::BadMagic;
            return true;
        }
        settings.clear();
        const std::int32_t count = ReadBoundedCount(stream, kMinSettingsSize);
        for (std::int32_t i = 0; i < count; ++i) {
            TPSImage entry;
            if (!ReadSlideSettings(stream, entry)) {
                // A broken entry ends the read with result still ReadFailed; the entries read so
                // far are then dropped below.
                return false;
            }
            settings.push_back(std::move(entry));
        }
        result = SlideConfigResult::Loaded;
        return true;
    });
    if (result == SlideConfigResult::ReadFailed) {
        settings.clear(); // the show runs without picture settings
    }
    return result;
}

SlideConfigResult ReadSlideShowConfig(const std::string& folder, std::vector<TPSImage>& settings) {
    const auto path = FindNativePath(ConfigPath(folder));
    std::error_code ec;
    // Anything that is not a regular file, or a check that fails, counts as Missing and leaves
    // settings untouched.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return SlideConfigResult::Missing;
    }
    FileStream stream;
    if (!stream.Open(path, FileStream::Mode::Read)) {
        ReportError(ErrorCode::SlideShowFolderConfig, stream.OpenError());
        settings.clear();
        return SlideConfigResult::ReadFailed;
    }
    return ReadSlideShowConfig(stream, settings);
}

std::vector<std::uint8_t> SlideShowConfigBytes(const std::vector<TPSImage>& settings) {
    MemoryStream stream;
    WriteInt32(stream, kSlideShowConfigMagic);
    // The size is cast to 32 bits to match the count field that the reader reads back.
    WriteInt32(stream, static_cast<std::int32_t>(settings.size()));
    for (const TPSImage& entry : settings) {
        WriteSlideSettings(stream, entry);
    }
    return stream.Bytes();
}

std::string InvalidSlideConfigText(const std::string& fileName) {
    return "Invalid file format \"" + fileName + "\".";
}

} // namespace carvelle
