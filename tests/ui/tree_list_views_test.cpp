/*
 * Drives the list box, list view and tree view controls through the recording player fixture and
 * checks what they show, which node they select and which files they ask the shell to open. The
 * helpers build list items and tree nodes whose command may open a file, and Opened reads the
 * shell's requests back as bare file names. Each test either opens a page holding the objects or
 * builds a control straight from its model. It then clicks rows at their visual rectangles and
 * compares icons, expansion, selection, sounds and opened files.
 */
#include "platform/shell.h"
#include "player_window_support.h"
#include "ui/common/model_conversion.h"
#include "ui/objects/list_box_control.h"
#include "ui/objects/list_view_control.h"
#include "ui/objects/tree_view_control.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

namespace carvelle::ui {
namespace {

namespace fs = std::filesystem;

class TreeListViewsTest : public test::RecordingPlayerFixture {
protected:
    // An empty file leaves the command at its default, so the item runs no action of its own; any
    // other file makes it an OpenRunFile action on that target.
    static TListBoxItem Item(const std::string& caption, const std::string& file = {}) {
        TListBoxItem item;
        item.Caption = caption;
        if (!file.empty()) {
            item.Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
            item.Command.Target = file;
        }
        return item;
    }
    static TreeNode Node(const std::string& caption, std::vector<TreeNode> children = {},
                         const std::string& file = {}) {
        return {Item(caption, file), std::move(children)};
    }

    // Keeps only the file name of each request, in request order and with repeats, so tests can
    // compare names like "row.pdf" without the project folder in front.
    std::vector<std::string> Opened() const {
        std::vector<std::string> names;
        for (const ShellRequest& request : shell.requests) {
            names.push_back(fs::path(request.File).filename().string());
        }
        return names;
    }

    static void ClickAt(QAbstractItemView* view, const QPoint& at) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }
    // Takes the index with no parent, so only top-level rows in column 0 can be clicked this way;
    // the click lands at the centre of the row's visual rectangle.
    static void ClickRow(QAbstractItemView* view, int row) {
        ClickAt(view, view->visualRect(view->model()->index(row, 0)).center());
    }
};

using Files = std::vector<std::string>;

TEST_F(TreeListViewsTest, ExpandLevelsOpensTheLevelsAboveIt) {
    kinds::TreeView model;
    model.Nodes = {Node("A", {Node("A1", {Node("A1a", {Node("A1a1")})})}), Node("B", {Node("B1")})};
    // One expected expansion state per node for a given ExpandLevels; the deepest node A1a1 is not
    // checked.
    struct Case {
        int Levels;
        bool A, A1, A1a, B;
    };
    // With 2 levels the nodes at depth 0 and 1 (A, A1, B) open and A1a at depth 2 stays shut; with
    // 0 everything stays shut.
    for (const Case& c : {Case{0, false, false, false, false}, Case{2, true, true, false, true}}) {
        SCOPED_TRACE(c.Levels);
        model.ExpandLevels = c.Levels;
        // A fresh control is built for each case, after ExpandLevels is set, with a null parent.
        TreeViewControl tree(model, nullptr);
        const QModelIndex a = tree.Nodes()->index(0, 0);
        const QModelIndex a1 = tree.Nodes()->index(0, 0, a);
        const QModelIndex a1a = tree.Nodes()->index(0, 0, a1);
        // Guards the three-level index walk before the expansion checks rely on it.
        ASSERT_EQ(a1a.data().toString(), QStringLiteral("A1a"));
        EXPECT_EQ(tree.isExpanded(a), c.A);
        EXPECT_EQ(tree.isExpanded(a1), c.A1);
        EXPECT_EQ(tree.isExpanded(a1a), c.A1a);
        EXPECT_EQ(tree.isExpanded(tree.Nodes()->index(1, 0)), c.B);
    }
}

TEST_F(TreeListViewsTest, SelectedNodeFillsThePairedListWhoseLinkedItemsSelectTheirNode) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    // Kind 23 makes a tree view object and kind 22 a list view object, as the std::get calls below
    // require.
    CreateObject(main, 23, 0, 0);
    CreateObject(main, 22, 220, 0);
    auto& tree = std::get<kinds::TreeView>(main.Objects[0].Properties);
    main.Objects[1].Command.Name = "Files";
    auto& list = std::get<kinds::ListView>(main.Objects[1].Properties);
    list.Color = 0x00FFFFFF;
    // The tree finds its paired list by the list object's command name.
    tree.AssociatedListView = "Files";
    TreeNode top = Node("Top", {Node("Green"), Node("Bare")});
    top.Children[0].Item.Icon = PngPicture(Qt::green);
    top.Children[1].Item.ListItems = {Item("Leaf", "leaf.pdf")};
    // The two items without a file link to Top's two children by position; the third has no child
    // to link to, so it stays a plain item that opens own.pdf.
    top.Item.ListItems = {Item("To green"), Item("To bare"), Item("Own icon", "own.pdf")};
    top.Item.ListItems[2].Icon = PngPicture(Qt::blue);
    tree.Nodes = {top};
    auto form = Open("Main");
    form->show();
    auto* treeControl = qobject_cast<TreeViewControl*>(form->ObjectControl(0));
    auto* listControl = qobject_cast<ListViewControl*>(form->ObjectControl(1));
    ASSERT_TRUE(treeControl && listControl);

    // The first node is selected once the page plays, which fills the list.
    ASSERT_NE(treeControl->SelectedNode(), nullptr);
    EXPECT_EQ(treeControl->SelectedNode()->Item.Caption, "Top");
    // Item 0 borrows the green icon of its linked node. Item 1 links to Bare, which has no icon,
    // so it shows a 32x32 silver frame filled with the list colour (white here). Item 2 keeps its
    // own blue icon.
    ASSERT_EQ(listControl->ItemCount(), 3u);
    EXPECT_NE(listControl->LinkOf(0), nullptr);
    EXPECT_NE(listControl->LinkOf(1), nullptr);
    EXPECT_EQ(listControl->LinkOf(2), nullptr) << "the node has only two children";
    const QImage nodeIcon = listControl->ItemIcon(0);
    ASSERT_EQ(nodeIcon.size(), QSize(32, 32));
    EXPECT_EQ(nodeIcon.pixelColor(16, 16), QColor(Qt::green)) << "the linked node's icon";
    const QImage frame = listControl->ItemIcon(1);
    EXPECT_EQ(frame.pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0)) << "the silver frame";
    EXPECT_EQ(frame.pixelColor(31, 31), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(frame.pixelColor(16, 16), QColor(Qt::white)) << "control colour inside";
    EXPECT_EQ(listControl->ItemIcon(2).pixelColor(16, 16), QColor(Qt::blue));

    // Tree icons sit one pixel inside their bitmap; a node without one shows a frame there.
    const QColor treeColour = ToQColor(tree.Color);
    // Tree icons are read back at 18x18. Pixel 0 is the margin in the tree colour and the bitmap
    // starts at pixel 1. The frame icon is silver at (1,1) and tree colour inside at (9,9). The
    // green icon covers pixels 1 to 16 and leaves 17 as margin.
    const QImage frameIcon = treeControl->Nodes()->item(0)->icon().pixmap(18, 18).toImage();
    const QImage greenIcon =
        treeControl->Nodes()->item(0)->child(0)->icon().pixmap(18, 18).toImage();
    EXPECT_EQ(frameIcon.pixelColor(0, 0), treeColour);
    EXPECT_EQ(frameIcon.pixelColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(frameIcon.pixelColor(9, 9), treeColour);
    EXPECT_EQ(greenIcon.pixelColor(17, 17), treeColour);
    EXPECT_EQ(greenIcon.pixelColor(1, 1), QColor(Qt::green));
    EXPECT_EQ(greenIcon.pixelColor(16, 16), QColor(Qt::green));

    // Row 1 is "To bare": it selects Bare, and Bare's one item "Leaf" replaces the list, so row 0
    // is then Leaf and opens leaf.pdf.
    ClickRow(listControl->View(), 1);
    EXPECT_EQ(Opened(), Files{}) << "a linked item selects its node instead of acting";
    ASSERT_NE(treeControl->SelectedNode(), nullptr);
    EXPECT_EQ(treeControl->SelectedNode()->Item.Caption, "Bare");
    ASSERT_EQ(listControl->ItemCount(), 1u);
    ClickRow(listControl->View(), 0);
    EXPECT_EQ(Opened(), Files{"leaf.pdf"});
}

// A press and release on a row of any item list plays the object's down and up sounds once
// each, and the row's action runs once: the page hears the rows, the list reports the click.
TEST_F(TreeListViewsTest, RowPressAndReleasePlayTheObjectSoundsAndRunTheItemOnce) {
    // Runs the same press and release on a list box (20), list view (22) and tree view (23).
    for (const std::uint8_t kind : {20, 22, 23}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Clears pages, project pages and shell requests left over from the previous kind.
        pages.clear();
        session.Project.Pages.clear();
        shell.requests.clear();
        TPage& main = AddPage("Main", PageKind::MainPage);
        TAutoObject& object = CreateObject(main, kind, 10, 10);
        for (const char* sound : {"down.wav", "up.wav", "click.wav"}) {
            test::WriteBytes(fs::path(session.ProjectFolder) / sound, "RIFF");
        }
        object.Command.MouseDownSound = "down.wav";
        object.Command.MouseUpSound = "up.wav";
        object.Command.ClickSound = "click.wav";
        // The object's own action opens own.pdf, so seeing only row.pdf shows that the row's
        // action ran in its place.
        object.Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
        object.Command.Target = "own.pdf";
        const TListBoxItem row = Item("Row", "row.pdf");
        if (kind == 20) {
            std::get<kinds::ListBox>(object.Properties).Items = {row};
        } else if (kind == 22) {
            std::get<kinds::ListView>(object.Properties).Items = {row};
        } else {
            std::get<kinds::TreeView>(object.Properties).Nodes = {TreeNode{row, {}}};
        }
        auto form = Open("Main");
        form->show();
        QWidget* control = form->ObjectControl(0);
        // List box and tree controls are item views themselves, while the list view control holds
        // its view and hands it out through View().
        auto* view = qobject_cast<QAbstractItemView*>(control);
        if (auto* list = qobject_cast<ListViewControl*>(control)) {
            view = list->View();
        }
        ASSERT_NE(view, nullptr);
        // Drops any sounds played while the page opened, so only the press and release are
        // counted.
        soundsPlayed.clear();

        const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        // A one-pixel move between press and release must still count as one click on the same
        // row.
        QTest::mouseMove(view->viewport(), at + QPoint(1, 0));
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at + QPoint(1, 0));
        // Lets queued work run before the sounds and shell requests are counted.
        Wait(10);
        const auto count = [&](const char* sound) {
            return std::count_if(soundsPlayed.begin(), soundsPlayed.end(),
                                 [&](const QString& file) { return file.endsWith(sound); });
        };
        EXPECT_EQ(count("down.wav"), 1);
        EXPECT_EQ(count("up.wav"), 1);
        EXPECT_EQ(count("click.wav"), 1);
        EXPECT_EQ(Opened(), Files{"row.pdf"});
        form->close();
    }
}

TEST_F(TreeListViewsTest, PressOutsideTheSelectedNodeClearsItSoTheTreeRunsItsOwnAction) {
    TPage& main = AddPage("Main", PageKind::MainPage);
    TAutoObject& object = CreateObject(main, 23, 0, 0);
    object.Command.ActionKind = ActionKindOf(ActionCode::OpenRunFile);
    object.Command.Target = "own.pdf";
    std::get<kinds::TreeView>(object.Properties).Nodes = {Node("Alpha", {}, "alpha.pdf"),
                                                          Node("Beta", {}, "beta.pdf")};
    auto form = Open("Main");
    form->show();
    auto* tree = qobject_cast<TreeViewControl*>(form->ObjectControl(0));
    ASSERT_NE(tree, nullptr);
    const QModelIndex alpha = tree->Nodes()->index(0, 0);
    const QModelIndex beta = tree->Nodes()->index(1, 0);
    // The node's area is the target for the clicks inside Alpha and the reference for the press
    // outside it.
    const QRect area = tree->NodeArea(alpha);

    // Clicking Alpha opens alpha.pdf, Space on the focused tree runs the selected node again (a
    // second alpha.pdf), and clicking Beta opens beta.pdf.
    ClickAt(tree, area.center());
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Space);
    ClickAt(tree, tree->NodeArea(beta).center());
    EXPECT_EQ(Opened(), (Files{"alpha.pdf", "alpha.pdf", "beta.pdf"}));

    // A press 20 pixels right of Alpha's area hits no node, clears the selection and leaves the
    // tree's own action to run.
    ClickAt(tree, QPoint(area.right() + 20, area.center().y()));
    EXPECT_EQ(tree->SelectedNode(), nullptr) << "pressed right of Alpha's text";
    EXPECT_EQ(Opened().back(), "own.pdf");
}

TEST_F(TreeListViewsTest, DamagedSizesStayBounded) {
    kinds::ListView list;
    // A width of 2^30 is clamped to 128 and a height of -5 is raised to 1.
    list.IconWidth = 1 << 30;
    list.IconHeight = -5;
    list.Items = {Item("one")};
    ListViewControl listControl(list, nullptr);
    EXPECT_EQ(listControl.ItemIcon(0).size(), QSize(128, 1));
    kinds::TreeView tree;
    // Only the width is damaged here; it clamps to 128 while the unset height gives 18.
    tree.IconWidth = 1 << 30;
    tree.Nodes = {Node("one")};
    TreeViewControl treeControl(tree, nullptr);
    EXPECT_EQ(treeControl.iconSize(), QSize(128, 18));
}

TEST_F(TreeListViewsTest, ReportShowsColumnsSubItemsAndTextOrder) {
    kinds::ListView model;
    // Style 3 makes the view a QTreeView report, and with sort type 2 "alpha" comes before "zeta".
    model.ViewStyle = 3;
    model.SortType = 2;
    ListColumn name;
    name.Caption = "Name";
    name.Width = 80;
    ListColumn size;
    size.Caption = "Size";
    size.Alignment = 1;
    size.Width = 300;
    // Width 300 is held to MaxWidth 60, and alignment 1 right-aligns the column's cells.
    size.MaxWidth = 60;
    model.ReportColumns = {name, size};
    model.Items = {Item("zeta"), Item("alpha")};
    // Sub-item text is split on CRLF into one value per column after the first. With only one
    // extra column, "ignored" is never shown.
    model.Items[0].SubItemsText = "12 KB\r\nignored\r\n";
    model.Items[1].SubItemsText = "3 KB\r\n";
    ListViewControl control(model, nullptr);
    auto* report = qobject_cast<QTreeView*>(control.View());
    ASSERT_NE(report, nullptr);
    const QAbstractItemModel& rows = *report->model();
    ASSERT_EQ(rows.columnCount(), 2);
    EXPECT_EQ(rows.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Size"));
    EXPECT_EQ(report->header()->sectionSize(0), 80);
    EXPECT_EQ(report->header()->sectionSize(1), 60) << "held to MaxWidth";
    EXPECT_EQ(rows.index(0, 0).data().toString(), QStringLiteral("alpha"));
    EXPECT_EQ(rows.index(0, 1).data().toString(), QStringLiteral("3 KB"));
    EXPECT_EQ(rows.index(1, 1).data().toString(), QStringLiteral("12 KB"));
    EXPECT_TRUE(rows.index(1, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
                Qt::AlignRight);
    // Sorted row 0 shows "alpha", which is item 1 in the model.
    EXPECT_EQ(control.ItemOfRow(0), 1) << "rows keep their own items when sorted";
}

} // namespace
} // namespace carvelle::ui
