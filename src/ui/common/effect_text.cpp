/*
 * Lays out an effect-text source once per relevant width and paints it from one rendered piece per
 * segment. Lines() relays out only when the key it derives from the width changes, and then resets
 * a slot for every segment. Sprite() fills a slot lazily from the shared piece cache, while
 * PaintLines() empties the slots of lines far off-screen. Every paint calls Lines() first, so the
 * slots exist before Sprite() indexes them.
 */
#include "effect_text.h"

#include "effect_sprite_cache.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace carvelle::ui {

// Looks are kept in the order of the layout's Look numbers: the base look at 0, then label i at i
// + 1; ascents_ runs index for index with them.
EffectText::EffectText(EffectTextSource source) : source_(std::move(source)) {
    looks_.push_back(MakeEffectLook(source_.BaseFont, source_.BaseEffect));
    for (const FontLabel& label : source_.Labels) {
        looks_.push_back(MakeEffectLook(label.Font, label.Effect));
    }
    for (const EffectLook& look : looks_) {
        ascents_.push_back(static_cast<int>(std::ceil(QFontMetricsF(look.Font).ascent())));
    }
}

const std::vector<EffectLine>& EffectText::Lines(int width) {
    // Without wrapping the layout ignores width, so every width maps to key -1 and resizing never
    // relays out.
    const int key = source_.WordWrap ? width : -1;
    if (laidOutFor_ != key) {
        std::optional<int> wrap;
        if (source_.WordWrap) {
            wrap = TextAreaWidth(width, source_.Format);
        }
        lines_ =
            LayOutEffectLines(source_.Lines, source_.Labels, looks_, source_.LabelEffect, wrap);
        // Old pieces are dropped because the segments may differ; each line gets one empty slot
        // per segment.
        sprites_.assign(lines_.size(), {});
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            sprites_[i].resize(lines_[i].Segments.size());
        }
        laidOutFor_ = key;
    }
    return lines_;
}

namespace {

std::vector<LineSize> SizesOf(const std::vector<EffectLine>& lines, std::size_t first,
                              std::size_t end) {
    std::vector<LineSize> sizes;
    for (std::size_t i = first; i < end; ++i) {
        sizes.push_back({lines[i].Width, lines[i].Height});
    }
    return sizes;
}

} // namespace

QSize EffectText::TextSize(int width) {
    const auto& lines = Lines(width);
    const auto sizes = SizesOf(lines, 0, lines.size());
    return {BlockWidth(sizes), BlockHeight(sizes, source_.Format.RowPitch)};
}

// For example, blur 3, spray 2, a shadow offset of (4, -6) and shadow blur 5 give max(5, 6 + 5) =
// 11. The outline width is not counted.
int EffectText::Overhang() const {
    int reach = 0;
    for (const EffectLook& look : looks_) {
        const TextEffect& effect = look.Effect;
        const EffectRadii radii = RadiiOf(effect, look.Font.pixelSize());
        int own = radii.Blur + radii.Spray;
        if (effect.Shadow.Enabled) {
            own = std::max(
                own, std::max(std::abs(effect.Shadow.OffsetX), std::abs(effect.Shadow.OffsetY)) +
                         std::max(radii.ShadowBlur, radii.Blur));
        }
        reach = std::max(reach, own);
    }
    return reach;
}

void EffectText::Paint(QPainter& painter, const QRect& control) {
    PaintLines(painter, control, 0, Lines(control.width()).size(), std::nullopt);
}

void EffectText::PaintFrom(QPainter& painter, const QRect& control, int top) {
    PaintLines(painter, control, 0, Lines(control.width()).size(), top);
}

void EffectText::PaintLine(QPainter& painter, const QRect& control, int line) {
    const auto count = Lines(control.width()).size();
    if (line < 0 || static_cast<std::size_t>(line) >= count) {
        return;
    }
    const auto index = static_cast<std::size_t>(line);
    PaintLines(painter, control, index, index + 1, std::nullopt);
}

void EffectText::PaintLines(QPainter& painter, const QRect& control, std::size_t first,
                            std::size_t end, std::optional<int> top) {
    const auto& lines = Lines(control.width());
    const auto sizes = SizesOf(lines, first, end);
    // With a fixed top, Layout 0 and a shift of top minus Margin set the vertical position;
    // PlaceLines still supplies the placement across.
    TextBlockFormat format = source_.Format;
    if (top) {
        format.Layout = 0;
    }
    auto places = PlaceLines(sizes, control.width(), control.height(), format);
    const int shift = top ? *top - format.Margin : 0;
    for (std::size_t i = first; i < end; ++i) {
        const LinePlace& place = places[i - first];
        const EffectLine& line = lines[i];
        const int lineTop = control.top() + place.Top + shift;
        // For example, with a control spanning 0 to 99, a line whose top is 170 loses its pieces,
        // while one at 160 is still painted.
        if (lineTop > control.bottom() + 64 || lineTop + line.Height < control.top() - 64) {
            // Far outside (shadows and turned text reach only a little beyond the box): a
            // long scrolling text keeps pieces only for the lines it shows.
            for (std::optional<EffectSprite>& sprite : sprites_[i]) {
                sprite.reset();
            }
            continue;
        }
        for (std::size_t s = 0; s < line.Segments.size(); ++s) {
            const EffectSegment& segment = line.Segments[s];
            const EffectSprite& sprite = Sprite(i, s);
            // Each piece has its look's line box at Origin, so moving its corner down by the line
            // ascent minus the look ascent sets every segment on one baseline: for a line ascent
            // of 20 and a look ascent of 14, the box starts 6 pixels below the line top.
            const int ascent = ascents_[static_cast<std::size_t>(segment.Look)];
            const QPoint corner(control.left() + place.Left + segment.Left,
                                lineTop + line.Ascent - ascent);
            painter.drawImage(corner - sprite.Origin, sprite.Image);
        }
    }
}

std::size_t EffectText::KeptPieces() const {
    std::size_t kept = 0;
    for (const auto& line : sprites_) {
        for (const auto& sprite : line) {
            kept += sprite.has_value();
        }
    }
    return kept;
}

// The slot holds its own copy, so a line's pieces outlive eviction from the shared cache until the
// line scrolls far away or the text is laid out again.
const EffectSprite& EffectText::Sprite(std::size_t line, std::size_t segment) {
    std::optional<EffectSprite>& cached = sprites_[line][segment];
    if (!cached) {
        const EffectSegment& piece = lines_[line].Segments[segment];
        cached = SharedEffectSprite(piece.Text, looks_[static_cast<std::size_t>(piece.Look)]);
    }
    return *cached;
}

} // namespace carvelle::ui
