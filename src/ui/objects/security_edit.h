#pragma once

#include "objects/kinds.h"

#include <QLineEdit>

#include <cstdint>

namespace carvelle::ui {

// The Edit of a page: a text box whose entry a submission checks. It keeps its failed
// submissions for as long as it lives, forces the letter case its object asks for and masks
// the entry with its masking character.
class SecurityEdit final : public QLineEdit {
    Q_OBJECT
public:
    SecurityEdit(const kinds::Edit& edit, QWidget* parent);

    std::int32_t& FailureCount() { return failureCount_; }
    // Gives the focus to the next control of the window's tab order.
    void MoveFocusOn() { focusNextChild(); }

private:
    std::int32_t failureCount_ = 0;
};

} // namespace carvelle::ui
