#include "page_fonts.h"

#include "effect_look.h"
#include "model_conversion.h"
#include "platform/font_substitutes.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <set>

namespace carvelle::ui {

namespace {

// Installs, once per family, the system's stand-in as Qt's substitute, so every lookup of the
// family in this process finds the same installed face.
void SubstituteOnce(const QString& family) {
    static std::mutex lock;
    static std::set<QString> seen;
    const std::lock_guard<std::mutex> guard(lock);
    if (family.isEmpty() || !seen.insert(family).second || QFontDatabase::hasFamily(family)) {
        return;
    }
    const QString standIn = QString::fromStdString(SubstituteFontFamily(family.toStdString()));
    if (!standIn.isEmpty() && standIn != family && QFontDatabase::hasFamily(standIn)) {
        QFont::insertSubstitution(family, standIn);
    }
}

} // namespace

QFont FamilyFont(const QString& family) {
    SubstituteOnce(family);
    return QFont(family);
}

QFont ToQFont(const Font& font) {
    QFont result = FamilyFont(ToQString(font.Name));
    if (font.Size > 0) {
        result.setPointSize(font.Size);
    } else if (font.Size < 0) {
        result.setPixelSize(-font.Size);
    }
    result.setBold(font.Style & FontStyle::Bold);
    result.setItalic(font.Style & FontStyle::Italic);
    result.setUnderline(font.Style & FontStyle::Underline);
    result.setStrikeOut(font.Style & FontStyle::StrikeOut);
    return result;
}

QFont EffectFont(const Font& font) {
    QFont result = ToQFont(font);
    // Negative sizes are pixel heights; anything huge is capped so one object cannot ask for a
    // glyph cache the size of the screen.
    const double size = static_cast<double>(font.Size);
    const double pixels = font.Size > 0 ? size * 96.0 / 72.0 : font.Size < 0 ? -size : 11.0;
    result.setPixelSize(static_cast<int>(std::lround(std::clamp(pixels, 1.0, 1000.0))));
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

} // namespace carvelle::ui
