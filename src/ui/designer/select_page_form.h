#pragma once

#include "objects/page.h"

#include <QDialog>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabBar;

namespace carvelle::ui {

class TemplateIconPainter;

// "Page Templates": the page templates by tab. Choosing gives the path of a template for a
// page kind; managing adds the edited page as a template, renames and deletes templates.
class TSelectPageForm final : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Choose, Manage };
    // The page being edited, for "&Add"; none when no page is open.
    using CurrentPage = std::function<const TPage*()>;

    TSelectPageForm(Mode mode, std::uint8_t pageKind, std::filesystem::path templates,
                    TemplateIconPainter& painter, CurrentPage currentPage = {},
                    QWidget* parent = nullptr);

    // The chosen template's file, once the dialog was accepted in choose mode.
    std::optional<std::filesystem::path> Chosen() const { return chosen_; }

    QTabBar* Tabs() const { return tabs_; }
    QListWidget* Items() const { return items_; }
    QLabel* CountLabel() const { return count_; }
    QPushButton* Button(const QString& caption) const;

    void AddCurrentPage();
    void RenameSelected();
    void DeleteSelected();
    void PreviewSelected();

private:
    std::filesystem::path TabFolder() const;
    void ListTab();
    void UpdateButtons();
    void Accept();
    void ItemRenamed(QListWidgetItem* item);

    Mode mode_;
    std::filesystem::path templates_;
    TemplateIconPainter& painter_;
    CurrentPage currentPage_;
    std::optional<std::filesystem::path> chosen_;
    QTabBar* tabs_ = nullptr;
    QListWidget* items_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* tabName_ = nullptr;
    std::map<QString, QPushButton*> buttons_;
    bool listing_ = false;
};

} // namespace carvelle::ui
