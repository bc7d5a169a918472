/*
 * Turns a stored 16-bit shortcut into a Qt key sequence: the low byte picks the key through a
 * fixed table, and three high bits add Shift, Ctrl and Alt.
 */
#include "stored_shortcut.h"

namespace carvelle::ui {

namespace {

// The Qt key for a virtual-key code, or 0 when the table has none, which makes the whole shortcut
// empty. Number-pad and main-row keys give the same Qt key, so Ctrl with either 7 yields one
// sequence.
int KeyOf(int code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
        return code; // the same codes as Qt's keys
    }
    if (code >= 0x60 && code <= 0x69) {
        return Qt::Key_0 + (code - 0x60); // number pad
    }
    if (code >= 0x70 && code <= 0x87) {
        // Consecutive codes: 0x70 is F1, so 0x72 gives Qt::Key_F1 + 2, which is F3.
        return Qt::Key_F1 + (code - 0x70);
    }
    switch (code) {
    case 0x08:
        return Qt::Key_Backspace;
    case 0x09:
        return Qt::Key_Tab;
    case 0x0D:
        return Qt::Key_Return;
    case 0x1B:
        return Qt::Key_Escape;
    case 0x20:
        return Qt::Key_Space;
    case 0x21:
        return Qt::Key_PageUp;
    case 0x22:
        return Qt::Key_PageDown;
    case 0x23:
        return Qt::Key_End;
    case 0x24:
        return Qt::Key_Home;
    case 0x25:
        return Qt::Key_Left;
    case 0x26:
        return Qt::Key_Up;
    case 0x27:
        return Qt::Key_Right;
    case 0x28:
        return Qt::Key_Down;
    case 0x2D:
        return Qt::Key_Insert;
    case 0x2E:
        return Qt::Key_Delete;
    case 0x6A:
        return Qt::Key_Asterisk;
    case 0x6B:
        return Qt::Key_Plus;
    case 0x6D:
        return Qt::Key_Minus;
    case 0x6E:
        return Qt::Key_Period;
    case 0x6F:
        return Qt::Key_Slash;
    case 0xBA:
        return Qt::Key_Semicolon;
    case 0xBB:
        return Qt::Key_Equal;
    case 0xBC:
        return Qt::Key_Comma;
    case 0xBD:
        return Qt::Key_Minus;
    case 0xBE:
        return Qt::Key_Period;
    case 0xBF:
        return Qt::Key_Slash;
    case 0xC0:
        return Qt::Key_QuoteLeft;
    case 0xDB:
        return Qt::Key_BracketLeft;
    case 0xDC:
        return Qt::Key_Backslash;
    case 0xDD:
        return Qt::Key_BracketRight;
    case 0xDE:
        return Qt::Key_Apostrophe;
    default:
        return 0;
    }
}

} // namespace

QKeySequence StoredShortCut(std::int16_t value) {
    // Viewed unsigned, since the Alt bit is the stored value's sign bit. Example: 0x4041 gives key
    // 0x41, which is A, with Ctrl, so Ctrl+A.
    const auto bits = static_cast<std::uint16_t>(value);
    const int key = KeyOf(bits & 0xFF);
    if (key == 0) {
        return {};
    }
    Qt::KeyboardModifiers modifiers;
    if (bits & 0x2000) {
        modifiers |= Qt::ShiftModifier;
    }
    if (bits & 0x4000) {
        modifiers |= Qt::ControlModifier;
    }
    if (bits & 0x8000) {
        modifiers |= Qt::AltModifier;
    }
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

} // namespace carvelle::ui
