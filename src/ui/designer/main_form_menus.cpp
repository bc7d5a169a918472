// The main window's menus, tool bar and object palette.
#include "designer_help.h"
#include "kind_icons.h"
#include "main_form.h"
#include "object_palette.h"
#include "template_palette.h"
#include "ui/common/message_seam.h"
#include "ui/player/auto_run_form.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace carvelle::ui {

namespace {

// Status tip for menu items built without a command; AddItem sets it on each item it disables.
const QString kNotYet = QStringLiteral("Not available in this version");

QKeySequence Keys(QKeyCombination keys) {
    return QKeySequence(keys);
}

} // namespace

// The items keep their keys while their text names the step ("Undo Move"). Like every
// command they commit the grid's open cell first: a step that rebuilds the page must not find
// a cell still pointing into it.
void TMainForm::AddUndoItems(QMenu* edit) {
    // QUndoStack's own action keeps its text in step with the stack, e.g. "Undo Move" while a move
    // is on top, and greys out when nothing is left to undo.
    QAction* undo = undo_.createUndoAction(edit, QStringLiteral("Undo"));
    undo->setObjectName(QStringLiteral("Undo"));
    undo->setShortcut(Keys(Qt::CTRL | Qt::Key_Z));
    // The stack wires triggered straight to undo(); that link is cut so the only path runs through
    // the commit below, and undo is skipped when the grid refuses its pending value.
    disconnect(undo, &QAction::triggered, &undo_, &QUndoStack::undo);
    connect(undo, &QAction::triggered, this, [this] {
        if (CommitPropertyEdit()) {
            undo_.undo();
        }
    });
    // Redo mirrors undo: a stack action whose direct link is replaced by one that commits the grid
    // first, with both Ctrl+Y and Ctrl+Shift+Z as keys.
    QAction* redo = undo_.createRedoAction(edit, QStringLiteral("Redo"));
    redo->setObjectName(QStringLiteral("Redo"));
    redo->setShortcuts({Keys(Qt::CTRL | Qt::Key_Y), Keys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    disconnect(redo, &QAction::triggered, &undo_, &QUndoStack::redo);
    connect(redo, &QAction::triggered, this, [this] {
        if (CommitPropertyEdit()) {
            undo_.redo();
        }
    });
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    // Stored under their plain captions so Action() and UpdateEditMenu-style lookups find them,
    // even though the shown text changes with each step.
    actions_[QStringLiteral("Undo")] = undo;
    actions_[QStringLiteral("Redo")] = redo;
}

// Every ordinary item goes through here: the caption is both the visible text and the object name,
// and it is the key Action() later looks the item up by.
QAction* TMainForm::AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                            std::function<void()> command) {
    auto* action = menu->addAction(caption);
    action->setObjectName(caption);
    action->setShortcut(shortcut);
    // An empty command makes a visible but disabled item that says it is not available, instead of
    // one that does nothing when clicked.
    if (command) {
        connect(action, &QAction::triggered, this, [command = std::move(command)] { command(); });
    } else {
        action->setEnabled(false);
        action->setStatusTip(kNotYet);
    }
    // Keyed by caption, so a second item with the same caption would replace the first in the map
    // while both stay in their menus.
    actions_[caption] = action;
    return action;
}

// A checkable item that shows or hides a whole region; the region must already exist, so the tool
// bar and panels are built before the menus.
QAction* TMainForm::AddToggle(QMenu* menu, const QString& caption, bool checked, QWidget* region) {
    auto* action = menu->addAction(caption);
    action->setObjectName(caption);
    action->setCheckable(true);
    action->setChecked(checked);
    // The region's starting visibility is set here, not only on toggle, because setChecked before
    // the connect emits to nobody.
    region->setVisible(checked);
    connect(action, &QAction::toggled, region, &QWidget::setVisible);
    actions_[caption] = action;
    return action;
}

void TMainForm::BuildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setAccessibleName(QStringLiteral("MainMenu1"));
    // Builds a top-level menu when parent is null and a submenu otherwise, and gives each the
    // caption as object and accessible name so it can be found by name.
    const auto menu = [bar](QMenu* parent, const QString& caption) {
        QMenu* m = parent ? parent->addMenu(caption) : bar->addMenu(caption);
        m->setObjectName(caption);
        m->setAccessibleName(caption);
        return m;
    };

    QMenu* file = menu(nullptr, QStringLiteral("File"));
    AddItem(file, QStringLiteral("New Project..."), Keys(Qt::CTRL | Qt::Key_N),
            [this] { NewProject(); });
    AddItem(file, QStringLiteral("Open..."), Keys(Qt::CTRL | Qt::Key_O),
            [this] { OpenProjectFolder(); });
    AddItem(file, QStringLiteral("Save"), Keys(Qt::CTRL | Qt::Key_S), [this] { Save(); });
    AddItem(file, QStringLiteral("Save As..."), {}, [this] { SaveProjectAs(); });
    file->addSeparator();
    AddItem(file, QStringLiteral("Exit"), Keys(Qt::CTRL | Qt::ALT | Qt::Key_X),
            [this] { close(); });

    QMenu* project = menu(nullptr, QStringLiteral("Project"));
    AddItem(project, QStringLiteral("Project Options..."), {}, [this] { ProjectOptions(); });
    AddItem(project, QStringLiteral("CD Icon..."), {}, [this] { EditCdIcon(); });
    AddItem(project, QStringLiteral("Executable File Information..."), {},
            [this] { EditExecutableInformation(); });
    project->addSeparator();
    AddItem(project, QStringLiteral("Save and Test..."), Keys(Qt::CTRL | Qt::Key_T),
            [this] { SaveAndTest(); });
    AddItem(project, QStringLiteral("Save and Publish..."), {}, [this] { SaveAndPublish(); });
    AddItem(project, QStringLiteral("Create Target File..."), {},
            [this] { CreateTargetFileCommand(); });

    QMenu* page = menu(nullptr, QStringLiteral("Page"));
    AddItem(page, QStringLiteral("Add Page..."), Keys(Qt::CTRL | Qt::Key_P), [this] { AddPage(); });
    AddItem(page, QStringLiteral("Delete Page..."), {}, [this] { DeletePage(); });
    AddItem(page, QStringLiteral("Load From Template..."), {}, [this] { LoadFromTemplate(); });
    AddItem(page, QStringLiteral("Preview Page..."), Keys(Qt::CTRL | Qt::Key_R),
            [this] { PreviewPage(); });

    QMenu* edit = menu(nullptr, QStringLiteral("Edit"));
    AddUndoItems(edit);
    QMenu* align = menu(edit, QStringLiteral("Align"));
    AddItem(align, QStringLiteral("Align to Grid"), {}, [this] { AlignToGrid(); });
    // One Align item per edge, each bound to its own AlignEdge value.
    const std::pair<const char*, AlignEdge> edges[] = {
        {"Align Left", AlignEdge::Left},     {"Align Center", AlignEdge::Center},
        {"Align Right", AlignEdge::Right},   {"Align Top", AlignEdge::Top},
        {"Align Middle", AlignEdge::Middle}, {"Align Bottom", AlignEdge::Bottom},
    };
    for (const auto& [caption, edge] : edges) {
        // The edge is copied into the lambda by an init-capture, so each item keeps its own edge
        // after the loop variable is gone.
        AddItem(align, QString::fromLatin1(caption), {}, [this, edge = edge] { Align(edge); });
    }
    AddItem(edit, QStringLiteral("Copy"), Keys(Qt::CTRL | Qt::Key_C), [this] { CopyObjects(); });
    AddItem(edit, QStringLiteral("Paste"), Keys(Qt::CTRL | Qt::Key_V), [this] { PasteObjects(); });
    AddItem(edit, QStringLiteral("Duplicate"), Keys(Qt::CTRL | Qt::Key_D), [this] { Duplicate(); });
    AddItem(edit, QStringLiteral("Delete"), Keys(Qt::CTRL | Qt::Key_Delete),
            [this] { DeleteObjects(); });
    AddItem(edit, QStringLiteral("Clear"), {}, [this] { ClearObjects(); });
    edit->addSeparator();
    AddItem(edit, QStringLiteral("Bring to Front"), {}, [this] { BringToFront(); });
    AddItem(edit, QStringLiteral("Send to Back"), {}, [this] { SendToBack(); });
    AddItem(edit, QStringLiteral("Select All"), Keys(Qt::CTRL | Qt::Key_A),
            [this] { SelectAllObjects(); });
    edit->addSeparator();
    AddItem(edit, QStringLiteral("Set Visible True In Group..."), {},
            [this] { SetVisibleInGroup(true); });
    AddItem(edit, QStringLiteral("Set Visible False In Group..."), {},
            [this] { SetVisibleInGroup(false); });
    // The Edit menu's items are brought up to date each time it opens, not only when the selection
    // changes.
    connect(edit, &QMenu::aboutToShow, this, [this] { UpdateEditMenu(); });

    QMenu* view = menu(nullptr, QStringLiteral("View"));
    // toolBar_ is dereferenced here, so BuildToolBar must run before BuildMenus; statusBar()
    // creates the bar on first use.
    AddToggle(view, QStringLiteral("Toolbar"), true, toolBar_);
    AddToggle(view, QStringLiteral("Statusbar"), true, statusBar());
    AddToggle(view, QStringLiteral("Property Editor"), true, leftColumn_);
    AddToggle(view, QStringLiteral("Group List"), false, groupPanel_);
    AddToggle(view, QStringLiteral("Object Templates"), true, templatePalette_);

    QMenu* tools = menu(nullptr, QStringLiteral("Tools"));
    AddItem(tools, QStringLiteral("Page Template..."), {}, [this] { ManagePageTemplates(); });
    QMenu* templates = menu(tools, QStringLiteral("Object Template"));
    AddItem(templates, QStringLiteral("Add Template Group..."), {},
            [this] { templates_->AddGroup(); });
    AddItem(templates, QStringLiteral("Delete Template Group..."), {},
            [this] { templates_->DeleteGroup(); });
    // The grid is committed first so the copies carry the value still being typed; only objects
    // with Selected set are copied into the template group.
    AddItem(templates, QStringLiteral("Add Selected Object To Group"), {}, [this] {
        if (!CommitPropertyEdit()) {
            return;
        }
        std::vector<TAutoObject> selected;
        for (const TAutoObject& object : canvas_->Page().Objects) {
            if (object.Selected) {
                selected.push_back(object);
            }
        }
        templates_->AddObjects(selected);
    });
    AddItem(templates, QStringLiteral("Delete Template Item"), {},
            [this] { templates_->DeleteItems(); });
    tools->addSeparator();
    QAction* grid =
        AddItem(tools, QStringLiteral("Display Grid"), {}, [this] { ToggleDisplayGrid(); });
    // The grid and snap items are made checkable after AddItem, and start from the surface
    // settings.
    grid->setCheckable(true);
    grid->setChecked(surface_.DisplayGrid);
    QAction* snap =
        AddItem(tools, QStringLiteral("Snap To Grid"), {}, [this] { ToggleSnapToGrid(); });
    snap->setCheckable(true);
    snap->setChecked(surface_.SnapToGrid);
    AddItem(tools, QStringLiteral("Grid Size..."), {}, [this] { EditGridSize(); });
    AddItem(tools, QStringLiteral("Back Ground Color..."), {}, [this] { EditBackColor(); });

    QMenu* help = menu(nullptr, QStringLiteral("Help"));
    AddItem(help, QStringLiteral("Carvelle Enterprise Help..."), Keys(Qt::Key_F1),
            [this] { OpenDesignerHelp(place_.ProgramFolder); });
    AddItem(help, QStringLiteral("Technical Support..."), {}, [] { OpenSupportPage(); });
    AddItem(help, QStringLiteral("Home Page..."), {}, [] { OpenHomePage(); });
    help->addSeparator();
    AddItem(help, QStringLiteral("What's New..."), {}, [this] { WhatsNew(false); });
    AddItem(help, QStringLiteral("About..."), {}, [this] {
        QString text = QStringLiteral("Carvelle Enterprise\nAutorun menu designer and player");
        // The version line is left out when the running version is unknown.
        if (!place_.RunningVersion.empty()) {
            text += QStringLiteral("\nVersion ") + QString::fromStdString(place_.RunningVersion);
        }
        text += QStringLiteral("\n") + QString::fromLatin1(kHomePageAddress);
        MessageSeam::Show({QStringLiteral("About Carvelle Enterprise"), text,
                           MessageIcon::Information, MessageButtons::Ok});
    });

    // The tab bar's right-click menu repeats the page commands.
    tabMenu_ = new QMenu(this);
    tabMenu_->setObjectName(QStringLiteral("PageTabMenu"));
    tabMenu_->setAccessibleName(QStringLiteral("PageTabMenu"));
    // Reuses the page menu's actions, so the tab menu shares their shortcuts and enabled state;
    // the Page menu must already be built.
    tabMenu_->addAction(Action(QStringLiteral("Add Page...")));
    tabMenu_->addAction(Action(QStringLiteral("Delete Page...")));
}

// Only creates the empty, fixed bar at the top; FillToolBar adds the buttons once the menu items
// exist.
void TMainForm::BuildToolBar() {
    toolBar_ = new QToolBar(QStringLiteral("Toolbar"), this);
    toolBar_->setObjectName(QStringLiteral("ToolBar1"));
    toolBar_->setAccessibleName(QStringLiteral("ToolBar1"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(20, 20));
    addToolBar(Qt::TopToolBarArea, toolBar_);
}

// The tool buttons run the menu items; they follow the items' enabled state.
void TMainForm::FillToolBar() {
    // Each pair is the button's caption and the caption of the menu item it runs; a pair of nulls
    // marks a separator.
    const std::pair<const char*, const char*> buttons[] = {
        {"New Project", "New Project..."},
        {"Open", "Open..."},
        {"Save", "Save"},
        {"Project Options", "Project Options..."},
        {"Save and Test", "Save and Test..."},
        {"Save and Publish", "Save and Publish..."},
        {nullptr, nullptr},
        {"Add Page", "Add Page..."},
        {"Load Page From Template", "Load From Template..."},
        {"Preview Page", "Preview Page..."},
    };
    for (const auto& [hint, item] : buttons) {
        if (!hint) {
            toolBar_->addSeparator();
            continue;
        }
        // Looks up the menu item, so BuildMenus must have run before FillToolBar.
        QAction* menuItem = Action(QString::fromLatin1(item));
        const QString caption = QString::fromLatin1(hint);
        auto* button = toolBar_->addAction(QIcon(CommandImage(caption)), caption);
        button->setObjectName(caption + QStringLiteral(" Button"));
        button->setToolTip(caption);
        // The button copies the item's current state now and follows every later change through
        // enabledChanged.
        button->setEnabled(menuItem->isEnabled());
        connect(button, &QAction::triggered, menuItem, &QAction::trigger);
        connect(menuItem, &QAction::enabledChanged, button, &QAction::setEnabled);
        // Buttons are keyed by their own caption, so Action("Add Page") finds the button while
        // Action("Add Page...") finds the menu item.
        toolButtons_[caption] = button;
    }
    toolBar_->addSeparator();
    palette_ = new ObjectPalette(toolBar_);
    toolBar_->addWidget(palette_);
    // Objects cannot be inserted until a page is loaded.
    palette_->SetInsertEnabled(false); // until a page is open
}

// All project commands follow one flag: each listed item is enabled exactly when a project is
// open.
void TMainForm::UpdateCommands() {
    const bool open = project_.IsOpen();
    for (const char* caption :
         {"Save", "Save As...", "Add Page...", "Delete Page...", "Project Options...",
          "Load From Template...", "Add Selected Object To Group", "CD Icon...",
          "Executable File Information...", "Save and Test...", "Save and Publish...",
          "Create Target File..."}) {
        Action(QString::fromLatin1(caption))->setEnabled(open);
    }
    // The Edit menu state needs the surface menu, so it is refreshed only once that exists.
    if (surfaceMenu_) {
        UpdateEditMenu();
    }
}

// Menu items are searched first, then tool buttons: for "Save", which names both an item and a
// button, the menu item is returned. An unknown caption gives nullptr.
QAction* TMainForm::Action(const QString& caption) const {
    const auto item = actions_.find(caption);
    if (item != actions_.end()) {
        return item->second;
    }
    const auto button = toolButtons_.find(caption);
    return button != toolButtons_.end() ? button->second : nullptr;
}

} // namespace carvelle::ui
