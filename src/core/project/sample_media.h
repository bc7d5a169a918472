#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace carvelle {

// Content the sample project makes itself, so it needs no files from elsewhere.

// A width x height 24-bit BMP file whose pixel (x, y), counted from the top left, has the
// colour `pixel` gives (0xRRGGBB).
std::vector<std::uint8_t> SampleBitmap(int width, int height,
                                       const std::function<std::uint32_t(int x, int y)>& pixel);

// `from` blended toward `to` by t (0 to 1), both 0xRRGGBB.
std::uint32_t MixColour(std::uint32_t from, std::uint32_t to, double t);

// A width x height 24-bit BMP file: a round emblem shaded from `light` to `dark` (0xRRGGBB).
std::vector<std::uint8_t> SampleEmblemBitmap(int width, int height, std::uint32_t light,
                                             std::uint32_t dark);

// A size x size 24-bit BMP file: a document sheet whose heading band is `tint` (0xRRGGBB).
std::vector<std::uint8_t> SampleDocumentBitmap(int size, std::uint32_t tint);

// A short click as a 16-bit mono PCM WAVE file.
std::vector<std::uint8_t> SampleClickSound();

// Moving pictures for the Media page, each made here: a video clip of colour bars sliding under
// a bouncing ball, an animation of a ball circling, and a Flash movie of a square gliding
// across a teal stage.
inline constexpr int kSampleClipWidth = 160;
inline constexpr int kSampleClipHeight = 120;
inline constexpr int kSampleSpinnerSize = 96;
inline constexpr int kSampleBannerWidth = 240;
inline constexpr int kSampleBannerHeight = 100;
inline constexpr std::uint32_t kSampleBannerStage = 0x1F7F86;
std::vector<std::uint8_t> SampleClipAvi();
std::vector<std::uint8_t> SampleSpinnerAvi();
std::vector<std::uint8_t> SampleBannerMovie();

} // namespace carvelle
