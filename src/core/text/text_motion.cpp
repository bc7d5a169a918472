/*
 * Pure timing and geometry for animated text: scrolling along a tape of head space, text and tail
 * space; fading rows near the edges; fading lines in and out one after another; and fading between
 * two looks. No function keeps state of its own. Callers hold a ScrollState or an elapsed time and
 * ask again on each timer tick.
 */
#include "text_motion.h"

#include <algorithm>

namespace carvelle {

namespace {

std::int64_t Percent(std::int32_t value, std::int32_t percent) {
    // A negative percentage counts as 0; height 200 at 50 gives 100.
    return static_cast<std::int64_t>(value) * std::max<std::int32_t>(percent, 0) / 100;
}

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

std::int32_t TextTimerInterval(std::int32_t storedDelayMs) {
    return std::max(storedDelayMs, kMinTextTimerMs);
}

std::int32_t ScrollTextTop(const ScrollTape& tape, std::int32_t offset) {
    // At offset 0 the text's top sits the head space below the control's top, and each pixel of
    // offset moves it up one.
    return Clamp32(Percent(tape.ViewHeight, tape.HeadSpace) - offset);
}

std::int32_t ScrollPassLength(const ScrollTape& tape) {
    // View 200, head 100 and tail 100 (200 each) with text 300 give 200+300+200-200 = 500; at that
    // offset the top is drawn at 200-500 = -300, so the text's bottom is at the control's top.
    const std::int64_t length = Percent(tape.ViewHeight, tape.HeadSpace) +
                                std::max<std::int32_t>(tape.TextHeight, 0) +
                                Percent(tape.ViewHeight, tape.TailSpace) - tape.ViewHeight;
    return Clamp32(std::max<std::int64_t>(length, 0));
}

ScrollTick AdvanceScroll(ScrollState& state, const ScrollTape& tape, std::int32_t step,
                         std::int32_t repeatCount) {
    if (state.Finished) {
        return ScrollTick::Finished;
    }
    const std::int32_t length = ScrollPassLength(tape);
    // When the offset is already at the length (always the case when the length is 0), each tick
    // counts a pass without moving.
    if (state.Offset < length) {
        // A step below 1 counts as 1 and the offset stops at the length: offset 495, step 10 and
        // length 500 give 500, which ends the pass in the same tick.
        state.Offset = Clamp32(std::min<std::int64_t>(
            static_cast<std::int64_t>(state.Offset) + std::max(step, 1), length));
        if (state.Offset < length) {
            return ScrollTick::Moved;
        }
    }
    ++state.PassesDone;
    if (repeatCount > 0 && state.PassesDone >= repeatCount) {
        state.Finished = true;
        return ScrollTick::Finished;
    }
    return ScrollTick::PassEnded;
}

void RestartScroll(ScrollState& state) {
    // Only the offset goes back; PassesDone and Finished stay, so the repeat count runs across
    // restarts.
    state.Offset = 0;
}

double EdgeFade(std::int32_t y, std::int32_t height, std::int32_t fadeHeight) {
    if (fadeHeight <= 0) {
        return 1.0;
    }
    // Distance to the nearer edge, so rows 0 and height-1 both give 0. With fadeHeight 4, row 0
    // gets 0.25 and row 3 gets 1.0; rows outside the control get 0.
    const std::int64_t fromEdge =
        std::min<std::int64_t>(y, static_cast<std::int64_t>(height) - 1 - y);
    if (fromEdge < 0) {
        return 0.0;
    }
    return std::min(1.0, static_cast<double>(fromEdge + 1) / fadeHeight);
}

FadeFrame FadeFrameAt(const FadeSchedule& schedule, std::int64_t elapsedMs) {
    if (schedule.Lines <= 0) {
        return {0, 0.0, true};
    }
    const std::int64_t fade = std::max<std::int32_t>(schedule.FadeMs, 0);
    const std::int64_t hold = std::max<std::int32_t>(schedule.LineMs, 0);
    // A line is shown for at least one timer tick, so a schedule of zeros still moves on.
    const std::int64_t perLine = std::max<std::int64_t>(2 * fade + hold, kMinTextTimerMs);
    // Stored delays are any Integers: a pass too long to count never ends.
    const std::int64_t perPass =
        perLine > INT64_MAX / schedule.Lines ? INT64_MAX : perLine * schedule.Lines;
    const std::int64_t elapsed = std::max<std::int64_t>(elapsedMs, 0);
    const std::int64_t pass = elapsed / perPass;
    // Once RepeatCount passes are over, the last line is shown fully from then on.
    if (schedule.RepeatCount > 0 && pass >= schedule.RepeatCount) {
        return {schedule.Lines - 1, 1.0, true};
    }
    const std::int64_t inPass = elapsed % perPass;
    const auto line = static_cast<std::int32_t>(inPass / perLine);
    const std::int64_t inLine = inPass % perLine;
    double opacity = 1.0;
    // With fade 0 the fade-in never applies, and the fade > 0 test keeps the fade-out from
    // dividing by zero.
    if (inLine < fade) {
        opacity = static_cast<double>(inLine) / static_cast<double>(fade);
    } else if (inLine >= fade + hold && fade > 0) {
        opacity = static_cast<double>(perLine - inLine) / static_cast<double>(fade);
    }
    return {line, std::clamp(opacity, 0.0, 1.0), false};
}

double LookFadeProgress(std::int64_t elapsedMs, std::int32_t delayMs) {
    if (delayMs <= 0) {
        return 1.0;
    }
    // A negative elapsed time clamps to 0.
    return std::clamp(static_cast<double>(elapsedMs) / delayMs, 0.0, 1.0);
}

} // namespace carvelle
