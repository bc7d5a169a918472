#pragma once

#include <cstdint>

namespace carvelle {

// Timers of animated text never run faster than this, so a stored delay of 0 cannot flood
// the event loop.
inline constexpr std::int32_t kMinTextTimerMs = 10;
std::int32_t TextTimerInterval(std::int32_t storedDelayMs);

// ---- Scrolling text -------------------------------------------------------------------------
// The text moves up a tape: head space, the text, tail space. Head and tail are percentages of
// the visible height (0 starts the text at the top edge, 100 just below the bottom edge; a
// tail of 100 lets it leave through the top). The offset is how far the tape has moved.
struct ScrollTape {
    std::int32_t ViewHeight = 0;
    std::int32_t TextHeight = 0;
    std::int32_t HeadSpace = 0;
    std::int32_t TailSpace = 0;
};

// Where the text's top is drawn for a tape offset, relative to the control's top.
std::int32_t ScrollTextTop(const ScrollTape& tape, std::int32_t offset);
// The offset at which one pass ends (0 when the text never needs to move).
std::int32_t ScrollPassLength(const ScrollTape& tape);

struct ScrollState {
    std::int32_t Offset = 0;
    std::int32_t PassesDone = 0;
    bool Finished = false;
};

enum class ScrollTick {
    Moved,     // the offset advanced
    PassEnded, // reached the end of a pass; the next one starts after the repeat delay
    Finished,  // the last pass ended; the text stays where it is
};

// One timer tick: the offset moves by `step` (at least one pixel). `repeatCount` passes are
// run, 0 meaning without end.
ScrollTick AdvanceScroll(ScrollState& state, const ScrollTape& tape, std::int32_t step,
                         std::int32_t repeatCount);
// After the repeat delay: the tape starts again from its head.
void RestartScroll(ScrollState& state);

// Opacity (0..1) of the row `y` of a control `height` high whose top and bottom `fadeHeight`
// rows fade out towards the edge.
double EdgeFade(std::int32_t y, std::int32_t height, std::int32_t fadeHeight);

// ---- Fading lines ---------------------------------------------------------------------------
// Each line fades in over `FadeMs`, stays for `LineMs`, and fades out over `FadeMs`; then the
// next line. After the last line a pass is done; `RepeatCount` passes are shown (0: without
// end), and the last line then stays.
struct FadeSchedule {
    std::int32_t Lines = 0;
    std::int32_t FadeMs = 0;
    std::int32_t LineMs = 0;
    std::int32_t RepeatCount = 0;
};

struct FadeFrame {
    std::int32_t Line = 0;
    double Opacity = 1.0;
    bool Finished = false;
    bool operator==(const FadeFrame&) const = default;
};

FadeFrame FadeFrameAt(const FadeSchedule& schedule, std::int64_t elapsedMs);

// ---- Fading between two looks ---------------------------------------------------------------
// How far (0..1) a change of look has gone `elapsedMs` after it began; a delay of 0 or less
// changes at once.
double LookFadeProgress(std::int64_t elapsedMs, std::int32_t delayMs);

} // namespace carvelle
