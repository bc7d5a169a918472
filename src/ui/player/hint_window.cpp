/*
 * Draws a balloon hint into an off-screen premultiplied ARGB image and shows it in a frameless,
 * click-through top-level window. ActivateHint picks a screen and measures the text wrapped at the
 * screen's width. It then lets PlaceHintBalloon choose the window rectangle and tail direction,
 * and RenderHintBalloon paints shadow, background and text into buffer_. The window is masked to
 * the image's opaque pixels, and paintEvent only copies buffer_, so each ActivateHint call
 * replaces the whole picture.
 */
#include "hint_window.h"

#include "ui/common/gradient_painter.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>

#include <algorithm>

namespace carvelle::ui {

namespace {

// Body corners are ellipses of kHintCornerSize pixels.
constexpr qreal kCornerRadius = kHintCornerSize / 2.0;
// Room the plain hint leaves around its text.
constexpr int kTextMarginWidth = 6;
constexpr int kTextMarginHeight = 2;
// BackStyle values 2 to 9 select a gradient; FillGradient receives the value minus one, so 2
// becomes 1 and 9 becomes 8.
constexpr int kFirstGradient = 2;
constexpr int kLastGradient = 9;
// BackStyle 1 uses the decoded back image, but only when it decoded; any other value, or 1 with no
// image, paints the plain outlined balloon.
constexpr int kImageBackground = 1;

// Left-aligned, word-wrapped, and an ampersand is an ampersand.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// PixelRect's right and bottom lie just past the last pixel, while QRect's corner points are
// inclusive: Left 0, Right 10 gives a QRect 10 pixels wide.
QRect ToQRect(const PixelRect& r) {
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

QPolygon TailPolygon(const HintBalloonShape& shape) {
    QPolygon tail;
    for (const PixelPoint& p : shape.Tail) {
        tail << QPoint(p.X, p.Y);
    }
    return tail;
}

// Tests every pixel of the image against the shape's shadow before anything else is drawn, so the
// body and tail painted afterwards cover the part of the shadow under them.
void PaintShadow(QImage& image, const HintBalloonShape& shape, const QColor& colour) {
    const QRgb pixel = colour.rgba();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (HintShadowCovers(shape, x, y)) {
                line[x] = pixel;
            }
        }
    }
}

// The plain balloon: the body outlined, the tail joined to it without the outline between.
void PaintPlainBalloon(QPainter& painter, const HintBalloonShape& shape, const QColor& fill,
                       const QColor& border) {
    const QRect body = ToQRect(shape.Body);
    painter.setPen(border);
    painter.setBrush(fill);
    // A pen-drawn rectangle covers one pixel more than its size: the body's last pixels are
    // its outline.
    painter.drawRoundedRect(body.adjusted(0, 0, -1, -1), kCornerRadius, kCornerRadius);
    const QPoint base1(shape.Tail[0].X, shape.Tail[0].Y);
    const QPoint base2(shape.Tail[1].X, shape.Tail[1].Y);
    const QPoint tip(shape.Tail[2].X, shape.Tail[2].Y);
    // The tail is filled without a pen, and its base is then redrawn in the fill colour over the
    // body's outline. Only its two sides get the border, which opens the body into the tail.
    painter.setPen(Qt::NoPen);
    painter.drawPolygon(TailPolygon(shape));
    painter.setPen(fill);
    painter.drawLine(base1, base2);
    painter.setPen(border);
    painter.drawLine(base1, tip);
    painter.drawLine(base2, tip);
}

} // namespace

QSize HintTextSize(const THintSettings& settings, const QString& text, int maxWidth) {
    const QFontMetrics metrics(ToQFont(settings.HintFont));
    // The width is at least 1 so the wrap rectangle is never empty; a height of 0 lets the text
    // grow downwards as far as it needs.
    const QRect bounds =
        metrics.boundingRect(QRect(0, 0, std::max(1, maxWidth), 0), kTextFlags, text);
    // Adds the margins: text bounds of 100 by 15 give 106 by 17.
    return {bounds.width() + kTextMarginWidth, bounds.height() + kTextMarginHeight};
}

QImage RenderHintBalloon(const THintSettings& settings, const QImage& backImage, QSize size,
                         HintDirection direction, const QString& text) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // An empty size returns the transparent image without computing a layout.
    if (size.isEmpty()) {
        return image;
    }
    const HintBalloonShape shape =
        HintBalloonLayout(size.width(), size.height(), settings.ShadowOffset, direction);
    PaintShadow(image, shape, ToQColor(settings.ShadowColor));

    QPainter painter(&image);
    const QColor colour = ToQColor(settings.Color);
    QPainterPath balloon;
    balloon.addRoundedRect(QRectF(ToQRect(shape.Body)), kCornerRadius, kCornerRadius);
    QPainterPath tail;
    tail.addPolygon(QPolygonF(TailPolygon(shape)));
    tail.closeSubpath();
    // Gradient and image backgrounds are clipped to this union of body and tail, so they take the
    // balloon's outline.
    balloon = balloon.united(tail);
    const QRect whole(QPoint(0, 0), size);
    if (settings.BackStyle >= kFirstGradient && settings.BackStyle <= kLastGradient) {
        painter.setClipPath(balloon);
        FillGradient(painter, settings.BackStyle - 1, colour, whole,
                     ToQColor(settings.GradientColor));
        painter.setClipping(false);
    } else if (settings.BackStyle == kImageBackground && !backImage.isNull()) {
        painter.setClipPath(balloon);
        painter.fillRect(whole, QBrush(backImage));
        painter.setClipping(false);
    } else {
        PaintPlainBalloon(painter, shape, colour, ToQColor(settings.BorderColor));
    }

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(ToQFont(settings.HintFont));
    painter.setPen(ToQColor(settings.HintFont.Color));
    // Drawn after the background, into the layout's text rectangle, with the same flags
    // HintTextSize measured with, so the wrapping matches the measured size.
    painter.drawText(ToQRect(shape.Text), kTextFlags, text);
    return image;
}

TNewHint::TNewHint(THintSettings settings)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint |
                           Qt::WindowTransparentForInput),
      settings_(std::move(settings)), backImage_(DecodePicture(settings_.BackImage)) {
    // The shadow offset is normalized once here, so measuring, placement and rendering all use the
    // same value.
    settings_.ShadowOffset = HintShadowOffset(settings_.ShadowOffset);
    setObjectName(QStringLiteral("HintBalloon"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void TNewHint::ActivateHint(QPoint mouse, const QString& text, QScreen* screen) {
    // Hidden first so the geometry, mask and buffer change while the window is not shown.
    hide();
    text_ = text;
    if (!screen) {
        screen = QGuiApplication::screenAt(mouse);
    }
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    // Falls back from the given screen to the one under the mouse, then to the primary screen, and
    // to an 800 by 600 area only when there is no screen at all.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 800, 600);
    // Lines beyond the screen's height could never be seen.
    const QSize textSize =
        HintTextSize(settings_, text, area.width()).boundedTo(QSize(area.width(), area.height()));
    // Converted back to PixelRect's convention, where right and bottom lie one past the last
    // pixel.
    const PixelRect screenRect{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    const HintPlacement placement = PlaceHintBalloon(
        {mouse.x(), mouse.y()}, textSize.width(), textSize.height(), settings_.ShadowOffset,
        HintDirectionFrom(settings_.Direction), screenRect);
    direction_ = placement.Direction;
    const QRect window = ToQRect(placement.Window);
    // The buffer is rendered at the window's own size, so paintEvent draws it at 0,0 without
    // scaling.
    buffer_ = RenderHintBalloon(settings_, backImage_, window.size(), direction_, text_);
    setGeometry(window);
    // Without a compositor the translucent pixels would show black: the mask keeps the
    // window to the balloon's own pixels.
    setMask(QBitmap::fromImage(buffer_.createAlphaMask()));
    show();
    update();
}

void TNewHint::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Source mode copies the buffer's pixels, transparency included, instead of blending them over
    // what is already there.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, buffer_);
}

} // namespace carvelle::ui
