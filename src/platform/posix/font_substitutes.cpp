/*
 * Asks fontconfig which installed family it would draw for a requested family name. The answer is
 * empty when the name is empty, fontconfig fails to start, or no match carries a family.
 */
#include "platform/font_substitutes.h"

#include <fontconfig/fontconfig.h>

namespace carvelle {

std::string SubstituteFontFamily(const std::string& family) {
    if (family.empty() || !FcInit()) {
        return {};
    }
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) {
        return {};
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Configured substitutions and defaults are applied before matching, so the matched family may
    // differ from the one asked for.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string found;
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name) {
        found = reinterpret_cast<const char*>(name);
    }
    if (match) {
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

} // namespace carvelle
