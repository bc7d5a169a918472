#include "platform/font_substitutes.h"

#include "wide_text.h"

#include <windows.h>

namespace carvelle {

namespace {

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0; // one face is enough
}

} // namespace

// Windows draws its own fonts under their own names and has no substitution table a program
// may ask: an installed family stands for itself, any other has no stand-in.
std::string SubstituteFontFamily(const std::string& family) {
    const std::wstring name = win32::Wide(family);
    if (name.empty() || name.size() >= LF_FACESIZE) {
        return {};
    }
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(wanted.lfFaceName, name.c_str(), LF_FACESIZE - 1);
    bool found = false;
    HDC screen = GetDC(nullptr);
    if (!screen) {
        return {};
    }
    EnumFontFamiliesExW(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, screen);
    return found ? family : std::string();
}

} // namespace carvelle
