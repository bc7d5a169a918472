// Arbitrary bytes as the per-picture settings file of a slide-show folder.
#include "common/stream.h"
#include "fuzz_support.h"
#include "objects/items_io.h"
#include "objects/slideshow_config.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    fuzz::Reporter().reports.clear();
    MemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    std::vector<TPSImage> settings(1);
    const SlideConfigResult result = ReadSlideShowConfig(stream, settings);
    fuzz::Require(result != SlideConfigResult::Missing, "bytes read as a missing file");
    fuzz::RequireReportsMatch(result != SlideConfigResult::ReadFailed);
    if (result != SlideConfigResult::Loaded) {
        fuzz::Require(settings.empty(), "a refused file left picture settings");
        return 0;
    }
    // Each entry takes at least 37 bytes after the 8-byte head.
    fuzz::Require(settings.size() <= size / 37, "more entries than the bytes can hold");

    // What loaded writes back to the same entries.
    MemoryStream again;
    WriteInt32(again, kSlideShowConfigMagic);
    WriteInt32(again, static_cast<std::int32_t>(settings.size()));
    for (const TPSImage& entry : settings) {
        fuzz::Require(WriteSlideSettings(again, entry), "a loaded entry cannot be written");
    }
    again.Seek(0);
    std::vector<TPSImage> reread;
    fuzz::Require(ReadSlideShowConfig(again, reread) == SlideConfigResult::Loaded &&
                      reread == settings,
                  "the entries do not read back");
    return 0;
}
