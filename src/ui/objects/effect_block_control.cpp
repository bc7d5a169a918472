#include "effect_block_control.h"

#include "ui/common/text_file.h"

#include <QPainter>

namespace carvelle::ui {

EffectBlockControl::EffectBlockControl(const kinds::Label& label, QWidget* parent)
    : QWidget(parent), painter_(label), autoSize_(label.AutoSize) {
    Fit();
}

EffectBlockControl::EffectBlockControl(const kinds::Text& text, QWidget* parent)
    : QWidget(parent), text_(text), painter_(text), autoSize_(text.AutoSize) {
    Fit();
}

void EffectBlockControl::LoadFile(const QString& file) {
    std::optional<std::string> lines = ReadStoredLines(file);
    if (!text_ || !lines) {
        return;
    }
    text_->Lines = std::move(*lines);
    painter_ = EffectBlockPainter(*text_);
    Fit();
    update();
}

void EffectBlockControl::Fit() {
    if (autoSize_) {
        const QSize fitted = painter_.FittedSize(size());
        if (fitted != size()) {
            resize(fitted);
        }
    }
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
