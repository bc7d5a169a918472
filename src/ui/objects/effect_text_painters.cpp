/*
 * Turns the object models into EffectText sources and backdrops and paints the effect-text kinds.
 * Every painter clips to the control, paints its backdrop and then the text; a fitted control
 * keeps room inside it for the text's overhang. A fitted size is the text size plus twice the
 * margin, with the margin clamped at zero, plus the overhang. PaintEffectTextObject builds a fresh
 * painter on each call to draw an object's opening state.
 */
#include "effect_text_painters.h"

#include "common/primitives.h"
#include "objects/object_bounds.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"

#include <QPainter>

#include <algorithm>

namespace carvelle::ui {

namespace {

EffectBackdrop BackdropOf(const kinds::TextLook& look, bool transparent) {
    return {transparent, ToQColor(look.BackColor), DecodePicture(look.BackImage),
            look.BackImageStyle};
}

TextBlockFormat FormatOf(const kinds::TextLook& look, std::uint8_t layout, std::int32_t margin,
                         std::int32_t rowPitch) {
    return {look.Alignment, layout, margin, rowPitch};
}

EffectTextSource SourceOf(const std::string& caption, const Font& font, const kinds::TextLook& look,
                          std::uint8_t layout, std::int32_t margin) {
    EffectTextSource source;
    // A Label or Link caption becomes a single line with row pitch 0; no labels or word wrap are
    // set, so those keep the source's defaults.
    source.Lines = {caption};
    source.BaseFont = font;
    source.BaseEffect = look.Effect;
    source.Format = FormatOf(look, layout, margin, 0);
    return source;
}

template <typename Kind>
EffectTextSource LinesSourceOf(const Kind& kind, const Font& font, std::uint8_t layout,
                               std::int32_t margin, std::int32_t rowPitch, bool wrap) {
    EffectTextSource source;
    // Unlike SourceOf, the stored Lines are split into separate lines, and font labels and the
    // label effect are carried over.
    source.Lines = SplitTextLines(kind.Lines);
    source.BaseFont = font;
    source.BaseEffect = kind.Look.Effect;
    source.Labels = kind.FontLabels;
    source.LabelEffect = kind.LabelEffect;
    source.WordWrap = wrap;
    source.Format = FormatOf(kind.Look, layout, margin, rowPitch);
    return source;
}

// Keeps drawing inside the control, as a widget's own painting is.
class ClipTo {
public:
    // The state is saved before the clip is intersected, so the destructor's restore undoes the
    // clip and leaves any clip the caller had.
    ClipTo(QPainter& painter, const QRect& control) : painter_(painter) {
        painter_.save();
        painter_.setClipRect(control, Qt::IntersectClip);
    }
    ~ClipTo() { painter_.restore(); }
    ClipTo(const ClipTo&) = delete;
    ClipTo& operator=(const ClipTo&) = delete;

private:
    QPainter& painter_;
};

QSize Fitted(EffectText& text, int width, bool keepWidth, int margin) {
    const QSize size = text.TextSize(keepWidth ? width : 0);
    // A negative margin counts as none, so the border never shrinks the size.
    const int border = 2 * std::max(margin, 0);
    const int room = text.Overhang();
    // With margin 4, overhang 3 and text of 100x20, a Label gets (100+8+3)x(20+8+3) = 111x31; a
    // Text of width 200 keeps 200 and gets height 31.
    return {keepWidth ? width : size.width() + border + room, size.height() + border + room};
}

// Where the text is placed: a control sized to its text keeps the room for shadows and soft
// edges after the text (only below it when the width is kept), so nothing is cut off.
QRect TextBox(const QRect& control, const EffectText& text, bool fitted, bool keepWidth) {
    if (!fitted) {
        return control;
    }
    const int room = text.Overhang();
    // On a 111x31 fitted control with overhang 3, a Label's text box is 108x28; a Text keeps its
    // full width and gives up only the bottom 3 rows.
    return control.adjusted(0, 0, keepWidth ? 0 : -room, -room);
}

// The lines separated by CR LF.
std::string LinesOf(const EffectText& text) {
    std::string joined = JoinTextLines(text.Source().Lines);
    // Drops the last two characters of the joined text; when it is shorter than two characters,
    // the result is empty.
    return joined.substr(0, joined.size() >= 2 ? joined.size() - 2 : 0);
}

// The same text settings with other lines (a comment shown in place of the text).
EffectText WithLines(const EffectText& text, const std::string& lines) {
    // Copying the whole source keeps font, effects, labels, wrap and format; only the lines
    // change, and the EffectText is rebuilt from the copy.
    EffectTextSource source = text.Source();
    source.Lines = SplitTextLines(lines);
    return EffectText(std::move(source));
}

} // namespace

EffectBlockPainter::EffectBlockPainter(const kinds::Label& label)
    : text_(SourceOf(label.Caption, label.Font, label.Look, label.Layout, label.Margin)),
      backdrop_(BackdropOf(label.Look, label.Transparent)), keepWidth_(false),
      fitted_(label.AutoSize) {}

// A Text keeps its width and wraps to it when WordWrap is set; its layout is always 0, and its row
// pitch comes from the model.
EffectBlockPainter::EffectBlockPainter(const kinds::Text& text)
    : text_(LinesSourceOf(text, text.Font, 0, text.Margin, text.RowPitch, text.WordWrap)),
      backdrop_(BackdropOf(text.Look, text.Transparent)), keepWidth_(true), fitted_(text.AutoSize) {
}

void EffectBlockPainter::Paint(QPainter& painter, const QRect& control) {
    const ClipTo clip(painter, control);
    PaintBackdrop(painter, control, backdrop_);
    text_.Paint(painter, TextBox(control, text_, fitted_, keepWidth_));
}

std::string EffectBlockPainter::Text() const {
    return LinesOf(text_);
}

void EffectBlockPainter::SetText(const std::string& text) {
    text_ = WithLines(text_, text);
}

QSize EffectBlockPainter::FittedSize(const QSize& current) {
    return Fitted(text_, current.width(), keepWidth_, text_.Source().Format.Margin);
}

namespace {

Font HotFont(const kinds::Link& link) {
    Font font = link.Font;
    font.Color = link.Hot.Color;
    if (link.Hot.UnderLine) {
        font.Style |= FontStyle::Underline;
    }
    return font;
}

EffectTextSource HotSource(const kinds::Link& link) {
    EffectTextSource source =
        SourceOf(link.Caption, HotFont(link), link.Look, link.Layout, link.Margin);
    source.BaseEffect = link.Hot.Effect;
    return source;
}

} // namespace

// The hot look keeps the caption, layout and margin, but takes the hot colour, an underline when
// asked, and the hot effect.
LinkPainter::LinkPainter(const kinds::Link& link)
    : normal_(SourceOf(link.Caption, link.Font, link.Look, link.Layout, link.Margin)),
      hot_(HotSource(link)), normalBack_(BackdropOf(link.Look, link.Transparent)),
      hotBack_{link.Hot.Transparent, ToQColor(link.Hot.BackColor),
               DecodePicture(link.Hot.BackGround), link.Hot.BackGroundMode},
      fitted_(link.AutoSize) {}

void LinkPainter::Paint(QPainter& painter, const QRect& control, double hot) {
    // Out-of-range values are clamped: -0.2 paints only the normal look, and 1.5 paints only the
    // hot one.
    hot = std::clamp(hot, 0.0, 1.0);
    const ClipTo clip(painter, control);
    // Each look is drawn at the caller's opacity times its share: at hot 0.25 and opacity 1 the
    // normal look draws at 0.75 and the hot look at 0.25. The caller's opacity is restored at the
    // end.
    const double opacity = painter.opacity();
    if (hot < 1.0) {
        painter.setOpacity(opacity * (1.0 - hot));
        PaintBackdrop(painter, control, normalBack_);
        normal_.Paint(painter, TextBox(control, normal_, fitted_, false));
    }
    if (hot > 0.0) {
        painter.setOpacity(opacity * hot);
        PaintBackdrop(painter, control, hotBack_);
        hot_.Paint(painter, TextBox(control, hot_, fitted_, false));
    }
    painter.setOpacity(opacity);
}

QSize LinkPainter::FittedSize() {
    const int margin = normal_.Source().Format.Margin;
    // Each axis takes the larger of the two looks, so the size holds either look; both use the
    // normal look's margin.
    return Fitted(normal_, 0, false, margin).expandedTo(Fitted(hot_, 0, false, margin));
}

FadeLabelPainter::FadeLabelPainter(const kinds::FadeLabel& label)
    : text_(LinesSourceOf(label, label.Font, label.Layout, label.Margin, 0, false)),
      backdrop_(BackdropOf(label.Look, label.Transparent)), fitted_(label.AutoSize) {}

void FadeLabelPainter::Paint(QPainter& painter, const QRect& control, const FadeFrame& frame) {
    const ClipTo clip(painter, control);
    PaintBackdrop(painter, control, backdrop_);
    const double opacity = painter.opacity();
    // Only the text is faded by frame.Opacity; the backdrop stays at the caller's opacity.
    painter.setOpacity(opacity * frame.Opacity);
    text_.PaintLine(painter, TextBox(control, text_, fitted_, false), frame.Line);
    painter.setOpacity(opacity);
}

QSize FadeLabelPainter::FittedSize() {
    // Sized for its widest and tallest line, as one line shows at a time.
    QSize size;
    for (const EffectLine& line : text_.Lines(0)) {
        // For lines of 80x16 and 120x14 the size is 120x16.
        size = size.expandedTo({line.Width, line.Height});
    }
    // Margin 2 and overhang 3 give a border of 7, so 120x16 becomes 127x23.
    const int border = 2 * std::max(text_.Source().Format.Margin, 0) + text_.Overhang();
    return size + QSize(border, border);
}

ScrollTextPainter::ScrollTextPainter(const kinds::ScrollText& scroll)
    : text_(LinesSourceOf(scroll, scroll.Font, 0, 0, scroll.RowPitch, scroll.WordWrap)),
      backdrop_(BackdropOf(scroll.Look, false)), headSpace_(scroll.HeadSpace),
      tailSpace_(scroll.TailSpace), fadeHeight_(scroll.Fade ? scroll.FadeHeight : 0) {}

std::string ScrollTextPainter::Text() const {
    return LinesOf(text_);
}

void ScrollTextPainter::SetText(const std::string& text) {
    text_ = WithLines(text_, text);
}

ScrollTape ScrollTextPainter::Tape(const QSize& control) {
    // The tape holds the control height, the text height at the control's width, and the head and
    // tail space; ScrollTextTop turns it and the offset into the text's top.
    return {control.height(), text_.TextSize(control.width()).height(), headSpace_, tailSpace_};
}

void ScrollTextPainter::Paint(QPainter& painter, const QRect& control, int offset) {
    const ClipTo clip(painter, control);
    PaintBackdrop(painter, control, backdrop_);
    const int top = ScrollTextTop(Tape(control.size()), offset);
    if (fadeHeight_ <= 0) {
        text_.PaintFrom(painter, control, top);
        return;
    }
    // The text goes through a layer whose top and bottom rows fade out.
    QImage layer(control.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter inner(&layer);
        text_.PaintFrom(inner, QRect(QPoint(0, 0), control.size()), top);
        // DestinationIn scales the layer's pixels by the fill's alpha, so a row filled at alpha
        // 128 keeps about half its opacity; the fill colour does not matter.
        inner.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        for (int y = 0; y < layer.height(); ++y) {
            const double fade = EdgeFade(y, layer.height(), fadeHeight_);
            // Rows whose fade is 1.0 are skipped and keep full opacity; EdgeFade gives each row's
            // factor from its position, the layer height and fadeHeight_.
            if (fade < 1.0) {
                inner.fillRect(QRect(0, y, layer.width(), 1), QColor(0, 0, 0, qRound(fade * 255)));
            }
        }
    }
    painter.drawImage(control.topLeft(), layer);
}

bool PaintEffectTextObject(QPainter& painter, const KindProperties& properties) {
    const Bounds bounds = ObjectBounds(properties);
    const QRect control(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    // A temporary painter is built on each call, so nothing rendered is kept between calls.
    return std::visit(
        [&](const auto& block) {
            using Block = std::remove_cvref_t<decltype(block)>;
            if constexpr (std::is_same_v<Block, kinds::Label> ||
                          std::is_same_v<Block, kinds::Text>) {
                EffectBlockPainter(block).Paint(painter, control);
                return true;
            } else if constexpr (std::is_same_v<Block, kinds::Link>) {
                LinkPainter(block).Paint(painter, control, 0.0);
                return true;
            } else if constexpr (std::is_same_v<Block, kinds::FadeLabel>) {
                FadeLabelPainter(block).Paint(painter, control, FadeFrame{0, 1.0, false});
                return true;
            } else if constexpr (std::is_same_v<Block, kinds::ScrollText>) {
                ScrollTextPainter(block).Paint(painter, control, 0);
                return true;
            } else {
                return false;
            }
        },
        properties);
}

} // namespace carvelle::ui
