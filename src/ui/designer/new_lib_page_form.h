#pragma once

#include <QDialog>

#include <filesystem>

class QLineEdit;

namespace carvelle::ui {

// "New Object Template Group": a name for a group that does not exist yet.
class TNewLibPageForm final : public QDialog {
    Q_OBJECT
public:
    explicit TNewLibPageForm(std::filesystem::path objectsFolder, QWidget* parent = nullptr);

    // The trimmed name, once accepted.
    QString GroupName() const;
    QLineEdit* NameEdit() const { return name_; }

private:
    void Confirm();

    std::filesystem::path objects_;
    QLineEdit* name_ = nullptr;
};

} // namespace carvelle::ui
