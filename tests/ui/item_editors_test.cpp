// The item editors as the property grid opens them: each edits a copy, and the page or object
// changes only when OK is pressed after a change.
#include "action_dialog_support.h"

#include "common/stream.h"
#include "objects/kind_blocks.h"
#include "objects/object_record.h"
#include "objects/page.h"
#include "ui/designer/items/drop_views.h"
#include "ui/designer/items/editor_seams.h"
#include "ui/designer/items/item_editors.h"
#include "ui/designer/items/list_items_form.h"
#include "ui/designer/items/menu_editor_form.h"
#include "ui/designer/items/report_rows_form.h"
#include "ui/designer/items/tool_buttons_form.h"
#include "ui/designer/items/view_items_form.h"
#include "ui/designer/options/project_options_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <memory>

namespace carvelle::ui::test {
namespace {

using props::EditorKind;

// Serialises the whole page into memory, so comparing the bytes before and after an editor run
// shows any change at all, even to fields no test reads.
std::vector<std::uint8_t> PageBytes(const TPage& page) {
    MemoryStream stream;
    EXPECT_TRUE(WritePage(stream, page));
    return stream.Bytes();
}

TListBoxItem Item(const char* caption) {
    TListBoxItem item;
    item.Caption = caption;
    return item;
}

// The properties are moved into the object, and the command name is the only other field set.
TAutoObject ObjectOf(KindProperties properties, const char* name) {
    TAutoObject object;
    object.Properties = std::move(properties);
    object.Command.Name = name;
    return object;
}

// Each test edits this page, and pages is the project's page list handed to the editors through
// the target.
class ItemEditors : public ActionDialogTest {
protected:
    TPage page;
    std::vector<TAutoFormInfo> pages;

    // The menu test swaps in its own picture editor, so it is put back here to keep it from
    // reaching later tests.
    void TearDown() override {
        EditorSeams::UsePictureEditor(nullptr);
        ActionDialogTest::TearDown();
    }

    props::RowTarget Target(std::optional<std::size_t> object = std::nullopt) {
        // Index 0 makes pages[0] the edited page, which is why the action test sees "Start" left
        // out of the page choices.
        props::RowTarget target = props::PageTarget(page, &pages, 0);
        if (object) {
            // Points into page.Objects, so objects must all be pushed before a target is taken, or
            // the pointer can go stale.
            target.Object = &page.Objects[*object];
        }
        return target;
    }

    // Runs the editor, driven by `use` once it is up.
    template <typename Form>
    bool Run(EditorKind kind, const props::RowTarget& target, std::function<void(Form&)> use) {
        bool reached = false;
        // The callback runs once the editor's modal dialog is up. The cast checks that the editor
        // kind opened the expected form, and the ASSERT returns only from this callback.
        WhenModal([&](QWidget* modal) {
            auto* form = dynamic_cast<Form*>(modal);
            ASSERT_NE(form, nullptr);
            reached = true;
            use(*form);
        });
        // The result is whether the editor wrote back into the page or object, and reached checks
        // that the dialog was really driven.
        const bool written = EditObjectItemsIn(nullptr, kind, target, context.ProjectFolder);
        EXPECT_TRUE(reached);
        return written;
    }

    // The current row dragged onto another: Qt delivers no drop without a real drag, so the
    // view is given the point where the mouse was released.
    template <typename View> static void DropOnto(View* view, const QModelIndex& target) {
        QApplication::processEvents(); // laid out, so rows have their places
        ASSERT_TRUE(target.isValid());
        const QPoint at = view->visualRect(target).center();
        // Checks that the centre of the target row maps back to that row, so the drop lands where
        // intended rather than on a neighbour.
        ASSERT_EQ(view->indexAt(at), target);
        view->DropAt(at);
    }
};

TEST_F(ItemEditors, NothingChangesWithoutOkAfterAChange) {
    kinds::ListBox list;
    list.Items = {Item("One")};
    page.Objects.push_back(ObjectOf(list, "ListBox1"));
    // One menu entry and one status panel give the menu's Delete Item and the panel editor's Clear
    // something to remove, so the cancelled runs do make a change before Cancel.
    page.MainMenu.resize(1);
    page.MainMenu[0].Caption = "&File";
    page.StatusBar.Panels.resize(1);
    const std::vector<std::uint8_t> before = PageBytes(page);

    // OK untouched, and Cancel after edits, for every editor.
    const auto untouched = [](QWidget* form) { Ok(form); };
    const auto cancelled = [](QWidget* form) {
        Click(form, "Clear");
        Cancel(form);
    };
    for (const auto& drive :
         {std::function<void(QWidget*)>(untouched), std::function<void(QWidget*)>(cancelled)}) {
        // The list editor needs an object target, while status panels and tool buttons are edited
        // on the page itself.
        EXPECT_FALSE(Run<TListItemsForm>(EditorKind::ListItems, Target(0),
                                         [&](TListItemsForm& f) { drive(&f); }));
        EXPECT_FALSE(Run<TReportRowsForm>(EditorKind::StatusPanels, Target(),
                                          [&](TReportRowsForm& f) { drive(&f); }));
        EXPECT_FALSE(Run<TToolButtonsForm>(EditorKind::ToolButtons, Target(),
                                           [&](TToolButtonsForm& f) { drive(&f); }));
    }
    EXPECT_FALSE(Run<TMenuEditorForm>(EditorKind::Menu, Target(), [](TMenuEditorForm& f) {
        f.Nodes()->setCurrentItem(f.RowAt({0}));
        Click(&f, "Delete Item");
        Cancel(&f);
    }));
    // The bytes must be unchanged and no message must have been shown, for both ways of leaving
    // and for the menu editor too.
    EXPECT_EQ(PageBytes(page), before);
    EXPECT_TRUE(MessageSeam::Shown().empty());
}

TEST_F(ItemEditors, ListItemsAreAddedMovedAndGivenActions) {
    kinds::DropDownList box;
    box.Items = {Item("One"), Item("Two")};
    box.Items[1].Command.ActionKind = 2;
    box.Items[1].Command.Target = "http://example.com";
    // Even with SelectedIndex at 1, the editor opens with no row current, as the disabled panel
    // below shows.
    box.SelectedIndex = 1;
    page.Objects.push_back(ObjectOf(box, "DropDownList1"));

    EXPECT_TRUE(Run<TListItemsForm>(EditorKind::ListItems, Target(0), [](TListItemsForm& f) {
        EXPECT_EQ(f.windowTitle(), "List Item Editor");
        ItemPropertiesPanel* panel = f.Panel();
        EXPECT_FALSE(panel->isEnabled()); // nothing selected
        EXPECT_FALSE(f.Buttons().Delete->isEnabled());

        f.Preview()->setCurrentRow(1);
        // ActionKind 2 comes up as "Visit Website", with the address as its parameter.
        EXPECT_EQ(panel->ActionBox()->currentText(), "Visit Website");
        EXPECT_EQ(panel->ParameterLabel()->text(), "WebSiteURL:");
        EXPECT_EQ(panel->ParameterBox()->currentText(), "http://example.com");
        EXPECT_FALSE(panel->MoreButton()->isEnabled());
        EXPECT_TRUE(panel->CloseCheck()->isEnabled());
        EXPECT_FALSE(f.Buttons().MoveDown->isEnabled());
        // Another action forgets the address.
        Choose(panel->ActionBox(), "Play Sound");
        EXPECT_EQ(panel->ParameterLabel()->text(), "SoundFile:");
        EXPECT_EQ(panel->ParameterBox()->currentText(), "");
        EXPECT_TRUE(panel->MoreButton()->isEnabled());
        EXPECT_FALSE(panel->CloseCheck()->isEnabled());
        // Moves the current row up and keeps it current, so "Two" is now row 0.
        Click(&f, "Move Up");
        EXPECT_EQ(f.Preview()->currentRow(), 0);
        EXPECT_EQ(f.Preview()->item(0)->text(), "Two");

        // New items go at the end (row 2), with a default caption and no action.
        Click(&f, "Add Item");
        EXPECT_EQ(f.Preview()->currentRow(), 2);
        EXPECT_EQ(panel->CaptionEdit()->text(), "New Item");
        EXPECT_EQ(panel->ActionBox()->currentText(), "None");
        EXPECT_FALSE(panel->ParameterBox()->isEnabled());
        Type(panel->CaptionEdit(), "Three");
        EXPECT_EQ(f.Preview()->item(2)->text(), "Three"); // renamed at once
        Choose(panel->ActionBox(), "Show Message");
        Type(panel->ParameterBox()->lineEdit(), "Hello");
        // On OK the results are: Play Sound is stored as ActionKind 4 with an empty target, and
        // Show Message as 16 with "Hello".
        Ok(&f);
    }));
    const auto& items = std::get<kinds::DropDownList>(page.Objects[0].Properties).Items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].Caption, "Two");
    EXPECT_EQ(items[0].Command.ActionKind, 4);
    EXPECT_EQ(items[0].Command.Target, "");
    EXPECT_EQ(items[1].Caption, "One");
    EXPECT_EQ(items[2].Caption, "Three");
    EXPECT_EQ(items[2].Command.ActionKind, 16);
    EXPECT_EQ(items[2].Command.Target, "Hello");
}

TEST_F(ItemEditors, ActionParametersOfferPagesAndPlayersAndPickFiles) {
    const auto info = [](const char* name, PageKind kind) {
        TAutoFormInfo entry;
        entry.Name = name;
        entry.Kind = static_cast<std::uint8_t>(kind);
        return entry;
    };
    // Two sub pages, a main page and an exit form, with "Start" at index 0 as the edited page.
    pages = {info("Start", PageKind::SubPage), info("Main", PageKind::MainPage),
             info("More", PageKind::SubPage), info("Bye", PageKind::ExitForm)};
    page.Objects.push_back(ObjectOf(kinds::ListBox{}, "ListBox1"));
    page.Objects.push_back(ObjectOf(kinds::MediaPlayer{}, "Player"));
    page.Objects.push_back(ObjectOf(kinds::SlideShow{}, "Show"));
    std::get<kinds::ListBox>(page.Objects[0].Properties).Items = {Item("x")};
    const auto choices = [](QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i) {
            list << box->itemText(i);
        }
        return list;
    };
    // A real file under the project folder, which the staged file pick below returns.
    WriteBytes(std::filesystem::path(project.path().toStdString()) / "media" / "intro.avi", "x");
    PickFile("media/intro.avi");
    EXPECT_TRUE(Run<TListItemsForm>(EditorKind::ListItems, Target(0), [&](TListItemsForm& f) {
        ItemPropertiesPanel* panel = f.Panel();
        f.Preview()->setCurrentRow(0);
        // The edited page ("Start") is not offered.
        Choose(panel->ActionBox(), "Show Sub Page");
        // Only sub pages other than the edited one are offered, so "More" appears without "Start".
        EXPECT_EQ(choices(panel->ParameterBox()), QStringList({"More"}));
        Choose(panel->ActionBox(), "Goto Page");
        // Goto Page offers the main page and the other sub page, but not the exit form "Bye" or
        // the edited page.
        EXPECT_EQ(choices(panel->ParameterBox()), QStringList({"Main", "More"}));
        Choose(panel->ActionBox(), "Play");
        EXPECT_EQ(panel->ParameterLabel()->text(), "ObjectName:");
        // Play offers the media player and slide show objects but not ListBox1.
        EXPECT_EQ(choices(panel->ParameterBox()), QStringList({"Player", "Show"}));
        Choose(panel->ActionBox(), "Open/Run File");
        // The file actions start at "[None]" in a non-editable box, so a file is only set by
        // picking it.
        EXPECT_EQ(panel->ParameterBox()->currentText(), "[None]");
        EXPECT_FALSE(panel->ParameterBox()->isEditable());
        Choose(panel->ActionBox(), "Launch Media File");
        QTest::mouseClick(panel->MoreButton(), Qt::LeftButton);
        // The picked path is stored relative to the project, with a leading backslash and
        // backslash separators.
        EXPECT_EQ(panel->ParameterBox()->currentText(), "\\media\\intro.avi");
        Toggle(panel->CloseCheck());
        Ok(&f);
    }));
    const TCommand& command = std::get<kinds::ListBox>(page.Objects[0].Properties).Items[0].Command;
    // Launch Media File is stored as 14, with the closing flag set by the toggle above.
    EXPECT_EQ(command.ActionKind, 14);
    EXPECT_EQ(command.Target, "\\media\\intro.avi");
    EXPECT_TRUE(command.CloseAfterAction);
}

TEST_F(ItemEditors, MenuEditorShowsCaptionsWithoutAcceleratorsMovesNodesAndSetsShortCuts) {
    page.MainMenu.resize(2);
    page.MainMenu[0].Caption = "&File";
    page.MainMenu[0].Items.resize(1);
    page.MainMenu[0].Items[0].Caption = "E&xit";
    page.MainMenu[1].Caption = "&Help";
    Picture bitmap{GraphicClass::Bitmap, {1, 2}};
    // The picture editor seam returns this bitmap without showing a dialog whenever "Select..." is
    // clicked.
    EditorSeams::UsePictureEditor(
        [&](QWidget*, const Picture&, bool) { return std::optional<Picture>(bitmap); });

    EXPECT_TRUE(Run<TMenuEditorForm>(EditorKind::Menu, Target(), [&](TMenuEditorForm& f) {
        EXPECT_EQ(f.windowTitle(), "Menu Editor");
        // Captions are shown without their "&" markers, and OK stores them that way too ("File",
        // "Exit").
        EXPECT_EQ(f.RowAt({0})->text(0), "File");
        EXPECT_EQ(f.ShortCutBox()->count(), 108);
        EXPECT_FALSE(f.Panel()->isEnabled());
        // "Help" dragged onto "File" goes to the end of its children.
        f.Nodes()->setCurrentItem(f.RowAt({1}));
        // With "Help" current, dropping it on "File" makes it File's last child and keeps it
        // current.
        DropOnto(f.Nodes(), f.Nodes()->indexFromItem(f.RowAt({0})));
        ASSERT_NE(f.RowAt({0, 1}), nullptr);
        EXPECT_EQ(f.RowAt({0, 1})->text(0), "Help");
        EXPECT_EQ(f.Nodes()->currentItem(), f.RowAt({0, 1}));
        // Onto its own child: nothing moves.
        f.Nodes()->setCurrentItem(f.RowAt({0}));
        // File cannot go under its own child. With Help already moved, there is still a single
        // root.
        DropOnto(f.Nodes(), f.Nodes()->indexFromItem(f.RowAt({0, 0})));
        EXPECT_EQ(f.Nodes()->topLevelItemCount(), 1);

        // The sub item is added under "Exit", so it ends up at MainMenu[0].Items[0].Items[0].
        f.Nodes()->setCurrentItem(f.RowAt({0, 0}));
        Click(&f, "Add Sub Item");
        EXPECT_EQ(f.Nodes()->currentItem(), f.RowAt({0, 0, 0}));
        EXPECT_EQ(f.Panel()->CaptionEdit()->text(), "NewItem");
        Type(f.ShortCutBox()->lineEdit(), "ctrl+alt+q");
        Click(f.Panel(), "Select...");
        // The root item is added after "File", so its caption "Tools" becomes MainMenu[1].
        Click(&f, "Add Root Item");
        Type(f.Panel()->CaptionEdit(), "Tools");
        Ok(&f);
    }));
    ASSERT_EQ(page.MainMenu.size(), 2u);
    ASSERT_EQ(page.MainMenu[0].Items.size(), 2u);
    ASSERT_EQ(page.MainMenu[0].Items[0].Items.size(), 1u);
    EXPECT_EQ(page.MainMenu[0].Caption, "File");
    EXPECT_EQ(page.MainMenu[0].Items[0].Caption, "Exit");
    EXPECT_EQ(page.MainMenu[0].Items[1].Caption, "Help");
    const TMenuItem& added = page.MainMenu[0].Items[0].Items[0];
    EXPECT_EQ(added.Caption, "NewItem");
    // The typed "ctrl+alt+q" is stored as 0xC051.
    EXPECT_EQ(static_cast<std::uint16_t>(added.ShortCut), 0xC051);
    EXPECT_EQ(added.Bitmap, bitmap);
    TCommand decoded;
    // The new item's action is kept in compact form in its Hint, and it decodes to ActionKind 0.
    ASSERT_TRUE(DecodeCompactAction(added.Hint, decoded));
    EXPECT_EQ(decoded.ActionKind, 0);
    EXPECT_EQ(page.MainMenu[1].Caption, "Tools");
}

TEST_F(ItemEditors, RightClickMenuOfAnObjectIsItsOwn) {
    page.Objects.push_back(ObjectOf(kinds::Button{}, "Button1"));
    // PopupMenu with an object target writes to that object's own menu, leaving both page menus
    // empty.
    EXPECT_TRUE(Run<TMenuEditorForm>(EditorKind::PopupMenu, Target(0), [](TMenuEditorForm& f) {
        Click(&f, "Add Root Item");
        Ok(&f);
    }));
    ASSERT_EQ(page.Objects[0].PopupMenu.size(), 1u);
    EXPECT_TRUE(page.PopupMenu.empty());
    EXPECT_TRUE(page.MainMenu.empty());
}

TreeNode Node(const char* caption, std::vector<TreeNode> children = {}) {
    TreeNode node;
    node.Item.Caption = caption;
    node.Children = std::move(children);
    return node;
}

TEST_F(ItemEditors, TreeViewNodesKeepTheirListItemsInStep) {
    kinds::TreeView tree;
    // Root's own list entries are kept in step with its children, so each child change also adds
    // or removes an entry.
    tree.Nodes = {Node("Root", {Node("A"), Node("B")})};
    tree.Bounds = {5, 6, 70, 80};
    tree.AssociatedListView = "Files";
    page.Objects.push_back(ObjectOf(tree, "TreeView1"));

    EXPECT_TRUE(Run<TViewItemsForm>(EditorKind::ViewItems, Target(0), [](TViewItemsForm& f) {
        EXPECT_EQ(f.windowTitle(), "TreeView Item Editor");
        EXPECT_NE(f.AddRootButton(), nullptr);
        // The TreeView editor has Add Root Item but no sub-items box, while the ListView editor
        // has the reverse.
        EXPECT_EQ(f.SubItemsBox(), nullptr);
        QTreeWidget* nodes = f.TreeNodes();
        nodes->setCurrentItem(nodes->topLevelItem(0));
        Click(&f, "Add Item"); // a third child: entries for A, B and the new node
        EXPECT_EQ(nodes->currentItem()->text(0), "New Item");
        nodes->setCurrentItem(nodes->topLevelItem(0)->child(1));
        // Deleting B in the tree is allowed without any message, and its list entry goes with it.
        Click(&f, "Delete Item"); // B and the second entry go
        // No ListView is named "Files": told so, then the list items are edited all the same.
        nodes->setCurrentItem(nodes->topLevelItem(0));
        WhenModal([](QWidget* modal) {
            auto* nested = dynamic_cast<TViewItemsForm*>(modal);
            ASSERT_NE(nested, nullptr);
            EXPECT_EQ(nested->windowTitle(), "ListView Item Editor");
            ASSERT_EQ(nested->ListItems()->count(), 2);
            // Both entries stand for child nodes: they stay, caption and action fixed.
            nested->ListItems()->setCurrentRow(0);
            EXPECT_TRUE(nested->Panel()->CaptionEdit()->isReadOnly());
            EXPECT_FALSE(nested->Panel()->ActionBox()->isEnabled());
            // Deleting an entry that stands for a child node is refused with the second message,
            // while Add Item still adds a plain entry.
            Click(nested, "Delete Item");
            Click(nested, "Add Item");
            Ok(nested);
        });
        Click(&f, "Edit Items display in associated ListView Object...");
        Click(&f, "Add Root Item");
        Ok(&f);
    }));
    // The associated-ListView message comes first, then the refusal from the nested editor.
    ASSERT_EQ(MessageSeam::Shown().size(), 2u);
    EXPECT_EQ(MessageSeam::Shown()[0].caption, "Associated ListView");
    EXPECT_EQ(MessageSeam::Shown()[0].text,
              "The TreeView has no Associated ListView, you can set the AssociatedListView "
              "property of the TreeView.");
    EXPECT_EQ(MessageSeam::Shown()[1].caption, "Delete Item");
    EXPECT_EQ(MessageSeam::Shown()[1].text,
              "Can not delete the item that is associated with a TreeVeiw item.");
    const auto& edited = std::get<kinds::TreeView>(page.Objects[0].Properties);
    ASSERT_EQ(edited.Nodes.size(), 2u);
    const TreeNode& root = edited.Nodes[0];
    ASSERT_EQ(root.Children.size(), 2u);
    EXPECT_EQ(root.Children[1].Item.Caption, "New Item");
    std::vector<std::string> listed;
    for (const TListBoxItem& item : root.Item.ListItems) {
        listed.push_back(item.Caption);
    }
    // The list entries end up as A, the new child node's entry, and the entry added in the nested
    // editor. Bounds stay unchanged through all edits.
    EXPECT_EQ(listed, (std::vector<std::string>{"A", "New Item", "New Item"}));
    EXPECT_EQ(edited.Bounds, (Bounds{5, 6, 70, 80}));
}

TEST_F(ItemEditors, ListViewItemsWithSubItemsAndIcons) {
    kinds::ListView list;
    list.Items = {Item("One"), Item("Two")};
    list.Items[0].Icon = {GraphicClass::Bitmap, {9}};
    page.Objects.push_back(ObjectOf(list, "ListView1"));
    EXPECT_TRUE(Run<TViewItemsForm>(EditorKind::ViewItems, Target(0), [](TViewItemsForm& f) {
        EXPECT_EQ(f.windowTitle(), "ListView Item Editor");
        EXPECT_EQ(f.AddRootButton(), nullptr);
        EXPECT_EQ(f.AssociatedButton(), nullptr);
        f.ListItems()->setCurrentRow(0);
        // Clears the item's icon, which was a one-byte bitmap.
        Click(&f, "Default Icon");
        f.SubItemsBox()->setFocus();
        QTest::keyClicks(f.SubItemsBox(), "Big");
        // Return starts a new sub item line, and the lines are stored joined by CRLF with a
        // trailing CRLF.
        QTest::keyClick(f.SubItemsBox(), Qt::Key_Return);
        QTest::keyClicks(f.SubItemsBox(), "2 MB");
        f.ListItems()->setCurrentRow(1);
        // A ListView with no tree behind it deletes rows without any message.
        Click(&f, "Delete Item");
        Ok(&f);
    }));
    const auto& items = std::get<kinds::ListView>(page.Objects[0].Properties).Items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_TRUE(items[0].Icon.IsEmpty());
    EXPECT_EQ(items[0].SubItemsText, "Big\r\n2 MB\r\n");
    EXPECT_TRUE(MessageSeam::Shown().empty());
}

TEST_F(ItemEditors, ColumnsAndPanelsTakeCaptionAlignmentAndWidth) {
    kinds::ListView list;
    ListColumn column;
    column.Caption = "Name";
    column.Width = 120;
    column.Tag = 3;
    list.ReportColumns = {column};
    page.Objects.push_back(ObjectOf(list, "ListView1"));
    EXPECT_TRUE(Run<TReportRowsForm>(EditorKind::Columns, Target(0), [](TReportRowsForm& f) {
        EXPECT_EQ(f.windowTitle(), "ListView Column Editor");
        // The caption edit stays disabled until a column is current, and the default alignment
        // shows as "Left".
        EXPECT_FALSE(f.CaptionEdit()->isEnabled());
        EXPECT_EQ(f.List()->topLevelItem(0)->text(1), "Left");
        f.List()->setCurrentItem(f.List()->topLevelItem(0));
        Choose(f.AlignmentBox(), "Right");
        Click(&f, "Add");
        EXPECT_EQ(f.CaptionEdit()->text(), "New Column");
        EXPECT_EQ(f.WidthEdit()->text(), "100");
        Ok(&f);
    }));
    const auto& columns = std::get<kinds::ListView>(page.Objects[0].Properties).ReportColumns;
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].Alignment, 1);
    // Choosing "Right" stores Alignment 1, and the Tag, which the editor does not show, is kept.
    EXPECT_EQ(columns[0].Tag, 3);
    EXPECT_EQ(columns[1].Caption, "New Column");

    EXPECT_TRUE(Run<TReportRowsForm>(EditorKind::StatusPanels, Target(), [](TReportRowsForm& f) {
        EXPECT_EQ(f.windowTitle(), "Status Bar Panels Editor");
        // Clear is disabled while there are no panels.
        EXPECT_FALSE(f.Buttons().Clear->isEnabled());
        Click(&f, "Add");
        EXPECT_EQ(f.CaptionEdit()->text(), "New Panel");
        Choose(f.AlignmentBox(), "Center");
        Type(f.WidthEdit(), "250");
        Type(f.CaptionEdit(), "Ready");
        // Typing the width updates the list's third column at once.
        EXPECT_EQ(f.List()->topLevelItem(0)->text(2), "250");
        Ok(&f);
    }));
    ASSERT_EQ(page.StatusBar.Panels.size(), 1u);
    EXPECT_EQ(page.StatusBar.Panels[0].Text, "Ready");
    // "Center" is stored as Alignment 2.
    EXPECT_EQ(page.StatusBar.Panels[0].Alignment, 2);
    EXPECT_EQ(page.StatusBar.Panels[0].Width, 250);
}

TEST_F(ItemEditors, ToolButtonsWithSeparatorsAndDragMoves) {
    page.ToolBar.Buttons.resize(2);
    page.ToolBar.Buttons[0].Caption = "Home";
    page.ToolBar.Buttons[1].Caption = "Back";
    EXPECT_TRUE(Run<TToolButtonsForm>(EditorKind::ToolButtons, Target(), [](TToolButtonsForm& f) {
        EXPECT_EQ(f.windowTitle(), "Tool Bar Buttons Editor");
        Click(&f, "Add Separator");
        EXPECT_EQ(f.List()->currentItem()->text(), "-");
        // A separator has no properties to edit, so the panel is disabled until a button is added.
        EXPECT_FALSE(f.Panel()->isEnabled());
        Click(&f, "Add Button");
        EXPECT_TRUE(f.Panel()->isEnabled());
        Type(f.HintEdit(), "Go on");
        // From above: after the target; from below: before it.
        f.List()->setCurrentRow(0);
        // Rows start as Home, Back, -, New Button. Home dragged down onto row 2 goes after it,
        // giving Back, -, Home, New Button, with Home current at row 2.
        DropOnto(f.List(), f.List()->indexFromItem(f.List()->item(2)));
        EXPECT_EQ(f.List()->item(2)->text(), "Home");
        EXPECT_EQ(f.List()->currentRow(), 2);
        f.List()->setCurrentRow(3);
        // New Button dragged up onto Back goes before it, giving New Button, Back, -, Home. The
        // hint typed earlier travels with it to Buttons[0].
        DropOnto(f.List(), f.List()->indexFromItem(f.List()->item(0)));
        Ok(&f);
    }));
    std::vector<std::string> captions;
    for (const TAuToolButton& button : page.ToolBar.Buttons) {
        captions.push_back(button.Caption);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"New Button", "Back", "-", "Home"}));
    EXPECT_TRUE(page.ToolBar.Buttons[2].Separator);
    EXPECT_EQ(page.ToolBar.Buttons[0].Hint, "Go on");
}

TEST_F(ItemEditors, EveryControlOfEveryEditorHasAnAccessibleName) {
    // Each dialog is built directly with empty data, with no modal run, and every control on it is
    // checked for an accessible name. The item view form is built for both a ListView and a
    // TreeView.
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.push_back(
        std::make_unique<TMenuEditorForm>(nullptr, context, std::vector<props::MenuNode>{}));
    dialogs.push_back(std::make_unique<TListItemsForm>(nullptr, context,
                                                       std::vector<TListBoxItem>{}, ItemRowLook{}));
    dialogs.push_back(std::make_unique<TViewItemsForm>(nullptr, context, kinds::ListView{},
                                                       std::vector<bool>{}, page.Objects));
    dialogs.push_back(std::make_unique<TViewItemsForm>(nullptr, context, kinds::TreeView{},
                                                       std::vector<bool>{}, page.Objects));
    dialogs.push_back(std::make_unique<TReportRowsForm>(nullptr, TReportRowsForm::Edits::Panels,
                                                        std::vector<props::ReportRow>{}));
    dialogs.push_back(std::make_unique<TToolButtonsForm>(
        nullptr, context, std::vector<TAuToolButton>{}, QSize(16, 16)));
    dialogs.push_back(std::make_unique<TSettingsForm>(nullptr, TSettings{}, pages, ""));
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        ExpectNamedControls(*dialog);
    }
}

} // namespace
} // namespace carvelle::ui::test
