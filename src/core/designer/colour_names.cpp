/*
 * Holds the designer's fixed table of named colours and maps a colour value back to its name. The
 * table is built once, on the first call, and shared by reference, and ColourDisplayName searches
 * it in list order.
 */
#include "colour_names.h"

namespace carvelle {

namespace {

// Marks a system colour by setting the top byte to 0xFF and putting the index in the low bits. For
// example, System(5) is 0xFF000005, which can never equal a plain entry, since every plain entry
// has a top byte of zero.
constexpr Colour System(std::uint32_t index) {
    return 0xFF000000u | index;
}

} // namespace

const std::vector<NamedColour>& NamedColours() {
    // This function-local static is built on the first call, and the same vector is returned by
    // reference on every call after that. No entry uses system index 25.
    static const std::vector<NamedColour> colours{
        {"Black", 0x000000},
        {"Maroon", 0x000080},
        {"Green", 0x008000},
        {"Olive", 0x008080},
        {"Navy", 0x800000},
        {"Purple", 0x800080},
        {"Teal", 0x808000},
        {"Gray", 0x808080},
        {"Silver", 0xC0C0C0},
        {"Red", 0x0000FF},
        {"Lime", 0x00FF00},
        {"Yellow", 0x00FFFF},
        {"Blue", 0xFF0000},
        {"Fuchsia", 0xFF00FF},
        {"Aqua", 0xFFFF00},
        {"White", 0xFFFFFF},
        {"MoneyGreen", 0xC0DCC0},
        {"SkyBlue", 0xF0CAA6},
        {"Cream", 0xF0FBFF},
        {"MedGray", 0xA4A0A0},
        {"ScrollBar", System(0)},
        {"Background", System(1)},
        {"ActiveCaption", System(2)},
        {"InactiveCaption", System(3)},
        {"Menu", System(4)},
        {"Window", System(5)},
        {"WindowFrame", System(6)},
        {"MenuText", System(7)},
        {"WindowText", System(8)},
        {"CaptionText", System(9)},
        {"ActiveBorder", System(10)},
        {"InactiveBorder", System(11)},
        {"AppWorkSpace", System(12)},
        {"Highlight", System(13)},
        {"HighlightText", System(14)},
        {"BtnFace", System(15)},
        {"BtnShadow", System(16)},
        {"GrayText", System(17)},
        {"BtnText", System(18)},
        {"InactiveCaptionText", System(19)},
        {"BtnHighlight", System(20)},
        {"3DDkShadow", System(21)},
        {"3DLight", System(22)},
        {"InfoText", System(23)},
        {"InfoBk", System(24)},
        {"HotLight", System(26)},
        {"GradientActiveCaption", System(27)},
        {"GradientInactiveCaption", System(28)},
        {"MenuHighlight", System(29)},
        {"MenuBar", System(30)},
    };
    return colours;
}

// Scans the list in order and returns the name of the first entry whose value matches. A value not
// in the table, such as 0x123456, gives "Custom".
std::string ColourDisplayName(Colour colour) {
    for (const NamedColour& named : NamedColours()) {
        if (named.Value == colour) {
            return named.Name;
        }
    }
    return "Custom";
}

} // namespace carvelle
