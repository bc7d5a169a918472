#pragma once

#include "effect_text_painters.h"

#include <QWidget>

namespace carvelle::ui {

// Label and Text: effect text on its backdrop. With AutoSize it keeps itself the size of its
// text (a Text only grows or shrinks in height, as it wraps at its width).
class EffectBlockControl final : public QWidget {
    Q_OBJECT
public:
    EffectBlockControl(const kinds::Label& label, QWidget* parent);
    EffectBlockControl(const kinds::Text& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    EffectBlockPainter painter_;
    bool autoSize_;
};

} // namespace carvelle::ui
