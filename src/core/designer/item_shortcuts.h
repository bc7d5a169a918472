#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Menu short-cuts as the menu editor offers and reads them. A stored short-cut is the key's
// virtual-key code in the low byte with Shift (0x2000), Ctrl (0x4000) and Alt (0x8000) above.
namespace carvelle::props {

// The menu editor's list: Ctrl+letters, Ctrl+Alt+letters, the function keys plain and with
// Ctrl, Shift and Shift+Ctrl, then the insert, delete and backspace combinations.
const std::vector<std::string>& ShortCutChoices();

// Text such as "Shift+Ctrl+F3" as a short-cut, letter case and modifier order aside; 0 for text
// that names none.
std::int16_t ShortCutOfText(const std::string& text);

// The short-cut's text, modifiers first in the order Shift, Ctrl, Alt; empty for 0 and for a
// key without a name.
std::string ShortCutText(std::int16_t shortCut);

} // namespace carvelle::props
