#pragma once

#include "effect_look.h"

#include <QString>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace carvelle::ui {

// A piece of a laid-out line in one look (0 the control's own, i + 1 font label i), `Left`
// pixels from the line's start.
struct EffectSegment {
    QString Text;
    int Look = 0;
    int Left = 0;
};

struct EffectLine {
    std::vector<EffectSegment> Segments;
    int Width = 0;
    int Height = 0;
    int Ascent = 0;     // of the tallest look, the line's baseline
    int StoredLine = 0; // the stored line it comes from
};

// Lines of stored text with their font-label tags resolved and measured; with a wrap width,
// every stored line is wrapped into lines no wider than that.
std::vector<EffectLine> LayOutEffectLines(const std::vector<std::string>& lines,
                                          std::span<const FontLabel> labels,
                                          std::span<const EffectLook> looks,
                                          std::uint8_t labelEffect, std::optional<int> wrapWidth);

} // namespace carvelle::ui
