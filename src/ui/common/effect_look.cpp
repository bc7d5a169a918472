/*
 * Builds a look ready to draw from a stored font and text effect.
 */
#include "effect_look.h"

#include "model_conversion.h"
#include "picture_decoder.h"

namespace carvelle::ui {

EffectLook MakeEffectLook(const Font& font, const TextEffect& effect) {
    EffectLook look{EffectFont(font), ToQColor(font.Color), effect, {}};
    // Only an enabled texture is decoded; otherwise the image stays null.
    if (effect.Texture.Enabled) {
        look.Texture = DecodePicture(effect.Texture.Picture);
    }
    return look;
}

} // namespace carvelle::ui
