#pragma once

#include "effect_sprite.h"
#include "effect_text_layout.h"
#include "text/text_block.h"

#include <QRect>
#include <QSize>

#include <optional>
#include <string>
#include <vector>

class QPainter;

namespace carvelle::ui {

// Everything an effect-text control says about its text.
struct EffectTextSource {
    std::vector<std::string> Lines; // stored bytes, with font-label tags
    Font BaseFont;
    TextEffect BaseEffect;
    std::vector<FontLabel> Labels;
    std::uint8_t LabelEffect = 0;
    bool WordWrap = false;
    TextBlockFormat Format;
};

// Lines of effect text, laid out for a control's width and drawn from pieces rendered once.
class EffectText {
public:
    explicit EffectText(EffectTextSource source);

    const EffectTextSource& Source() const { return source_; }
    // The laid-out lines for a control `width` wide (wrapped when the source asks for it).
    const std::vector<EffectLine>& Lines(int width);
    // The text's own size, without margins.
    QSize TextSize(int width);
    // How far shadows and soft edges reach beyond the text's box at most, so that a control
    // sized to its text shows them whole.
    int Overhang() const;

    // The whole block placed in `control` by alignment, layout and margin.
    void Paint(QPainter& painter, const QRect& control);
    // The block with its top `top` pixels below the control's top, aligned across only.
    void PaintFrom(QPainter& painter, const QRect& control, int top);
    // One laid-out line placed in `control` as if it were the only one.
    void PaintLine(QPainter& painter, const QRect& control, int line);

    // How many rendered pieces are kept now.
    std::size_t KeptPieces() const;

private:
    void PaintLines(QPainter& painter, const QRect& control, std::size_t first, std::size_t end,
                    std::optional<int> top);
    const EffectSprite& Sprite(std::size_t line, std::size_t segment);

    EffectTextSource source_;
    std::vector<EffectLook> looks_;
    std::vector<int> ascents_; // of each look's font, rounded up, measured once
    std::optional<int> laidOutFor_;
    std::vector<EffectLine> lines_;
    std::vector<std::vector<std::optional<EffectSprite>>> sprites_;
};

} // namespace carvelle::ui
