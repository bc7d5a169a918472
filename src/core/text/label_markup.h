#pragma once

#include "common/values.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace carvelle {

// A piece of a stored line drawn in one look: the control's own (Label -1) or the font label
// with that index.
struct MarkupRun {
    std::string Text;
    int Label = -1;
    bool operator==(const MarkupRun&) const = default;
};

// How far a font label reaches, by the stored `LabelEffect` ordinal: 0 to the end of its line,
// any other value on into the following lines until the next tag.
bool LabelCarriesOver(std::uint8_t labelEffect);

// Splits one line at "<Name>" (switch to the font label called Name) and "</Name>" or "</>"
// (back to the control's own look). Names compare exactly; a tag that names no label is
// ordinary text, so a lone "<" needs no escape. `current` is the label in force where the line
// starts and is left at the one in force where it ends. Empty runs are left out.
std::vector<MarkupRun> SplitLabelMarkup(std::string_view line, std::span<const FontLabel> labels,
                                        int& current);

} // namespace carvelle
