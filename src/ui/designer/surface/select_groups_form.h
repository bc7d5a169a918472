#pragma once

#include <QDialog>

#include <set>
#include <string>
#include <vector>

class QListWidget;

namespace carvelle::ui {

// "Select Groups": the page's group names as check boxes, none checked at first.
class TSelectGroupsForm final : public QDialog {
    Q_OBJECT
public:
    TSelectGroupsForm(const QString& prompt, const std::vector<std::string>& groups,
                      QWidget* parent = nullptr);

    std::set<std::string> Checked() const;
    QListWidget* List() const { return list_; }

private:
    void CheckEvery(bool checked);

    QListWidget* list_;
    std::vector<std::string> groups_;
};

} // namespace carvelle::ui
