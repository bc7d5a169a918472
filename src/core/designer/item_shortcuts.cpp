/*
 * Converts menu short-cuts between their stored 16-bit value and the text the menu editor shows.
 * KeyName and KeyOfName map virtual-key codes to names and back, Compose puts the modifier
 * prefixes in front, and ShortCutChoices builds the editor's list once. ShortCutOfText strips
 * modifier prefixes before looking up the key, and ShortCutText splits the value into modifier
 * bits and the low-byte key.
 */
#include "item_shortcuts.h"

#include "common/ascii.h"

#include <array>
#include <optional>
#include <utility>

namespace carvelle::props {

namespace {

constexpr int kShift = 0x2000;
constexpr int kCtrl = 0x4000;
constexpr int kAlt = 0x8000;
constexpr int kBackspace = 0x08;
constexpr int kInsert = 0x2D;
constexpr int kDelete = 0x2E;
constexpr int kF1 = 0x70;

// Named keys other than digits, letters, function keys, Ins and Del.
constexpr std::array<std::pair<int, const char*>, 13> kNamedKeys{{
    {kBackspace, "BkSp"},
    {0x09, "Tab"},
    {0x0D, "Enter"},
    {0x1B, "Esc"},
    {0x20, "Space"},
    {0x21, "PgUp"},
    {0x22, "PgDn"},
    {0x23, "End"},
    {0x24, "Home"},
    {0x25, "Left"},
    {0x26, "Up"},
    {0x27, "Right"},
    {0x28, "Down"},
}};

std::string KeyName(int key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) {
        return std::string(1, static_cast<char>(key));
    }
    // Codes 0x70 to 0x87 name F1 to F24, so 0x72 gives "F3".
    if (key >= kF1 && key < kF1 + 24) {
        return "F" + std::to_string(key - kF1 + 1);
    }
    if (key == kInsert) {
        return "Ins";
    }
    if (key == kDelete) {
        return "Del";
    }
    for (const auto& [code, name] : kNamedKeys) {
        if (code == key) {
            return name;
        }
    }
    return {};
}

// Expects upper-case text; a single digit or letter is its own code, any other name is found by
// scanning every code below 0x100 and comparing its upper-cased name, so "PGUP" gives 0x21.
std::optional<int> KeyOfName(const std::string& upper) {
    if (upper.size() == 1 &&
        ((upper[0] >= '0' && upper[0] <= '9') || (upper[0] >= 'A' && upper[0] <= 'Z'))) {
        return upper[0];
    }
    for (int key = 0; key < 0x100; ++key) {
        const std::string name = KeyName(key);
        if (!name.empty() && UpperAscii(name) == upper) {
            return key;
        }
    }
    return std::nullopt;
}

std::string Compose(int modifiers, int key) {
    std::string text;
    if (modifiers & kShift) {
        text += "Shift+";
    }
    if (modifiers & kCtrl) {
        text += "Ctrl+";
    }
    if (modifiers & kAlt) {
        text += "Alt+";
    }
    return text + KeyName(key);
}

} // namespace

const std::vector<std::string>& ShortCutChoices() {
    // Built on the first call and kept; later calls return the same list.
    static const std::vector<std::string> choices = [] {
        std::vector<std::string> list;
        for (const int modifiers : {kCtrl, kCtrl | kAlt}) {
            for (int key = 'A'; key <= 'Z'; ++key) {
                list.push_back(Compose(modifiers, key));
            }
        }
        for (const int modifiers : {0, kCtrl, kShift, kShift | kCtrl}) {
            // Only F1 to F12 are offered, in each of the four modifier sets.
            for (int key = kF1; key < kF1 + 12; ++key) {
                list.push_back(Compose(modifiers, key));
            }
        }
        for (const int key : {kInsert, kDelete}) {
            for (const int modifiers : {0, kShift, kCtrl}) {
                list.push_back(Compose(modifiers, key));
            }
        }
        list.push_back(Compose(kAlt, kBackspace));
        list.push_back(Compose(kShift | kAlt, kBackspace));
        return list;
    }();
    return choices;
}

std::int16_t ShortCutOfText(const std::string& text) {
    std::string rest = UpperAscii(text);
    int modifiers = 0;
    // Passes repeat until one strips nothing, so prefixes come in any order: "CTRL+SHIFT+F3"
    // leaves "F3" with Shift and Ctrl set.
    for (bool found = true; found;) {
        found = false;
        for (const auto& [prefix, bit] :
             {std::pair{"SHIFT+", kShift}, std::pair{"CTRL+", kCtrl}, std::pair{"ALT+", kAlt}}) {
            const std::string p(prefix);
            // The text must be longer than the prefix, so a bare "SHIFT+" is not stripped, fails
            // the key lookup and gives 0.
            if (rest.size() > p.size() && rest.compare(0, p.size(), p) == 0) {
                modifiers |= bit;
                rest.erase(0, p.size());
                found = true;
            }
        }
    }
    const std::optional<int> key = KeyOfName(rest);
    if (!key) {
        return 0;
    }
    // Ctrl+A is 0x4000 | 0x41 = 0x4041; with Alt the value passes 0x7FFF and reads as negative in
    // 16 bits, which the cast through the unsigned type allows.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(modifiers | *key));
}

std::string ShortCutText(std::int16_t shortCut) {
    // Read as unsigned so the Alt bit is not sign-extended; bits beyond the three modifiers and
    // the key byte are dropped by the mask in Compose.
    const int value = static_cast<std::uint16_t>(shortCut);
    const std::string key = KeyName(value & 0xFF);
    if (value == 0 || key.empty()) {
        return {};
    }
    return Compose(value & (kShift | kCtrl | kAlt), value & 0xFF);
}

} // namespace carvelle::props
