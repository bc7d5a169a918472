#pragma once

#include "effect_sprite.h"

#include <cstddef>

namespace carvelle::ui {

// Rendered pieces shared by every effect text of the process. A piece is fully determined by
// its text and look (font, resolved colours, effect, texture bytes), so objects of the same look
// and a control built again after an edit or a page change reuse it instead of rendering again.
// The least recently used pieces go first once the pixel budget is spent.

// The piece for `text` in `look`, rendered now or taken from the shared pieces.
EffectSprite SharedEffectSprite(const QString& text, const EffectLook& look);

// The most pixels the shared pieces hold together (about 32 MB).
inline constexpr qint64 kSharedSpritePixels = 8'000'000;

// Turns sharing off (every piece is rendered afresh) or on, and drops what is kept.
void SetEffectSpriteSharing(bool enabled);
void ClearSharedEffectSprites();
// Pieces and pixels kept now.
std::size_t SharedEffectSpriteCount();
qint64 SharedEffectSpritePixels();

} // namespace carvelle::ui
