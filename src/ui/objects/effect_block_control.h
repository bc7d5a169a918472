#pragma once

#include "effect_text_painters.h"
#include "object_operations.h"
#include "text_viewer.h"

#include <QWidget>

namespace carvelle::ui {

// Label and Text: effect text on its backdrop. With AutoSize it keeps itself the size of its
// text (a Text only grows or shrinks in height, as it wraps at its width). A file loaded into a
// Text becomes its lines.
class EffectBlockControl final : public QWidget, public TextViewer, public ObjectOperations {
    Q_OBJECT
public:
    EffectBlockControl(const kinds::Label& label, QWidget* parent);
    EffectBlockControl(const kinds::Text& text, QWidget* parent);
    std::string ViewerText() const override { return painter_.Text(); }
    void SetViewerText(const std::string& text) override;

    void LoadFile(const QString& file) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Fit();

    EffectBlockPainter painter_;
    bool autoSize_;
};

} // namespace carvelle::ui
