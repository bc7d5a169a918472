// Kind rows of the list, tree and shell kinds.

#include "property_row_kit.h"

namespace carvelle::props {

namespace {

using namespace kinds;

// These kind numbers equal the case labels 22, 25 and 26 of ListFamilyRows and tell LinkRow which
// kind a linked name must belong to.
constexpr std::uint8_t kListView = 22;
constexpr std::uint8_t kShellTreeView = 25;
constexpr std::uint8_t kShellListView = 26;

// ListView and ShellListView both take their ViewStyle words from this one list, so their stored
// numbers follow the same word order.
const std::vector<std::string> kViewStyles{"Icon", "SmallIcon", "List", "Report"};

// A row naming another object of the page: it shows the name only while that object exists.
PropertyRow LinkRow(std::string name, NameSource source, std::uint8_t linkedKind,
                    FieldOf<std::string> field) {
    // NameListRow supplies the list of names from source; only Get and Set are replaced below.
    PropertyRow row = NameListRow(std::move(name), source, field);
    // Get only hides the name: the stored string is left untouched, so the name shows again once
    // an object of linkedKind with that name is back on the page.
    row.Get = [field, linkedKind](const RowTarget& target) {
        const std::string* value = field(target);
        // target.Page is dereferenced without a check, so this Get needs a target whose Page is
        // set.
        if (!value || !HasObjectNamed(*target.Page, linkedKind, *value)) {
            return std::string();
        }
        return *value;
    };
    // The base setter stores the text first, and the display is then rebuilt through the filtered
    // Get, so whatever was stored shows as empty when no object of linkedKind has that name.
    row.Set = [set = row.Set, get = row.Get](const RowTarget& target, const std::string& text) {
        EditOutcome outcome = set(target, text);
        outcome.Display = get(target);
        return outcome;
    };
    return row;
}

// items is a pointer to member, so ListBox, DropDownList and ListView share this row; its check is
// true only when the block exists and its item vector is non-empty.
template <class K> PropertyRow ItemsRow(EditorKind editor, std::vector<TListBoxItem> K::*items) {
    return EditorRow("Items", editor, "[Items]", [items](const RowTarget& target) {
        const K* block = KindBlock<K>(target);
        return block && !(block->*items).empty();
    });
}

// All three shell kinds pick their Root as a folder.
PropertyRow RootRow(FieldOf<std::string> field) {
    return FileRow("Root", FilePicker::Folder, std::move(field), false);
}

template <class K> void AddFontAndColour(std::vector<PropertyRow>& rows) {
    rows.push_back(FontRow("Font", KindField<K>(&K::Font)));
    rows.push_back(ColourRow("Color", KindField<K>(&K::Color)));
}

// ListBox and DropDownList share their item rows.
template <class K> void AddListRows(std::vector<PropertyRow>& rows) {
    rows.push_back(ItemsRow<K>(EditorKind::ListItems, &K::Items));
    AddFontAndColour<K>(rows);
    rows.push_back(IntegerRow("ItemHeight", KindField<K>(&K::ItemHeight), {1}));
    rows.push_back(IntegerRow("IconWidth", KindField<K>(&K::IconWidth), {0}));
    rows.push_back(IntegerRow("IconHeight", KindField<K>(&K::IconHeight), {0}));
    rows.push_back(IntegerRow("SelectedIndex", KindField<K>(&K::SelectedIndex), {-1}));
}

// ListView and TreeView open alike.
template <class K> void AddViewRows(std::vector<PropertyRow>& rows) {
    // Unlike the list kinds, ListView and TreeView need icon sizes of at least 1.
    AddFontAndColour<K>(rows);
    rows.push_back(IntegerRow("IconWidth", KindField<K>(&K::IconWidth), {1}));
    rows.push_back(IntegerRow("IconHeight", KindField<K>(&K::IconHeight), {1}));
    rows.push_back(BooleanRow("Border", KindField<K>(&K::Border)));
}

// The shell views open alike.
template <class K> void AddShellViewRows(std::vector<PropertyRow>& rows) {
    AddFontAndColour<K>(rows);
    rows.push_back(BooleanRow("Border", KindField<K>(&K::Border)));
    rows.push_back(BooleanRow("HotTrack", KindField<K>(&K::HotTrack)));
}

} // namespace

// Kinds 20 to 26 each build their rows in a fixed order; any other kind falls to default and
// returns an empty vector.
std::vector<PropertyRow> ListFamilyRows(std::uint8_t kind) {
    std::vector<PropertyRow> rows;
    switch (kind) {
    case 20:
        AddListRows<ListBox>(rows);
        // After the shared list rows, ListBox ends with Border while DropDownList ends with
        // DropDownCount, which must be at least 1.
        rows.push_back(BooleanRow("Border", KindField<ListBox>(&ListBox::Border)));
        break;
    case 21:
        AddListRows<DropDownList>(rows);
        rows.push_back(IntegerRow("DropDownCount",
                                  KindField<DropDownList>(&DropDownList::DropDownCount), {1}));
        break;
    case 22:
        rows.push_back(ItemsRow<ListView>(EditorKind::ViewItems, &ListView::Items));
        AddViewRows<ListView>(rows);
        rows.push_back(BooleanRow("HotTrack", KindField<ListView>(&ListView::HotTrack)));
        rows.push_back(ChoiceRow("ViewStyle", WordsInOrder(kViewStyles),
                                 KindField<ListView>(&ListView::ViewStyle)));
        // The ReportColumns check is true only when a ListView block exists and has at least one
        // column.
        rows.push_back(EditorRow("ReportColumns", EditorKind::Columns, "[Columns]",
                                 [](const RowTarget& target) {
                                     const ListView* view = KindBlock<ListView>(target);
                                     return view && !view->ReportColumns.empty();
                                 }));
        rows.push_back(
            BooleanRow("ReportGridLines", KindField<ListView>(&ListView::ReportGridLines)));
        rows.push_back(
            BooleanRow("ReportRowSelect", KindField<ListView>(&ListView::ReportRowSelect)));
        break;
    case 23:
        // TreeView builds its Items row inline around Nodes instead of going through ItemsRow; the
        // check is true only when there is at least one node.
        rows.push_back(
            EditorRow("Items", EditorKind::ViewItems, "[Items]", [](const RowTarget& target) {
                const TreeView* tree = KindBlock<TreeView>(target);
                return tree && !tree->Nodes.empty();
            }));
        AddViewRows<TreeView>(rows);
        rows.push_back(BooleanRow("ShowRoot", KindField<TreeView>(&TreeView::ShowRoot)));
        rows.push_back(BooleanRow("HotTrack", KindField<TreeView>(&TreeView::HotTrack)));
        rows.push_back(
            IntegerRow("ExpandLevels", KindField<TreeView>(&TreeView::ExpandLevels), {0}));
        // AssociatedListView names a ListView on the same page (kind 22) and, through LinkRow,
        // shows empty while no such ListView exists.
        rows.push_back(LinkRow("AssociatedListView", NameSource::ListViews, kListView,
                               KindField<TreeView>(&TreeView::AssociatedListView)));
        break;
    case 24:
        AddFontAndColour<ShellComboBox>(rows);
        rows.push_back(IntegerRow("DropDownCount",
                                  KindField<ShellComboBox>(&ShellComboBox::DropDownCount), {1}));
        rows.push_back(RootRow(KindField<ShellComboBox>(&ShellComboBox::Root)));
        // The shell kinds link in a chain: ShellComboBox names a ShellTreeView, and ShellTreeView
        // names a ShellListView.
        rows.push_back(LinkRow("ShellTreeView", NameSource::ShellTreeViews, kShellTreeView,
                               KindField<ShellComboBox>(&ShellComboBox::ShellTreeView)));
        break;
    case 25:
        AddShellViewRows<ShellTreeView>(rows);
        rows.push_back(RootRow(KindField<ShellTreeView>(&ShellTreeView::Root)));
        rows.push_back(LinkRow("ShellListView", NameSource::ShellListViews, kShellListView,
                               KindField<ShellTreeView>(&ShellTreeView::ShellListView)));
        break;
    case 26:
        AddShellViewRows<ShellListView>(rows);
        rows.push_back(ChoiceRow("ViewStyle", WordsInOrder(kViewStyles),
                                 KindField<ShellListView>(&ShellListView::ViewStyle)));
        rows.push_back(RootRow(KindField<ShellListView>(&ShellListView::Root)));
        // ShellListView has no link row of its own; it is only the far end of the chain.
        break;
    default:
        break;
    }
    return rows;
}

} // namespace carvelle::props
