// Arbitrary bytes as a launcher executable: the appended package and its first menu, read
// with its pictures inflated and with them deferred, and each frame's region text.
#include "common/stream.h"
#include "fuzz_support.h"
#include "launcher/menu_file.h"
#include "launcher/region_text.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using namespace carvelle;

// Whatever loaded must hold together: every frame's pixels match its size.
void RequireWhole(const launcher::Frame& frame) {
    fuzz::Require(frame.Width > 0 && frame.Height > 0 &&
                      frame.Pixels.size() == static_cast<std::size_t>(frame.Width) *
                                                 static_cast<std::size_t>(frame.Height),
                  "a frame's pixels do not match its size");
}

// Kept rectangles are non-empty, inside the frame and in band order.
void CheckRegion(const std::string& text) {
    const auto region = launcher::ParseRegionText(text);
    if (!region) {
        return;
    }
    const auto kept = launcher::KeptRectangles(*region);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const launcher::RegionRect& r = kept[i];
        fuzz::Require(r.Left < r.Right && r.Top < r.Bottom, "an empty kept rectangle");
        fuzz::Require(r.Left >= 0 && r.Top >= 0 && r.Right <= region->Width &&
                          r.Bottom <= region->Height,
                      "a kept rectangle outside the frame");
        if (i > 0) {
            const launcher::RegionRect& p = kept[i - 1];
            fuzz::Require(p.Top < r.Top || (p.Top == r.Top && p.Right < r.Left),
                          "kept rectangles out of band order");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    MemoryStream exe(bytes);
    const launcher::StartupRead read = launcher::ReadStartupMenu(exe);
    const launcher::Menu& menu = read.MenuRead.Loaded;
    for (const launcher::Frame& frame : menu.Frames) {
        RequireWhole(frame);
    }
    fuzz::Require(menu.FrameRegions.size() == menu.Frames.size(), "a frame without its region");
    for (const std::string& text : menu.FrameRegions) {
        CheckRegion(text);
    }

    // Deferred, the same pictures pass the reader's checks, and inflating them in order gives
    // the same frames up to the first whose stream is damaged.
    MemoryStream again(bytes);
    const launcher::StartupRead deferred =
        launcher::ReadStartupMenu(again, launcher::PictureLoading::Deferred);
    const launcher::Menu& packed = deferred.MenuRead.Loaded;
    fuzz::Require(packed.Frames.empty(), "deferred pictures were inflated");
    fuzz::Require(packed.PackedFrames.size() >= menu.Frames.size(),
                  "deferring lost a picture that inflates");
    std::size_t inflated = 0;
    for (const launcher::PackedPicture& picture : packed.PackedFrames) {
        launcher::Frame frame;
        if (!launcher::InflatePicture(picture, frame)) {
            break;
        }
        RequireWhole(frame);
        fuzz::Require(inflated < menu.Frames.size() && frame == menu.Frames[inflated],
                      "an inflated deferred picture differs from the eager one");
        ++inflated;
    }
    fuzz::Require(inflated == menu.Frames.size(), "eager and deferred reads stop apart");
    return 0;
}
