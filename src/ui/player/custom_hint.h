#pragma once

#include "project/project_model.h"

#include <optional>

namespace carvelle::ui {

class TNewHint;

// How long the mouse rests on a control before its hint shows, and how long it stays, in
// milliseconds. A hide pause of 0 or less keeps the hint until the mouse leaves.
struct HintPauses {
    int ShowPause = 0;
    int HidePause = 0;
    bool operator==(const HintPauses&) const = default;
};

// Remembers the platform's hint pauses, before any project changes them.
void RememberHintPauses();
// The pauses remembered at start-up (remembered now if they were not).
HintPauses RememberedHintPauses();
// The pauses of the hints shown now.
HintPauses ActiveHintPauses();

// With settings, hints of every widget with a tooltip show in the balloon window with the
// settings' pauses; with none, the platform's plain hint and the remembered pauses return.
// Either way a hint on show is hidden, so the next one uses the new window.
void InstallCustomHint(const std::optional<THintSettings>& settings);

// The balloon window while the customized hint is installed and has shown, else null.
TNewHint* CustomHintWindow();

// Removes the customized hint when it ends, so the balloon window is released while the
// application that shows it still runs. A player run keeps one until its last window closes.
class CustomHintOwner {
public:
    CustomHintOwner() = default;
    CustomHintOwner(const CustomHintOwner&) = delete;
    CustomHintOwner& operator=(const CustomHintOwner&) = delete;
    ~CustomHintOwner();
};

} // namespace carvelle::ui
