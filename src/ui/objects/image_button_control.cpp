/*
 * Draws an image button in three layers on each paint: a face chosen by ButtonStyle, the picture
 * for the current state, and the caption in that state's font, with both placed by
 * PlaceImageButton from measured sizes. Hover, pressed and checked are set from outside through
 * PointerLook, and each setter repaints only when its value changes. The pictures are decoded
 * once, at construction, and a state whose picture is empty falls back to another picture.
 */
#include "image_button_control.h"

#include "objects/image_button_layout.h"
#include "objects/shape_figures.h"
#include "ui/common/model_conversion.h"
#include "ui/common/stroke_painter.h"
#include "ui/common/transparent_picture.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace carvelle::ui {

namespace {

// These are the values of ButtonStyle; any other value paints no face at all, only the picture and
// the caption.
constexpr std::uint8_t kNormalStyle = 0;
constexpr std::uint8_t kFlatStyle = 1;
// The number of pixels the unstretched picture and the caption move right and down while the
// button looks down and MouseDownSlide is set.
constexpr int kSlide = 2;

QRect ToQRect(const PixelRect& r) {
    // The minus one treats Right and Bottom as one past the last pixel, because this QRect
    // constructor takes inclusive corners. For example, {Left 0, Top 0, Right 10, Bottom 5} gives
    // a 10×5 rectangle that ends at (9,4).
    return QRect(QPoint(r.Left, r.Top), QPoint(r.Right - 1, r.Bottom - 1));
}

} // namespace

ImageButtonControl::ImageButtonControl(const kinds::ImageButton& button, QWidget* parent)
    : QWidget(parent), model_(button), normal_(DecodeTransparentPicture(button.NormalImage)),
      over_(DecodeTransparentPicture(button.MouseOverImage)),
      down_(DecodeTransparentPicture(button.MouseDownImage)) {}

// Shared by the three setters; setting the same value again schedules no repaint.
void ImageButtonControl::Change(bool& state, bool value) {
    if (state != value) {
        state = value;
        update();
    }
}

void ImageButtonControl::SetHover(bool hover) {
    Change(hover_, hover);
}

void ImageButtonControl::SetPressed(bool pressed) {
    Change(pressed_, pressed);
}

void ImageButtonControl::SetChecked(bool checked) {
    Change(checked_, checked);
}

bool ImageButtonControl::LooksDown() const {
    // A press whose pointer has slid off the button stops looking down until the pointer returns,
    // while a checked button always looks down.
    return (pressed_ && hover_) || checked_;
}

void ImageButtonControl::mouseMoveEvent(QMouseEvent* event) {
    // Moving inside again after the pointer left while pressed brings the hover back.
    if (!pressed_ && rect().contains(event->position().toPoint())) {
        SetHover(true);
    }
    QWidget::mouseMoveEvent(event);
}

const QImage& ImageButtonControl::ShownPicture() const {
    // The order of choice is the down picture, then the hover picture, then the normal one. For
    // example, a checked, hovered button with no down picture shows the hover picture.
    if (LooksDown() && !down_.isNull()) {
        return down_;
    }
    if (hover_ && !over_.isNull()) {
        return over_;
    }
    return normal_;
}

const Font& ImageButtonControl::ShownFont() const {
    // The fonts have no fallback: the down state always uses MouseDownFont, even when the hover
    // font differs.
    if (LooksDown()) {
        return model_.MouseDownFont;
    }
    return hover_ ? model_.MouseOverFont : model_.NormalFont;
}

void ImageButtonControl::PaintFace(QPainter& painter) const {
    const PixelPoint first{0, 0};
    const PixelPoint last{width() - 1, height() - 1};
    const Colour shadow = SystemColours::ButtonShadow;
    const Colour light = SystemColours::ButtonHighlight;
    const bool down = LooksDown();
    // The normal style fills the face and draws a raised box, with light and shadow swapped when
    // down so the box looks sunken. The flat style has no fill and draws edges only when the
    // button looks down (sunken) or is hovered or pressed (raised).
    if (model_.ButtonStyle == kNormalStyle) {
        painter.fillRect(rect(), ToQColor(Colours::ButtonFace));
        DrawStrokes(painter, down ? BoxStrokes(first, last, shadow, light)
                                  : BoxStrokes(first, last, light, shadow));
    } else if (model_.ButtonStyle == kFlatStyle) {
        if (down) {
            DrawStrokes(painter, BoxStrokes(first, last, shadow, light));
        } else if (hover_ || pressed_) {
            DrawStrokes(painter, BoxStrokes(first, last, light, shadow));
        }
    }
}

void ImageButtonControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintFace(painter);

    const QImage& picture = ShownPicture();
    const QFont font = ToQFont(ShownFont());
    const QString caption = ToQString(model_.Caption);
    const QFontMetrics metrics(font);
    ImageButtonMetrics sizes;
    sizes.Width = width();
    sizes.Height = height();
    sizes.Margin = model_.Margin;
    sizes.Space = model_.Space;
    // An empty caption measures zero, so the layout reserves no room for it.
    sizes.TextWidth = caption.isEmpty() ? 0 : metrics.horizontalAdvance(caption);
    sizes.TextHeight = caption.isEmpty() ? 0 : metrics.height();
    sizes.HasPicture = !picture.isNull();
    sizes.PictureWidth = picture.width();
    sizes.PictureHeight = picture.height();
    const ImageButtonPlacement placement = PlaceImageButton(model_.ImageLayout, sizes);
    // When the placement says nothing is drawn, only the face shows.
    if (!placement.Drawn) {
        return;
    }
    // A stretched picture does not slide; only an unstretched picture and the caption are offset
    // by d.
    const int d = LooksDown() && model_.MouseDownSlide ? kSlide : 0;
    if (!picture.isNull()) {
        if (placement.PictureStretched) {
            painter.drawImage(ToQRect(placement.StretchedTo), picture);
        } else {
            painter.drawImage(placement.Picture.X + d, placement.Picture.Y + d, picture);
        }
    }
    if (!caption.isEmpty()) {
        // The clip keeps the caption inside the area the layout gave it. drawText takes the
        // baseline, so the ascent is added to the caption's top.
        painter.setClipRect(ToQRect(placement.CaptionClip));
        painter.setFont(font);
        painter.setPen(ToQColor(ShownFont().Color));
        painter.drawText(placement.Caption.X + d, placement.Caption.Y + d + metrics.ascent(),
                         caption);
    }
}

} // namespace carvelle::ui
