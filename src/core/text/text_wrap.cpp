/*
 * Fills lines greedily over measured atoms. Each step of the loop takes either one blank atom or a
 * whole word, running to the next blank or allowed break. The word either joins the current line,
 * together with the blanks seen since the last word, or closes that line and starts the next one.
 * Blanks are added to the width only once a word follows them, so trailing blanks never widen a
 * line or force a break.
 */
#include "text_wrap.h"

#include <algorithm>
#include <climits>

namespace carvelle {

namespace {

// The atoms [first, end) of one unbreakable word, starting at `first`.
std::size_t WordEnd(std::span<const WrapAtom> atoms, std::size_t first) {
    std::size_t end = first + 1;
    // An atom marked BreakBefore ends the word here, so it starts a word of its own that may open
    // a new line.
    while (end < atoms.size() && !atoms[end].Blank && !atoms[end].BreakBefore) {
        ++end;
    }
    return end;
}

std::int32_t WidthOf(std::span<const WrapAtom> atoms, std::size_t first, std::size_t end) {
    std::int64_t width = 0;
    for (std::size_t i = first; i < end; ++i) {
        width += atoms[i].Width;
    }
    return static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX));
}

} // namespace

std::vector<WrappedLine> WrapAtoms(std::span<const WrapAtom> atoms, std::int32_t maxWidth) {
    std::vector<WrappedLine> lines;
    WrappedLine line;
    std::int64_t blanksPending = 0; // blanks after the last word, counted once a word follows
    std::size_t i = 0;
    // The blanks between the closed line's last word and `next` belong to no line.
    auto finish = [&](std::size_t next) {
        lines.push_back(line);
        line = WrappedLine{next, next, 0};
        blanksPending = 0;
    };
    while (i < atoms.size()) {
        if (atoms[i].Blank) {
            // Only blanks before the first word of the paragraph are kept as an indent; blanks
            // opening any later line are skipped.
            if (line.End == line.First && !lines.empty()) {
                line.First = line.End = i + 1; // blanks opening a wrapped line are dropped
            } else if (line.End == line.First) {
                line.Width = static_cast<std::int32_t>(std::min<std::int64_t>(
                    std::int64_t{line.Width} + atoms[i].Width, INT32_MAX)); // the indent stays
                line.End = i + 1;
            } else {
                blanksPending += atoms[i].Width;
            }
            ++i;
            continue;
        }
        const std::size_t end = WordEnd(atoms, i);
        const std::int64_t word = WidthOf(atoms, i, end);
        const bool empty = line.End == line.First;
        // An empty line always takes the word, however wide, so every step makes progress. With
        // maxWidth 50, width 30, 5 pending and a word of 20, the total 55 > 50 breaks before the
        // word.
        if (!empty && line.Width + blanksPending + word > maxWidth) {
            finish(i);
            continue; // the word starts the next line
        }
        line.Width = static_cast<std::int32_t>(
            std::min<std::int64_t>(line.Width + blanksPending + word, INT32_MAX));
        blanksPending = 0;
        line.End = end;
        i = end;
    }
    // A line is closed only before a word, which then fills the new line, so the last line is
    // empty only when no line came before; an empty paragraph gives one line with First and End 0.
    if (lines.empty() || line.End != line.First) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace carvelle
