#include "effect_look.h"

#include "model_conversion.h"
#include "picture_decoder.h"

#include <algorithm>
#include <cmath>

namespace carvelle::ui {

QFont EffectFont(const Font& font) {
    QFont result(ToQString(font.Name));
    result.setBold(font.Style & FontStyle::Bold);
    result.setItalic(font.Style & FontStyle::Italic);
    result.setUnderline(font.Style & FontStyle::Underline);
    result.setStrikeOut(font.Style & FontStyle::StrikeOut);
    // Negative sizes are pixel heights; anything huge is capped so one object cannot ask for a
    // glyph cache the size of the screen.
    const double size = static_cast<double>(font.Size);
    const double pixels = font.Size > 0 ? size * 96.0 / 72.0 : font.Size < 0 ? -size : 11.0;
    result.setPixelSize(static_cast<int>(std::lround(std::clamp(pixels, 1.0, 1000.0))));
    result.setStyleStrategy(QFont::PreferAntialias);
    return result;
}

EffectLook MakeEffectLook(const Font& font, const TextEffect& effect) {
    EffectLook look{EffectFont(font), ToQColor(font.Color), effect, {}};
    if (effect.Texture.Enabled) {
        look.Texture = DecodePicture(effect.Texture.Picture);
    }
    return look;
}

} // namespace carvelle::ui
