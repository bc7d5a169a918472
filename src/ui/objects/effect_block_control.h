#pragma once

#include "effect_text_painters.h"
#include "object_operations.h"

#include <QWidget>

#include <optional>

namespace carvelle::ui {

// Label and Text: effect text on its backdrop. With AutoSize it keeps itself the size of its
// text (a Text only grows or shrinks in height, as it wraps at its width). A file loaded into a
// Text becomes its lines.
class EffectBlockControl final : public QWidget, public ObjectOperations {
    Q_OBJECT
public:
    EffectBlockControl(const kinds::Label& label, QWidget* parent);
    EffectBlockControl(const kinds::Text& text, QWidget* parent);

    void LoadFile(const QString& file) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    std::optional<kinds::Text> text_; // a Label keeps no model: nothing loads into it
    EffectBlockPainter painter_;
    bool autoSize_;
};

} // namespace carvelle::ui
