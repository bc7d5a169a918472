/*
 * Tests of the list box and drop-down list controls on a player page. Each test builds page
 * objects whose property blocks hold item lists, opens the page, and drives the controls with
 * keys, clicks or direct signals. It then reads which files the recording shell was asked to open.
 * Item makes entries whose command opens a file, and Opened reduces the shell's requests to file
 * names so that the order and count of runs can be compared. The last test paints a ListBoxControl
 * on its own and checks the icon and caption layout pixel by pixel.
 */
#include "platform/shell.h"
#include "player_window_support.h"
#include "ui/common/model_conversion.h"
#include "ui/objects/list_box_control.h"

#include <QListWidget>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

class ListControlsTest : public test::RecordingPlayerFixture {
protected:
    // An item whose OpenRunFile command opens file; the caption is what the row shows.
    static TListBoxItem Item(const std::string& caption, const std::string& file) {
        TListBoxItem item;
        item.Caption = caption;
        item.Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
        item.Command.Target = file;
        return item;
    }

    // The files the shell was asked to open, by name.
    std::vector<std::string> Opened() const {
        // Only the last path component is kept, so the folder the target was resolved against does
        // not matter.
        std::vector<std::string> names;
        for (const ShellRequest& request : shell.requests) {
            names.push_back(fs::path(request.File).filename().string());
        }
        return names;
    }

    // Reaches an object's property block of the given kind; std::get throws
    // std::bad_variant_access if the object holds another kind.
    template <typename Kind> static Kind& Block(TAutoObject& object) {
        return std::get<Kind>(object.Properties);
    }
};

using Files = std::vector<std::string>;

TEST_F(ListControlsTest, ListBoxClickOrEnterRunsTheSelectedItemAndNothingWithoutSelection) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    TAutoObject& object = CreateObject(main, 20, 10, 10);
    // The list itself has a command too, to show that it is not run in place of an item.
    object.Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
    object.Command.Target = "own.pdf";
    auto& list = Block<kinds::ListBox>(object);
    list.Items = {Item("First", "first.pdf"), Item("Second", "second.pdf")};
    auto form = Open("Main");
    form->show();
    auto* control = qobject_cast<ListBoxControl*>(form->ObjectControl(0));
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->count(), 2);

    control->setFocus();
    // With no item selected, neither Return nor the click below at y 68 runs anything.
    QTest::keyClick(control, Qt::Key_Return);
    QTest::mouseClick(control->viewport(), Qt::LeftButton, {}, QPoint(20, 19 * 2 + 30));
    EXPECT_EQ(Opened(), Files{}) << "nothing selected: neither an item's nor the list's action";

    // A click at y 24 selects the second item and runs it at once; Return then runs it again,
    // which gives two entries.
    QTest::mouseClick(control->viewport(), Qt::LeftButton, {}, QPoint(20, 19 + 5));
    EXPECT_EQ(control->SelectedIndex(), 1);
    QTest::keyClick(control, Qt::Key_Return);
    EXPECT_EQ(Opened(), (Files{"second.pdf", "second.pdf"}));
}

TEST_F(ListControlsTest, StoredSelectionAndChoosingInADropDownListRunTheItem) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    auto& box = Block<kinds::ListBox>(CreateObject(main, 20, 10, 10));
    box.Items = {Item("A", "a.pdf"), Item("B", "b.pdf")};
    // The list box's stored selection is applied when the page opens.
    box.SelectedIndex = 1;
    auto& drop = Block<kinds::DropDownList>(CreateObject(main, 21, 10, 240));
    drop.Items = {Item("C", "c.pdf"), Item("D", "d.pdf"), Item("E", "e.pdf")};
    drop.SelectedIndex = 7; // out of range: nothing chosen
    // DropDownCount becomes the combo box's maxVisibleItems.
    drop.DropDownCount = 2;
    auto form = Open("Main");
    form->show();
    auto* list = qobject_cast<ListBoxControl*>(form->ObjectControl(0));
    auto* combo = qobject_cast<DropDownListControl*>(form->ObjectControl(1));
    ASSERT_TRUE(list && combo);
    EXPECT_EQ(list->SelectedIndex(), 1);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->maxVisibleItems(), 2);

    list->setFocus();
    // Space on the list runs its stored selection, b.pdf; Return on the combo at index -1 runs
    // nothing.
    QTest::keyClick(list, Qt::Key_Space);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(Opened(), Files{"b.pdf"}) << "a drop-down list without choice runs nothing";

    combo->setCurrentIndex(2);
    // setCurrentIndex alone does not emit QComboBox::activated, so the test emits it as a user's
    // choice would, and the third item runs.
    emit combo->activated(2);
    EXPECT_EQ(Opened(), (Files{"b.pdf", "e.pdf"}));
}

TEST_F(ListControlsTest, ListBoxRowsPlaceIconAndCaptionByTheRowRule) {
    kinds::ListBox model;
    model.Border = 0;
    model.Color = 0x00C0FFC0; // pale green
    model.Font.Color = 0;
    model.ItemHeight = 30;
    model.IconWidth = 20;
    model.IconHeight = 10;
    TListBoxItem item = Item("Wide caption text", "x.pdf");
    item.Icon = PngPicture(Qt::red, {5, 5});
    model.Items = {item, item};
    ListBoxControl control(model, nullptr);
    control.resize(200, 100);
    const QImage shot = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor fill = ToQColor(model.Color);
    // m centres the 10-pixel icon in a 30-pixel row, (30 - 10) / 2 = 10, and is used as the
    // horizontal margin as well.
    const int m = (30 - 10) / 2;
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const int top = 30 * row;
        // The icon stretched into (m, m) .. (m + IconWidth, m + IconHeight) of the row.
        EXPECT_EQ(shot.pixelColor(m, top + m), QColor(Qt::red));
        // The icon's corners are at (10, top + 10) and (29, top + 19), so the 5×5 picture is
        // stretched to 20×10.
        EXPECT_EQ(shot.pixelColor(m + 19, top + m + 9), QColor(Qt::red));
        // One pixel to the left, to the right and below the icon is background.
        EXPECT_EQ(shot.pixelColor(m - 1, top + m), fill);
        EXPECT_EQ(shot.pixelColor(m + 20, top + m), fill);
        EXPECT_EQ(shot.pixelColor(m, top + m + 10), fill);
        // The caption starts at IconWidth + 2m + 1 and stays within its text height.
        const int h = QFontMetrics(ToQFont(model.Font)).height();
        // The caption's text block is centred in the row; with a font height h of 16, for example,
        // y = top + 15 - 8 = top + 7.
        const int y = top + 30 / 2 - h / 2;
        int inked = 0;
        for (int py = top; py < top + 30; ++py) {
            // Scanning starts at x 31, just past the icon, so only caption ink is found. Every
            // non-background pixel must lie at x 41 (20 + 2×10 + 1) or later and between y and y +
            // h.
            for (int px = m + 21; px < 200; ++px) {
                if (shot.pixelColor(px, py) != fill) {
                    ++inked;
                    EXPECT_GE(px, 20 + 2 * m + 1);
                    EXPECT_GE(py, y);
                    EXPECT_LT(py, y + h);
                }
            }
        }
        EXPECT_GT(inked, 20) << "the caption is drawn";
    }
}

} // namespace
} // namespace carvelle::ui
