#pragma once

#include <cstdint>

class QCursor;
class QWidget;

namespace carvelle::ui {

// Shows the stored cursor code of an object (0 default, -2 arrow ... -22 size-all) on its
// control; 0, the custom numbers above it and unknown codes leave the control as it is.
void ApplyStoredCursor(QWidget& control, std::int16_t code);

// The control and, for a scrolling box, the area that shows its contents.
void SetControlCursor(QWidget& control, const QCursor& cursor);

} // namespace carvelle::ui
