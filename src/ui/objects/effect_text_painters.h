#pragma once

#include "objects/kinds.h"
#include "text/text_motion.h"
#include "ui/common/effect_text.h"
#include "ui/common/picture_placement.h"

#include <QRect>

class QPainter;

namespace carvelle::ui {

// The drawing of the effect-text kinds without a widget: the controls paint through these,
// and so can anything that draws a page onto an image. Each keeps its rendered pieces, so
// painting again costs only the copying of pixels.

// Label and Text: a block of lines on a backdrop.
class EffectBlockPainter {
public:
    explicit EffectBlockPainter(const kinds::Label& label);
    explicit EffectBlockPainter(const kinds::Text& text);
    void Paint(QPainter& painter, const QRect& control);
    // The control size that just holds the text with its margins; Text keeps its width.
    QSize FittedSize(const QSize& current);
    std::string Text() const;
    void SetText(const std::string& text);

private:
    EffectText text_;
    EffectBackdrop backdrop_;
    bool keepWidth_;
    bool fitted_;
};

// Link: the normal and the hot look; `hot` (0..1) is how far the hot look has come in.
class LinkPainter {
public:
    explicit LinkPainter(const kinds::Link& link);
    void Paint(QPainter& painter, const QRect& control, double hot);
    QSize FittedSize();

private:
    EffectText normal_;
    EffectText hot_;
    EffectBackdrop normalBack_;
    EffectBackdrop hotBack_;
    bool fitted_;
};

// FadeLabel: one line at a time at the opacity of its place in the schedule.
class FadeLabelPainter {
public:
    explicit FadeLabelPainter(const kinds::FadeLabel& label);
    void Paint(QPainter& painter, const QRect& control, const FadeFrame& frame);
    int LineCount(int width) { return static_cast<int>(text_.Lines(width).size()); }
    QSize FittedSize();

private:
    EffectText text_;
    EffectBackdrop backdrop_;
    bool fitted_;
};

// ScrollText: the lines moved up the tape by `offset`, fading towards the edges when asked.
class ScrollTextPainter {
public:
    explicit ScrollTextPainter(const kinds::ScrollText& scroll);
    void Paint(QPainter& painter, const QRect& control, int offset);
    ScrollTape Tape(const QSize& control);
    std::string Text() const;
    void SetText(const std::string& text);

private:
    EffectText text_;
    EffectBackdrop backdrop_;
    std::int32_t headSpace_;
    std::int32_t tailSpace_;
    std::int32_t fadeHeight_;
};

// Paints an effect-text object at its bounds as it shows when a page opens (a link in its
// normal look, the first line of a fading label, a scrolling text at its start). False, and
// nothing drawn, for the other kinds.
bool PaintEffectTextObject(QPainter& painter, const KindProperties& properties);

} // namespace carvelle::ui
