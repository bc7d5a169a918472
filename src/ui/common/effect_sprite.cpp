#include "effect_sprite.h"

#include "effect_passes.h"
#include "model_conversion.h"
#include "picture_placement.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace carvelle::ui {

namespace {

int PercentOf(int percent, int pixelHeight, int divisor) {
    if (percent <= 0) {
        return 0;
    }
    return std::max(
        1, static_cast<int>(std::lround(static_cast<double>(percent) * pixelHeight / divisor)));
}

QLinearGradient GradientFor(const TextGradual& gradual, const QRectF& box) {
    const QColor start = ToQColor(gradual.StartColor);
    const QColor end = ToQColor(gradual.EndColor);
    QLinearGradient gradient;
    switch (gradual.Style) {
    case 1:
        gradient = QLinearGradient(box.topRight(), box.topLeft());
        break;
    case 2:
        gradient = QLinearGradient(box.topLeft(), box.bottomLeft());
        break;
    case 3:
        gradient = QLinearGradient(box.bottomLeft(), box.topLeft());
        break;
    case 4:
        gradient = QLinearGradient(box.topLeft(), box.topRight());
        break;
    case 5:
        gradient = QLinearGradient(box.topLeft(), box.bottomLeft());
        break;
    default:
        gradient = QLinearGradient(box.topLeft(), box.topRight());
        break;
    }
    if (gradual.Style == 4 || gradual.Style == 5) {
        gradient.setColorAt(0.0, end);
        gradient.setColorAt(0.5, start);
        gradient.setColorAt(1.0, end);
    } else {
        gradient.setColorAt(0.0, start);
        gradient.setColorAt(1.0, end);
    }
    return gradient;
}

// The glyph outlines of the text in its line box, with the underline and strike-out bars;
// needed only to draw outlines, as filled glyphs come faster from the glyph cache.
QPainterPath TextPath(const QString& text, const QFont& font, const QFontMetricsF& metrics) {
    QFont plain = font;
    plain.setUnderline(false);
    plain.setStrikeOut(false);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    path.addText(0, metrics.ascent(), plain, text);
    const double width = metrics.horizontalAdvance(text);
    const double bar = std::max(1.0, metrics.lineWidth());
    if (font.underline()) {
        path.addRect(0, metrics.ascent() + metrics.underlinePos(), width, bar);
    }
    if (font.strikeOut()) {
        path.addRect(0, metrics.ascent() - metrics.strikeOutPos(), width, bar);
    }
    return path;
}

// The piece without its clear margins (room left for shadows and blur that did not need it):
// clear pixels change nothing where the piece is drawn, and each drawing copies fewer.
EffectSprite CroppedToInk(EffectSprite sprite) {
    const QImage& image = sprite.Image;
    const QRect ink = NonZeroBox<QRgb>(image);
    if (ink.isEmpty()) {
        QImage clear(1, 1, QImage::Format_ARGB32_Premultiplied); // nothing shows
        clear.fill(Qt::transparent);
        return {clear, {}};
    }
    if (ink == image.rect()) {
        return sprite;
    }
    return {image.copy(ink), sprite.Origin - ink.topLeft()};
}

} // namespace

EffectRadii RadiiOf(const TextEffect& effect, int pixelHeight) {
    EffectRadii radii;
    radii.Blur = PercentOf(effect.Blur, pixelHeight, 200);
    radii.Spray = PercentOf(effect.Spray, pixelHeight, 300);
    radii.ShadowBlur = effect.Shadow.Enabled ? PercentOf(effect.Shadow.Blur, pixelHeight, 200) : 0;
    radii.OutlineWidth = std::max(1.0, pixelHeight / 18.0);
    return radii;
}

EffectSprite RenderEffectSprite(const QString& text, const EffectLook& look) {
    const TextEffect& effect = look.Effect;
    const QFontMetricsF metrics(look.Font);
    const QRectF box(0, 0, std::max(1.0, metrics.horizontalAdvance(text)), metrics.height());
    const EffectRadii radii = RadiiOf(effect, look.Font.pixelSize());

    // Turning (counter-clockwise for positive angles) and mirroring about the box's centre.
    QTransform turn;
    turn.translate(box.center().x(), box.center().y());
    turn.rotate(-static_cast<double>(std::clamp(effect.Angle, -360, 360)));
    QTransform glyphs = turn;
    glyphs.scale(effect.HorzMirror ? -1 : 1, effect.VertMirror ? -1 : 1);
    glyphs.translate(-box.center().x(), -box.center().y());
    turn.translate(-box.center().x(), -box.center().y());

    // Ink may reach beyond the advance box (italics, overhangs, the underline).
    const QRectF ink = metrics.boundingRect(text).translated(0, metrics.ascent());
    const int pad = radii.Blur + radii.Spray + static_cast<int>(std::ceil(radii.OutlineWidth)) + 2;
    const QRect textArea =
        glyphs.mapRect(box.united(ink)).toAlignedRect().adjusted(-pad, -pad, pad, pad);
    QRect area = textArea;
    const QPoint shadowShift(effect.Shadow.OffsetX, effect.Shadow.OffsetY);
    if (effect.Shadow.Enabled) {
        const int s = radii.ShadowBlur + 1;
        area = area.united(textArea.translated(shadowShift).adjusted(-s, -s, s, s));
    }
    // A piece never needs more pixels than a large screen holds: the rest of a huge or endless
    // line lies outside any control and is cut off rather than allocated.
    const qint64 limit = kMaxSpritePixels / std::max(1, area.height());
    if (area.width() > limit) {
        area.setWidth(static_cast<int>(std::max<qint64>(limit, 1)));
    }
    const QPoint origin = -area.topLeft();

    // Coverage of the glyphs: filled, or their outline only.
    QImage mask(area.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(origin);
        painter.setTransform(glyphs, true);
        if (effect.Outline) {
            painter.strokePath(TextPath(text, look.Font, metrics),
                               QPen(Qt::black, radii.OutlineWidth));
        } else {
            painter.setFont(look.Font);
            painter.setPen(Qt::black);
            painter.drawText(QPointF(0, metrics.ascent()), text);
        }
    }
    mask = SprayMask(mask, radii.Spray);
    QImage shape = mask;
    BlurMask(mask, radii.Blur);

    // What the glyphs are filled with: colour, gradient, texture, then noise. An opaque colour
    // alone needs no picture of its own.
    const bool textured = effect.Texture.Enabled && !look.Texture.isNull();
    const bool plainColour =
        !effect.Gradual.Enabled && !textured && effect.Noise == 0 && look.Color.alpha() == 255;
    QImage fill;
    if (!plainColour) {
        fill = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
        fill.fill(look.Color);
        {
            QPainter painter(&fill);
            painter.translate(origin);
            painter.setTransform(turn, true);
            const QRectF spread =
                box.adjusted(-area.width(), -area.height(), area.width(), area.height());
            if (effect.Gradual.Enabled) {
                QLinearGradient gradient = GradientFor(effect.Gradual, box);
                gradient.setSpread(QGradient::PadSpread);
                painter.fillRect(spread, gradient);
            }
            if (textured) {
                if (effect.Texture.Mode == 0 || effect.Texture.Mode > 3) {
                    // Tiles start at the text's corner and run on under blur and spray.
                    QBrush tiles(look.Texture);
                    tiles.setTransform(QTransform::fromTranslate(box.left(), box.top()));
                    painter.fillRect(spread, tiles);
                } else {
                    DrawPlacedPicture(painter, box, look.Texture, effect.Texture.Mode);
                }
            }
        }
        AddNoiseWhereCovered(fill, effect.Noise, mask); // the fill shows through it alone
    }

    const double opacity = std::clamp(static_cast<int>(effect.Alpha), 0, 100) / 100.0;
    QImage result(area.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    if (effect.Shadow.Enabled) {
        if (radii.ShadowBlur > radii.Blur) {
            BlurMask(shape, radii.ShadowBlur);
        } else {
            shape = mask; // blurred alike already
        }
        const double shadowOpacity =
            std::clamp(static_cast<int>(effect.Shadow.Alpha), 0, 100) / 100.0 * opacity;
        CompositeColourThroughMask(result, ToQColor(effect.Shadow.Color), shape, shadowShift,
                                   shadowOpacity);
    }
    if (plainColour) {
        CompositeColourThroughMask(result, look.Color, mask, {0, 0}, opacity);
    } else {
        CompositeThroughMask(result, fill, mask, {0, 0}, opacity);
    }
    return CroppedToInk({result, origin});
}

} // namespace carvelle::ui
