#pragma once

#include "action_dialog.h"

#include <array>

class QListWidget;

namespace carvelle::ui {

// "Show/Hide Enabe/Disable Objects": eight check lists, groups first, then objects.
class ShowHideForm : public ActionDialog {
public:
    ShowHideForm(QWidget* parent, const ActionDialogContext& context, std::string value);
    const std::string& Value() const { return value_; }

    // In stored order: groups show, hide, enable, disable; objects show, hide, enable, disable.
    QListWidget* List(int index) const { return lists_[static_cast<std::size_t>(index)]; }

protected:
    bool Commit() override;

private:
    QWidget* ListBox(int index, const QString& label, const QStringList& names,
                     const std::vector<std::string>& ticked);

    std::string value_;
    std::array<QListWidget*, 8> lists_{};
};

} // namespace carvelle::ui
