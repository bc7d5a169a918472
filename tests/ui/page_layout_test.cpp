/*
 * Plays pages built in the fixture and checks how their object controls are laid out, scrolled,
 * sized and focused. Show opens a page, shows it and waits 20 ms so that layout has run. Visible
 * gives the scroll area's viewport rectangle, the part of the page that is on screen. Objects are
 * created with CreateObject from a kind number and a position, and their properties are reached
 * with std::get on the matching variant alternative. ObjectControl(i) is the control of the i-th
 * object in creation order.
 */
#include "platform/shell.h"
#include "player_window_support.h"
#include "ui/objects/text_viewer.h"
#include "ui/player/page_layout.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

// Pages played from source files, checked through the geometry and focus of their controls.
class PageLayoutTest : public test::RecordingPlayerFixture {
protected:
    std::unique_ptr<TAutoRunForm> Show(const std::string& name) {
        auto form = Open(name);
        form->show();
        Wait(20);
        return form;
    }

    // The viewport rectangle starts at (0,0), so controls are mapped into the viewport before they
    // are compared with it.
    static QRect Visible(TAutoRunForm& form) { return form.Panel()->viewport()->rect(); }
};

// Aligned objects are placed in a fixed order, not in list order. The top strip takes the full
// width, the left strip takes what lies below it, and the client object fills the rest. At 520 by
// 360 that gives top (0,0,520,40), left (0,40,70,320) and client (70,40,450,320).
TEST_F(PageLayoutTest, AlignedObjectsTakeTheirStripsAgainWhenThePageIsResized) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    // Its stored position is replaced by the client area, as the checks below show.
    TAutoObject& client = CreateObject(main, 8, 30, 30); // listed first, placed last
    std::get<kinds::TextBox>(client.Properties).Align = 5;
    TAutoObject& top = CreateObject(main, 19, 50, 60);
    auto& shape = std::get<kinds::Shape>(top.Properties);
    shape.Align = 1;
    shape.Bounds.Height = 40;
    TAutoObject& left = CreateObject(main, 17, 0, 0);
    auto& text = std::get<kinds::SimpleText>(left.Properties);
    text.Align = 3;
    text.Bounds.Width = 70;
    // The unaligned object must keep its stored position at every size.
    CreateObject(main, 0, 120, 100); // unaligned
    auto form = Show("Main");

    for (const QSize size : {QSize(300, 200), QSize(520, 360), QSize(240, 150)}) {
        SCOPED_TRACE(size.width());
        form->resize(size);
        Wait(10);
        const QRect area = Visible(*form);
        // The viewport equals the window size only when no scroll bar takes room.
        EXPECT_EQ(area.size(), size) << "no scroll bars for a page whose objects fit";
        EXPECT_EQ(form->ObjectControl(1)->geometry(), QRect(0, 0, size.width(), 40));
        EXPECT_EQ(form->ObjectControl(2)->geometry(), QRect(0, 40, 70, size.height() - 40));
        EXPECT_EQ(form->ObjectControl(0)->geometry(),
                  QRect(70, 40, size.width() - 70, size.height() - 40));
        EXPECT_EQ(form->ObjectControl(3)->pos(), QPoint(120, 100));
    }

    // Hiding the top strip gives its room to the others.
    form->ChangeObjects({form->Page().Objects[1].Command.Name}, false,
                        TAutoRunForm::ObjectChange::Hide);
    EXPECT_EQ(form->ObjectControl(0)->geometry(), QRect(70, 0, 170, 150));
    form->close();
}

// The button at (520,380) measures 90 by 25 and lies beyond the 300 by 200 window, so both scroll
// bars appear. Scrolled to both maxima, its far corner must meet the viewport's far corner, and
// the red fill must show in every sampled corner of the view.
TEST_F(PageLayoutTest, AnObjectBeyondThePageIsReachedByScrollingOverAFilledBackground) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    main.GradientStyle = 0;
    main.BackColor = 0x000000FF; // red
    TAutoObject& far = AddButton(main, "Far", ActionCode::VisitWebsite, "http://example.com/far");
    std::get<kinds::Button>(far.Properties).Bounds = {520, 380, 90, 25};
    // The edit with tab order 0 sits at (10,10), and the one with order 1 sits at (400,300),
    // outside the first view.
    for (const int order : {0, 1}) {
        TAutoObject& edit = CreateObject(main, 14, order == 0 ? 10 : 400, order == 0 ? 10 : 300);
        std::get<kinds::Edit>(edit.Properties).TabOrder = order;
    }
    auto form = Show("Main");
    QScrollArea& panel = *form->Panel();
    EXPECT_TRUE(panel.horizontalScrollBar()->isVisible());
    EXPECT_TRUE(panel.verticalScrollBar()->isVisible());
    QWidget* button = form->ObjectControl(0);
    const auto shown = [&] {
        return QRect(button->mapTo(panel.viewport(), QPoint(0, 0)), button->size())
            .intersects(Visible(*form));
    };
    EXPECT_FALSE(shown());

    // Tab scrolls to the input it moves to.
    QWidget* farEdit = form->ObjectControl(2);
    const auto editShown = [&] {
        return Visible(*form).contains(
            QRect(farEdit->mapTo(panel.viewport(), QPoint(0, 0)), farEdit->size()));
    };
    EXPECT_FALSE(editShown());
    form->ObjectControl(1)->setFocus();
    // Tab from the first edit must move focus to the far one, and the scroll area must bring that
    // edit fully into view.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), farEdit);
    EXPECT_TRUE(editShown());

    panel.horizontalScrollBar()->setValue(panel.horizontalScrollBar()->maximum());
    panel.verticalScrollBar()->setValue(panel.verticalScrollBar()->maximum());
    Wait(10);
    ASSERT_TRUE(shown());
    EXPECT_EQ(button->mapTo(panel.viewport(), QPoint(button->width(), button->height())),
              Visible(*form).bottomRight() + QPoint(1, 1))
        << "the far corner of the object is the far corner of the scrolled page";
    const QImage window = form->grab().toImage();
    // Samples near the top-left, top-right and bottom-left of the scrolled view, all of which lie
    // past parts of the stored page area.
    for (const QPoint at : {QPoint(3, 3), QPoint(Visible(*form).width() - 120, 10),
                            QPoint(10, Visible(*form).height() - 3)}) {
        EXPECT_EQ(window.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
    }
    // A click on the scrolled button must still run its action, and only once.
    Click(button);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].File, "http://example.com/far");
    form->close();
}

TEST_F(PageLayoutTest, AutoSizedSimpleTextFitsItsLines) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    main.Width = 500;
    struct Case {
        const char* Caption;
        bool AutoSize;
        std::uint8_t Alignment;
        std::uint8_t Align;
        Bounds Stored;
    };
    // The third text's four words do not fit its 60-pixel width, so it must wrap onto two or more
    // lines. The fourth has AutoSize off and must keep its stored rectangle. The fifth is empty
    // and aligned, so its strip sets its width.
    const std::vector<Case> cases{
        {"Hello", true, 0, 0, {10, 10, 200, 60}},
        {"Hello", true, 1, 0, {10, 80, 200, 60}},
        {"one two three four", true, 0, 0, {250, 10, 60, 10}},
        {"Hello", false, 0, 0, {250, 120, 200, 60}},
        {"", true, 0, 2, {0, 0, 100, 50}},
    };
    for (const Case& c : cases) {
        auto& text = std::get<kinds::SimpleText>(CreateObject(main, 17, 0, 0).Properties);
        text.Caption = c.Caption;
        text.AutoSize = c.AutoSize;
        text.Alignment = c.Alignment;
        text.Align = c.Align;
        text.Bounds = c.Stored;
    }
    auto form = Show("Main");
    // The metrics come from the control itself, so they use the font the text is drawn with.
    const QFontMetrics metrics = form->ObjectControl(0)->fontMetrics();
    const int line = metrics.height();

    const QRect hello = form->ObjectControl(0)->geometry();
    EXPECT_EQ(hello.topLeft(), QPoint(10, 10));
    EXPECT_EQ(hello.height(), line);
    // The minus 1 allows for a pixel of rounding in the fitted width.
    EXPECT_GE(hello.width(), metrics.horizontalAdvance(QStringLiteral("Hello")) - 1);
    EXPECT_LT(hello.width(), 100);
    const QRect right = form->ObjectControl(1)->geometry();
    // The 200-wide box starting at x 10 ends at column 209. Auto-sizing must shrink it from the
    // left and keep that edge.
    EXPECT_EQ(right.right(), 10 + 200 - 1) << "a right-aligned text keeps its right edge";
    EXPECT_EQ(right.size(), hello.size());
    const QRect wrapped = form->ObjectControl(2)->geometry();
    EXPECT_LE(wrapped.width(), 60);
    EXPECT_GE(wrapped.height(), 2 * line) << "wrapped at its stored width";
    EXPECT_EQ(form->ObjectControl(3)->geometry(), QRect(250, 120, 200, 60));
    const QRect bottom = form->ObjectControl(4)->geometry();
    EXPECT_EQ(bottom, QRect(0, Visible(*form).height() - line, Visible(*form).width(), line))
        << "an empty text is one line high; its strip gives the width";

    // A new text fits again, wrapped at the width the old one left.
    const QString longer = QStringLiteral("a much longer text than before");
    // The old fitted width, under 100, becomes the wrap width. The longer text must therefore grow
    // past one line and stay narrower than half its one-line advance.
    TextViewer::Of(form->ObjectControl(0))->SetViewerText(longer.toStdString());
    EXPECT_GT(form->ObjectControl(0)->height(), line);
    EXPECT_LT(form->ObjectControl(0)->width(), metrics.horizontalAdvance(longer) / 2);
    form->close();
}

// A 40-line text box carries an action and three sounds. A single click must run the action and
// play all three sounds, while a double click still selects a word and the wheel still scrolls.
TEST_F(PageLayoutTest, TextBoxClickRunsItsActionAndSoundsWhileTheTextStaysSelectable) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    TAutoObject& box = CreateObject(main, 8, 10, 10);
    auto& model = std::get<kinds::TextBox>(box.Properties);
    model.Bounds = {10, 10, 200, 80};
    std::string lines;
    // Forty lines overflow the 80-pixel box, so a vertical scroll range exists for the wheel
    // check.
    for (int i = 0; i < 40; ++i) {
        lines += "Line number " + std::to_string(i) + "\r\n";
    }
    model.Text = lines;
    box.Command.ActionKind = ActionKindOf(ActionCode::VisitWebsite);
    box.Command.Target = "http://example.com/box";
    for (const char* sound : {"click.wav", "down.wav", "up.wav"}) {
        // The sound files only need to exist, so four bytes are enough.
        test::WriteBytes(fs::path(session.ProjectFolder) / sound, "RIFF");
    }
    box.Command.ClickSound = "click.wav";
    box.Command.MouseDownSound = "down.wav";
    box.Command.MouseUpSound = "up.wav";
    auto form = Show("Main");
    auto* view = qobject_cast<QPlainTextEdit*>(form->ObjectControl(0));
    ASSERT_NE(view, nullptr);

    // The click goes to the viewport, which is where QPlainTextEdit takes mouse input.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    Wait(10);
    ASSERT_EQ(shell.requests.size(), 1u);
    EXPECT_EQ(shell.requests[0].File, "http://example.com/box");
    for (const char* sound : {"click.wav", "down.wav", "up.wav"}) {
        EXPECT_TRUE(Played(QString::fromLatin1(sound))) << sound;
    }

    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
    Wait(10);
    EXPECT_TRUE(view->textCursor().hasSelection()) << "a double click selects a word";
    // A delta of -120 is one wheel step scrolling down, which must move the scroll bar off 0.
    QWheelEvent wheel(QPointF(20, 20), view->viewport()->mapToGlobal(QPointF(20, 20)), {},
                      QPoint(0, -120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view->viewport(), &wheel);
    EXPECT_GT(view->verticalScrollBar()->value(), 0) << "the wheel scrolls the lines";
    form->close();
}

// Tab cycles only between the two edits; the text box is skipped until it is clicked. From the
// clicked box, Tab goes to the first input.
TEST_F(PageLayoutTest, TabSkipsTextBoxesThatFollowTheInputsAndLeavesAClickedOne) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    TAutoObject& box = CreateObject(main, 8, 150, 10);
    std::get<kinds::TextBox>(box.Properties).Bounds = {150, 10, 120, 60};
    box.Command.Name = "Box";
    // Order 1 is created first, so object 1 is Edit1 and object 2 is Edit0. Starting from Edit0,
    // Tab gives Edit1, Edit0, Edit1, Edit0.
    for (const int order : {1, 0}) {
        TAutoObject& edit = CreateObject(main, 14, 10, 10 + 30 * order);
        std::get<kinds::Edit>(edit.Properties).TabOrder = order;
        edit.Command.Name = "Edit" + std::to_string(order);
    }
    auto form = Show("Main");
    const auto focused = [] {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    };
    form->ObjectControl(2)->setFocus();
    Wait(10);
    std::vector<QString> visited;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(focused());
    }
    EXPECT_EQ(visited, (std::vector<QString>{"Edit1", "Edit0", "Edit1", "Edit0"}));

    QTest::mouseClick(qobject_cast<QPlainTextEdit*>(form->ObjectControl(0))->viewport(),
                      Qt::LeftButton, {}, QPoint(5, 5));
    Wait(10);
    EXPECT_EQ(focused(), QStringLiteral("Box")) << "a click gives the box the focus";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("Edit0")) << "the box comes after the inputs";
    form->close();
}

} // namespace
} // namespace carvelle::ui
