#pragma once

#include <QKeySequence>

#include <cstdint>

namespace carvelle::ui {

// A stored menu shortcut: the key's virtual-key code in the low byte and Shift (0x2000),
// Ctrl (0x4000) and Alt (0x8000) above it. An empty sequence for 0 and unknown keys.
QKeySequence StoredShortCut(std::int16_t value);

} // namespace carvelle::ui
