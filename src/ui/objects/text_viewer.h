#pragma once

#include <string>

class QWidget;

namespace carvelle::ui {

// A text object that can show another object's comment in place of its own text. Texts are
// the stored bytes, lines separated by CR LF.
class TextViewer {
public:
    virtual std::string ViewerText() const = 0;
    virtual void SetViewerText(const std::string& text) = 0;

    static TextViewer* Of(QWidget* control);

protected:
    ~TextViewer() = default;
};

} // namespace carvelle::ui
