/*
 * Exercises the player window that shows project pages at run time. Each test builds pages in the
 * fixture's session with AddPage and AddButton. It then either opens one page with Open, or writes
 * the project with WriteProject and starts a TAutoRunForm through PrepareAsMainWindow. A window
 * started that way shows the agreement page while preparing and the exit page while closing. Wait
 * lets timers, paints and queued page changes run before the checks. WhenShown reacts to a window
 * by its caption, so a test can click inside pages that appear during another call.
 */
#include "actions/action_codes.h"
#include "actions/encoded_targets.h"
#include "common/primitives.h"
#include "designer/object_rules.h"
#include "objects/page.h"
#include "player_window_support.h"
#include "project/project_file.h"
#include "ui/common/error_box.h"
#include "ui/common/sound_player.h"
#include "ui/player/auto_run_form.h"
#include "ui/player/custom_cursors.h"
#include "ui/player/run_action.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;
using PlayerWindowTest = test::PlayerWindowFixture;

// This gradient style runs from BackColor in the middle row to GradientColor at the bottom, and is
// near that end at the top (red under 10). Colours keep red in the low byte, so 0x00FF0000 paints
// as blue (0,0,255).
TEST_F(PlayerWindowTest, MiddleGradientOnAnOddHeightAndATileLargerThanThePage) {
    TPage& page = AddPage("Main", PageKind::MainPage);
    page.BackColor = 0x00FFFFFF;
    page.GradientColor = 0x00FF0000;
    page.GradientStyle = 5;
    auto form = Open("Main");
    form->resize(120, 101);
    form->show();
    Wait(30);
    const QImage& background = form->Background();
    const int h = background.height();
    // The panel can be shorter than the 101 asked for the form, so its height is checked to be odd
    // first. With an odd height the middle is one exact row: h = 101 gives row 50, with 50 rows on
    // each side, so that row must be pure BackColor.
    ASSERT_EQ(h % 2, 1) << "panel height " << h;
    EXPECT_EQ(background.pixelColor(60, h / 2), QColor(255, 255, 255));
    EXPECT_EQ(background.pixelColor(60, h - 1), QColor(0, 0, 255));
    EXPECT_LT(background.pixelColor(60, 0).red(), 10);

    // A tile larger than the page is drawn once, at the top left.
    QImage big(500, 400, QImage::Format_RGB32);
    big.fill(QColor(10, 200, 30));
    // The red corner pixel marks the picture's origin: red at the page's (0,0) and the fill colour
    // at (5,5) show the copy starting at the top left.
    big.setPixelColor(0, 0, QColor(255, 0, 0));
    // A picture is kept as encoded file bytes tagged with its GraphicClass, so the 500 by 400
    // image is saved to PNG in memory first.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    big.save(&buffer, "PNG");
    TPage& tiled = AddPage("Tiled", PageKind::SubPage);
    tiled.BackImage = {GraphicClass::PNGObject, std::vector<std::uint8_t>(png.begin(), png.end())};
    tiled.BackImageStyle = 3;
    auto second = Open("Tiled");
    second->show();
    Wait(30);
    EXPECT_EQ(second->Background().pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(second->Background().pixelColor(5, 5), QColor(10, 200, 30));
}

TEST_F(PlayerWindowTest, SplashClosesOnAClickWithoutRunningTheButtonsAction) {
    TPage& splash = AddPage("Splash", PageKind::SplashScreen);
    splash.StayTime = 0;
    AddButton(splash, "Leave", ActionCode::Exit);
    auto form = Open("Splash");
    form->show();
    Wait(20);
    // StayTime 0 means no timer closes the splash, so the click does. ExitRequested staying false
    // shows the splash takes the click and it never reaches the button's Exit action.
    Click(form->ObjectControl(0));
    Wait(20);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->ExitRequested) << "the button's action ran";
}

TEST_F(PlayerWindowTest, SplashWithoutStayTimeAndClickContinueStays) {
    TPage& splash = AddPage("Splash", PageKind::SplashScreen);
    splash.StayTime = 0;
    splash.ClickContinue = false;
    TPage& timed = AddPage("Timed", PageKind::SplashScreen);
    timed.StayTime = 1;
    auto form = Open("Splash");
    form->show();
    // With ClickContinue false a key press does not close the splash, and with StayTime 0 no timer
    // does either.
    QTest::keyClick(form.get(), Qt::Key_Space);
    // 1300 ms is past one second, so ElapsedSeconds has reached 1 while the page stays open.
    Wait(1300);
    EXPECT_TRUE(form->isVisible());
    EXPECT_GE(form->ElapsedSeconds, 1);

    // This splash has StayTime 1, so the same 1300 ms wait outlasts it and it closes by itself.
    auto closesItself = Open("Timed");
    closesItself->show();
    Wait(1300);
    EXPECT_FALSE(closesItself->isVisible());
}

TEST_F(PlayerWindowTest, GotoPageKeepsTheFrameAndReplacesTheContents) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    AddButton(main, "Go", ActionCode::GotoPage, "Other");
    main.StatusBar.Panels = {{0, "main panel", 80}};
    main.ToolBar.Buttons.resize(1);
    main.ToolBar.Buttons[0].Caption = "Main tool";
    TPage& other = AddPage("Other", PageKind::SubPage);
    other.Width = 640;
    other.BackColor = 0x000000FF;
    other.GradientStyle = 0;
    other.ToolBar.Buttons.resize(2);
    other.ToolBar.Buttons[0].Caption = "Other tool";
    other.ToolBar.Buttons[1].Caption = "Second tool";
    // Naming the back button lets a later check tell the new page's controls from the old ones.
    AddButton(other, "Back", ActionCode::GotoPage, "Main").Command.Name = "BackButton";
    other.StartCommand.ActionKind = ActionKindOf(ActionCode::PlaySound);
    other.StartCommand.Target = "other start.wav";
    // The start sound's file has to exist in the project folder for the start action to play it;
    // four bytes are enough here.
    test::WriteBytes(fs::path(session.ProjectFolder) / "other start.wav", "RIFF");
    auto form = Open("Main");
    form->show();
    Wait(30);
    // Other.Width is 640, so an equal size after the jump shows the frame keeps its own size
    // rather than taking the new page's.
    const QSize size = form->size();
    Click(form->ObjectControl(0));
    Wait(60);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Main caption"));
    EXPECT_EQ(form->size(), size);
    EXPECT_EQ(form->Page().PageName, "Other");
    // The new contents take the frame's kind: Other was added as a SubPage but reads back as
    // MainPage.
    EXPECT_EQ(form->Page().PageKind, static_cast<std::uint8_t>(PageKind::MainPage));
    ASSERT_NE(form->ObjectControl(0), nullptr);
    EXPECT_EQ(form->ObjectControl(0)->objectName(), QStringLiteral("BackButton"));
    // Other has no status-bar panels, so the bar is hidden instead of keeping Main's panel.
    EXPECT_FALSE(form->findChild<QStatusBar*>()->isVisible()) << "the bars come from the new page";
    QStringList tools;
    for (QAction* action : form->findChild<QToolBar*>(QStringLiteral("ToolBar1"))->actions()) {
        tools << action->text();
    }
    EXPECT_EQ(tools, QStringList({QStringLiteral("Other tool"), QStringLiteral("Second tool")}));
    EXPECT_TRUE(Played(QStringLiteral("other start.wav"))) << "the new page's start action ran";
    // BackColor 0x000000FF with GradientStyle 0 paints plain red (255,0,0).
    EXPECT_EQ(form->Background().pixelColor(5, 5), QColor(255, 0, 0));
    // Going back and forth leaves no earlier page's tool buttons behind in the bar.
    const QToolBar* bar = form->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    // actions() lists only the actions added to the bar. findChildren with direct children counts
    // every QAction the bar owns, so actions left behind by earlier pages would raise this count.
    const auto owned = [bar] {
        return bar->findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly).size();
    };
    const qsizetype once = owned();
    // Three round trips rebuild the bar six times; the owned count afterwards must equal the count
    // after the first jump.
    for (int round = 0; round < 3; ++round) {
        Click(form->ObjectControl(0));
        Wait(60);
        ASSERT_EQ(form->Page().PageName, "Main");
        Click(form->ObjectControl(0));
        Wait(60);
        ASSERT_EQ(form->Page().PageName, "Other");
    }
    EXPECT_EQ(owned(), once);
    form->close();
}

// A tool-bar bitmap is drawn stretched and transparent: its bottom-left colour is left out and
// the tool bar shows there.
TEST_F(PlayerWindowTest, ToolBarBitmapsLeaveOutTheirBackgroundColour) {
    // An 8 by 8 magenta picture with a red 4 by 4 centre; the magenta at its bottom-left pixel is
    // the colour left out.
    QImage bitmap(8, 8, QImage::Format_RGB32);
    bitmap.fill(QColor(255, 0, 255));
    for (int y = 2; y < 6; ++y) {
        for (int x = 2; x < 6; ++x) {
            bitmap.setPixelColor(x, y, Qt::red);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // BMP bytes match the GraphicClass::Bitmap tag the button image gets.
    ASSERT_TRUE(bitmap.save(&buffer, "BMP"));
    TPage& main = AddPage("Main", PageKind::MainPage);
    main.ToolBar.ImageWidth = main.ToolBar.ImageHeight = 16; // stretched to twice its size
    main.ToolBar.Buttons.resize(1);
    main.ToolBar.Buttons[0].Caption = "Tool";
    main.ToolBar.Buttons[0].Image = {GraphicClass::Bitmap,
                                     std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
    auto form = Open("Main");
    form->show();
    Wait(30);
    auto* bar = form->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    QWidget* button = bar->widgetForAction(bar->actions()[0]);
    ASSERT_NE(button, nullptr);
    const QImage shown = button->grab().toImage();
    int red = 0;
    int magenta = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            red += c == QColor(Qt::red) ? 1 : 0;
            // Magenta is matched with loose bounds so pixels blended by the stretching still
            // count.
            magenta += c.red() > 200 && c.blue() > 200 && c.green() < 60 ? 1 : 0;
        }
    }
    // The 4 by 4 red square stretched to twice its size covers 8 by 8 = 64 pixels, the least
    // expected.
    EXPECT_GE(red, 8 * 8) << "the picture shows, stretched";
    EXPECT_EQ(magenta, 0) << "its background box does not";
    form->close();
}

TEST_F(PlayerWindowTest, ExitFromASubPageOfASubPageClosesTheChainThroughTheExitPage) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    AddButton(main, "First", ActionCode::ShowSubPage, "Sub1");
    TPage& sub1 = AddPage("Sub1", PageKind::SubPage);
    AddButton(sub1, "Second", ActionCode::ShowSubPage, "Sub2");
    TPage& sub2 = AddPage("Sub2", PageKind::SubPage);
    AddButton(sub2, "Exit", ActionCode::Exit);
    TPage& goodbye = AddPage("Goodbye", PageKind::ExitForm);
    goodbye.StayTime = 1;
    WriteProject();
    TAutoRunForm form(session);
    // PrepareAsMainWindow returns false when start-up ends early, as the refused agreement test
    // shows, so true is required before showing.
    ASSERT_TRUE(form.PrepareAsMainWindow());
    form.show();
    bool goodbyeShown = false;
    // The handlers are set before the first click because each sub-page opens from inside the
    // previous click: Sub1's handler clicks through to Sub2, whose handler clicks Exit.
    WhenShown(QStringLiteral("Sub1 caption"),
              [](TAutoRunForm& page) { Click(page.ObjectControl(0)); });
    WhenShown(QStringLiteral("Sub2 caption"),
              [](TAutoRunForm& page) { Click(page.ObjectControl(0)); });
    WhenShown(QStringLiteral("Goodbye caption"), [&](TAutoRunForm&) { goodbyeShown = true; });
    Click(form.ObjectControl(0));
    Wait(50);
    // Exit from the innermost page shows the exit page. After it, the main window is hidden and no
    // window with Sub1's caption remains.
    EXPECT_TRUE(goodbyeShown);
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(WindowCaptioned(QStringLiteral("Sub1 caption")));
}

TEST_F(PlayerWindowTest, ExitPageCancelKeepsTheMainWindow) {
    AddPage("Main", PageKind::MainPage);
    TPage& goodbye = AddPage("Goodbye", PageKind::ExitForm);
    // StayTime 0 and ClickContinue false keep the exit page open until its button is clicked.
    goodbye.StayTime = 0;
    goodbye.ClickContinue = false;
    TAutoObject& cancel = AddButton(goodbye, "Stay", ActionCode::None);
    std::get<kinds::Button>(cancel.Properties).ButtonType = 2;
    WriteProject();
    TAutoRunForm form(session);
    ASSERT_TRUE(form.PrepareAsMainWindow());
    form.show();
    Wait(20);
    // Set before close, because the exit page appears during the close request.
    WhenShown(QStringLiteral("Goodbye caption"),
              [](TAutoRunForm& page) { Click(page.ObjectControl(0)); });
    form.close();
    Wait(30);
    // Clicking the exit page's ButtonType 2 button leaves the main window visible after the close
    // request.
    EXPECT_TRUE(form.isVisible());
}

TEST_F(PlayerWindowTest, RefusedAgreementEndsBeforeTheMainPage) {
    AddPage("Main", PageKind::MainPage);
    TPage& agreement = AddPage("Agreement", PageKind::AgreementForm);
    TAutoObject& decline = AddButton(agreement, "Decline", ActionCode::None);
    std::get<kinds::Button>(decline.Properties).ButtonType = 2;
    WriteProject();
    TAutoRunForm form(session);
    // The agreement page shows inside PrepareAsMainWindow, so its handler must be in place before
    // that call; clicking the declining button makes the call return false.
    WhenShown(QStringLiteral("Agreement caption"),
              [](TAutoRunForm& page) { Click(page.ObjectControl(0)); });
    EXPECT_FALSE(form.PrepareAsMainWindow());
}

TEST_F(PlayerWindowTest, CommentViewerTextIsSavedAndRestored) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    main.StatusBar.Panels = {{0, "Ready", 100}};
    TAutoObject& button = AddButton(main, "Manual", ActionCode::None);
    button.Command.Comment = "Opens the manual";
    // CommentViewer names the status-bar panel widget, which is found below by the same object
    // name.
    button.Command.CommentViewer = "StatusBar[0]";
    button.Command.MouseEnterSound = "enter.wav";
    test::WriteBytes(fs::path(session.ProjectFolder) / "enter.wav", "RIFF");
    auto form = Open("Main");
    form->show();
    Wait(20);
    auto* panel = form->findChild<QLabel*>(QStringLiteral("StatusBar[0]"));
    ASSERT_NE(panel, nullptr);
    // Enter and Leave are sent directly, so no real mouse movement is needed. The panel shows the
    // comment while the pointer is over the button and gets its earlier text back after.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form->ObjectControl(0), &enter);
    EXPECT_EQ(panel->text(), QStringLiteral("Opens the manual"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(form->ObjectControl(0), &leave);
    EXPECT_EQ(panel->text(), QStringLiteral("Ready"));
    // Only the Enter plays MouseEnterSound, so exactly one sound is recorded.
    ASSERT_EQ(soundsPlayed.size(), 1u);
    EXPECT_TRUE(soundsPlayed[0].endsWith(QStringLiteral("enter.wav")));
}

TEST_F(PlayerWindowTest, ObjectsSharingACursorFileShareItsNumber) {
    const fs::path folder(session.ProjectFolder);
    fs::create_directories(folder / "cursors");
    fs::copy_file(fs::path(CARVELLE_FIXTURES) / "images/pointer.cur",
                  folder / "cursors" / "Hand.cur");
    fs::copy_file(fs::path(CARVELLE_FIXTURES) / "images/busy.ani", folder / "cursors" / "busy.ani");
    // The cursor list is static and shared between tests, so it is cleared to make numbering start
    // at 1.
    CustomCursors::Clear();
    // Paths are matched without regard to case and with or without a leading backslash. Both
    // spellings of Hand.cur get number 1, a missing file gets -1, and the next new file gets 2.
    EXPECT_EQ(CustomCursors::Load(session.ProjectFolder, "\\cursors\\Hand.cur"), 1);
    EXPECT_EQ(CustomCursors::Load(session.ProjectFolder, "CURSORS\\HAND.CUR"), 1);
    EXPECT_EQ(CustomCursors::Load(session.ProjectFolder, "\\cursors\\missing.cur"), -1);
    EXPECT_EQ(CustomCursors::Load(session.ProjectFolder, "\\cursors\\busy.ani"), 2);
    // The hot spots are read from the files: (5,7) for the .cur and (16,16) for the .ani.
    EXPECT_EQ(CustomCursors::Cursor(1).hotSpot(), QPoint(5, 7));
    EXPECT_EQ(CustomCursors::Cursor(2).hotSpot(), QPoint(16, 16));

    TPage& main = AddPage("Main", PageKind::MainPage);
    // The same file is written three ways and resolved against the project folder; the missing one
    // leaves the default arrow.
    AddButton(main, "One", ActionCode::None).Command.Cursor = "cursors\\hand.cur";
    AddButton(main, "Two", ActionCode::None).Command.Cursor = "\\Cursors\\Hand.cur";
    AddButton(main, "Three", ActionCode::None).Command.Cursor = "\\cursors\\missing.cur";
    auto form = Open("Main");
    form->show();
    Wait(60);
    EXPECT_EQ(form->ObjectControl(0)->cursor().hotSpot(), QPoint(5, 7));
    EXPECT_EQ(form->ObjectControl(1)->cursor().hotSpot(), QPoint(5, 7));
    EXPECT_EQ(form->ObjectControl(2)->cursor().shape(), Qt::ArrowCursor);
    // Loading the form reused entry 1 for both spellings instead of adding new numbers.
    EXPECT_EQ(CustomCursors::Load(session.ProjectFolder, "\\cursors\\hand.cur"), 1);
    form->close();
}

TEST_F(PlayerWindowTest, AnimatedCursorsStepThroughTheirFrames) {
    const fs::path folder(session.ProjectFolder);
    fs::copy_file(fs::path(CARVELLE_FIXTURES) / "images/busy.ani", folder / "busy.ani");
    CustomCursors::Clear();
    const int number = CustomCursors::Load(session.ProjectFolder, "busy.ani");
    ASSERT_EQ(number, 1);
    EXPECT_TRUE(CustomCursors::IsAnimated(number));
    auto gone = std::make_unique<QWidget>();
    QWidget shown;
    // Both widgets get the animated cursor; the first is deleted before any frame advances.
    CustomCursors::Apply(*gone, number);
    CustomCursors::Apply(shown, number);
    gone.reset(); // a widget that goes away is left out, not touched
    const QImage first = shown.cursor().pixmap().toImage();
    // The first wait sees the frame change and the second sees it return to the first frame, so
    // the animation loops; each wait is limited to 3000 ms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.cursor().pixmap().toImage() != first; }, 3000));
    EXPECT_EQ(shown.cursor().hotSpot(), QPoint(16, 16));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.cursor().pixmap().toImage() == first; }, 3000));
    // Cleared again so later tests start with an empty list.
    CustomCursors::Clear();
}

TEST_F(PlayerWindowTest, NotebookTabsGoToTheirPages) {
    session.Project.Settings.Style = 1;
    session.Project.Settings.TabSheets = JoinTextLines({"Products", "Nowhere", "Support"});
    AddPage("Main", PageKind::MainPage);
    AddButton(AddPage("Products", PageKind::SubPage), "In products", ActionCode::None);
    AddPage("Support", PageKind::SubPage);
    WriteProject();
    TAutoRunForm form(session);
    ASSERT_TRUE(form.PrepareAsMainWindow());
    form.show();
    auto* tabs = form.findChild<QTabBar*>(QStringLiteral("Notebook"));
    ASSERT_NE(tabs, nullptr);
    // The main page takes the first tab. "Nowhere" has no page and is skipped, so three sheet
    // names still give three tabs.
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Main caption"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Products caption"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Support caption"));
    // Changing the tab loads that page into the same frame, which keeps the main caption.
    tabs->setCurrentIndex(1);
    Wait(60);
    EXPECT_EQ(form.Page().PageName, "Products");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Main caption")) << "the frame stays";
    form.close();
}

// A whole strip stands for the application: its icon and title. A tab whose page cannot be read
// ends the strip there, and the window keeps the main page's icon and caption.
TEST_F(PlayerWindowTest, ANotebookTabThatFailsEndsTheStripBeforeIconAndTitle) {
    const auto iconColour = [](const QIcon& icon) {
        return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
    };
    QPixmap application(16, 16);
    application.fill(Qt::red);
    // The application icon is global, so the previous one is saved here and put back at the end.
    const QIcon previous = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(application));
    struct Case {
        std::vector<std::string> Sheets;
        int Tabs;
        QColor Icon;
        QString Title;
    };
    // With every listed page readable, the strip holds Main plus two tabs, and the window takes
    // the application's red icon and the project title. With Broken second, the strip stops after
    // Products (two tabs), and the window keeps the main page's blue icon and caption.
    const Case cases[] = {
        {{"Products", "Support"}, 3, Qt::red, QStringLiteral("Project title")},
        {{"Products", "Broken", "Support"}, 2, Qt::blue, QStringLiteral("Main caption")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Tabs);
        // Both page lists are emptied so each case starts from a fresh project. All four pages are
        // added every time, but only the listed sheets become tabs.
        pages.clear();
        session.Project.Pages.clear();
        session.Project.Settings.Style = 1;
        session.Project.Settings.Title = "Project title";
        session.Project.Settings.TabSheets = JoinTextLines(c.Sheets);
        AddPage("Main", PageKind::MainPage).PageIcon = PngPicture(Qt::blue, {16, 16});
        for (const char* name : {"Products", "Broken", "Support"}) {
            AddPage(name, PageKind::SubPage);
        }
        WriteProject();
        // The page file is overwritten after WriteProject, so Broken exists in the project but
        // cannot be read.
        test::WriteBytes(fs::path(session.ProjectFolder) / "AutoRunSource" / "Broken.pg",
                         "not a page");
        TAutoRunForm form(session);
        ASSERT_TRUE(form.PrepareAsMainWindow());
        auto* tabs = form.findChild<QTabBar*>(QStringLiteral("Notebook"));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->count(), c.Tabs);
        EXPECT_EQ(iconColour(form.windowIcon()), c.Icon);
        EXPECT_EQ(form.windowTitle(), c.Title);
    }
    QApplication::setWindowIcon(previous);
}

TEST_F(PlayerWindowTest, InputsTakeTheFocusInTheirStoredOrder) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    // Objects are created in TabOrder 2, 0, 1, so creation order differs from TabOrder:
    // ObjectControl(1) holds TabOrder 0. Each sits 30 pixels lower per order step.
    for (const int order : {2, 0, 1}) {
        TAutoObject& edit = CreateObject(main, 14, 10, 10 + 30 * order);
        std::get<kinds::Edit>(edit.Properties).TabOrder = order;
        edit.Command.Name = "Edit" + std::to_string(order);
    }
    auto form = Open("Main");
    form->show();
    Wait(20);
    // Focusing that control must land on Edit0. Each Tab then follows TabOrder to Edit1 (created
    // third) and then Edit2 (created first).
    form->ObjectControl(1)->setFocus();
    Wait(10);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Edit0"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Edit1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("Edit2"));
    form->close();
}

TEST_F(PlayerWindowTest, VisibilityActionShowsHidesEnablesAndDisables) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    AddButton(main, "One", ActionCode::None).Command.GroupName = "G";
    AddButton(main, "Two", ActionCode::None).Command.GroupName = "G";
    AddButton(main, "Three", ActionCode::None).Command.Name = "Third";
    auto form = Open("Main");
    form->show();
    Wait(20);
    VisibilitySet set;
    set.HideGroups = {"G"};
    set.DisableObjects = {"Third"};
    TCommand action;
    action.ActionKind = ActionKindOf(ActionCode::ShowHideObjects);
    // BuildVisibilitySet encodes the groups and names into the action's Target text, which
    // RunAction reads back.
    action.Target = BuildVisibilitySet(set);
    EXPECT_TRUE(RunAction(*form, action));
    EXPECT_FALSE(form->ObjectControl(0)->isVisible());
    EXPECT_FALSE(form->ObjectControl(1)->isVisible());
    EXPECT_TRUE(form->ObjectControl(2)->isVisible());
    EXPECT_FALSE(form->ObjectControl(2)->isEnabled());
    // Hiding also clears the object's Command.Visible in the loaded page, not only the widget's
    // visibility.
    EXPECT_FALSE(form->Page().Objects[0].Command.Visible);
    // A set cut short applies what it holds and fails.
    action.Target = "G\r\n\x01";
    EXPECT_FALSE(RunAction(*form, action));
    EXPECT_TRUE(form->ObjectControl(0)->isVisible());
    // Groups come before names: a named member of a hidden group shows.
    VisibilitySet both;
    both.HideGroups = {"G"};
    // Showing the second object by name overrides its hidden group, while the first object stays
    // hidden.
    both.ShowObjects = {form->Page().Objects[1].Command.Name};
    action.Target = BuildVisibilitySet(both);
    EXPECT_TRUE(RunAction(*form, action));
    EXPECT_FALSE(form->ObjectControl(0)->isVisible());
    EXPECT_TRUE(form->ObjectControl(1)->isVisible());
    form->close();
}

TEST_F(PlayerWindowTest, MissingStartSoundIsReportedOnce) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    main.StartSound = "intro.wav";
    auto form = Open("Main");
    form->show();
    // The long wait lets any further attempt to play the sound report as well, so a count of one
    // shows the error comes once.
    Wait(1200);
    ASSERT_EQ(MessageSeam::Shown().size(), 1u);
    const MessageRequest& box = MessageSeam::Shown()[0];
    EXPECT_EQ(box.caption, QStringLiteral("Error"));
    // Only the fixed start and the ending with the file name are compared; the text between them
    // is not pinned here.
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("The specified file \"")));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("intro.wav\" was not found.")));
    form->close();
}

} // namespace
} // namespace carvelle::ui
