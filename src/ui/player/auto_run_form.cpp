/*
 * Plays one page of a project as a dialog, and in the designer serves as its editing canvas.
 * LoadPage reads a page from the session, and ApplyPage stores it, either whole or keeping the
 * window frame for Goto Page. ApplyPage then rebuilds the menus, bars and object controls and
 * marks the background stale; Background() renders it lazily when BackgroundView paints. Commands,
 * toggle groups and item links are active only when played, that is, outside the designer or while
 * previewing. As main window, the form first shows pages of kinds 6 and 5 modally, may add a tab
 * strip of sub pages, and on closing offers an exit page that can cancel the close.
 */
#include "auto_run_form.h"

#include "browser_command.h"
#include "common/ascii.h"
#include "common/error_report.h"
#include "common/primitives.h"
#include "custom_cursors.h"
#include "designer/focus_order.h"
#include "designer/object_rules.h"
#include "key_preview.h"
#include "objects/kind_blocks.h"
#include "page_background.h"
#include "page_comments.h"
#include "page_frame.h"
#include "page_layout.h"
#include "page_menus.h"
#include "page_submission.h"
#include "project/page_locator.h"
#include "project/project_paths.h"
#include "run_action.h"
#include "ui/common/application_title.h"
#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"
#include "ui/common/sound_player.h"
#include "ui/common/transparent_picture.h"
#include "ui/objects/explorer_control.h"
#include "ui/objects/item_actions.h"
#include "ui/objects/list_links.h"
#include "ui/objects/media_player_control.h"
#include "ui/objects/object_controls.h"
#include "ui/objects/slide_show_control.h"
#include "ui/objects/stored_cursor.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStatusBar>
#include <QTabBar>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include <map>
#include <utility>

namespace carvelle::ui {

namespace {

// Page kinds compared with page_.PageKind: IsTimedPage treats both as timed, and closeEvent looks
// for the first page of kExitPage.
constexpr int kTimedSplash = 0;
constexpr int kExitPage = 4;

// Image1: the background picture, whose click is the background click. It covers the whole
// scrolling surface and shows the background drawn for the visible area, wherever that is.
class BackgroundView final : public QWidget {
public:
    // Mouse tracking delivers moves even with no button held, and the form sees them through the
    // event filter it installs on this view.
    explicit BackgroundView(TAutoRunForm& form, QWidget* parent) : QWidget(parent), form_(form) {
        setObjectName(QStringLiteral("Image1"));
        setMouseTracking(true);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The parent is the scrolling surface, whose position goes negative as it scrolls. With
        // the surface at (0,-200), the image is drawn at (0,200), the top of the visible area, so
        // the viewport-sized background always fills what shows.
        painter.drawImage(-parentWidget()->pos(), form_.Background());
    }

private:
    TAutoRunForm& form_;
};

// The page's drop shadow: a dark translucent window behind it.
std::unique_ptr<QWidget> MakeShadow() {
    // A parentless tool window, so it can extend past the page's edges. It never takes focus,
    // clicks pass through it, and auto-fill paints its Window colour, which ApplyPage sets for
    // each page.
    auto shadow = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::Tool |
                                                         Qt::WindowDoesNotAcceptFocus);
    shadow->setObjectName(QStringLiteral("ShadowWindow"));
    shadow->setAttribute(Qt::WA_ShowWithoutActivating);
    shadow->setAttribute(Qt::WA_TransparentForMouseEvents);
    shadow->setEnabled(false);
    shadow->setAutoFillBackground(true);
    return shadow;
}

} // namespace

TAutoRunForm::TAutoRunForm(ProjectSession& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("AutoRunForm"));
    setMinimumSize(kMinimumPageSize, kMinimumPageSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The background view sits on panel1_'s scrolling surface as its backdrop. The form filters
    // its events, which is where the background click is caught.
    panel1_ = new PageScrollBox(this);
    layout->addWidget(panel1_, 1);
    image1_ = new BackgroundView(*this, panel1_->Surface());
    image1_->installEventFilter(this);
    panel1_->SetBackdrop(image1_);
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar1"));
    statusBar_->setSizeGripEnabled(false);
    // Stays hidden until a page gives it panels.
    statusBar_->hide();
    layout->addWidget(statusBar_);
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));

    timer1_.setObjectName(QStringLiteral("Timer1"));
    // Timers 1 and 2 are single-shot at 10 ms. RequestGoto starts timer2_, so a jump runs from the
    // event loop instead of inside the caller.
    timer1_.setSingleShot(true);
    timer1_.setInterval(10);
    connect(&timer1_, &QTimer::timeout, this, &TAutoRunForm::Timer1Timer);
    timer2_.setObjectName(QStringLiteral("Timer2"));
    timer2_.setSingleShot(true);
    timer2_.setInterval(10);
    connect(&timer2_, &QTimer::timeout, this, &TAutoRunForm::Timer2Timer);
    timer3_.setObjectName(QStringLiteral("Timer3"));
    // Repeats every second. closeEvent stops it, and restarts it when an exit page cancels the
    // close.
    timer3_.setInterval(1000);
    connect(&timer3_, &QTimer::timeout, this, &TAutoRunForm::Timer3Timer);
    startSound_ = new SoundPlayer(this);
    eventSound_ = new SoundPlayer(this);
    actionSound_ = new SoundPlayer(this);

    // comments_ holds references to the status bar, page_.Objects and controls_, so it always sees
    // the current rebuild; ApplyPage resets it after the objects are built.
    comments_ = std::make_unique<PageComments>(*statusBar_, page_.Objects, controls_);
    InstallKeyPreview(*this, [this](QKeyEvent&) { return FormKeyDown(); });

    shadow_ = MakeShadow();
    setWindowOpacity(0.0);
    PaintBackground();
}

TAutoRunForm::~TAutoRunForm() = default;

QWidget* TAutoRunForm::Surface() const {
    return panel1_->Surface();
}

// Returns null for an index past the controls, for example index 5 on a page with 3 objects.
QWidget* TAutoRunForm::ObjectControl(std::size_t index) const {
    return index < controls_.size() ? controls_[index] : nullptr;
}

bool TAutoRunForm::LoadPage(std::size_t pageIndex, LoadMode mode) {
    TPage page;
    RecordOptions options;
    // Only the designer's editing canvas reads explorer objects as placeholders; previews and
    // played pages get the real ones.
    options.ExplorerPlaceholder = session_.DesignerMode && !Previewing;
    // If the page cannot be read, nothing is applied and the page already shown stays as it is.
    if (!ReadEntryPage(session_, pageIndex, page, options)) {
        return false;
    }
    ApplyPage(page, mode);
    return true;
}

void TAutoRunForm::LoadPageContent(const TPage& page) {
    ApplyPage(page, LoadMode::Whole);
}

void TAutoRunForm::ApplyPage(const TPage& page, LoadMode mode) {
    if (mode == LoadMode::Whole) {
        page_ = page;
        // The frame is applied in its played form except on the editing canvas.
        ApplyPageFrame(*this, page_, !session_.DesignerMode || Previewing);
        QPalette shadowPalette = shadow_->palette();
        shadowPalette.setColor(QPalette::Window, ToQColor(page.ShadowColor));
        shadow_->setPalette(shadowPalette);
        // ShadowAlpha runs from 0 to 255 and maps to an opacity of 0 to 1; for example, 128 gives
        // about 0.50.
        shadow_->setWindowOpacity(page.ShadowAlpha / 255.0);
    } else {
        // Goto Page keeps the window's frame, sounds, fades, kind and menu bar.
        TPage kept = page_;
        kept.Hint = page.Hint;
        kept.BackColor = page.BackColor;
        kept.GradientColor = page.GradientColor;
        kept.GradientStyle = page.GradientStyle;
        kept.BackImage = page.BackImage;
        kept.BackImageStyle = page.BackImageStyle;
        kept.Reserved1 = page.Reserved1;
        kept.Reserved2 = page.Reserved2;
        kept.Reserved3 = page.Reserved3;
        kept.Reserved4 = page.Reserved4;
        kept.StayTime = page.StayTime;
        kept.ClickContinue = page.ClickContinue;
        kept.StartCommand = page.StartCommand;
        kept.StartCommandPicture = page.StartCommandPicture;
        kept.PopupMenu = page.PopupMenu;
        kept.StatusBar = page.StatusBar;
        kept.ToolBar = page.ToolBar;
        kept.Objects = page.Objects;
        kept.PageName = page.PageName;
        // Fields not copied above, such as the caption, sounds and main menu, stay those of the
        // page already shown.
        page_ = std::move(kept);
    }
    image1_->setToolTip(ToQString(page_.Hint));
    backImage_ = DecodePicture(page_.BackImage);
    // The main menu is rebuilt only for a whole page; Goto Page keeps the existing one.
    BuildMenus(mode == LoadMode::Whole);
    BuildBars();
    BuildObjects();
    // Reset only after BuildObjects, because comments_ reads the new controls_.
    comments_->Reset();
    objectsStarted_ = false;
    alphaBlending_ = true;
    // The designer's editing canvas leaves buttons ungrouped and item controls unlinked.
    if (!session_.DesignerMode || Previewing) {
        ApplyGroupsAndLooks();
        LinkItemControls(page_.Objects, controls_);
    }
    PaintBackground();
}

void TAutoRunForm::RunMenuItem(const std::string& compactAction) {
    // Menu items never run on the designer's editing canvas.
    if (session_.DesignerMode && !Previewing) {
        return;
    }
    TCommand command;
    // An action string that does not decode runs nothing.
    if (DecodeCompactAction(compactAction, command)) {
        RunCommand(command);
    }
}

std::function<void(const std::string&)> TAutoRunForm::MenuItemRunner() {
    // The runner captures this. Each menu filled with it is parented to the form or to one of its
    // controls, so it cannot outlive the form.
    return [this](const std::string& action) { RunMenuItem(action); };
}

void TAutoRunForm::BuildMenus(bool withMainMenu) {
    const auto run = MenuItemRunner();
    ClearMenu(*popupMenu1_);
    FillMenu(*popupMenu1_, page_.PopupMenu, run);
    // Goto Page keeps the menu bar as it is.
    if (!withMainMenu) {
        return;
    }
    // The menu bar is created on first need and then kept; a later page without a main menu only
    // hides it.
    if (!menuBar_) {
        if (page_.MainMenu.empty()) {
            return;
        }
        // Made only for a page with a menu: a menu bar loads its style's pictures.
        menuBar_ = new QMenuBar(this);
        menuBar_->setObjectName(QStringLiteral("MainMenu1"));
        layout()->setMenuBar(menuBar_);
    }
    ClearMenu(*menuBar_);
    FillMenu(*menuBar_, page_.MainMenu, run);
    menuBar_->setVisible(!page_.MainMenu.empty());
}

void TAutoRunForm::BuildBars() {
    BuildToolBar();
    BuildStatusBar();
}

void TAutoRunForm::BuildToolBar() {
    if (!toolBar_) {
        if (page_.ToolBar.Buttons.empty()) {
            return;
        }
        // Made only for a page with buttons: a tool bar loads its style's pictures.
        toolBar_ = new QToolBar(this);
        toolBar_->setObjectName(QStringLiteral("ToolBar1"));
        toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Index 0 places the tool bar at the top of the form's layout.
        static_cast<QBoxLayout*>(layout())->insertWidget(0, toolBar_);
    }
    // clear() only takes the actions off the bar; those it made are still its children and
    // would pile up with every page shown.
    const QList<QAction*> old = toolBar_->actions();
    toolBar_->clear();
    for (QAction* action : old) {
        if (action->parent() == toolBar_) {
            delete action;
        }
    }
    const QSize imageSize(page_.ToolBar.ImageWidth, page_.ToolBar.ImageHeight);
    toolBar_->setIconSize(imageSize);
    toolBar_->setFont(ToQFont(page_.ToolBar.Font));
    for (const TAuToolButton& button : page_.ToolBar.Buttons) {
        if (button.Separator) {
            toolBar_->addSeparator();
            continue;
        }
        // Stretched and transparent: a bitmap leaves out its bottom-left colour, so the tool
        // bar shows around the picture instead of the bitmap's background box.
        const QImage image = DecodeTransparentPicture(button.Image);
        QAction* action = toolBar_->addAction(ToQString(button.Caption));
        if (!image.isNull()) {
            // Scaled to the bar's image size without keeping the aspect ratio; a 32×32 picture on
            // a bar set to 16×16 shows at 16×16.
            action->setIcon(QIcon(QPixmap::fromImage(image.scaled(imageSize))));
        }
        action->setToolTip(ToQString(button.Hint));
        // The slot captures its own copy of the command, so it stays valid after page_ is
        // replaced.
        const TCommand command = button.Command;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    toolBar_->setVisible(!page_.ToolBar.Buttons.empty());
}

void TAutoRunForm::BuildStatusBar() {
    // The status bar shows only when it has panels.
    for (QLabel* old : statusBar_->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        statusBar_->removeWidget(old);
        delete old;
    }
    for (std::size_t i = 0; i < page_.StatusBar.Panels.size(); ++i) {
        const StatusPanel& panel = page_.StatusBar.Panels[i];
        auto* label = new QLabel(ToQString(panel.Text), statusBar_);
        // Panels are named by position: StatusBar[0], StatusBar[1], and so on.
        label->setObjectName(QStringLiteral("StatusBar[%1]").arg(i));
        label->setFont(ToQFont(page_.StatusBar.Font));
        // The stored width is a minimum, so the status bar can widen a panel but never narrow it
        // below this.
        label->setMinimumWidth(panel.Width);
        label->setAlignment(ToQtAlignment(panel.Alignment) | Qt::AlignVCenter);
        statusBar_->addWidget(label);
    }
    statusBar_->setVisible(!page_.StatusBar.Panels.empty());
}

void TAutoRunForm::AttachObjectMenu(QWidget& control, const std::vector<TMenuItem>& items) {
    // The menu is a child of the control, so it is deleted with the control when the page is
    // rebuilt.
    auto* menu = new QMenu(&control);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    FillMenu(*menu, items, MenuItemRunner());
    control.setContextMenuPolicy(Qt::CustomContextMenu);
    // A scrolling box reports the point in the area that shows its contents.
    auto* area = qobject_cast<QAbstractScrollArea*>(&control);
    QWidget* origin = area ? area->viewport() : &control;
    // The menu is the connection's context object, so the connection ends when the menu is
    // destroyed.
    connect(&control, &QWidget::customContextMenuRequested, menu,
            [menu, origin](const QPoint& at) { menu->popup(origin->mapToGlobal(at)); });
}

void TAutoRunForm::BuildObjects() {
    panel1_->ClearObjects();
    // The page's objects may already be the new ones: a control going away must not be taken
    // for one of them by the event filter.
    const std::vector<QWidget*> old = std::move(controls_);
    controls_.clear();
    controlIndex_.clear();
    // The old controls are deleted newest first, and each one's event filter is removed before it
    // goes.
    for (auto it = old.rbegin(); it != old.rend(); ++it) {
        (*it)->removeEventFilter(this);
        delete *it;
    }
    const bool played = !session_.DesignerMode || Previewing;
    for (const TAutoObject& object : page_.Objects) {
        QWidget* control =
            CreateObjectControl(object, session_.ProjectFolder, played, panel1_->Surface());
        control->installEventFilter(this);
        control->setMouseTracking(true);
        if (played) {
            // Stored visibility and enabled state apply only when played; on the editing canvas
            // every object is shown so it can be edited.
            control->setVisible(object.Command.Visible);
            control->setEnabled(object.Command.Enabled);
            // Any nonzero action kind gets the hand pointer.
            if (object.Command.ActionKind != 0) {
                SetControlCursor(*control, Qt::PointingHandCursor);
            }
            if (!object.PopupMenu.empty()) {
                AttachObjectMenu(*control, object.PopupMenu);
            }
        } else {
            control->show();
        }
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // The index is the position this control is about to take in controls_, read before
            // the push_back below. The third object, for example, gets 2, the same as its index in
            // page_.Objects.
            const std::size_t index = controls_.size();
            connect(button, &QAbstractButton::clicked, this,
                    [this, index] { ObjectClicked(index); });
        }
        if (auto* explorer = qobject_cast<ExplorerControl*>(control)) {
            explorer->SetCommandHandler(
                [this](const std::string& address) { return RunBrowserCommand(*this, address); });
        }
        // Item controls report an item click through the same ObjectClicked path that buttons use.
        if (ItemActions* items = ItemActions::Of(control)) {
            const std::size_t index = controls_.size();
            items->SetClickHandler([this, index] { ObjectClicked(index); });
        }
        // controlIndex_ maps each control back to its position, so controls_, controlIndex_ and
        // page_.Objects stay parallel.
        controlIndex_.emplace(control, controls_.size());
        controls_.push_back(control);
    }
    // The alignments are built in the same order as controls_, so panel1_ pairs them by index.
    std::vector<ControlAlign> aligns;
    for (const TAutoObject& object : page_.Objects) {
        aligns.push_back(ObjectAlign(object.Properties));
    }
    panel1_->SetObjects(controls_, std::move(aligns));
    // The tab order is set only once every control exists, because the chain can link any two of
    // them.
    ApplyTabOrder();
    if (played) {
        AttachEditAutoAdvance(*this);
    }
}

void TAutoRunForm::ApplyTabOrder() {
    // The input objects first, in their stored order, then the boxes and views; controls that
    // take no focus from the Tab key are passed over by it.
    // Controls that take no focus at all cannot be linked into the chain.
    std::vector<QWidget*> chain;
    // FocusOrder gives indices into page_.Objects, which match controls_ one to one.
    for (const std::size_t index : FocusOrder(page_.Objects)) {
        if (controls_[index]->focusPolicy() != Qt::NoFocus) {
            chain.push_back(controls_[index]);
        }
    }
    // The chain is linked pairwise: for controls A, B and C, this links A to B, then B to C.
    for (std::size_t i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

void TAutoRunForm::ApplyGroupsAndLooks() {
    // Buttons of one toggle group hold down one at a time.
    const std::vector<int> groups = ButtonToggleGroups(page_);
    std::map<int, QButtonGroup*> toggleGroups;
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        auto* button = qobject_cast<QAbstractButton*>(controls_[i]);
        if (groups[i] == 0 || !button) {
            continue;
        }
        // Indexing the map creates an empty entry the first time a group number is seen. The first
        // button of each group then becomes the QButtonGroup's parent.
        QButtonGroup*& group = toggleGroups[groups[i]];
        if (!group) {
            group = new QButtonGroup(button);
        }
        button->setCheckable(true);
        group->addButton(button);
        button->setChecked(page_.Objects[i].Command.Checked);
    }
    // Once every button is grouped, each object stored as checked goes through ApplyGroupClick, in
    // page order.
    for (std::size_t i = 0; i < page_.Objects.size(); ++i) {
        if (page_.Objects[i].Command.Checked) {
            ApplyGroupClick(i);
        }
    }
}

void TAutoRunForm::PaintBackground() {
    // Drawn when next painted: a page loaded before its window is laid out is drawn once, at
    // the size it shows at.
    backgroundStale_ = true;
    image1_->update();
}

const QImage& TAutoRunForm::Background() const {
    // The cache is also checked against the viewport's size, so a resize re-renders the background
    // even when nothing marked it stale.
    const QSize visible = panel1_->viewport()->size();
    if (backgroundStale_ || background_.size() != visible) {
        background_ = RenderPageBackground(page_, backImage_, visible);
        // The design grid is drawn only on the editing canvas, and only when a grid step is set.
        if (session_.DesignerMode && !Previewing && !designGrid_.isEmpty()) {
            DrawDesignGrid(background_, designGrid_);
        }
        backgroundStale_ = false;
    }
    return background_;
}

void TAutoRunForm::SetDesignGrid(QSize step) {
    designGrid_ = step;
    PaintBackground();
}

bool TAutoRunForm::IsTimedPage() const {
    return page_.PageKind == kTimedSplash || page_.PageKind == kExitPage;
}

bool TAutoRunForm::PrepareAsMainWindow() {
    isMainWindow_ = true;
    // Pages of kinds 6 and then 5 are shown modally if the project has them. If such a page loads
    // but is not accepted, this returns false and the main window goes no further. A page that
    // fails to load is skipped.
    for (const int gateKind : {6, 5}) {
        const int gate = FindFirstPageOfKind(session_, gateKind);
        if (gate < 0) {
            continue;
        }
        // A temporary form on the stack, destroyed once its exec() returns.
        TAutoRunForm page(session_);
        if (page.LoadPage(static_cast<std::size_t>(gate), LoadMode::Whole)) {
            page.exec();
            if (!page.Accepted) {
                return false;
            }
        }
    }
    const int main = FindFirstPageOfKind(session_, 2);
    // With no page of kind 2, failed stays false: no page is loaded, and the tab strip is still
    // built when Style is 1.
    const bool failed = main >= 0 && !LoadPage(static_cast<std::size_t>(main), LoadMode::Whole);
    // The main page's caption becomes the application title only when the project settings give
    // none.
    if (main >= 0 && !failed && session_.Project.Settings.Title.empty()) {
        SetApplicationTitle(ToQString(page_.Caption));
    }
    // A main page that could not be read has had its one report: its tab would report it
    // again.
    if (session_.Project.Settings.Style == 1 && !failed) {
        BuildNotebook();
    }
    PaintBackground();
    return true;
}

void TAutoRunForm::BuildNotebook() {
    const TSettings& settings = session_.Project.Settings;
    notebook_ = new QTabBar(this);
    notebook_->setObjectName(QStringLiteral("Notebook"));
    notebook_->setFont(ToQFont(settings.TabFont));
    notebook_->setIconSize(QSize(settings.IconSize, settings.IconSize));
    notebook_->setExpanding(false);
    // Position 1 in the form's layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, notebook_);
    // The main page's entry first, then the named sub pages; a page whose title cannot be
    // read ends the strip there.
    std::vector<int> entries{0};
    // Each line of TabSheets names a page of kind 3, and the first page that matches is taken. A
    // name with no match adds no tab; for example, lines "A" and "B" with only A present give tabs
    // for page 0 and A.
    for (const std::string& name : SplitTextLines(settings.TabSheets)) {
        const auto& pages = session_.Project.Pages;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (pages[i].Kind == 3 && pages[i].Name == name) {
                entries.push_back(static_cast<int>(i));
                break;
            }
        }
    }
    bool whole = true;
    for (const int entry : entries) {
        std::string caption;
        Picture icon;
        if (!ReadPageTitle(session_, static_cast<std::size_t>(entry), caption, icon)) {
            whole = false;
            break;
        }
        const int tab = notebook_->addTab(ToQString(caption));
        // The tab data holds the page index that the tab change handler looks up.
        notebook_->setTabData(tab, entry);
        if (settings.ShowSheetIcons) {
            const QImage image = DecodePicture(icon);
            // A sheet with no decodable icon shows the application's icon instead.
            notebook_->setTabIcon(tab, image.isNull() ? QApplication::windowIcon()
                                                      : QIcon(QPixmap::fromImage(image)));
        }
    }
    // The tabs made so far still lead to their pages.
    connect(notebook_, &QTabBar::currentChanged, this, [this](int tab) {
        // The handler is connected after the tabs are added, so adding the first tab does not
        // request a jump. RequestGoto only records the name and starts a timer, so the page
        // changes after this signal returns.
        const int entry = notebook_->tabData(tab).toInt();
        RequestGoto(session_.Project.Pages[static_cast<std::size_t>(entry)].Name);
    });
    if (!whole) {
        return; // the window keeps the main page's icon and caption
    }
    // The strip stands for the whole application, not for its first page.
    setWindowIcon(QApplication::windowIcon());
    // A title of only blanks leaves the window title unchanged.
    if (!TrimBlanks(settings.Title).empty()) {
        setWindowTitle(ToQString(settings.Title));
    }
}

bool TAutoRunForm::ShowSubPage(const std::string& name, LoadMode mode, bool* exitRequested) {
    const int found = FindPageByName(session_, name);
    if (found < 0) {
        return false;
    }
    const auto index = static_cast<std::size_t>(found);
    // Contents-only loads replace this window's page in place instead of opening a child.
    if (mode == LoadMode::ContentsOnly) {
        return LoadPage(index, LoadMode::ContentsOnly);
    }
    auto child = std::make_unique<TAutoRunForm>(session_);
    child->Previewing = Previewing;
    // If the page fails to load, nothing opens and this page keeps playing with its sounds
    // untouched.
    if (!child->LoadPage(index, LoadMode::Whole)) {
        return false;
    }
    // The loop flag is turned off while the child runs and put back afterwards, before the start
    // sound plays again.
    const bool loop = page_.StartSoundLoop;
    page_.StartSoundLoop = false;
    startSound_->Stop();
    eventSound_->Stop();
    actionSound_->Stop();
    RunFadeOut();
    child->exec();
    const bool childExit = child->ExitRequested;
    // The child is destroyed before this page fades back in.
    child.reset();
    page_.StartSoundLoop = loop;
    // If the child asked to exit, this page does not come back; the caller learns this through
    // exitRequested.
    if (!childExit) {
        StartFadeIn();
        PlayStartSound();
    }
    if (exitRequested) {
        *exitRequested = childExit;
    }
    return true;
}

bool TAutoRunForm::RunCommand(const TCommand& command) {
    return RunAction(*this, command);
}

void TAutoRunForm::RequestGoto(const std::string& name) {
    // Only the latest request counts: a second call before the timer fires replaces the target,
    // and start() restarts the 10 ms wait.
    GotoPending = true;
    GotoTarget = name;
    timer2_.start();
}

namespace {

// A QPointer, so it reads as null once that window is destroyed, even without a call to
// SetBackgroundWindow(nullptr).
QPointer<TAutoRunForm>& TheBackgroundWindow() {
    static QPointer<TAutoRunForm> window;
    return window;
}

} // namespace

TAutoRunForm* TAutoRunForm::BackgroundWindow() {
    return TheBackgroundWindow().data();
}

void TAutoRunForm::SetBackgroundWindow(TAutoRunForm* window) {
    TheBackgroundWindow() = window;
}

bool TAutoRunForm::FormKeyDown() {
    // The designer's editing canvas never closes on a key.
    const bool played = !session_.DesignerMode || Previewing;
    // Any key closes a preview, or a timed page set to continue on a click. Otherwise the key is
    // left unhandled.
    if (played && ((IsTimedPage() && page_.ClickContinue) || Previewing)) {
        close();
        return true;
    }
    return false;
}

void TAutoRunForm::reject() {
    // Escape does not close a page; closing goes through closeEvent.
}

void TAutoRunForm::closeEvent(QCloseEvent* event) {
    timer3_.stop();
    RunFadeOut();
    // Only the main window that has been shown offers the exit page.
    if (isMainWindow_ && Shown) {
        const int exitPage = FindFirstPageOfKind(session_, kExitPage);
        if (exitPage >= 0) {
            TAutoRunForm page(session_);
            // Accepted is preset to true, so an exit page that closes without clearing it lets the
            // close go on.
            page.Accepted = true;
            if (page.LoadPage(static_cast<std::size_t>(exitPage), LoadMode::Whole)) {
                page.exec();
                if (!page.Accepted) {
                    // A rejected exit page cancels the close, and the one-second timer and the
                    // page itself come back.
                    event->ignore();
                    timer3_.start();
                    StartFadeIn();
                    return;
                }
            }
        }
    }
    event->accept();
    // done() ends exec() with a result taken from Accepted.
    QDialog::done(Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void TAutoRunForm::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // The shadow follows the window only while it is visible.
    if (shadow_->isVisible()) {
        PlaceShadow();
    }
}

void TAutoRunForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A resize marks the background stale, so it is rendered again at the new size.
    PaintBackground();
    if (shadow_->isVisible()) {
        PlaceShadow();
    }
}

} // namespace carvelle::ui
