// Arbitrary bytes as a cursor (.cur), an animated cursor (.ani) and an icon (.ico).
#include "common/cursor_file.h"
#include "fuzz_support.h"
#include "graphics/icon_directory.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    const std::span<const std::uint8_t> bytes(data, size);

    CursorHotspot hotspot;
    // The hotspot is checked only when the reader accepts the bytes as a cursor.
    if (ReadCursorHotspot(bytes, hotspot)) {
        fuzz::Require(hotspot.X >= 0 && hotspot.X <= 0xFFFF && hotspot.Y >= 0 &&
                          hotspot.Y <= 0xFFFF,
                      "a hotspot outside the 16-bit range");
    }

    AnimatedCursor cursor;
    if (ReadAnimatedCursor(bytes, cursor)) {
        fuzz::Require(!cursor.Frames.empty(), "an animated cursor without frames");
        fuzz::Require(cursor.StepFrames.size() == cursor.StepJiffies.size(),
                      "steps and durations differ in number");
        // The sum of all frame sizes, compared with the input size below.
        std::size_t total = 0;
        for (const auto& frame : cursor.Frames) {
            total += frame.size();
            CursorHotspot frameHotspot;
            // Each frame is also read as a single cursor, with the result ignored, so embedded
            // frames reach the hotspot reader too.
            ReadCursorHotspot(frame, frameHotspot);
        }
        // Frames are copies of chunks, so together they never exceed the input.
        fuzz::Require(total <= size, "frames hold more bytes than the file");
        // Every step must index an existing frame, in [0, Frames.size()); with 3 frames, steps 0
        // to 2 pass and 3 or -1 fail.
        for (const int frame : cursor.StepFrames) {
            fuzz::Require(frame >= 0 && static_cast<std::size_t>(frame) < cursor.Frames.size(),
                          "a step names a frame that is not there");
        }
    }

    if (const auto best = BestIconEntry(bytes)) {
        // The directory's entry count is bytes 4 and 5, little-endian: 0x03, 0x01 gives 3 + 256 =
        // 259, and the best index must be below it.
        const std::size_t count = static_cast<std::size_t>(data[4] | data[5] << 8);
        fuzz::Require(*best < count, "the best icon entry is beyond the directory");
    }
    return 0;
}
