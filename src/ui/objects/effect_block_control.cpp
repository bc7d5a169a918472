/*
 * A widget that paints a Label or Text through an EffectBlockPainter; with AutoSize it resizes
 * itself to the painter's fitted size after construction, text changes and resizes.
 */
#include "effect_block_control.h"

#include "ui/common/text_file.h"

#include <QPainter>

namespace carvelle::ui {

EffectBlockControl::EffectBlockControl(const kinds::Label& label, QWidget* parent)
    : QWidget(parent), painter_(label), autoSize_(label.AutoSize) {
    Fit();
}

EffectBlockControl::EffectBlockControl(const kinds::Text& text, QWidget* parent)
    : QWidget(parent), painter_(text), autoSize_(text.AutoSize) {
    Fit();
}

void EffectBlockControl::LoadFile(const QString& file) {
    // A file that cannot be read leaves the text unchanged.
    if (const std::optional<std::string> lines = ReadStoredLines(file)) {
        SetViewerText(*lines);
    }
}

void EffectBlockControl::Fit() {
    if (autoSize_) {
        const QSize fitted = painter_.FittedSize(size());
        // Resizing only on a difference stops Fit and resizeEvent from calling each other once the
        // fitted size is reached.
        if (fitted != size()) {
            resize(fitted);
        }
    }
}

void EffectBlockControl::SetViewerText(const std::string& text) {
    painter_.SetText(text);
    Fit();
    update();
}

void EffectBlockControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter_.Paint(painter, rect());
}

void EffectBlockControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Fit();
}

} // namespace carvelle::ui
