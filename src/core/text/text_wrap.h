#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace carvelle {

// One measured piece of a paragraph: a word (or part of one), or a run of blanks.
struct WrapAtom {
    std::int32_t Width = 0;
    bool Blank = false;
    // A line may also break before this atom although no blank precedes it (the characters of
    // a word too wide for any line).
    bool BreakBefore = false;
};

// One wrapped line: atoms [First, End) with the blanks at either end left out of Width.
struct WrappedLine {
    std::size_t First = 0;
    std::size_t End = 0;
    std::int32_t Width = 0;
    bool operator==(const WrappedLine&) const = default;
};

// Fills lines of at most `maxWidth` greedily, breaking after blanks (and where an atom allows
// it). A word wider than a line gets a line of its own and overflows it. Blanks where a line
// breaks are dropped. An empty paragraph gives one empty line.
std::vector<WrappedLine> WrapAtoms(std::span<const WrapAtom> atoms, std::int32_t maxWidth);

} // namespace carvelle
