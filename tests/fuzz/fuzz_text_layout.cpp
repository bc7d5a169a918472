// Arbitrary bytes as the stored lines, font-label names and numbers of an effect-text object:
// label tags, wrapping, line placement, scrolling and fading must hold their promises for any
// of them.
#include "fuzz_support.h"
#include "text/label_markup.h"
#include "text/text_block.h"
#include "text/text_motion.h"
#include "text/text_wrap.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A cursor over the input that consumes bytes from the front. Inputs too short for a value give
// zeros instead of failing.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    // Copies up to four bytes in host order into a zeroed value and advances past them. For
    // example, with only the bytes 01 02 left on a little-endian machine it returns 513 and leaves
    // size at 0. Once the input is used up it returns 0 and reads nothing.
    std::int32_t Int() {
        std::uint32_t value = 0;
        const std::size_t n = std::min<std::size_t>(4, size);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return static_cast<std::int32_t>(value);
    }
    // Consumes a whole four-byte Int and keeps only its low byte. For example, FF 01 00 00 on a
    // little-endian machine gives 0xFF, and the 01 is discarded.
    std::uint8_t Byte() { return static_cast<std::uint8_t>(Int() & 0xFF); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace carvelle;
    Bytes in{data, size};
    // The header takes sixteen Int reads, which is 64 bytes, before the text starts. Each Byte
    // call costs four bytes, so the format alone uses sixteen.
    const ScrollTape tape{in.Int(), in.Int(), in.Int(), in.Int()};
    const std::int32_t step = in.Int();
    const std::int32_t repeat = in.Int();
    const FadeSchedule schedule{in.Int(), in.Int(), in.Int(), in.Int()};
    // Widened to 64 bits before multiplying, so that even INT32_MIN times 1000 cannot overflow.
    const std::int64_t elapsed = static_cast<std::int64_t>(in.Int()) * 1000;
    const TextBlockFormat format{in.Byte(), in.Byte(), in.Int(), in.Int()};
    const std::int32_t width = in.Int();

    // The rest: label names, then lines, separated by newlines; a blank line ends the names.
    const std::string_view rest(reinterpret_cast<const char*>(in.data), in.size);
    std::vector<FontLabel> labels;
    std::size_t pos = 0;
    while (pos < rest.size()) {
        // find returns npos when no newline is left, and the min turns that into the end of the
        // text, so a final line without a newline still counts.
        const std::size_t end = std::min(rest.find('\n', pos), rest.size());
        // An empty line ends the names and is stepped over. If the text starts with a newline,
        // there are no labels.
        if (end == pos) {
            ++pos;
            break;
        }
        // Only the name field is filled; the other two stay value-initialised.
        labels.push_back({{}, {}, std::string(rest.substr(pos, end - pos))});
        pos = end + 1;
    }
    // The same variable is handed to the split of every line. It starts at -1, the value that the
    // run checks below treat as no label.
    int current = -1;
    std::vector<WrapAtom> atoms;
    while (pos < rest.size()) {
        const std::size_t end = std::min(rest.find('\n', pos), rest.size());
        const std::string_view line = rest.substr(pos, end - pos);
        std::size_t text = 0;
        for (const MarkupRun& run : SplitLabelMarkup(line, labels, current)) {
            fuzz::Require(!run.Text.empty(), "an empty run");
            fuzz::Require(run.Label >= -1 && run.Label < static_cast<int>(labels.size()),
                          "a run names no label");
            text += run.Text.size();
            // Each character counts 7 units of width, so a run "ab" gives an atom 14 wide. The
            // atom also records whether the run starts with a space and whether it carries a
            // label.
            atoms.push_back({static_cast<std::int32_t>(run.Text.size()) * 7,
                             run.Text.front() == ' ', run.Label >= 0});
        }
        // Runs may hold less than the line, since label tags do not appear in run text.
        fuzz::Require(text <= line.size(), "runs hold more than the line");
        pos = end + 1;
    }

    const auto lines = WrapAtoms(atoms, width);
    // Wrapping must give at least one line even when there are no atoms or the width is zero or
    // negative.
    fuzz::Require(!lines.empty(), "no line at all");
    std::size_t next = 0;
    for (const WrappedLine& line : lines) {
        // Lines must come in order, without overlap, and stay within the atoms. Gaps between lines
        // pass, because First only has to reach next.
        fuzz::Require(line.First >= next && line.First <= line.End && line.End <= atoms.size(),
                      "wrapped lines out of order");
        next = line.End;
    }
    std::vector<LineSize> sizes;
    for (const WrappedLine& line : lines) {
        // Every wrapped line is given a height of 20, whatever its atoms.
        sizes.push_back({line.Width, 20});
    }
    fuzz::Require(PlaceLines(sizes, width, tape.ViewHeight, format).size() == sizes.size(),
                  "a line without a place");

    ScrollState state;
    // The 64-tick limit bounds the loop even when a scroll never finishes.
    for (int i = 0; i < 64 && !state.Finished; ++i) {
        const std::int32_t before = state.Offset;
        // The offset may only fall when a pass has ended and the state has been restarted. On
        // every other tick it must not move backwards.
        if (AdvanceScroll(state, tape, step, repeat) == ScrollTick::PassEnded) {
            RestartScroll(state);
        } else {
            fuzz::Require(state.Offset >= before, "the text scrolled back");
        }
        (void)ScrollTextTop(tape, state.Offset);
    }
    const FadeFrame frame = FadeFrameAt(schedule, elapsed);
    fuzz::Require(frame.Opacity >= 0.0 && frame.Opacity <= 1.0, "opacity out of range");
    // When Lines is zero or negative, any Line value passes.
    fuzz::Require(schedule.Lines <= 0 || (frame.Line >= 0 && frame.Line < schedule.Lines),
                  "a line that does not exist");
    (void)EdgeFade(in.Int(), tape.ViewHeight, format.Margin);
    return 0;
}
