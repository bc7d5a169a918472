#pragma once

#include "designer/designer_project.h"
#include "designer/designer_settings.h"
#include "designer/surface_rules.h"
#include "project/open_project.h"
#include "surface/edit_commands.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <QUndoStack>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QTabBar;
class QToolBar;
class QWidget;

namespace carvelle::ui {

class ObjectSelector;
class ObjectPalette;
class TemplateIconPainter;
class TemplatePalette;
class ValueEdit;
struct GridChange;
class TAutoRunForm;
class TEditForm;
class TProSplashForm;

// Gives every widget below `root` without an accessible name one.
void NameUnnamedParts(QWidget& root);

// The designer's main window: menus, tool bar and object palette, the object selector and
// property grid, the group list, the page tabs with the page being edited, the template
// palette and the status bar; and the project's life cycle from open to close.
class TMainForm final : public QMainWindow, private EditTarget {
    Q_OBJECT
public:
    TMainForm(ProjectSession& session, DesignerPlace place, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The first show: opens the default project or asks for one, again after a folder the
    // author would not make a project of. False when the author cancelled the folder picker;
    // the designer then ends. `splash` is closed once a project is open.
    bool StartUp(TProSplashForm* splash = nullptr);

    // The commands of the menus, tool bar and tab menu.
    void NewProject();
    bool OpenProjectFolder();
    bool Save();
    bool SaveProjectAs();
    void AddPage();
    void DeletePage();
    void SwitchPage();
    void ToggleDisplayGrid();
    void ToggleSnapToGrid();
    void EditGridSize();
    void EditBackColor();
    // "Project Options...": a confirmed change is one undoable step.
    void ProjectOptions();
    void WhatsNew(bool atStartup);
    // Templates (main_form_templates.cpp).
    void ManagePageTemplates();
    void LoadFromTemplate();
    // The new-project wizard for `folder` (may be empty); true when a project was made.
    bool RunNewProjectWizard(const std::string& folder);
    // Test and publish (main_form_publish.cpp).
    void EditCdIcon();
    void EditExecutableInformation();
    void SaveAndTest();
    void SaveAndPublish();
    void CreateTargetFileCommand();
    // The Edit menu and the page preview (main_form_edit.cpp).
    void AlignToGrid();
    void Align(AlignEdge edge);
    void BringToFront();
    void SendToBack();
    void DeleteObjects();
    void ClearObjects();
    void SelectAllObjects();
    void CopyObjects();
    void PasteObjects();
    void Duplicate();
    void SetVisibleInGroup(bool visible);
    void PreviewPage();

    DesignerProject& Project() { return project_; }
    bool ProjectModified() const { return project_.Modified(); }
    const SurfaceSettings& Surface() const { return surface_; }
    std::optional<std::size_t> LoadedPage() const { return loaded_; }
    const TAutoRunForm& Canvas() const { return *canvas_; }

    // The menu item or tool button with that caption (tool buttons by their hint).
    QAction* Action(const QString& caption) const;
    QTabBar* PageTabs() const { return tabs_; }
    TEditForm* EditForm() const { return editForm_; }
    QMenu* SurfaceMenu() const { return surfaceMenu_; }
    ObjectSelector* Selector() const { return selector_; }
    ValueEdit* Grid() const { return valueEdit_; }
    QWidget* GroupList() const { return groupList_; }
    QLabel* StatusPanel(int index) const;
    ObjectPalette* Palette() const { return palette_; }
    TemplatePalette* Templates() const { return templates_; }
    std::filesystem::path TemplatesFolder() const;
    QMenu* TabMenu() const { return tabMenu_; }
    // Every edit of the surface, the page list and the property grid is one step here.
    QUndoStack& UndoStack() { return undo_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Regions (main_form_regions.cpp).
    void BuildRegions();
    void BuildLeftColumn();
    void BuildCentre();
    void BuildStatusBar();
    // Menus, tool bar and palette (main_form_menus.cpp).
    void BuildMenus();
    void BuildToolBar();
    void AddUndoItems(QMenu* edit);
    void FillToolBar();
    // An item without a command stays disabled: its work is not part of this designer yet.
    QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {},
                     std::function<void()> command = {});
    QAction* AddToggle(QMenu* menu, const QString& caption, bool checked, QWidget* region);
    void UpdateCommands();
    void BuildSurfaceMenu();
    void UpdateEditMenu();

    // The project (main_form_project.cpp).
public:
    // Commits the property grid's open cell; false when its value was refused.
    bool CommitPropertyEdit();

private:
    enum class FolderChoice { Opened, Cancelled, Declined };
    // "Open...": Declined when a folder was picked but no project came of it.
    FolderChoice ChooseProjectFolder();
    void ChooseProjectAtStart();
    bool ConfirmLeavingProject();
    QString PickProjectFolder(const QString& start);
    bool OpenFolder(const std::string& folder);
    bool SaveProject(const std::string& folder);
    void ProjectOpened();
    // The "Page Templates" dialog choosing for a page kind: the template's file, or none.
    std::optional<std::string> ChoosePageTemplate(std::uint8_t pageKind);
    // The page shown becomes `page` as one step of the undo stack.
    void ReplaceLoadedPage(const TPage& page, const QString& step);
    bool CanClose();
    void RebuildTabs();
    bool SaveAndBuildTarget();

    // The page shown (main_form_page.cpp).
    void ShowLoadedPage();
    void RenderPicture();
    void PlaceSurface();
    // The selector, grid, status bar and Edit menu after the selection changed; `chosen` is
    // the selector row picked by the author, shown even when it is not selected.
    void RefreshSelection(std::optional<int> chosen = std::nullopt);

    // Edits of the page as undo steps (main_form_edit.cpp).
    void ConnectSurface();
    // Runs `change` on the page being edited; when it reports a change, the surface shows
    // it and it becomes one undo step named `step`.
    bool EditPage(const QString& step, const std::function<bool(TPage&)>& change);
    void PushPageEdit(const QString& step, PageSnapshot before, int run = -1);
    bool ClipboardHasObjects() const;
    // The page list changes with the shown page kept as its working copy first.
    void ParkLoadedPage();
    void RestorePage(std::size_t page, const PageSnapshot& content) override;
    void InsertPageAt(std::size_t index, const TAutoFormInfo& entry,
                      const PageSnapshot& content) override;
    void RemovePageAt(std::size_t index) override;
    void RebuildGroupList();
    void ShowLoadedPageKeepingGroups();
    void ShowAllObjects();
    void ObjectChosen(int index);
    // The property grid (main_form_grid.cpp).
    void ShowGridTarget(int index);
    void PropertyChanged(const GridChange& change);
    TPage* PageForUndo(std::optional<std::size_t> page);
    void ReloadCanvas();
    void ShowStatus();
    void ApplyWorkAreaColour();
    void WriteSurfaceSettings();
    std::filesystem::path SettingsFile() const;

    ProjectSession& session_;
    DesignerPlace place_;
    DesignerProject project_;
    SurfaceSettings surface_;
    std::unique_ptr<TAutoRunForm> canvas_;
    std::unique_ptr<TemplateIconPainter> iconPainter_;
    std::optional<std::size_t> loaded_;
    std::map<QString, QAction*> actions_;
    std::map<QString, QAction*> toolButtons_;
    QPointer<TProSplashForm> splash_;
    QTimer whatsNewTimer_;
    QUndoStack undo_;

    QToolBar* toolBar_ = nullptr;
    ObjectPalette* palette_ = nullptr;
    QSplitter* mainSplitter_ = nullptr;
    QWidget* leftColumn_ = nullptr;
    QSplitter* leftSplitter_ = nullptr;
    ObjectSelector* selector_ = nullptr;
    ValueEdit* valueEdit_ = nullptr;
    QLabel* multiSelected_ = nullptr;
    QWidget* groupPanel_ = nullptr;
    QWidget* groupList_ = nullptr;
    QPushButton* showAll_ = nullptr;
    QSplitter* centreSplitter_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QScrollArea* workArea_ = nullptr;
    QWidget* workSurface_ = nullptr;
    TEditForm* editForm_ = nullptr;
    QMenu* surfaceMenu_ = nullptr;
    std::int32_t pasteOffset_ = 0;
    QWidget* templatePalette_ = nullptr;
    TemplatePalette* templates_ = nullptr;
    QLabel* status0_ = nullptr;
    QLabel* status1_ = nullptr;
    QMenu* tabMenu_ = nullptr;
};

} // namespace carvelle::ui
