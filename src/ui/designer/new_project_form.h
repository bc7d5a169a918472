#pragma once

#include "designer/new_project.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace carvelle::ui {

// "New Project": the project folder and which pages the project starts with, each blank or
// from a page template.
class TNewProjectForm final : public QDialog {
    Q_OBJECT
public:
    // Opens the "Page Templates" dialog for a kind: the chosen template's file, or none.
    using TemplateChooser = std::function<std::optional<std::string>(PageKind)>;

    TNewProjectForm(const QString& folder, TemplateChooser chooseTemplate,
                    QWidget* parent = nullptr);

    // The trimmed folder text and the choices, once accepted.
    std::string Folder() const;
    std::vector<NewPageChoice> Choices() const { return choices_; }

    QLineEdit* FolderEdit() const { return folder_; }
    QCheckBox* IncludeBox(PageKind kind) const;
    QCheckBox* BlankBox(PageKind kind) const;
    QPushButton* TemplateButton(PageKind kind) const;
    QLineEdit* TemplateName(PageKind kind) const;

private:
    struct Row {
        QCheckBox* include;
        QCheckBox* blank;
        QPushButton* choose;
        QLineEdit* name;
    };
    std::size_t IndexOf(PageKind kind) const;
    void SelectFolder();
    void ChooseTemplate(std::size_t row);
    void Confirm();

    TemplateChooser chooseTemplate_;
    std::vector<NewPageChoice> choices_;
    std::vector<Row> rows_;
    QLineEdit* folder_ = nullptr;
};

} // namespace carvelle::ui
