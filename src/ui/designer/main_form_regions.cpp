// The main window's regions: the left column, the page tabs with the work area, the template
// palette and the status bar.
#include "grid/value_edit.h"
#include "items/item_editors.h"
#include "kind_icons.h"
#include "main_form.h"
#include "object_selector.h"
#include "surface/edit_form.h"
#include "template_palette.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace carvelle::ui {

namespace {

// The starting width in pixels of the left column, also used as the first width of status panel 0.
constexpr int kLeftColumnWidth = 260;

// Sets the object name and the accessible name to the same string. It returns the widget so it can
// wrap a `new` expression.
template <typename W> W* Named(W* widget, const QString& name) {
    widget->setObjectName(name);
    widget->setAccessibleName(name);
    return widget;
}

// What a part of Qt's own plumbing is, for its accessible name.
QString RoleWord(const QWidget& widget) {
    // Qt names its viewport and splitter handles, and the other parts are told apart by class
    // name. For example, a handle named "qt_splithandle_…" under "Splitter1" ends up called
    // "Splitter1 Splitter Handle".
    const QString name = widget.objectName();
    if (name == QLatin1String("qt_scrollarea_viewport")) {
        return QStringLiteral("Viewport");
    }
    if (name.startsWith(QLatin1String("qt_splithandle_"))) {
        return QStringLiteral("Splitter Handle");
    }
    const QString kind = QString::fromLatin1(widget.metaObject()->className());
    if (kind == QLatin1String("QToolBarSeparator")) {
        return QStringLiteral("Separator");
    }
    if (kind == QLatin1String("QHeaderView")) {
        return QStringLiteral("Header");
    }
    if (kind == QLatin1String("QSizeGrip")) {
        return QStringLiteral("Size Grip");
    }
    return QStringLiteral("Content");
}

} // namespace

// Screen readers and tests find every part by name: widgets made by Qt itself get their
// container's name and what they are.
void NameUnnamedParts(QWidget& root) {
    // findChildren searches recursively, so every descendant is visited. Widgets already named,
    // for example through Named, are skipped.
    for (QWidget* widget : root.findChildren<QWidget*>()) {
        if (!widget->accessibleName().isEmpty()) {
            continue;
        }
        const QString own = widget->objectName();
        // Object names starting with "qt_" are Qt's internal ones, so they never become accessible
        // names.
        if (!own.isEmpty() && !own.startsWith(QLatin1String("qt_"))) {
            widget->setAccessibleName(own);
            continue;
        }
        QString container;
        // Walks up to the nearest ancestor that has an accessible name. If there is none,
        // container stays empty and trimmed() drops the leading space, leaving only the role word,
        // such as "Content".
        for (QWidget* up = widget->parentWidget(); up && container.isEmpty();
             up = up->parentWidget()) {
            container = up->accessibleName();
        }
        widget->setAccessibleName((container + QLatin1Char(' ') + RoleWord(*widget)).trimmed());
    }
}

// The order matters. The left column and centre must exist before they are added to the splitter.
// BuildMenus runs before any tab menu can be requested. NameUnnamedParts runs last so it sees
// every widget built above.
void TMainForm::BuildRegions() {
    BuildToolBar();
    mainSplitter_ = Named(new QSplitter(Qt::Horizontal, this), QStringLiteral("Splitter1"));
    BuildLeftColumn();
    BuildCentre();
    mainSplitter_->addWidget(leftColumn_);
    mainSplitter_->addWidget(centreSplitter_);
    // Only the centre stretches, so resizing the window keeps the left column at its width. The
    // 260:1000 sizes set the starting split.
    mainSplitter_->setStretchFactor(1, 1);
    mainSplitter_->setSizes({kLeftColumnWidth, 1000});
    // Status panel 0 stays as wide as the left column.
    connect(mainSplitter_, &QSplitter::splitterMoved, this, [this] {
        // When the left column is hidden, panel 0 shrinks to zero width.
        status0_->setFixedWidth(leftColumn_->isVisible() ? leftColumn_->width() : 0);
    });
    setCentralWidget(mainSplitter_);
    BuildStatusBar();
    BuildMenus();
    FillToolBar();
    BuildSurfaceMenu();
    ConnectSurface();
    NameUnnamedParts(*this);
}

void TMainForm::BuildLeftColumn() {
    leftColumn_ = Named(new QWidget, QStringLiteral("Property Editor"));
    auto* layout = new QVBoxLayout(leftColumn_);
    layout->setContentsMargins(2, 2, 2, 2);
    // activated fires only on a user choice, not when the selector's index is set from code.
    selector_ = new ObjectSelector(leftColumn_);
    connect(selector_, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ObjectChosen(index); });
    layout->addWidget(selector_);

    leftSplitter_ = Named(new QSplitter(Qt::Vertical, leftColumn_), QStringLiteral("Splitter2"));
    auto* gridHolder = new QWidget(leftSplitter_);
    auto* gridLayout = new QVBoxLayout(gridHolder);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    valueEdit_ = Named(new ValueEdit(gridHolder), QStringLiteral("ValueEdit"));
    // Grid edits go on the same undo stack as the rest of the window. The resolver turns a page
    // index into the page the undo step applies to.
    valueEdit_->SetUndoStack(&undo_);
    valueEdit_->SetPageResolver(
        [this](std::optional<std::size_t> page) { return PageForUndo(page); });
    connect(valueEdit_, &ValueEdit::Changed, this,
            [this](const GridChange& change) { PropertyChanged(change); });
    valueEdit_->SetItemEditorHook(
        [this](QWidget* parent, props::EditorKind kind, const props::RowTarget& target) {
            // project_.Folder() is read when an editor opens, not when the hook is set, so it
            // follows the project open at that moment.
            return EditObjectItemsIn(parent, kind, target, project_.Folder());
        });
    multiSelected_ = Named(new QLabel(QStringLiteral("Multi - Selected"), gridHolder),
                           QStringLiteral("Multi - Selected"));
    multiSelected_->setAlignment(Qt::AlignCenter);
    multiSelected_->hide();
    gridLayout->addWidget(valueEdit_);
    gridLayout->addWidget(multiSelected_);
    leftSplitter_->addWidget(gridHolder);

    groupPanel_ = Named(new QWidget(leftSplitter_), QStringLiteral("Group List"));
    auto* groupLayout = new QVBoxLayout(groupPanel_);
    groupLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = Named(new QLabel(QStringLiteral("Show Objects In Group"), groupPanel_),
                        QStringLiteral("Show Objects In Group"));
    title->setToolTip(QStringLiteral("For Design Time Only"));
    auto* scroll = Named(new QScrollArea(groupPanel_), QStringLiteral("GroupScroll"));
    groupList_ = Named(new QWidget, QStringLiteral("GroupBoxes"));
    groupList_->setToolTip(QStringLiteral("For Design Time Only"));
    scroll->setWidget(groupList_);
    // The group list keeps its own size, and the scroll area scrolls when it is larger than the
    // view.
    scroll->setWidgetResizable(false);
    showAll_ =
        Named(new QPushButton(QStringLiteral("Show All"), groupPanel_), QStringLiteral("Show All"));
    connect(showAll_, &QPushButton::clicked, this, [this] { ShowAllObjects(); });
    groupLayout->addWidget(title);
    groupLayout->addWidget(scroll, 1);
    groupLayout->addWidget(showAll_);
    leftSplitter_->addWidget(groupPanel_);
    // The grid gets three parts of extra height to the group panel's one.
    leftSplitter_->setStretchFactor(0, 3);
    leftSplitter_->setStretchFactor(1, 1);
    layout->addWidget(leftSplitter_, 1);
}

void TMainForm::BuildCentre() {
    // It is created without a parent; adding it to mainSplitter_ in BuildRegions reparents it.
    centreSplitter_ = Named(new QSplitter(Qt::Vertical), QStringLiteral("Splitter3"));
    auto* pages = Named(new QWidget(centreSplitter_), QStringLiteral("PageControl1"));
    auto* pageLayout = new QVBoxLayout(pages);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    tabs_ = Named(new QTabBar(pages), QStringLiteral("Page Tabs"));
    tabs_->setExpanding(false);
    tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Every tab change, including one made from code, calls SwitchPage.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int) { SwitchPage(); });
    connect(tabs_, &QTabBar::customContextMenuRequested, this,
            [this](const QPoint& at) { tabMenu_->popup(tabs_->mapToGlobal(at)); });
    workArea_ = Named(new QScrollArea(pages), QStringLiteral("Work Area"));
    workSurface_ = Named(new QWidget, QStringLiteral("WorkSurface"));
    workSurface_->setAutoFillBackground(true);
    workArea_->setWidget(workSurface_);
    workArea_->setWidgetResizable(true);
    // canvas_ and surface_ must already exist. The edit form is a child of the work surface, so it
    // scrolls with it.
    editForm_ = new TEditForm(*canvas_, surface_, workSurface_);
    pageLayout->addWidget(tabs_);
    pageLayout->addWidget(workArea_, 1);
    centreSplitter_->addWidget(pages);

    templatePalette_ = Named(new QWidget(centreSplitter_), QStringLiteral("Object Templates"));
    auto* templateLayout = new QVBoxLayout(templatePalette_);
    templateLayout->setContentsMargins(0, 0, 0, 0);
    // iconPainter_ must exist before the palette is built, since the palette is given a reference
    // to it.
    templates_ = new TemplatePalette(TemplatesFolder(), *iconPainter_, templatePalette_);
    templateLayout->addWidget(templates_, 1);
    centreSplitter_->addWidget(templatePalette_);
    centreSplitter_->setStretchFactor(0, 1);
    centreSplitter_->setSizes({600, 96});
}

void TMainForm::BuildStatusBar() {
    // statusBar() creates the bar on first call. Named is not used here because the bar is not a
    // new object.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setAccessibleName(QStringLiteral("StatusBar1"));
    status0_ = Named(new QLabel(bar), QStringLiteral("Status Panel 0"));
    status0_->setFixedWidth(kLeftColumnWidth);
    status1_ = Named(new QLabel(bar), QStringLiteral("Status Panel 1"));
    auto* logo = Named(new QLabel(bar), QStringLiteral("Logo"));
    logo->setPixmap(ProductLogo(18));
    logo->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
    bar->addWidget(status0_);
    // Panel 1 takes the remaining width, and the logo stays at the right as a permanent widget.
    bar->addWidget(status1_, 1);
    bar->addPermanentWidget(logo);
}

// Any index other than 0 gives panel 1.
QLabel* TMainForm::StatusPanel(int index) const {
    return index == 0 ? status0_ : status1_;
}

} // namespace carvelle::ui
