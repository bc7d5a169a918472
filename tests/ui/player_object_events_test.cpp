/*
 * Opens player page windows through PlayerWindowFixture to check how objects respond to events:
 * context and main menus, keys on splash pages, comment viewers on hover, toggle groups, cursors
 * and fade-in. Each test describes pages and objects in memory and opens one by name. It shows the
 * page and waits briefly, then sends synthetic Qt events or triggers actions. Widgets are found by
 * creation index through ObjectControl or by object name. Sounds are recorded rather than played,
 * so actions are checked through soundsPlayed and Played.
 */
#include "player_window_support.h"
#include "ui/objects/text_viewer.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;
using PlayerObjectEventsTest = test::PlayerWindowFixture;

// Sends the context menu event straight to the control at local (4, 4) with the matching global
// point; the real pointer never moves, and a null control fails the test and returns early.
void RightClick(QWidget* control) {
    ASSERT_NE(control, nullptr);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                            control->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(control, &event);
}

// Enter and Leave are delivered directly because no real pointer moves during tests; these events
// drive the hover comment handling.
void Hover(QWidget* control, bool enter) {
    QEvent event(enter ? QEvent::Enter : QEvent::Leave);
    QApplication::sendEvent(control, &event);
}

TEST_F(PlayerObjectEventsTest, RightClickShowsTheObjectsMenuWhoseItemsRunTheirAction) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    TAutoObject& withMenu = AddButton(main, "Menu", ActionCode::None);
    // The first popup item carries an encoded play-sound action in its Hint, and the second has
    // none.
    withMenu.PopupMenu.resize(2);
    withMenu.PopupMenu[0].Caption = "Play";
    withMenu.PopupMenu[0].Hint = PlaySoundAction("object item.wav");
    withMenu.PopupMenu[1].Caption = "Nothing";
    AddButton(main, "Plain", ActionCode::None);
    auto form = Open("Main");
    form->show();
    Wait(20);

    RightClick(form->ObjectControl(0));
    // The popup is looked up as the control's child named PopupMenu.
    auto* menu = form->ObjectControl(0)->findChild<QMenu*>(QStringLiteral("PopupMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // Triggering the action-less item first keeps soundsPlayed empty, so the later Played check
    // can only come from item 0.
    menu->actions()[1]->trigger();
    EXPECT_TRUE(soundsPlayed.empty()) << "an item without an action does nothing";
    menu->actions()[0]->trigger();
    EXPECT_TRUE(Played(QStringLiteral("object item.wav")));
    menu->hide();

    RightClick(form->ObjectControl(1));
    // An object without popup items gets no QMenu child, and right-clicking it opens no popup.
    EXPECT_EQ(form->ObjectControl(1)->findChild<QMenu*>(), nullptr);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    form->close();
}

TEST_F(PlayerObjectEventsTest, MenuItemsShowShortcutPictureRadioGroupAndDefault) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    TMenuItem file;
    file.Caption = "File";
    file.Items.resize(4);
    TMenuItem& open = file.Items[0];
    open.Caption = "Open";
    // The stored shortcut combines 0x4000 with the letter, and the test expects it to appear as
    // Ctrl+O.
    open.ShortCut = static_cast<std::int16_t>(0x4000 | 'O');
    open.Bitmap = PngPicture(Qt::red, {16, 16});
    open.Default = true;
    for (std::size_t i : {1u, 2u}) {
        file.Items[i].Caption = i == 1 ? "Small" : "Large";
        file.Items[i].RadioItem = true;
        file.Items[i].GroupIndex = 3;
        file.Items[i].AutoCheck = true;
    }
    file.Items[1].Checked = true;
    TMenuItem& pinned = file.Items[3];
    pinned.Caption = "Pinned";
    pinned.Checked = true; // not AutoCheck: a click keeps the mark
    TMenuItem sound;
    sound.Caption = "Sound";
    sound.Hint = PlaySoundAction("bar item.wav");
    main.MainMenu = {file, sound};
    auto form = Open("Main");

    // The page's menu bar is found by the name MainMenu1, and its two actions are the top-level
    // items File and Sound.
    auto* bar = form->findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 2);
    QMenu* menu = bar->actions()[0]->menu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
    EXPECT_FALSE(items[0]->icon().isNull());
    EXPECT_EQ(menu->defaultAction(), items[0]);
    // Radio items sharing GroupIndex 3 end up in one QActionGroup, which is what makes them
    // exclusive.
    ASSERT_NE(items[1]->actionGroup(), nullptr);
    EXPECT_EQ(items[1]->actionGroup(), items[2]->actionGroup());
    EXPECT_TRUE(items[1]->isChecked());
    items[2]->trigger();
    EXPECT_TRUE(items[2]->isChecked());
    EXPECT_FALSE(items[1]->isChecked()) << "radio items of one group are exclusive";
    items[3]->trigger();
    EXPECT_TRUE(items[3]->isChecked());

    // A top-level item runs its action only when the page is played.
    session.DesignerMode = true;
    // With DesignerMode set, the Sound item's trigger plays nothing; setting Previewing on the
    // form then lets the same trigger run its action.
    bar->actions()[1]->trigger();
    EXPECT_TRUE(soundsPlayed.empty()) << "ran on an edited page";
    form->Previewing = true;
    bar->actions()[1]->trigger();
    EXPECT_TRUE(Played(QStringLiteral("bar item.wav")));
}

// A focused input object must not keep a key from closing a splash page.
TEST_F(PlayerObjectEventsTest, AnyKeyClosesASplashPageWhateverHasTheFocus) {
    // Each case is an object kind and the key pressed while that kind's control has focus.
    struct Case {
        std::uint8_t Kind;
        Qt::Key Key;
    };
    for (const Case& c : {Case{14, Qt::Key_A}, Case{16, Qt::Key_Space}, Case{15, Qt::Key_Space}}) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        // Clearing both the pages and the session's page list makes each case open a project
        // holding only this splash page.
        pages.clear();
        session.Project.Pages.clear();
        TPage& splash = AddPage("Splash", PageKind::SplashScreen);
        splash.StayTime = 0;
        CreateObject(splash, c.Kind, 10, 10);
        auto form = Open("Splash");
        form->show();
        Wait(20);
        QWidget* control = form->ObjectControl(0);
        ASSERT_NE(control, nullptr);
        // The key goes to the focused object's control first, yet the page must still close.
        control->setFocus();
        QTest::keyClick(control, c.Key);
        Wait(10);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(PlayerObjectEventsTest, CommentViewersOfEveryTextKindShowTheCommentAndGetTheirTextBack) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    main.Width = 700;
    main.Height = 600;
    // There is one status bar panel reading Ready; the last viewer name, StatusBar[0], refers to
    // that panel rather than to an object.
    main.StatusBar.Panels = {{0, "Ready", 100}};
    struct Viewer {
        std::uint8_t Kind;
        const char* Name;
    };
    const std::vector<Viewer> viewers{{3, "TheLabel"},       {6, "TheText"},
                                      {7, "TheScroll"},      {8, "TheTextBox"},
                                      {17, "TheSimpleText"}, {0, "StatusBar[0]"}};
    // The status bar entry is skipped because it is not an object, and the others are stacked 90
    // px apart at x 300 so they do not overlap.
    for (std::size_t i = 0; i + 1 < viewers.size(); ++i) {
        TAutoObject& object =
            CreateObject(main, viewers[i].Kind, 300, 10 + 90 * static_cast<int>(i));
        object.Command.Name = viewers[i].Name;
    }
    for (const Viewer& viewer : viewers) {
        // Each viewer gets one button whose comment names that viewer, so a shown comment
        // identifies which viewer received it.
        TAutoObject& button = AddButton(main, viewer.Name, ActionCode::None);
        button.Command.Comment = std::string("Comment for ") + viewer.Name;
        button.Command.CommentViewer = viewer.Name;
    }
    auto form = Open("Main");
    form->show();
    Wait(20);
    for (std::size_t i = 0; i < viewers.size(); ++i) {
        SCOPED_TRACE(viewers[i].Name);
        // The first five controls are the viewer objects, and the status bar panel is a QLabel
        // found by name.
        QWidget* shown = i + 1 < viewers.size()
                             ? form->ObjectControl(i)
                             : form->findChild<QLabel*>(QStringLiteral("StatusBar[0]"));
        ASSERT_NE(shown, nullptr);
        // Buttons were created after the five viewer objects, so button i is control 5 + i; the
        // status bar's button (i = 5) is control 10.
        QWidget* button = form->ObjectControl(viewers.size() - 1 + i);
        // Comparing whole grabs shows that the comment replaced the viewer's own text on hover and
        // that leaving restores it exactly.
        const QImage before = shown->grab().toImage();
        Hover(button, true);
        EXPECT_NE(shown->grab().toImage(), before) << "the comment does not show";
        // Only viewers recognised by TextViewer::Of are also checked through ViewerText; for the
        // others the image comparison is the whole check.
        if (TextViewer* text = TextViewer::Of(shown)) {
            EXPECT_EQ(text->ViewerText(), std::string("Comment for ") + viewers[i].Name);
        }
        Hover(button, false);
        EXPECT_EQ(shown->grab().toImage(), before) << "the viewer's own text is not back";
    }
    // Once every hover has ended, the status bar panel reads Ready again.
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("StatusBar[0]"))->text(),
              QStringLiteral("Ready"));
    form->close();
}

TEST_F(PlayerObjectEventsTest, GraphicCommentShowsInTheNamedImageWhileThePointerIsOver) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    // The kind-2 object with Image properties is named Preview, which makes it the graphic comment
    // viewer; its own picture is red.
    TAutoObject& viewer = CreateObject(main, 2, 200, 10);
    viewer.Command.Name = "Preview";
    std::get<kinds::Image>(viewer.Properties).NormalImage = PngPicture(Qt::red);
    TAutoObject& button = AddButton(main, "Product", ActionCode::None);
    button.Command.GraphicCommentViewer = "Preview";
    button.GraphicComment = PngPicture(Qt::green);
    auto form = Open("Main");
    form->show();
    Wait(20);
    QWidget* image = form->ObjectControl(0);
    // Pixel (5, 5) lies inside both 40 × 40 pictures.
    const auto colour = [image] { return image->grab().toImage().pixelColor(5, 5); };
    EXPECT_EQ(colour(), QColor(Qt::red));
    Hover(form->ObjectControl(1), true);
    EXPECT_EQ(colour(), QColor(Qt::green));
    Hover(form->ObjectControl(1), false);
    EXPECT_EQ(colour(), QColor(Qt::red));
    form->close();
}

TEST_F(PlayerObjectEventsTest, ButtonsOfAToggleGroupHoldDownOneAtATime) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    struct Member {
        const char* Group;
        bool InGroup;
        bool Checked;
    };
    const std::vector<Member> members{
        {"A", true, true}, {"A", true, false}, {"B", true, true}, {"A", false, false}};
    for (const Member& member : members) {
        TAutoObject& button = AddButton(main, member.Group, ActionCode::None);
        button.Command.GroupName = member.Group;
        button.Command.CheckStyleInGroup = member.InGroup;
        button.Command.Checked = member.Checked;
    }
    auto form = Open("Main");
    form->show();
    Wait(20);
    // Reads the checked state of the four buttons in creation order.
    const auto down = [&form] {
        std::vector<bool> states;
        for (std::size_t i = 0; i < 4; ++i) {
            states.push_back(qobject_cast<QAbstractButton*>(form->ObjectControl(i))->isChecked());
        }
        return states;
    };
    EXPECT_EQ(down(), (std::vector<bool>{true, false, true, false}));
    const struct {
        std::size_t Clicked;
        std::vector<bool> Down;
    } steps[] = {
        {1, {false, true, true, false}}, // releases the other button of its group only
        {1, {false, true, true, false}}, // a held button stays down
        {3, {false, true, true, false}}, // a button outside the toggle group does not toggle
        {0, {true, false, true, false}},
    };
    // Each step starts from the states the previous one left; the last click on button 0 takes
    // group A's hold back from button 1, leaving B and the outsider as they were.
    for (const auto& step : steps) {
        Click(form->ObjectControl(step.Clicked));
        EXPECT_EQ(down(), step.Down) << "after clicking " << step.Clicked;
    }
    form->close();
}

TEST_F(PlayerObjectEventsTest, StoredCursorShowsUnlessTheObjectHasAnAction) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    struct Case {
        std::uint8_t Kind;
        std::int16_t Cursor;
        ActionCode Action;
        Qt::CursorShape Expected;
    };
    // Each case pairs a stored cursor value and an action with the shape expected; the Exit case
    // shares the first case's cursor value but gets the pointing hand because it has an action.
    const std::vector<Case> cases{
        {0, -4, ActionCode::None, Qt::IBeamCursor},
        {0, -4, ActionCode::Exit, Qt::PointingHandCursor},
        {19, -3, ActionCode::None, Qt::CrossCursor},
        {17, -21, ActionCode::None, Qt::PointingHandCursor},
        {3, -11, ActionCode::None, Qt::WaitCursor},
        {0, 0, ActionCode::None, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        TAutoObject& object = CreateObject(main, c.Kind, 10, 10);
        object.Command.ActionKind = ActionKindOf(c.Action);
        // std::visit reaches whichever property block the object kind holds; the requires check
        // sets Cursor only on blocks that have that field, so other kinds compile and keep their
        // default.
        std::visit(
            [&](auto& block) {
                if constexpr (requires { block.Cursor; }) {
                    block.Cursor = c.Cursor;
                }
            },
            object.Properties);
    }
    auto form = Open("Main");
    form->show();
    Wait(30);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Objects were created one per case, so control i belongs to case i.
        EXPECT_EQ(form->ObjectControl(i)->cursor().shape(), cases[i].Expected) << "case " << i;
    }
    form->close();
}

TEST_F(PlayerObjectEventsTest, FadeInRunsAgainWhenThePageIsActivatedAgain) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    main.FadeIn = true;
    main.FadeInDelay = 80;
    main.FadeInStep = 128; // two steps: 160 ms
    auto form = Open("Main");
    form->show();
    QApplication::setActiveWindow(form.get());
    // The first activation runs the fade, and 400 ms is well past its 160 ms, so it has ended
    // before timing starts.
    Wait(400);
    QWidget other;
    other.show();
    // Activating another window deactivates the page, so the next activation counts as a
    // re-activation.
    QApplication::setActiveWindow(&other);
    Wait(20);
    QElapsedTimer fade;
    fade.start();
    QApplication::setActiveWindow(form.get());
    Wait(30);
    // At least 160 ms passing against a 30 ms wait means re-activation ran the fade steps, and
    // full opacity shows the fade finished.
    EXPECT_GE(fade.elapsed(), 160) << "no fade on re-activation";
    EXPECT_EQ(form->windowOpacity(), 1.0);
    form->close();
}

} // namespace
} // namespace carvelle::ui
