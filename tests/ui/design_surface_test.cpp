// The design surface driven with the mouse and keys as an author would, each edit undone and
// redone through the main window's Undo and Redo items, the page compared as stored bytes.
#include "designer/object_clipboard.h"
#include "designer/object_rules.h"
#include "designer/template_library.h"
#include "designer_main_form_support.h"
#include "objects/object_bounds.h"
#include "objects/page_limits.h"
#include "ui/common/effect_sprite_cache.h"
#include "ui/designer/grid/cell_editor.h"
#include "ui/designer/grid/value_edit.h"
#include "ui/designer/object_palette.h"
#include "ui/designer/surface/edit_form.h"
#include "ui/designer/surface/page_snapshot.h"
#include "ui/designer/surface/select_groups_form.h"
#include "ui/designer/template_palette.h"
#include "ui/player/page_layout.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace carvelle::ui::test {
namespace {

// A project whose main page holds a Label (16, 16), a Button (160, 16), a ListBox
// (16, 96) and an empty Image (300, 160); the Label and Button are in the group "Top".
void WriteSurfaceProject(const fs::path& folder) {
    TPage page;
    page.PageName = "Home";
    page.PageKind = static_cast<std::uint8_t>(PageKind::MainPage);
    page.Caption = "Home";
    page.Shadow = false;
    page.Width = 560;
    page.Height = 400;
    // CreateObject returns the object it made, so the group is set on that reference. The Label
    // and the Button share "Top", and the Select Groups test expects this to be the only group the
    // dialog lists.
    CreateObject(page, 3, 16, 16).Command.GroupName = "Top";
    CreateObject(page, 0, 160, 16).Command.GroupName = "Top";
    CreateObject(page, 20, 16, 96);
    CreateObject(page, 2, 300, 160);
    // Tests below depend on the order left here. One example is the assertion that the Label's
    // index is lower than the Button's.
    ReorderObjects(page);
    // Every object is stored unselected, so each test starts with Selected() empty until it
    // clicks.
    for (TAutoObject& object : page.Objects) {
        object.Selected = false;
    }
    WriteHomeProject(folder, page);
}

// Each test gets the main form opened on the four-object project. Helpers send mouse and key
// events to the surface's picture and key catcher, and read the page back as its stored bytes.
class SurfaceTest : public MainFormTest {
protected:
    // A member initialiser runs before SetUp, so the path inside the base fixture's temporary
    // folder is ready when SetUp writes the project there.
    fs::path project = fs::path(dir.path().toStdString()) / "surface";

    // The base set-up runs first, then the project is written and opened. A fatal assertion here
    // stops gtest from running the test body, so no test runs against a surface that failed to
    // open or show.
    void SetUp() override {
        MainFormTest::SetUp();
        WriteSurfaceProject(project);
        ASSERT_TRUE(Start(project.string()));
        ASSERT_TRUE(Surface().isVisible());
    }

    TEditForm& Surface() const { return *form->EditForm(); }
    // The page the canvas holds. Every edit under test changes this object, and every check reads
    // it.
    const TPage& Page() const { return form->Canvas().Page(); }
    // Undo and redo checks compare these vectors. Two pages count as the same only when their
    // snapshots match byte for byte.
    std::vector<std::uint8_t> Bytes() const { return TakeSnapshot(Page()).Bytes; }
    // at() throws on an index past the end, so a bad index fails loudly instead of reading past
    // the vector.
    Bounds Place(std::size_t i) const { return ObjectBounds(Page().Objects.at(i).Properties); }
    // A linear search by Command.Name. On a miss it records a non-fatal failure and returns 0, so
    // the test goes on using the first object.
    std::size_t IndexOf(const std::string& name) const {
        for (std::size_t i = 0; i < Page().Objects.size(); ++i) {
            if (Page().Objects[i].Command.Name == name) {
                return i;
            }
        }
        ADD_FAILURE() << "no object " << name;
        return 0;
    }
    // Names come out in page order, not click order. Clicking the Label, the ListBox and then the
    // Image yields {"Label1", "Image1", "ListBox1"}.
    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        for (const TAutoObject& object : Page().Objects) {
            if (object.Selected) {
                names.push_back(object.Command.Name);
            }
        }
        return names;
    }

    // A point of the page, where the picture shows it.
    QPoint At(int x, int y) const { return Surface().PageOrigin() + QPoint(x, y); }

    // The page point is shifted by the page origin into picture coordinates, and the global
    // position comes from mapToGlobal. sendEvent delivers synchronously, so the page already shows
    // the event's effect when Send returns.
    void Send(QEvent::Type type, QPoint page, Qt::MouseButton button, Qt::MouseButtons held,
              Qt::KeyboardModifiers modifiers) {
        QWidget* picture = Surface().Picture();
        const QPoint local = At(page.x(), page.y());
        QMouseEvent event(type, local, picture->mapToGlobal(local), button, held, modifiers);
        QApplication::sendEvent(picture, &event);
    }
    // The pressed button is passed both as the changing button and as the only held one, as a real
    // press reports it.
    void Press(QPoint page, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, page, button, button, modifiers);
    }
    // No button changes, but the left one stays held, so the surface treats the move as part of a
    // drag.
    void MoveHeld(QPoint page, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Send(QEvent::MouseMove, page, Qt::NoButton, Qt::LeftButton, modifiers);
    }
    void Release(QPoint page, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                 Qt::MouseButton button = Qt::LeftButton) {
        // Nothing is held after a release, so the held set is NoButton.
        Send(QEvent::MouseButtonRelease, page, button, Qt::NoButton, modifiers);
    }
    void Click(QPoint page, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Press(page, modifiers);
        Release(page, modifiers);
    }
    // The release happens at the last point of `through`, or at `from` when `through` is empty.
    void Drag(QPoint from, std::initializer_list<QPoint> through,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Press(from, modifiers);
        QPoint last = from;
        for (const QPoint& point : through) {
            MoveHeld(point, modifiers);
            last = point;
        }
        Release(last, modifiers);
    }
    // A click on empty space, then on the object: it alone is selected.
    void SelectOnly(QPoint page) {
        // (540, 380) lies near the bottom-right corner of the 560 by 400 page.
        Click({540, 380});
        Click(page);
    }
    // A key typed while Ctrl or Shift stays down; KeyUp lets go of it.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(Surface().KeyCatcher(), &press);
        // The release still carries the modifier, so a run of Ctrl or Shift keys stays open. Only
        // KeyUp of the modifier alone ends the run, which is why tests call KeyUp before they
        // inspect the undo steps.
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(Surface().KeyCatcher(), &release);
    }
    void KeyUp(Qt::Key key) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(Surface().KeyCatcher(), &release);
    }

    // Whether the surface shows red placeholder text where an object at (left, top) has it.
    bool RedTextAt(int left, int top) const {
        // Composed is the picture with the overlay drawn on it, read at page coordinates shifted
        // by the page origin.
        const QImage& picture = Surface().Composed();
        // The scan covers 15 rows and 45 columns, from 5 pixels inside the object's top-left
        // corner: y from top+5 to top+19, x from left+5 to left+49.
        for (int y = top + 5; y < top + 20; ++y) {
            for (int x = left + 5; x < left + 50; ++x) {
                const QColor pixel = picture.pixelColor(Surface().PageOrigin() + QPoint(x, y));
                // A pixel counts as red only when red is above 200 and both green and blue are
                // below 90. This allows for anti-aliased text edges.
                if (pixel.red() > 200 && pixel.green() < 90 && pixel.blue() < 90) {
                    return true;
                }
            }
        }
        return false;
    }
    // Whether the surface differs from the bare page along row `y` from x0 to x1: a mark.
    bool MarkedRow(int y, int x0, int x1) const {
        // Any pixel where the composed picture differs from the bare page image counts as a mark.
        // The range from x0 to x1 is inclusive.
        const QPoint origin = Surface().PageOrigin();
        for (int x = x0; x <= x1; ++x) {
            if (Surface().Composed().pixel(origin + QPoint(x, y)) !=
                Surface().PageImage().pixel(origin + QPoint(x, y))) {
                return true;
            }
        }
        return false;
    }

    // The action text carries the step name, for example "Undo Move".
    QString UndoText() const { return form->Action("Undo")->text(); }
    // The ASSERT in this helper returns only from the helper. The calling test goes on after
    // recording the failure.
    void Undo() {
        ASSERT_TRUE(form->Action("Undo")->isEnabled());
        form->Action("Undo")->trigger();
    }
    void Redo() {
        ASSERT_TRUE(form->Action("Redo")->isEnabled());
        form->Action("Redo")->trigger();
    }
    // The last step undone and redone: the page is byte for byte what it was each time, and
    // undoing back to the opened project leaves it unmodified.
    void ExpectUndoRedo(const std::vector<std::uint8_t>& before, const QString& step) {
        const std::vector<std::uint8_t> after = Bytes();
        // A step that changed no bytes would make every later comparison pass vacuously, so the
        // helper stops here.
        ASSERT_NE(after, before) << "the step changed nothing";
        EXPECT_EQ(UndoText(), QStringLiteral("Undo ") + step);
        EXPECT_TRUE(form->ProjectModified());
        Undo();
        EXPECT_EQ(Bytes(), before) << "undo of " << step.toStdString();
        Redo();
        EXPECT_EQ(Bytes(), after) << "redo of " << step.toStdString();
        Undo();
        EXPECT_EQ(Bytes(), before);
    }
};

TEST_F(SurfaceTest, APaletteKindIsInsertedAtTheSnappedPointOnceAndUndoneAsOneStep) {
    const auto before = Bytes();
    // The palette's Add Button arms kind 0, which ChosenKind reports until a click on the page
    // uses it.
    form->Palette()->Button("Add Button")->click();
    ASSERT_EQ(form->Palette()->ChosenKind(), 0);
    // The insert snaps to the nearest multiple of 8. 21 rounds to 24, since 21/8 is about 2.6, and
    // 35 rounds to 32, since 35/8 is about 4.4.
    Click({21, 35});
    // Button1 is already on the page, so the new button is named Button2.
    const std::size_t added = IndexOf("Button2");
    EXPECT_EQ(Place(added).Left, 24);
    EXPECT_EQ(Place(added).Top, 32);
    EXPECT_EQ(Selected(), std::vector<std::string>{"Button2"});
    EXPECT_TRUE(form->Palette()->SelectButton()->isChecked()) << "the tool is one-shot";
    // The status panel shows the selected object's 1-based position among the five objects.
    EXPECT_EQ(form->StatusPanel(0)->text(),
              QStringLiteral("Object Properties  [%1 / 5]").arg(added + 1));
    // The next click selects instead of inserting.
    Click({400, 350});
    // Still five objects: the one-shot tool has reverted to selecting, so this click inserted
    // nothing.
    EXPECT_EQ(Page().Objects.size(), 5u);
    ExpectUndoRedo(before, "Insert Button");
    EXPECT_FALSE(form->ProjectModified()) << "back at the opened project";
    EXPECT_EQ(Page().Objects.size(), 4u);
}

TEST_F(SurfaceTest, ClicksAndBandsSelectAsTheAuthorExpects) {
    // (20, 20) lies inside the Label at (16, 16), so a plain click selects it alone.
    Click({20, 20});
    EXPECT_EQ(Selected(), std::vector<std::string>{"Label1"});
    // Ctrl adds the Button to the selection. With two objects selected, the status panel switches
    // to "Multi - Selected" and alignment becomes available.
    Click({170, 20}, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Label1", "Button1"}));
    EXPECT_EQ(form->StatusPanel(0)->text(), "Multi - Selected");
    EXPECT_TRUE(form->Action("Align Left")->isEnabled());
    // A click on empty space clears the selection, and Copy goes disabled with nothing to copy.
    Click({400, 350});
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(form->Action("Copy")->isEnabled());

    // A band from empty space over the Label and the Button selects both.
    Drag({4, 4}, {{100, 12}, {200, 30}});
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Label1", "Button1"}));
    // Clicking the body of a selected object keeps the selection: it starts a move.
    Click({170, 20});
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Label1", "Button1"}));
    // With Ctrl, a band over the Label (selected) and the ListBox (not) leaves exactly the
    // ListBox selected.
    SelectOnly({20, 20});
    // The band from (4, 4) to (50, 120) covers the Label and the ListBox at (16, 96). Ctrl toggles
    // each one: the selected Label drops out and the ListBox comes in.
    Drag({4, 4}, {{50, 120}}, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"ListBox1"}));
    // No selection change created an undo step, so Undo is still disabled.
    EXPECT_FALSE(form->ProjectModified()) << "selecting is no edit";
    EXPECT_FALSE(form->Action("Undo")->isEnabled());
}

TEST_F(SurfaceTest, ADragMovesByWholeGridStepsAndIsOneUndoStep) {
    const auto before = Bytes();
    const std::size_t label = IndexOf("Label1");
    // The move follows the total offset from the press point, rounded down to whole grid steps of
    // 8. An offset of 5 gives 0, 13 gives 8, and 16 gives 16, which takes Left from 16 to 32.
    Press({20, 20});
    MoveHeld({25, 20});
    EXPECT_EQ(Place(label).Left, 16) << "5 pixels move nothing on a grid of 8";
    MoveHeld({33, 20});
    EXPECT_EQ(Place(label).Left, 24) << "13 pixels move 8";
    MoveHeld({36, 20});
    EXPECT_EQ(Place(label).Left, 32) << "the 5 left over count towards the next step";
    // The vertical offset is 37 - 20 = 17, which rounds down to 16 and takes Top from 16 to 32.
    MoveHeld({36, 37});
    Release({36, 37});
    EXPECT_EQ(Place(label).Left, 32);
    EXPECT_EQ(Place(label).Top, 32);
    // The control widget on the canvas is moved as well, to the same page coordinates as the
    // stored bounds.
    EXPECT_EQ(form->Canvas().ObjectControl(label)->pos(), QPoint(32, 32));
    ExpectUndoRedo(before, "Move");
    // ExpectUndoRedo has already undone the move. A disabled Undo shows that the many mouse moves
    // left no further steps.
    EXPECT_FALSE(form->Action("Undo")->isEnabled()) << "the whole drag was one step";
    EXPECT_FALSE(form->ProjectModified());

    // Dragged beyond the edges, an object is put back on the page.
    Drag({20, 20}, {{-200, -200}});
    EXPECT_EQ(Place(label).Left, 0);
    EXPECT_EQ(Place(label).Top, 0);
    const int panelWidth = form->Canvas().Panel()->width();
    // The Label now sits at (0, 0), so the drag starts at (5, 5). A push 2000 pixels right is
    // clamped so the left edge stays 5 pixels inside the panel's width.
    Drag({5, 5}, {{5 + 2000, 5}});
    EXPECT_EQ(Place(label).Left, panelWidth - 5) << "stays 5 pixels inside the page";
}

TEST_F(SurfaceTest, ClickingAnObjectOverASelectedOneSelectsItAloneAndDragsTheSelection) {
    const std::size_t label = IndexOf("Label1");
    const std::size_t button = IndexOf("Button1");
    // The stacking order from the project file puts the Button above the Label, so the Button wins
    // a click where both overlap.
    ASSERT_LT(label, button) << "the Label lies below the Button";
    // The Label, selected, is moved under the Button.
    Drag({20, 20}, {{164, 20}});
    ASSERT_EQ(Place(label).Left, 160);
    ASSERT_EQ(Selected(), std::vector<std::string>{"Label1"});
    // (200, 30) lies in both objects. The unselected Button on top takes the click and the Label
    // is dropped from the selection.
    Click({200, 30});
    EXPECT_EQ(Selected(), std::vector<std::string>{"Button1"}) << "the unselected one on top";
    // A drag on the body of one selected object moves all of them.
    Click({20, 100}, Qt::ControlModifier);
    ASSERT_EQ(Selected(), (std::vector<std::string>{"Button1", "ListBox1"}));
    // A 16-pixel drag on the Button moves both selected objects by two grid steps: Button 160 to
    // 176, ListBox 16 to 32. The unselected Label stays at 160.
    Drag({200, 30}, {{216, 30}});
    EXPECT_EQ(Place(button).Left, 176);
    EXPECT_EQ(Place(IndexOf("ListBox1")).Left, 32);
    EXPECT_EQ(Place(label).Left, 160);
}

TEST_F(SurfaceTest, AHandleResizesDownToOneGridStepOrOnePixelWithoutSnap) {
    const std::size_t button = IndexOf("Button1");
    const Bounds start = Place(button);
    Click({170, 20});
    // The bottom-right corner of the Button is where its resize handle is grabbed.
    const QPoint corner(start.Left + start.Width, start.Top + start.Height);
    auto before = Bytes();
    // Pulling 500 pixels past the top-left corner shrinks the Button to a floor of one grid step,
    // 8 by 8, while the top-left corner stays put.
    Drag(corner, {{corner.x() - 500, corner.y() - 500}});
    EXPECT_EQ(Place(button).Width, 8);
    EXPECT_EQ(Place(button).Height, 8);
    EXPECT_EQ(Place(button).Left, start.Left);
    ExpectUndoRedo(before, "Resize");

    // The action toggles snapping off; the assertion confirms the toggle took effect.
    form->Action("Snap To Grid")->trigger();
    ASSERT_FALSE(form->Surface().SnapToGrid);
    before = Bytes();
    // ExpectUndoRedo left the Button at its original bounds, so `corner` is again its handle. The
    // path goes through an unsnapped point first, and without snapping the floor is 1 by 1.
    Drag(corner, {{corner.x() - 3, corner.y() + 7}, {corner.x() - 500, corner.y() - 500}});
    EXPECT_EQ(Place(button).Width, 1);
    EXPECT_EQ(Place(button).Height, 1);
    ExpectUndoRedo(before, "Resize");
    // The left handle moves the left edge and keeps the right one.
    Drag({start.Left, start.Top + start.Height / 2}, {{start.Left - 10, start.Top}});
    EXPECT_EQ(Place(button).Left, start.Left - 10);
    EXPECT_EQ(Place(button).Width, start.Width + 10);
}

TEST_F(SurfaceTest, CtrlArrowsMoveAndShiftArrowsSizeEachRunOneStep) {
    const std::size_t label = IndexOf("Label1");
    Click({20, 20});
    const Bounds start = Place(label);
    const auto before = Bytes();
    // Ctrl+arrow moves by 1 pixel, not by a grid step: three Rights and one Up give +3 and -1.
    for (int i = 0; i < 3; ++i) {
        Key(Qt::Key_Right, Qt::ControlModifier);
    }
    Key(Qt::Key_Up, Qt::ControlModifier);
    KeyUp(Qt::Key_Control);
    EXPECT_EQ(Place(label).Left, start.Left + 3);
    EXPECT_EQ(Place(label).Top, start.Top - 1);
    const auto moved = Bytes();
    // Shift+arrow resizes by 1 pixel: Down adds 1 to the height, Left takes 1 from the width.
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    KeyUp(Qt::Key_Shift);
    EXPECT_EQ(Place(label).Width, start.Width - 1);
    EXPECT_EQ(Place(label).Height, start.Height + 1);
    Key(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(Place(label).Left, start.Left + 3) << "plain arrows do nothing";
    // The Shift run forms the top step, "Resize", and the Ctrl run sits below it as "Move".
    // Undoing both returns to `before`, showing the four Ctrl presses were a single step.
    ExpectUndoRedo(moved, "Resize");
    EXPECT_EQ(UndoText(), "Undo Move");
    Undo();
    EXPECT_EQ(Bytes(), before) << "the whole Ctrl run was one step";
    // Typing into the surface leaves no text behind.
    QTest::keyClicks(Surface().KeyCatcher(), "abc");
    EXPECT_TRUE(Surface().KeyCatcher()->text().isEmpty());
}

TEST_F(SurfaceTest, AlignAndStackingAreStepsOfTheirOwn) {
    Click({20, 20});
    // The ListBox and the Image are added with Ctrl. Selected() still lists them in page order,
    // Image before ListBox.
    Click({20, 100}, Qt::ControlModifier);  // ListBox
    Click({305, 165}, Qt::ControlModifier); // Image
    auto before = Bytes();
    ASSERT_EQ(Selected(), (std::vector<std::string>{"Label1", "Image1", "ListBox1"}));
    // Align Right makes every selected right edge equal. The test compares the Label and the Image
    // through Left + Width.
    form->Action("Align Right")->trigger();
    const Bounds label = Place(IndexOf("Label1"));
    const Bounds image = Place(IndexOf("Image1"));
    EXPECT_EQ(image.Left + image.Width, label.Left + label.Width);
    ExpectUndoRedo(before, "Align Right");

    // A Label brought to front stays before the ListBox: windowed kinds stay above.
    SelectOnly({20, 20});
    before = Bytes();
    EXPECT_TRUE(form->Action("Bring to Front")->isEnabled());
    // Bring to Front places the Label above the Image but still below the ListBox, matching the
    // comment's rule that windowed kinds stay above.
    form->Action("Bring to Front")->trigger();
    EXPECT_LT(IndexOf("Label1"), IndexOf("ListBox1"));
    EXPECT_GT(IndexOf("Label1"), IndexOf("Image1"));
    ExpectUndoRedo(before, "Bring to Front");
    SelectOnly({305, 165});
    before = Bytes();
    // Send to Back moves the Image to index 0, the bottom of the stacking order.
    form->Action("Send to Back")->trigger();
    EXPECT_EQ(IndexOf("Image1"), 0u);
    ExpectUndoRedo(before, "Send to Back");

    // Align to Grid: an object off the grid goes to the nearest point.
    SelectOnly({20, 20});
    // Three Ctrl+Right presses move the Label 1 pixel each, from 16 to 19, off the grid.
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ControlModifier);
    KeyUp(Qt::Key_Control);
    ASSERT_EQ(Place(IndexOf("Label1")).Left, 19);
    before = Bytes();
    // 19/8 is about 2.4, so the nearest grid point is 16.
    form->Action("Align to Grid")->trigger();
    EXPECT_EQ(Place(IndexOf("Label1")).Left, 16);
    ExpectUndoRedo(before, "Align to Grid");
}

TEST_F(SurfaceTest, CopyPasteTwiceOffsetsByAGridStepThenEightMoreUnderFreshNames) {
    Click({20, 20});
    Click({170, 20}, Qt::ControlModifier);
    // Copy needs the two-object selection made just above; Paste becomes enabled once the copy
    // exists.
    form->Action("Copy")->trigger();
    EXPECT_TRUE(form->Action("Paste")->isEnabled());
    const auto before = Bytes();
    // Each paste adds both copied objects: 4 to 6, then 6 to 8.
    form->Action("Paste")->trigger();
    ASSERT_EQ(Page().Objects.size(), 6u);
    const auto once = Bytes();
    form->Action("Paste")->trigger();
    ASSERT_EQ(Page().Objects.size(), 8u);
    std::vector<Bounds> labels;
    std::vector<std::string> labelNames;
    for (const TAutoObject& object : Page().Objects) {
        if (object.Kind() == 3) {
            labels.push_back(ObjectBounds(object.Properties));
            labelNames.push_back(object.Command.Name);
        }
    }
    // Each copy receives the next unused number for its kind, so Label1 yields Label2 and then
    // Label3.
    ASSERT_EQ(labelNames, (std::vector<std::string>{"Label1", "Label2", "Label3"}))
        << "a name taken on the page is not given twice";
    // The first paste is offset by one grid step (+8) from the originals, and the second by
    // another 8 (+16 in total).
    EXPECT_EQ(labels[1].Left, 16 + 8);
    EXPECT_EQ(labels[1].Top, 16 + 8);
    EXPECT_EQ(labels[2].Left, 16 + 16);
    EXPECT_EQ(labels[2].Top, 16 + 16);
    // After a paste, exactly the pasted objects are selected.
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Label3", "Button3"}));
    // The second paste is checked and left undone; the extra Undo removes the first paste and
    // returns to `before`.
    ExpectUndoRedo(once, "Paste");
    Undo();
    EXPECT_EQ(Bytes(), before);

    // Duplicate copies and pastes in one step.
    SelectOnly({20, 20});
    // Duplicate adds a copy of the selected Label as a single "Duplicate" step, going from 4
    // objects to 5.
    form->Action("Duplicate")->trigger();
    EXPECT_EQ(Page().Objects.size(), 5u);
    ExpectUndoRedo(before, "Duplicate");
}

// The window's edit keys while the surface has the keyboard, typed as a person types them:
// to the focused widget, through the shortcut machinery.
TEST_F(SurfaceTest, TheStandardShortcutsWorkWhileTheSurfaceHasTheKeyboard) {
    // A real mouse click through QTest gives the key catcher keyboard focus, and the shortcuts
    // below depend on that focus.
    QTest::mouseClick(Surface().Picture(), Qt::LeftButton, {}, At(170, 20));
    ASSERT_EQ(Selected(), std::vector<std::string>{"Button1"});
    ASSERT_EQ(QApplication::focusWidget(), Surface().KeyCatcher());
    // Each key goes to whichever widget has focus, with Ctrl held by default, so Qt's shortcut
    // handling picks the window action.
    const auto type = [](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };
    const auto clicked = Bytes();
    type(Qt::Key_C);
    type(Qt::Key_V);
    ASSERT_EQ(Page().Objects.size(), 5u) << "Ctrl+C, Ctrl+V";
    EXPECT_EQ(Selected(), std::vector<std::string>{"Button2"});
    const auto pasted = Bytes();
    type(Qt::Key_Z);
    EXPECT_EQ(Bytes(), clicked) << "Ctrl+Z";
    type(Qt::Key_Y);
    EXPECT_EQ(Bytes(), pasted) << "Ctrl+Y";
    type(Qt::Key_Z);
    // Ctrl+Z undoes the paste again, and Ctrl+Shift+Z redoes it, a second redo binding alongside
    // Ctrl+Y.
    type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Bytes(), pasted) << "Ctrl+Shift+Z";
    type(Qt::Key_D);
    EXPECT_EQ(Page().Objects.size(), 6u) << "Ctrl+D";
    // Ctrl+A selects all six objects, so Ctrl+Del empties the page and Ctrl+Z brings all six back.
    type(Qt::Key_A);
    EXPECT_EQ(Selected().size(), 6u) << "Ctrl+A";
    type(Qt::Key_Delete);
    EXPECT_TRUE(Page().Objects.empty()) << "Ctrl+Del";
    type(Qt::Key_Z);
    EXPECT_EQ(Page().Objects.size(), 6u);
    SelectOnly({20, 20});
    // A plain Del removes only the Label selected just before, leaving 5 objects.
    type(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(Page().Objects.size(), 5u) << "Del";
    EXPECT_EQ(QApplication::focusWidget(), Surface().KeyCatcher()) << "the keyboard stays";
    // Letters still do nothing on the surface.
    const auto before = Bytes();
    // After all these shortcuts, plain letters still change nothing on the page.
    QTest::keyClicks(QApplication::focusWidget(), "xv");
    EXPECT_EQ(Bytes(), before);
    EXPECT_TRUE(Surface().KeyCatcher()->text().isEmpty());
}

TEST_F(SurfaceTest, DeleteAndClearComeBackWithUndo) {
    const auto before = Bytes();
    Click({20, 20});
    // Delete typed on the key catcher removes the selected Label, leaving 3 objects.
    Key(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(Page().Objects.size(), 3u);
    ExpectUndoRedo(before, "Delete");
    // The deletion was undone by ExpectUndoRedo, so Clear works on the full four-object page and
    // can share the same `before`.
    form->Action("Clear")->trigger();
    EXPECT_TRUE(Page().Objects.empty());
    ExpectUndoRedo(before, "Clear");
    EXPECT_FALSE(form->ProjectModified());
}

TEST_F(SurfaceTest, SetVisibleFalseInGroupStoresTheGroupsChoice) {
    const auto before = Bytes();
    // The handler runs on the next modal dialog. It expects only the one group "Top", unchecked,
    // then checks every group and confirms.
    OnNextDialog([](QDialog& dialog) {
        auto& groups = static_cast<TSelectGroupsForm&>(dialog);
        EXPECT_EQ(groups.windowTitle(), "Select Groups");
        ASSERT_EQ(groups.List()->count(), 1);
        EXPECT_EQ(groups.List()->item(0)->text(), "Top");
        EXPECT_EQ(groups.List()->item(0)->checkState(), Qt::Unchecked);
        groups.findChild<QPushButton*>("Check All")->click();
        groups.findChild<QPushButton*>("OK")->click();
    });
    form->Action("Set Visible False In Group...")->trigger();
    // Only the Label and the Button belong to "Top", so the ListBox keeps Visible true.
    EXPECT_FALSE(Page().Objects[IndexOf("Label1")].Command.Visible);
    EXPECT_FALSE(Page().Objects[IndexOf("Button1")].Command.Visible);
    EXPECT_TRUE(Page().Objects[IndexOf("ListBox1")].Command.Visible);
    // The flag changes only the stored object. The designer control stays shown so the author can
    // still edit it.
    EXPECT_FALSE(form->Canvas().ObjectControl(IndexOf("Label1"))->isHidden())
        << "the surface still shows them";
    ExpectUndoRedo(before, "Set Visible False In Group");
}

TEST_F(SurfaceTest, SavingMakesTheCleanStateAndUndoingPastItModifies) {
    Click({20, 20});
    Key(Qt::Key_Right, Qt::ControlModifier);
    KeyUp(Qt::Key_Control);
    // Saving makes the state after the Ctrl+Right move the clean point.
    ASSERT_TRUE(form->Save());
    EXPECT_FALSE(form->ProjectModified());
    const auto saved = Bytes();
    // Undoing past the save leaves a page that differs from the file, so the project is modified.
    // Redoing returns to the saved bytes and to clean.
    Undo();
    EXPECT_TRUE(form->ProjectModified()) << "the page differs from the saved one";
    Redo();
    EXPECT_FALSE(form->ProjectModified());
    EXPECT_EQ(Bytes(), saved);
}

TEST_F(SurfaceTest, DeletingAPageIsUndoneWithItsUnsavedContent) {
    // Accepting the next dialog with its defaults adds a blank page named "Sub Page".
    OnNextDialog([](QDialog& dialog) { dialog.accept(); }); // a blank Sub Page
    form->AddPage();
    ASSERT_EQ(TabNames(), (QStringList{"Home", "Sub Page"}));
    EXPECT_EQ(UndoText(), "Undo Add Page");
    form->Palette()->Button("Add Label")->click();
    // The armed Label tool inserts one object on the new page, which is not yet saved.
    Click({40, 40});
    const auto edited = Bytes();
    ASSERT_EQ(Page().Objects.size(), 1u);

    // The queued Yes answers the confirmation that DeletePage asks for.
    MessageSeam::QueueAnswer(MessageAnswer::Yes);
    form->DeletePage();
    EXPECT_EQ(TabNames(), QStringList{"Home"});
    EXPECT_EQ(UndoText(), "Undo Delete Page");
    // Undo restores the deleted page, loads it as page 1, and gives back its unsaved Label.
    Undo();
    ASSERT_EQ(TabNames(), (QStringList{"Home", "Sub Page"}));
    EXPECT_EQ(form->LoadedPage(), 1u);
    EXPECT_EQ(Bytes(), edited) << "the working copy came back";
    Redo();
    EXPECT_EQ(TabNames(), QStringList{"Home"});
    Undo();
    // Steps of a page work from another page: undoing the insert shows its page.
    form->PageTabs()->setCurrentIndex(0);
    Undo();
    EXPECT_EQ(form->LoadedPage(), 1u);
    EXPECT_TRUE(Page().Objects.empty());
    // Undoing the Add Page removes the Sub Page, which brings the project back to its opened
    // state.
    Undo();
    EXPECT_EQ(TabNames(), QStringList{"Home"});
    EXPECT_FALSE(form->ProjectModified());
    Redo();
    EXPECT_EQ(TabNames(), (QStringList{"Home", "Sub Page"}));
    // After the redo, saving writes the restored page to disk as its own .pg file in the
    // AutoRunSource folder.
    ASSERT_TRUE(form->Save());
    EXPECT_TRUE(fs::exists(project / "AutoRunSource" / "Sub Page.pg"));
}

TEST_F(SurfaceTest, TheOverlayShowsHandlesFramesAndPlaceholders) {
    const std::size_t image = IndexOf("Image1");
    const Bounds b = Place(image);
    // The empty image shows "[Image]" in red.
    EXPECT_TRUE(RedTextAt(b.Left, b.Top));
    // Handles only once selected: a grey square centred on the top-left corner.
    const QPoint corner = Surface().PageOrigin() + QPoint(b.Left, b.Top);
    // Before selection, no grey (128, 128, 128) handle covers the Image's top-left corner.
    EXPECT_NE(Surface().Composed().pixelColor(corner + QPoint(-3, -3)), QColor(128, 128, 128));
    Click({b.Left + 10, b.Top + 10});
    // Once selected, grey shows both 3 pixels outside and 2 pixels inside the corner, so the
    // handle straddles the corner.
    EXPECT_EQ(Surface().Composed().pixelColor(corner + QPoint(-3, -3)), QColor(128, 128, 128));
    EXPECT_EQ(Surface().Composed().pixelColor(corner + QPoint(2, 2)), QColor(128, 128, 128));
}

TEST_F(SurfaceTest, DuringADragTheMarksMoveWithTheObjectAndTheOthersKeepTheirs) {
    const std::size_t image = IndexOf("Image1");
    const Bounds from = Place(image);
    const Bounds label = Place(IndexOf("Label1"));
    ASSERT_TRUE(RedTextAt(from.Left, from.Top));
    // Both moves are whole multiples of 8 (80, 40 and then 160, 80), so snapping leaves them exact
    // and the Image moves by (160, 80).
    Press({from.Left + 10, from.Top + 10});
    MoveHeld({from.Left + 10 + 80, from.Top + 10 + 40});
    MoveHeld({from.Left + 10 + 160, from.Top + 10 + 80});
    const Bounds to = Place(image);
    ASSERT_EQ(to.Left, from.Left + 160);
    // Mid-drag: the placeholder and handles went along, nothing is left behind, and the
    // objects that stay keep their frames.
    EXPECT_TRUE(RedTextAt(to.Left, to.Top));
    // Neither the start point nor the middle stop may still show red text, so the old overlay
    // areas were repainted.
    EXPECT_FALSE(RedTextAt(from.Left, from.Top)) << "a trace of the dragged object";
    EXPECT_FALSE(RedTextAt(from.Left + 80, from.Top + 40)) << "a trace of the step between";
    const QPoint corner = Surface().PageOrigin() + QPoint(to.Left, to.Top);
    EXPECT_EQ(Surface().Composed().pixelColor(corner + QPoint(-3, -3)), QColor(128, 128, 128));
    // The Label is unselected and outside the drag. Its frame still marks the row just above its
    // top edge, both during the drag and after the release.
    EXPECT_TRUE(MarkedRow(label.Top - 1, label.Left, label.Left + label.Width));
    Release({from.Left + 10 + 160, from.Top + 10 + 80});
    EXPECT_TRUE(RedTextAt(to.Left, to.Top));
    EXPECT_FALSE(RedTextAt(from.Left, from.Top));
    EXPECT_TRUE(MarkedRow(label.Top - 1, label.Left, label.Left + label.Width));
}

TEST_F(SurfaceTest, PreviewPlaysACopyOfThePageModally) {
    Click({20, 20});
    const auto before = Bytes();
    bool seen = false;
    // The handler records that the dialog appeared. It checks that the dialog is a modal preview
    // holding all four objects, then closes it through the window.
    OnNextDialog([&](QDialog& dialog) {
        auto* preview = qobject_cast<TAutoRunForm*>(&dialog);
        ASSERT_NE(preview, nullptr);
        seen = true;
        EXPECT_TRUE(preview->Previewing);
        EXPECT_EQ(preview->Page().Objects.size(), 4u);
        EXPECT_TRUE(preview->isModal());
        dialog.close(); // a page closes through its window, not Escape
    });
    form->Action("Preview Page...")->trigger();
    // `seen` proves the dialog opened; without it, a preview that never showed would pass the
    // checks below.
    EXPECT_TRUE(seen);
    EXPECT_EQ(Bytes(), before);
    EXPECT_FALSE(form->ProjectModified());
}

// A clipboard block of `count` buttons, as another designer puts it there.
void PutButtonsOnTheClipboard(std::size_t count) {
    // A default Button, selected, is copied `count` times and serialised by CopySelectedObjects
    // into the same block format the designer's Copy produces.
    TAutoObject button;
    button.Properties = kinds::Button{};
    button.Selected = true;
    const std::vector<std::uint8_t> block =
        CopySelectedObjects(std::vector<TAutoObject>(count, button));
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-carvelle-objects"),
                  QByteArray(reinterpret_cast<const char*>(block.data()),
                             static_cast<qsizetype>(block.size())));
    // The clipboard takes ownership of the mime data, so no delete follows.
    QApplication::clipboard()->setMimeData(mime);
}

// Painted pieces are shared between controls and kept across the surface's rebuilds: an edit
// through the property grid shows the new look exactly as a page painted afresh shows it, and
// Undo the old one.
TEST_F(SurfaceTest, AnEditedLabelShowsItsNewLookAndUndoTheOldOne) {
    const Bounds b = Place(IndexOf("Label1"));
    // Pending events are processed, then the surface is redrawn before the Label's rectangle is
    // copied, so each image reflects the latest state.
    const auto labelPixels = [&] {
        QApplication::processEvents();
        Surface().RedrawSurface();
        return Surface().PageImage().copy(
            QRect(Surface().PageOrigin() + QPoint(b.Left, b.Top), QSize(b.Width, b.Height)));
    };
    SelectOnly({20, 20});
    const QImage before = labelPixels();
    ValueEdit& grid = *form->Grid();
    // The cell in column 1 of the row named Caption holds that property's editable value.
    const QModelIndex cell = grid.model()->index(grid.RowNamed("Caption"), 1);
    ASSERT_TRUE(cell.isValid());
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    ASSERT_NE(grid.OpenEditor(), nullptr);
    QLineEdit* line = grid.OpenEditor()->Line();
    ASSERT_NE(line, nullptr);
    line->setFocus();
    // Ctrl+A selects the old caption so the typed text replaces it. Tab moves focus out of the
    // editor, which commits the value.
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, "Edited");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(std::get<kinds::Label>(Page().Objects[IndexOf("Label1")].Properties).Caption,
              "Edited");
    const QImage edited = labelPixels();
    EXPECT_FALSE(edited == before);
    // With sharing off, rebuilding paints every piece afresh. The edited look must match that
    // fresh paint, and sharing is switched back on immediately afterwards.
    SetEffectSpriteSharing(false);
    Surface().RebuildObjects();
    const QImage fresh = labelPixels();
    SetEffectSpriteSharing(true);
    EXPECT_TRUE(edited == fresh);
    Undo();
    // Undo restores the old caption, and the shared pieces must paint the old look again.
    EXPECT_TRUE(labelPixels() == before);
}

TEST_F(SurfaceTest, ObjectsBeyondWhatAPageHoldsAreRefusedAndTheWorkIsKept) {
    const auto before = Bytes();
    const QString undoBefore = UndoText();
    // The click on empty space clears the selection, then Ctrl+V is typed as a person would type
    // it.
    const auto paste = [this] {
        Click({540, 380});
        Type(Qt::Key_V, Qt::ControlModifier);
    };
    // A block more than any page holds: the reader refuses it with its error.
    PutButtonsOnTheClipboard(kMaxPageObjects + 1);
    paste();
    EXPECT_EQ(Bytes(), before);
    ASSERT_EQ(errors.reports.size(), 1u);
    EXPECT_NE(errors.reports[0].find("more objects than a page can hold. (Error Code: 0/1082)."),
              std::string::npos)
        << errors.reports[0];
    // A block that fits alone but not beside the page's four objects: a message, no change.
    PutButtonsOnTheClipboard(kMaxPageObjects - 3);
    paste();
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(UndoText(), undoBefore);
    EXPECT_FALSE(form->ProjectModified());
    ASSERT_FALSE(MessageSeam::Shown().empty());
    EXPECT_TRUE(MessageSeam::Shown().back().text.startsWith(
        QStringLiteral("A page holds at most %1 objects; this one holds 4").arg(kMaxPageObjects)))
        << MessageSeam::Shown().back().text.toStdString();
    // Filled up to the limit, the page takes no inserted object either.
    PutButtonsOnTheClipboard(kMaxPageObjects - 4);
    paste();
    ASSERT_EQ(Page().Objects.size(), kMaxPageObjects);
    const auto full = Bytes();
    const std::size_t shown = MessageSeam::Shown().size();
    form->Palette()->Button("Add Button")->click();
    // With the page full, the armed insert shows one more message and changes no bytes. No new
    // error report is filed.
    Click({400, 350});
    EXPECT_EQ(Bytes(), full);
    EXPECT_EQ(MessageSeam::Shown().size(), shown + 1);
    EXPECT_EQ(errors.reports.size(), 1u);
}

} // namespace
} // namespace carvelle::ui::test

namespace carvelle::ui::test {
namespace {

// The surface with two template groups beside the designer: "Buttons" holds a Button named
// like the page's own, then a damaged copy of it; "01Background" holds a red Image.
class SurfaceDropTest : public SurfaceTest {
protected:
    // Template groups live as folders under the program's templates folder.
    fs::path objects = ObjectTemplatesFolder(program / kTemplatesFolderName);
    // A small red PNG built in SetUp, kept so tests can compare it with the page's background.
    Picture red;

    void SetUp() override {
        SurfaceTest::SetUp();
        // The 4 by 4 tile is filled red and encoded as PNG in memory, then kept as the picture's
        // bytes.
        QImage tile(4, 4, QImage::Format_RGB32);
        tile.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        ASSERT_TRUE(tile.save(&buffer, "PNG"));
        red = {GraphicClass::PNGObject, {png.begin(), png.end()}};

        // This page only holds the two template objects: the Button is named Button1, like the
        // page's own button, and the Image carries the red picture.
        TPage templates;
        CreateObject(templates, 0, 0, 0).Command.Name = "Button1";
        CreateObject(templates, 2, 0, 0);
        std::get<kinds::Image>(templates.Objects[1].Properties).NormalImage = red;
        fs::create_directories(objects / "Buttons");
        fs::create_directories(objects / "01Background");
        // Each call stores one template and returns one entry.
        ASSERT_EQ(AddObjectTemplates(objects / "Buttons", {templates.Objects[0]}).size(), 1u);
        ASSERT_EQ(AddObjectTemplates(objects / "01Background", {templates.Objects[1]}).size(), 1u);
        // The stored Button was written as Button001. A copy cut to its first half becomes
        // Button002, the damaged second item of the group.
        const std::string whole = ReadBytes(objects / "Buttons" / "Button001");
        WriteBytes(objects / "Buttons" / "Button002", whole.substr(0, whole.size() / 2));
        // Fill reloads the palette so it lists the groups just written.
        form->Templates()->Fill();
    }

    // What dragging the palette's item carries, made by the palette itself.
    std::unique_ptr<QMimeData> Dragged(const QString& group, int item) {
        QTabBar* groups = form->Templates()->Groups();
        for (int i = 0; i < groups->count(); ++i) {
            if (groups->tabText(i) == group) {
                groups->setCurrentIndex(i);
            }
        }
        QListWidget* items = form->Templates()->Items();
        return std::unique_ptr<QMimeData>(
            items->model()->mimeData({items->model()->index(item, 0)}));
    }
};

TEST_F(SurfaceDropTest, ATemplateLandsOnTheGridSelectedAloneUnderAFreshNameAsOneStep) {
    const auto before = Bytes();
    const auto data = Dragged("Buttons", 0);
    ASSERT_TRUE(data);
    // A drop snaps like a palette click: (21, 35) becomes (24, 32).
    ASSERT_TRUE(Surface().DropAt(*data, At(21, 35)));
    EXPECT_EQ(Page().Objects.size(), 5u);
    // Button1 is taken on the page, so the dropped template is renamed Button2.
    const std::size_t added = IndexOf("Button2");
    EXPECT_EQ(Place(added).Left, 24);
    EXPECT_EQ(Place(added).Top, 32);
    EXPECT_EQ(Selected(), std::vector<std::string>{"Button2"});
    EXPECT_TRUE(Surface().KeyCatcher()->hasFocus()) << "the keys act on the dropped object";
    ExpectUndoRedo(before, "Drop Button");
    EXPECT_FALSE(form->ProjectModified()) << "back at the opened project";
}

TEST_F(SurfaceDropTest, AnImageOfTheBackgroundGroupBecomesThePagesBackground) {
    const auto before = Bytes();
    const auto data = Dragged("01Background", 0);
    ASSERT_TRUE(data);
    // An Image from the "01Background" group sets the page's BackImage instead of adding an
    // object.
    ASSERT_TRUE(Surface().DropAt(*data, At(100, 100)));
    EXPECT_EQ(Page().BackImage, red);
    EXPECT_EQ(Page().Objects.size(), 4u) << "no object is added";
    EXPECT_TRUE(Selected().empty());
    // The surface shows the tiled picture where no object stands.
    EXPECT_EQ(QColor(Surface().PageImage().pixel(At(530, 370))), QColor(Qt::red));
    // The undo step clears BackImage again, and the same point no longer shows red.
    ExpectUndoRedo(before, "Drop Background");
    EXPECT_TRUE(Page().BackImage.IsEmpty());
    EXPECT_NE(QColor(Surface().PageImage().pixel(At(530, 370))), QColor(Qt::red));
}

TEST_F(SurfaceDropTest, ADamagedTemplateOrForeignDataInsertsNothing) {
    const auto before = Bytes();
    const QString undo = UndoText();
    const auto damaged = Dragged("Buttons", 1);
    ASSERT_TRUE(damaged);
    const std::size_t reported = errors.reports.size();
    // The half-length template fails to read. The drop returns false and files exactly one error
    // report.
    EXPECT_FALSE(Surface().DropAt(*damaged, At(40, 40)));
    EXPECT_EQ(errors.reports.size(), reported + 1) << "the reader says what is wrong, once";
    QMimeData text;
    // Plain text carries no template format and is refused even though it holds a template's name.
    text.setText("Button001");
    EXPECT_FALSE(Surface().DropAt(text, At(40, 40)));
    EXPECT_EQ(Bytes(), before);
    EXPECT_EQ(UndoText(), undo);
    EXPECT_FALSE(form->ProjectModified());

    // A drag is welcome over the picture only when it carries a template.
    const auto good = Dragged("Buttons", 0);
    for (const auto& [mime, welcome] : {std::pair<const QMimeData*, bool>{good.get(), true},
                                        std::pair<const QMimeData*, bool>{&text, false}}) {
        QDragEnterEvent enter(At(40, 40), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        // Each event starts with the opposite of the expected answer, so the check passes only if
        // the picture itself sets acceptance.
        enter.setAccepted(!welcome);
        QApplication::sendEvent(Surface().Picture(), &enter);
        EXPECT_EQ(enter.isAccepted(), welcome);
    }
}

} // namespace
} // namespace carvelle::ui::test
