/*
 * Draws four 240 by 180 pictures from per-pixel colour functions and packs each with SampleBitmap.
 * It also adds a configuration file that gives the waves picture its own slow cross-fade.
 * AddSampleSlideShow places a slide show object whose work folder is the folder these files name.
 * The settings it sets apply to the whole show, and the configuration entry overrides them for the
 * one file it names.
 */
#include "sample_slides.h"

#include "designer/object_rules.h"
#include "objects/slideshow_config.h"
#include "sample_media.h"

#include <cmath>
#include <numbers>

namespace carvelle {

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 180;
constexpr std::int32_t kCrossFade = 148;

// A sun rising over the sea.
std::uint32_t Sunrise(int x, int y) {
    constexpr int kHorizon = 120;
    // Only points above the horizon and within 38 pixels of (120,120) are sun, so the sun shows as
    // a half disc. (120,100) is 20 away and is sun; (120,130) is below the horizon and is sea.
    if (std::hypot(x - 120.0, y - kHorizon) < 38 && y < kHorizon) {
        return 0xFFE060;
    }
    if (y < kHorizon) {
        return MixColour(0x502080, 0xFF7A30, static_cast<double>(y) / kHorizon);
    }
    // The sun's reflection: broken gold lines narrowing toward the viewer.
    const bool glint = (y - kHorizon) % 5 < 2 && std::abs(x - 120.0) < 36 - (y - kHorizon) / 2.0;
    // Glint rows are 2 of every 5 below the horizon. Their half-width shrinks from 36 pixels at
    // y=120 to 6.5 at y=179, while the sea's fraction runs from 0 at the horizon to 59/60 on the
    // bottom row.
    return glint ? 0xFFC850 : MixColour(0x1A3C80, 0x0A1A48, (y - kHorizon) / 60.0);
}

// Rolling waves under a pale sky.
std::uint32_t Waves(int x, int y) {
    // The crest swings 12 pixels either side of y=60 with an 80-pixel period, so the sky's lower
    // edge lies between 48 and 72.
    const double crest = 60 + 12 * std::sin(x * 2 * std::numbers::pi / 80.0);
    if (y < crest) {
        return MixColour(0xCFEFFF, 0x7FC8F0, y / crest);
    }
    const double depth = (y - crest) / (kHeight - crest);
    const bool foam = std::fmod(y - crest, 24.0) < 3;
    return foam ? 0xF0FAFF : MixColour(0x20A0D0, 0x0A2A70, depth);
}

// Green hills with red flowers.
std::uint32_t Meadow(int x, int y) {
    const double hill = 100 + 20 * std::sin(x / 40.0) + 8 * std::sin(x / 13.0);
    if (y < hill) {
        return MixColour(0x4FA8FF, 0xDDF2FF, y / hill);
    }
    // Two sparse lattices of red pixels on the grass. A pixel is a flower when either weighted sum
    // divides evenly.
    if ((x * 7 + y * 13) % 97 == 0 || (x * 11 + y * 5) % 89 == 0) {
        return 0xE02030;
    }
    return MixColour(0x60C040, 0x1E6A20, (y - hill) / (kHeight - hill));
}

// Diagonal bands of the rainbow.
std::uint32_t Rainbow(int x, int y) {
    static constexpr std::uint32_t kBands[] = {0xE53935, 0xFB8C00, 0xFDD835,
                                               0x43A047, 0x1E88E5, 0x8E24AA};
    // Bands are 30 pixels wide along x+y and repeat after six. For (40,50), 90/30 gives 3, the
    // fourth colour.
    return kBands[((x + y) / 30) % std::size(kBands)];
}

} // namespace

void AddSampleSlideShow(TPage& page, std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height) {
    TAutoObject& object = CreateObject(page, 13, left, top);
    object.Command.Comment = "Pictures drawn by the sample, one after another.";
    // std::get throws std::bad_variant_access unless the created object's Properties hold
    // kinds::SlideShow.
    auto& show = std::get<kinds::SlideShow>(object.Properties);
    show.WorkFolder = kSampleSlidesFolder;
    show.Hint = "Slide show";
    show.Border = true;
    show.Settings.Style = 0; // a new transition for every picture
    show.Settings.Step = 5;
    show.Settings.StepDelay = 30;
    show.Settings.Interval = 2500;
    show.Settings.ImageStyle = 3; // ShrinkFit
    show.Bounds = {left, top, width, height};
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> SampleSlideFiles() {
    // The waves arrive by a slow cross-fade and stay longer than the others.
    TPSImage waves;
    waves.FileName = "2-waves.bmp";
    // Must match the name the waves bitmap is stored under below. It is the only entry in the
    // configuration, so the other three pictures keep the show-wide settings.
    waves.Style = kCrossFade;
    waves.Step = 2;
    waves.StepDelay = 40;
    waves.Interval = 5000;
    waves.ImageStyle = 2; // Stretch
    return {
        {"1-sunrise.bmp", SampleBitmap(kWidth, kHeight, Sunrise)},
        {"2-waves.bmp", SampleBitmap(kWidth, kHeight, Waves)},
        {"3-meadow.bmp", SampleBitmap(kWidth, kHeight, Meadow)},
        {"4-rainbow.bmp", SampleBitmap(kWidth, kHeight, Rainbow)},
        {kSlideShowConfigName, SlideShowConfigBytes({waves})},
    };
}

} // namespace carvelle
