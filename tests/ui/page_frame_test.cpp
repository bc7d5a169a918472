/*
 * Checks how a player window built from a stored page turns the page's border, window state,
 * shadow, fade, colour key and load failures into a Qt window. Each fixture test adds pages to the
 * recording player fixture and opens one with Open. Most tests then show the window and wait so
 * that Qt events and timers run, and read back window flags, geometry, masks and opacity. Start
 * actions are counted through the requests the shell seam records, and message boxes are read from
 * MessageSeam, so nothing real is launched or shown. OpaqueRegion is tested on its own against a
 * plain image.
 */
#include "platform/shell.h"
#include "player_window_support.h"
#include "ui/player/page_frame.h"
#include "ui/player/page_layout.h"
#include "ui/player/page_render.h"

#include <QLayout>
#include <QPainter>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

// Adds two probes to the recording fixture: one finds the shadow window among the top-level
// widgets, the other counts the recorded shell requests for the start file.
class PageFrameTest : public test::RecordingPlayerFixture {
protected:
    // The visible drop shadow of a page window.
    static QWidget* VisibleShadow() {
        // Scans every top-level widget and returns the first visible one named ShadowWindow;
        // nullptr means no shadow is on screen, which the off-screen test expects.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("ShadowWindow") && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    // How many times the page's start action, opening "start.txt", has run.
    std::size_t StartActions() const {
        // Matches on the file's ending rather than on equality, so the folder the player puts in
        // front of start.txt does not matter.
        return static_cast<std::size_t>(
            std::count_if(shell.requests.begin(), shell.requests.end(),
                          [](const auto& request) { return request.File.ends_with("start.txt"); }));
    }
};

// Each case opens a fresh main page with one border style and icon set. It then checks the window
// type, the shown and hidden buttons, and whether the frame is fixed. It also checks that the
// window keeps 300 by 200 whatever the frame, and that the title is the name followed by "
// caption".
TEST_F(PageFrameTest, BorderStylesAndIconsGiveTheFrame) {
    using namespace BorderIcon;
    struct Case {
        std::uint8_t style;
        std::uint8_t icons;
        Qt::WindowType type;
        bool fixed;
        Qt::WindowFlags shown;  // buttons the frame has
        Qt::WindowFlags hidden; // buttons it must not have
    };
    // Close and the system menu are checked as one group, as are minimize and maximize.
    const Qt::WindowFlags close = Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    const Qt::WindowFlags sizing = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    const Qt::WindowFlags help = Qt::WindowContextHelpButtonHint;
    // Reading the table: style 0 is expected frameless, 3 a dialog, 4 and 5 tool windows, and only
    // styles 1, 3 and 4 fixed in size. Style 9 is outside the listed styles and falls back to a
    // sizeable window.
    const Case cases[] = {
        {0, SystemMenu | Minimize, Qt::Window, false, Qt::FramelessWindowHint, sizing},
        {1, SystemMenu | Minimize | Maximize, Qt::Window, true, close | sizing, help},
        {2, SystemMenu | Minimize, Qt::Window, false, close | Qt::WindowMinimizeButtonHint,
         Qt::WindowMaximizeButtonHint | help},
        {2, SystemMenu | Help, Qt::Window, false, close | help, sizing},
        // Without the system menu the caption has no button at all.
        {2, Minimize | Maximize | Help, Qt::Window, false, Qt::WindowTitleHint,
         close | sizing | help},
        {3, SystemMenu | Minimize | Maximize | Help, Qt::Dialog, true, close | help, sizing},
        {4, SystemMenu | Maximize, Qt::Tool, true, close, sizing | help},
        {5, SystemMenu, Qt::Tool, false, close, sizing},
        {9, SystemMenu | Maximize, Qt::Window, false, close | Qt::WindowMaximizeButtonHint,
         Qt::WindowMinimizeButtonHint}, // unknown: sizeable
    };
    for (const Case& c : cases) {
        // The name holds both the style and the icon bits, so the two style-2 rows each get their
        // own page.
        const std::string name = "Style" + std::to_string(c.style) + "_" + std::to_string(c.icons);
        TPage& page = AddPage(name, PageKind::MainPage);
        page.BorderStyle = c.style;
        page.BorderIcons = c.icons;
        auto form = Open(name);
        const Qt::WindowFlags flags = form->windowFlags();
        EXPECT_EQ(form->windowType(), c.type) << name;
        // Masking first lets the window carry extra flags; only the listed buttons must all be
        // set, and none of the hidden ones may be.
        EXPECT_EQ((flags & c.shown), c.shown) << name;
        EXPECT_FALSE(flags & c.hidden) << name;
        EXPECT_EQ(form->minimumSize() == form->maximumSize(), c.fixed) << name;
        EXPECT_EQ(form->size(), QSize(300, 200)) << name;
        EXPECT_EQ(form->windowTitle(), QString::fromStdString(name + " caption"));
    }
}

// A 12-pixel border insets the panel on every side: it starts at (12,12), is 300 - 24 = 276 wide,
// and the status bar's last row is 200 - 12 - 1 = 187.
TEST_F(PageFrameTest, BorderWidthInsetsTheClientArea) {
    TPage& page = AddPage("Main", PageKind::MainPage);
    page.BorderWidth = 12;
    page.StatusBar.Panels.push_back({0, "status", 50});
    TPage& huge = AddPage("Huge", PageKind::SubPage);
    // The largest int, so any sum or doubling of it would overflow; the checks below expect it to
    // be clamped.
    huge.BorderWidth = 0x7FFFFFFF;
    TPage& negative = AddPage("Negative", PageKind::SubPage);
    negative.BorderWidth = -40;

    auto form = Open("Main");
    form->show();
    Wait(30);
    const QRect panel = form->Panel()->geometry();
    EXPECT_EQ(panel.topLeft(), QPoint(12, 12));
    EXPECT_EQ(panel.width(), 300 - 24);
    // The status bar sits inside the border too.
    const QWidget* status = form->findChild<QWidget*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->geometry().bottom(), 200 - 12 - 1);
    EXPECT_EQ(form->Background().size(), panel.size());
    form->close();

    // Out of range: never more than the window holds, never less than none.
    auto big = Open("Huge");
    big->show();
    Wait(30);
    EXPECT_EQ(big->size(), QSize(300, 200));
    EXPECT_GE(big->Panel()->width(), 0);
    // 100 is half of the 200-pixel height, the widest margin that still leaves the panel a size of
    // zero or more.
    EXPECT_EQ(big->layout()->contentsMargins().left(), 100);
    big->close();
    auto none = Open("Negative");
    // A negative width counts as no border; this is read from the layout without showing the
    // window.
    EXPECT_EQ(none->layout()->contentsMargins().left(), 0);
}

// States 0, 1 and 2 are expected as normal, minimized and maximized. Style 1 gives a fixed frame
// in the test above, so minimum and maximum size must differ only for the maximized page.
TEST_F(PageFrameTest, WindowStateIsTheStoredOne) {
    for (const std::uint8_t state : {0, 1, 2}) {
        const std::string name = "State" + std::to_string(state);
        TPage& page = AddPage(name, PageKind::MainPage);
        page.WindowState = state;
        page.BorderStyle = 1; // not resizable, yet it may start maximized
        auto form = Open(name);
        form->show();
        Wait(20);
        EXPECT_EQ(form->isMinimized(), state == 1) << name;
        EXPECT_EQ(form->isMaximized(), state == 2) << name;
        EXPECT_EQ(form->minimumSize() == form->maximumSize(), state != 2) << name;
        form->close();
    }
}

// Restoring a minimized page neither runs its start action again nor restarts its clock;
// also for a page that starts minimized.
TEST_F(PageFrameTest, RestoringAMinimizedPageDoesNotShowItAgain) {
    for (const std::uint8_t state : {0, 1}) {
        // Requests pile up across rounds, so they are cleared so that each count covers only this
        // page.
        shell.requests.clear();
        const std::string name = "Start" + std::to_string(state);
        TPage& page = AddPage(name, PageKind::MainPage);
        page.WindowState = state;
        page.StartCommand.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
        page.StartCommand.Target = "start.txt";
        auto form = Open(name);
        form->show();
        Wait(50);
        ASSERT_EQ(StartActions(), 1u) << name;
        // The clock is set to 7 before minimizing, so a restart would show as a value below 7
        // afterwards.
        form->ElapsedSeconds = 7;
        // Two rounds also catch a restore that only behaves the first time.
        for (int round = 0; round < 2; ++round) {
            form->showMinimized();
            Wait(20);
            form->showNormal();
            Wait(50);
        }
        EXPECT_FALSE(form->isMinimized()) << name;
        EXPECT_EQ(StartActions(), 1u) << name << ": the start action ran again";
        EXPECT_GE(form->ElapsedSeconds, 7) << name;
        form->close();
    }
}

// The shadow must stay at opacity 0 until the page has faded in. After that it settles at
// ShadowAlpha scaled to 0..1: 80 / 255 is about 0.314.
TEST_F(PageFrameTest, ShadowIsUnseenUntilTheFadeHasRunAndFollowsTheMinimizedPage) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    main.Shadow = true;
    main.ShadowAlpha = 80;
    main.FadeIn = true;
    main.FadeInDelay = 5;
    main.FadeInStep = 128;
    auto form = Open("Main");
    form->show();
    QWidget* shadow = VisibleShadow();
    ASSERT_NE(shadow, nullptr);
    // This is read straight after show, before any wait, so no fade step can have run yet.
    EXPECT_EQ(shadow->windowOpacity(), 0.0) << "the shadow shows before the page has faded in";
    Wait(200);
    EXPECT_EQ(form->windowOpacity(), 1.0);
    EXPECT_NEAR(shadow->windowOpacity(), 80 / 255.0, 0.01);

    // No wait separates these calls, so the shadow must follow the page's hide and show at once.
    form->showMinimized();
    EXPECT_FALSE(shadow->isVisible());
    form->showNormal();
    EXPECT_TRUE(shadow->isVisible());
    // "Minimize" minimizes every window of the run, the shadow among them.
    TCommand minimize;
    minimize.ActionKind = ActionKindOf(ActionCode::Minimize);
    form->RunCommand(minimize);
    EXPECT_TRUE(form->isMinimized());
    form->showNormal();
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_FALSE(shadow->isMinimized());
    form->close();
    EXPECT_FALSE(shadow->isVisible());
}

// A page drawn without being shown (the designer's canvas, render) starts nothing: no shadow
// window on the screen, no start action.
TEST_F(PageFrameTest, APageDrawnOffScreenStartsNoShadowAndNoStartAction) {
    // The page is only rendered to an image and never shown. The image must have the stored page
    // size, and after 100 ms there must be neither a visible shadow nor a start request.
    TPage& main = AddPage("Main", PageKind::MainPage);
    main.Shadow = true;
    main.ShadowAlpha = 255;
    main.StartCommand.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
    main.StartCommand.Target = "start.txt";
    auto form = Open("Main");
    const QImage picture = RenderPageWindow(*form);
    EXPECT_EQ(picture.size(), QSize(main.Width, main.Height));
    Wait(100);
    EXPECT_EQ(VisibleShadow(), nullptr);
    EXPECT_EQ(StartActions(), 0u);
}

// Only pixels exactly equal to the key are dropped; (255,0,254) differs in blue alone and stays.
// What is kept is the single pixel at (1,1) and the black 2 by 3 block at (3,0). An image filled
// with the key gives an empty region.
TEST(OpaqueRegionTest, EveryPixelButTheKeyColourIsKept) {
    QImage image(6, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(255, 0, 255));
    image.setPixelColor(1, 1, QColor(255, 0, 254)); // one step off the key stays
    // The temporary painter is destroyed at the end of this statement, which ends painting before
    // OpaqueRegion reads the image.
    QPainter(&image).fillRect(3, 0, 2, 3, Qt::black);
    const QRegion region = OpaqueRegion(image, QColor(255, 0, 255));
    EXPECT_EQ(region, QRegion(1, 1, 1, 1) + QRegion(3, 0, 2, 3));
    image.fill(QColor(255, 0, 255));
    EXPECT_TRUE(OpaqueRegion(image, QColor(255, 0, 255)).isEmpty());
}

// A transparent page whose background is the key colour is masked to its solid parts. The button
// lies inside the mask, and the plain background at (250,150) lies outside it. A page with no
// objects at all gets the same treatment.
TEST_F(PageFrameTest, ColourKeyedPageIsShapedToWhatIsNotTheKey) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    main.Transparent = true;
    main.TransparentColorValue = 0x00FF00FF; // magenta
    main.BackColor = 0x00FF00FF;
    main.GradientStyle = 0;
    TAutoObject& button = AddButton(main, "Solid", ActionCode::None);
    button.Command.Name = "Solid";
    TPage& all = AddPage("AllKey", PageKind::SubPage);
    all.Transparent = true;
    all.TransparentColorValue = 0x00FF00FF;
    all.BackColor = 0x00FF00FF;
    all.GradientStyle = 0;

    auto form = Open("Main");
    form->show();
    Wait(50);
    const QPoint onButton = form->ObjectControl(0)->geometry().center();
    const QPoint onKey(250, 150);
    EXPECT_TRUE(form->mask().contains(onButton));
    EXPECT_FALSE(form->mask().contains(onKey));

    // Repainted without the button, the page is see-through there too.
    form->ChangeObjects({"Solid"}, false, TAutoRunForm::ObjectChange::Hide);
    Wait(50);
    EXPECT_FALSE(form->mask().contains(onButton));
    EXPECT_FALSE(form->mask().isEmpty()) << "an empty mask shows the whole window";
    // With the button hidden, the whole page is key colour. The mask must therefore be non-empty
    // yet miss the window rectangle entirely.
    EXPECT_FALSE(form->mask().intersects(form->rect()));
    form->ChangeObjects({"Solid"}, false, TAutoRunForm::ObjectChange::Show);
    Wait(50);
    EXPECT_TRUE(form->mask().contains(onButton));
    // A wider window is shaped anew: the added strip is key colour too.
    form->resize(400, 200);
    Wait(50);
    // Widening to 400 adds a strip from x 300 on; the point at x 380 lies in it and must be left
    // out.
    EXPECT_FALSE(form->mask().contains(QPoint(380, 100)));
    EXPECT_TRUE(form->mask().contains(onButton));
    form->close();

    auto allKey = Open("AllKey");
    allKey->show();
    Wait(50);
    EXPECT_FALSE(allKey->mask().isEmpty());
    EXPECT_FALSE(allKey->mask().intersects(allKey->rect()));
    allKey->close();
}

// A page file of the source folder that is missing is named in exactly one box, with the
// system's text and the page-file code; the window keeps what it showed.
TEST_F(PageFrameTest, MissingPageFileIsReportedOnceWithItsName) {
    // The project is written to disk, then Gone.pg is deleted from its AutoRunSource folder.
    // RequestGoto and ShowSubPage must each show exactly one box, and the window must stay on
    // Main.
    AddPage("Main", PageKind::MainPage);
    AddPage("Gone", PageKind::SubPage);
    WriteProject();
    const fs::path gone = fs::path(session.ProjectFolder) / "AutoRunSource" / "Gone.pg";
    fs::remove(gone);
    // The expected text is built from the removed path, so it matches wherever the project folder
    // lies.
    const QString expected =
        QStringLiteral("\"%1\", No such file or directory (Error Code: 2/1075).")
            .arg(QString::fromStdString(gone.string()));

    TAutoRunForm form(session);
    ASSERT_TRUE(form.LoadPage(0, TAutoRunForm::LoadMode::Whole));
    form.show();
    Wait(30);
    form.RequestGoto("Gone");
    Wait(50);
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(MessageSeam::Shown()[0].text, expected);
    EXPECT_EQ(form.Page().PageName, "Main");
    // A failed jump must not leave a goto pending.
    EXPECT_FALSE(form.GotoPending);

    bool exitRequested = true;
    EXPECT_FALSE(form.ShowSubPage("Gone", TAutoRunForm::LoadMode::Whole, &exitRequested));
    // The total counts boxes from both calls, so 2 means ShowSubPage added exactly one.
    ASSERT_EQ(MessageSeam::Shown().size(), 2u);
    EXPECT_EQ(MessageSeam::Shown()[1].text, expected);
    form.close();

    // The main page itself, also in a notebook whose first tab stands for it: one box.
    fs::remove(fs::path(session.ProjectFolder) / "AutoRunSource" / "Main.pg");
    // Settings.Style 1 is set before the main window is prepared, so the notebook case is the one
    // tried. The total of 3 shows the main page and its tab report the missing file just once.
    session.Project.Settings.Style = 1;
    TAutoRunForm mainWindow(session);
    mainWindow.PrepareAsMainWindow();
    ASSERT_EQ(MessageSeam::Shown().size(), 3u);
    // Only the ending is compared, since the folder in front of Main.pg depends on the project
    // location.
    EXPECT_TRUE(MessageSeam::Shown()[2].text.endsWith(QStringLiteral("Main.pg\", No such file or "
                                                                     "directory (Error Code: "
                                                                     "2/1075).")));
}

} // namespace
} // namespace carvelle::ui
