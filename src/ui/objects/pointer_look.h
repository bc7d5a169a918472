#pragma once

class QWidget;

namespace carvelle::ui {

// A control whose look follows the pointer (over, pressed) and its check state. The page
// window drives every such control the same way, whatever it draws.
class PointerLook {
public:
    virtual void SetHover(bool hover) = 0;
    virtual void SetPressed(bool pressed) = 0;
    virtual void SetChecked(bool checked) = 0;

    static PointerLook* Of(QWidget* control);

protected:
    ~PointerLook() = default;
};

} // namespace carvelle::ui
