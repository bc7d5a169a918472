#pragma once

#include "project/project_model.h"

#include <QDialog>

#include <functional>
#include <vector>

class QRadioButton;

namespace carvelle::ui {

// "New Page": which kind of page to add and how to make it.
class TNewPageForm final : public QDialog {
    Q_OBJECT
public:
    enum class Creation { Blank, FromTemplate, Duplicate };

    // `canAdd` tells which kinds may still be added; `templates` whether page templates exist;
    // `duplicate` whether there is a current page to copy.
    TNewPageForm(const std::function<bool(PageKind)>& canAdd, bool templates, bool duplicate,
                 QWidget* parent = nullptr);

    PageKind Kind() const;
    Creation How() const;

    QRadioButton* KindButton(PageKind kind) const;
    QRadioButton* CreationButton(Creation creation) const;

private:
    std::vector<std::pair<PageKind, QRadioButton*>> kinds_;
    std::vector<std::pair<Creation, QRadioButton*>> creations_;
};

} // namespace carvelle::ui
