/*
 * Checks the rules behind the item editors. These are the shortcut texts and their key values,
 * moving rows up, down or by drag, and moving and removing nodes in trees. They also cover menus,
 * which load without accelerators and are rebuilt with packed actions, and tree nodes that own
 * list entries. The rest covers report columns and status panels, tab-sheet lists of sub pages,
 * and the installer file-type column. Tests that build menus also check whether a report was
 * raised.
 */
#include "designer/item_lists.h"
#include "designer/item_shortcuts.h"
#include "designer/item_trees.h"
#include "designer/menu_tree.h"
#include "designer/project_options_rules.h"
#include "designer/report_rows.h"
#include "test_support.h"

namespace carvelle::props {
namespace {

// The fixture supplies ExpectNoReport and ExpectOneReport for the menu tests.
class ItemEditorRulesTest : public test::RecordingTest {};

TEST_F(ItemEditorRulesTest, ShortCutListHasItsEntriesInOrderAndEachReadsBack) {
    const std::vector<std::string>& choices = ShortCutChoices();
    // 26 Ctrl letters, 26 Ctrl+Alt letters, then four sets of twelve F keys end at index 99. Eight
    // editing keys follow, for 108 in all.
    ASSERT_EQ(choices.size(), 108u);
    EXPECT_EQ(choices[0], "Ctrl+A");
    EXPECT_EQ(choices[25], "Ctrl+Z");
    EXPECT_EQ(choices[26], "Ctrl+Alt+A");
    EXPECT_EQ(choices[52], "F1");
    EXPECT_EQ(choices[64], "Ctrl+F1");
    EXPECT_EQ(choices[76], "Shift+F1");
    EXPECT_EQ(choices[88], "Shift+Ctrl+F1");
    EXPECT_EQ(choices[99], "Shift+Ctrl+F12");
    const std::vector<std::string> tail(choices.end() - 8, choices.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Ins", "Shift+Ins", "Ctrl+Ins", "Del", "Shift+Del",
                                              "Ctrl+Del", "Alt+BkSp", "Shift+Alt+BkSp"}));
    // Every listed text converts to a non-zero value and back to exactly the same text.
    for (const std::string& choice : choices) {
        const std::int16_t value = ShortCutOfText(choice);
        EXPECT_NE(value, 0) << choice;
        EXPECT_EQ(ShortCutText(value), choice);
    }
}

TEST_F(ItemEditorRulesTest, ShortCutTextsConvert) {
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"Ctrl+A", 0x4041},
        {"ctrl+alt+z", 0xC05A},
        {"Alt+Ctrl+Z", 0xC05A},
        {"F5", 0x74},
        {"Shift+Ctrl+F12", 0x607B},
        {"Shift+Alt+BkSp", 0xA008},
        {"Del", 0x2E},
        {"Ctrl+", 0},
        {"Hyper+Q", 0},
        {"", 0},
        {"Ctrl+F99", 0},
        {"Ctrl+Ctrl+B", 0x4042},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<std::uint16_t>(ShortCutOfText(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(ShortCutText(0), "");
    // The key code is known to the value but has no name, so no text comes back.
    EXPECT_EQ(ShortCutText(static_cast<std::int16_t>(0x40FF)), ""); // a key without a name
}

TEST_F(ItemEditorRulesTest, MoveButtonsAndDraggedRows) {
    // The first row cannot move up. The last row, no selection or a row past the end cannot move
    // down.
    EXPECT_FALSE(CanMoveUp(1, 0));
    EXPECT_FALSE(CanMoveUp(3, 0));
    EXPECT_TRUE(CanMoveUp(3, 2));
    EXPECT_FALSE(CanMoveDown(3, 2));
    EXPECT_FALSE(CanMoveDown(3, std::nullopt));
    EXPECT_FALSE(CanMoveDown(3, 7));

    std::vector<int> items{0, 1, 2, 3};
    // Swapping row 2 upward returns its new index, 1.
    EXPECT_EQ(ExchangeWithNeighbour(items, 2, true), 1u);
    EXPECT_EQ(items, (std::vector<int>{0, 2, 1, 3}));
    // Moving the last row down or the first row up returns nothing and leaves the list unchanged.
    EXPECT_EQ(ExchangeWithNeighbour(items, 3, false), std::nullopt);
    EXPECT_EQ(ExchangeWithNeighbour(items, 0, true), std::nullopt);
    EXPECT_EQ(items, (std::vector<int>{0, 2, 1, 3}));

    const struct {
        std::size_t from, onto;
        std::vector<int> result;
    } drags[] = {
        {0, 2, {1, 2, 0, 3}}, // from above: after the target
        {3, 1, {0, 3, 1, 2}}, // from below: before the target
        {1, 1, {0, 1, 2, 3}},
        {0, 9, {0, 1, 2, 3}},
    };
    for (const auto& drag : drags) {
        std::vector<int> list{0, 1, 2, 3};
        MoveDraggedItem(list, drag.from, drag.onto);
        EXPECT_EQ(list, drag.result) << drag.from << " onto " << drag.onto;
    }
}

// A tree of captions: "A" with children "A1", "A2"; "B" with child "B1".
std::vector<MenuNode> SampleMenu() {
    // Builds a menu node with a caption and optional children.
    const auto node = [](const char* caption, std::vector<MenuNode> children = {}) {
        MenuNode n;
        n.Caption = caption;
        n.Children = std::move(children);
        return n;
    };
    return {node("A", {node("A1"), node("A2")}), node("B", {node("B1")})};
}

// Writes each caption, then its children in parentheses, then a space, so the whole tree can be
// compared as text.
std::string Shape(const std::vector<MenuNode>& nodes) {
    std::string text;
    for (const MenuNode& node : nodes) {
        text += node.Caption;
        if (!node.Children.empty()) {
            text += "(" + Shape(node.Children) + ")";
        }
        text += " ";
    }
    return text;
}

TEST_F(ItemEditorRulesTest, DroppedMenuNodeMovesWithItsChildrenToTheEndOfTheTarget) {
    const struct {
        NodePath from, onto;
        std::optional<NodePath> moved;
        const char* shape;
    } cases[] = {
        {{0}, {1}, NodePath{0, 1}, "B(B1 A(A1 A2 ) ) "},
        {{0, 0}, {0, 1}, NodePath{0, 0, 0}, "A(A2(A1 ) ) B(B1 ) "},
        {{1, 0}, {0}, NodePath{0, 2}, "A(A1 A2 B1 ) B "},
        {{0}, {0}, std::nullopt, "A(A1 A2 ) B(B1 ) "},    // onto itself
        {{0}, {0, 1}, std::nullopt, "A(A1 A2 ) B(B1 ) "}, // onto its own child
        {{0}, {5}, std::nullopt, "A(A1 A2 ) B(B1 ) "},    // onto nothing
    };
    for (const auto& c : cases) {
        std::vector<MenuNode> tree = SampleMenu();
        EXPECT_EQ(MoveNodeUnder(tree, c.from, c.onto), c.moved);
        EXPECT_EQ(Shape(tree), c.shape);
    }
    std::vector<MenuNode> tree = SampleMenu();
    EXPECT_TRUE(RemoveNode(tree, {0}));
    EXPECT_EQ(Shape(tree), "B(B1 ) ");
    // A has no fourth child, so nothing is removed.
    EXPECT_FALSE(RemoveNode(tree, {0, 3}));
}

TEST_F(ItemEditorRulesTest, MenuLoadsWithoutAcceleratorsAndIsRebuiltWithPackedActions) {
    TMenuItem file;
    file.Caption = "&File";
    file.ShortCut = 0x4046;
    file.RadioItem = true; // not the editor's: a rebuilt item is a plain one
    TCommand visit;
    visit.ActionKind = 2;
    visit.Target = "http://example.com";
    visit.CloseAfterAction = true;
    TMenuItem open;
    open.Caption = "O&pen && Run";
    ASSERT_TRUE(EncodeCompactAction(visit, open.Hint));
    open.Bitmap = {GraphicClass::Bitmap, {1, 2, 3}};
    file.Items.push_back(open);

    std::vector<MenuNode> tree;
    ASSERT_TRUE(MenuTreeOf({file}, tree));
    ASSERT_EQ(tree.size(), 1u);
    EXPECT_EQ(tree[0].Caption, "File");
    EXPECT_EQ(tree[0].ShortCut, 0x4046);
    EXPECT_EQ(tree[0].Command.ActionKind, 0);
    ASSERT_EQ(tree[0].Children.size(), 1u);
    // Accelerator marks are dropped: "&File" gives "File", and both & of "&&" go, leaving two
    // spaces.
    EXPECT_EQ(tree[0].Children[0].Caption, "Open  Run");
    // The packed action in the item's Hint is unpacked into the node's command.
    EXPECT_EQ(tree[0].Children[0].Command.Target, "http://example.com");
    EXPECT_TRUE(tree[0].Children[0].Command.CloseAfterAction);

    std::vector<TMenuItem> rebuilt;
    ASSERT_TRUE(MenuOfTree(tree, rebuilt));
    ASSERT_EQ(rebuilt.size(), 1u);
    EXPECT_EQ(rebuilt[0].Caption, "File");
    // The rebuilt item is plain, so RadioItem is false. The command is packed back into a Hint
    // equal to the original, and the bitmap is carried through.
    EXPECT_FALSE(rebuilt[0].RadioItem);
    EXPECT_EQ(rebuilt[0].ShortCut, 0x4046);
    ASSERT_EQ(rebuilt[0].Items.size(), 1u);
    EXPECT_EQ(rebuilt[0].Items[0].Hint, open.Hint);
    EXPECT_EQ(rebuilt[0].Items[0].Bitmap, open.Bitmap);
    EXPECT_EQ(NewMenuNode().Caption, "NewItem");
    ExpectNoReport();
}

TEST_F(ItemEditorRulesTest, MenuWithADamagedActionIsNotLoaded) {
    TMenuItem item;
    // Three bytes cut off inside the show command: the whole menu is refused and one report is
    // raised.
    item.Hint = std::string("\x02\x01\x00", 3); // cut off inside the show command
    std::vector<MenuNode> tree;
    EXPECT_FALSE(MenuTreeOf({item}, tree));
    ExpectOneReport("");
}

// A node named Parent with the given number of children named Child1, Child2 and so on, and no
// list items.
std::vector<TreeNode> NodeWithChildren(std::size_t count) {
    TreeNode parent;
    parent.Item.Caption = "Parent";
    for (std::size_t i = 0; i < count; ++i) {
        TreeNode child;
        child.Item.Caption = "Child" + std::to_string(i + 1);
        parent.Children.push_back(child);
    }
    return {parent};
}

std::vector<std::string> ListedCaptions(const TreeNode& node) {
    std::vector<std::string> captions;
    for (const TListBoxItem& item : node.Item.ListItems) {
        captions.push_back(item.Caption);
    }
    return captions;
}

TEST_F(ItemEditorRulesTest, TreeChildAddedUnderANodeWithoutListItemsFillsTheListFirst) {
    std::vector<TreeNode> tree = NodeWithChildren(2);
    // A node without list items first gets one entry per existing child, copying their captions.
    // Then it gets the new entry, whose path is {0, 2}.
    const NodePath added = AddTreeChild(tree, NodePath{0});
    EXPECT_EQ(added, (NodePath{0, 2}));
    EXPECT_EQ(tree[0].Children[2].Item.Caption, "New Item");
    EXPECT_EQ(ListedCaptions(tree[0]), (std::vector<std::string>{"Child1", "Child2", "New Item"}));
    // The new entries have an empty command and no icon.
    EXPECT_EQ(tree[0].Item.ListItems[0].Command, TCommand{});
    EXPECT_TRUE(tree[0].Item.ListItems[0].Icon.IsEmpty());

    // A node whose list exists only gets the new entry.
    AddTreeChild(tree, NodePath{0});
    EXPECT_EQ(ListedCaptions(tree[0]).size(), 4u);
    // Without a selection the node goes to the top level.
    EXPECT_EQ(AddTreeChild(tree, std::nullopt), (NodePath{1}));
    // AddTreeRoot appends after the two existing top-level nodes, at {2}. A node added at the top
    // level has no list items.
    EXPECT_EQ(AddTreeRoot(tree), (NodePath{2}));
    EXPECT_TRUE(tree[1].Item.ListItems.empty());
}

TEST_F(ItemEditorRulesTest, DeletedTreeChildTakesItsParentsListEntry) {
    std::vector<TreeNode> tree = NodeWithChildren(3);
    tree[0].Item.ListItems = {NewListItem(), NewListItem()};
    tree[0].Item.ListItems[0].Caption = "first";
    tree[0].Item.ListItems[1].Caption = "second";
    // Removing Child2 at index 1 also removes list entry 1, "second".
    ASSERT_TRUE(DeleteTreeNode(tree, {0, 1}));
    EXPECT_EQ(tree[0].Children.size(), 2u);
    EXPECT_EQ(tree[0].Children[1].Item.Caption, "Child3");
    EXPECT_EQ(ListedCaptions(tree[0]), (std::vector<std::string>{"first"}));
    // The third child has no entry: the list stays.
    ASSERT_TRUE(DeleteTreeNode(tree, {0, 1}));
    EXPECT_EQ(ListedCaptions(tree[0]), (std::vector<std::string>{"first"}));
    // Index 4 does not exist, so nothing is deleted.
    EXPECT_FALSE(DeleteTreeNode(tree, {0, 4}));
    ASSERT_TRUE(DeleteTreeNode(tree, {0}));
    EXPECT_TRUE(tree.empty());
}

TEST_F(ItemEditorRulesTest, ClearKeepsTheListItemsThatStandForTreeNodes) {
    std::vector<TListBoxItem> items(4, NewListItem());
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i].Caption = std::to_string(i);
    }
    // The first two items stand for the two tree nodes.
    std::vector<bool> linked = LinkedItems(items.size(), 2);
    EXPECT_EQ(linked, (std::vector<bool>{true, true, false, false}));
    // Unlinked items are removed and the flag list shrinks to match.
    RemoveUnlinkedItems(items, linked);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Caption, "1");
    EXPECT_EQ(linked, (std::vector<bool>{true, true}));
    // Three links on a one-item list still give just one flag.
    EXPECT_EQ(LinkedItems(1, 3), (std::vector<bool>{true}));
}

TEST_F(ItemEditorRulesTest, ReportRowsConvertBothWays) {
    ListColumn kept;
    kept.Caption = "Name";
    kept.Alignment = 1;
    kept.Width = 80;
    kept.Tag = 7;
    kept.AutoSize = true;
    std::vector<ReportRow> rows = RowsOfColumns({kept});
    ASSERT_EQ(rows.size(), 1u);
    // Alignment 1 shows as "Right".
    EXPECT_EQ(rows[0], (ReportRow{"Name", "Right", 80}));
    rows[0].Alignment = "Center";
    rows.push_back(NewColumnRow());
    // The index list {0} ties the first row to the kept column, so that column's Tag and AutoSize
    // carry over. "Center" becomes 2.
    const std::vector<ListColumn> columns = ColumnsOfRows(rows, {kept}, {0});
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].Alignment, 2);
    EXPECT_EQ(columns[0].Tag, 7);
    EXPECT_TRUE(columns[0].AutoSize);
    EXPECT_EQ(columns[1].Caption, "New Column");
    EXPECT_EQ(columns[1].Width, 100);
    // A new row becomes a column captioned "New Column", 100 wide, with image index -1.
    EXPECT_EQ(columns[1].ImageIndex, -1);

    ReportRow panel = NewPanelRow();
    panel.Alignment = "Center";
    panel.Width = 250;
    const std::vector<StatusPanel> panels = PanelsOfRows({panel});
    EXPECT_EQ(panels[0].Text, "New Panel");
    EXPECT_EQ(panels[0].Alignment, 2);
    EXPECT_EQ(panels[0].Width, 250);
    // Panels convert to rows and back unchanged.
    EXPECT_EQ(RowsOfPanels(panels)[0], panel);
    // The British spelling is not recognised and gives 0.
    EXPECT_EQ(AlignmentOfWord("centre"), 0);

    const struct {
        const char* text;
        std::optional<std::int32_t> width;
    } widths[] = {
        {"250", 250},       {"9999", 9999},       {"0", std::nullopt},   {"10000", std::nullopt},
        {"", std::nullopt}, {"-5", std::nullopt}, {"12a", std::nullopt}, {"0001", 1}};
    for (const auto& w : widths) {
        EXPECT_EQ(ReportWidthOfText(w.text), w.width) << w.text;
    }
}

// One main page, three sub pages and one exit form.
std::vector<TAutoFormInfo> Pages() {
    const auto page = [](const char* name, PageKind kind) {
        TAutoFormInfo info;
        info.Name = name;
        info.Kind = static_cast<std::uint8_t>(kind);
        return info;
    };
    return {page("Main", PageKind::MainPage), page("Intro", PageKind::SubPage),
            page("Help", PageKind::SubPage), page("Extra", PageKind::SubPage),
            page("Bye", PageKind::ExitForm)};
}

TEST_F(ItemEditorRulesTest, TabListsKeepExactSubPageNamesOnly) {
    const struct {
        const char* stored;
        std::vector<std::string> tabs;
        std::vector<std::string> available;
    } cases[] = {
        {"", {}, {"Intro", "Help", "Extra"}},
        {"Help\r\nIntro\r\n", {"Help", "Intro"}, {"Extra"}},
        {"intro\r\nGone\r\nMain\r\nHelp\r\n", {"Help"}, {"Intro", "Extra"}},
        {"Help\r\nHelp\r\n", {"Help", "Help"}, {"Intro", "Extra"}},
        {"\r\nExtra", {"Extra"}, {"Intro", "Help"}},
    };
    for (const auto& c : cases) {
        const TabLists lists = TabListsOf(c.stored, Pages());
        EXPECT_EQ(lists.Tabs, c.tabs) << c.stored;
        EXPECT_EQ(lists.Available, c.available) << c.stored;
    }
    // Each name is followed by \r\n, and an empty list gives empty text.
    EXPECT_EQ(TabSheetsOf({"Help", "Intro"}), "Help\r\nIntro\r\n");
    EXPECT_EQ(TabSheetsOf({}), "");
}

TEST_F(ItemEditorRulesTest, InstallerFileTypeShowsOnlyForAMissingViewer) {
    TInstallWare installer;
    installer.FileType = ".pdf";
    installer.When = InstallWhen::NoViewer;
    // The file type is shown only for entries that run when no viewer is registered.
    EXPECT_EQ(InstallerFileTypeColumn(installer), ".pdf");
    installer.When = InstallWhen::Always;
    EXPECT_EQ(InstallerFileTypeColumn(installer), "");
    installer.When = 2;
    EXPECT_EQ(InstallerFileTypeColumn(installer), "");
}

} // namespace
} // namespace carvelle::props
