/*
 * Sends the grid's item-editor rows to their modal forms. Each helper opens a form on the current
 * items. Only when the form is accepted and reports a change does it write the result back into
 * the page or object. ContextOf builds the ActionDialogContext that the editors offering actions
 * share: project folder, object list, page list and the name of the edited page. EditObjectItems
 * finds the project folder by walking up from `parent` to the main window.
 */
#include "item_editors.h"

#include "designer/menu_tree.h"
#include "designer/report_rows.h"
#include "list_items_form.h"
#include "menu_editor_form.h"
#include "report_rows_form.h"
#include "tool_buttons_form.h"
#include "ui/designer/main_form.h"
#include "view_items_form.h"

namespace carvelle::ui {

namespace {

using props::EditorKind;

// Both tests are needed. OK pressed without any change still returns false, so the caller records
// no change.
template <typename Form> bool Confirmed(Form& form) {
    return form.exec() == QDialog::Accepted && form.ChangedAndAccepted();
}

// Needs a non-null target.Page; EditObjectItemsIn checks this before calling.
ActionDialogContext ContextOf(const props::RowTarget& target, const std::string& projectFolder) {
    ActionDialogContext context;
    context.ProjectFolder = projectFolder;
    context.Objects = ObjectRefsOf(target.Page->Objects);
    // The page's own name keeps it out of "Show Sub Page" and "Goto Page" whatever is edited.
    context.EditedPage = target.Page->PageName;
    if (target.PageList) {
        // The context holds a copy of the page list, so the dialogs cannot change the project's
        // list.
        context.Pages = *target.PageList;
        if (target.EditedPage && *target.EditedPage < target.PageList->size()) {
            context.EditedPage = (*target.PageList)[*target.EditedPage].Name;
        }
    }
    return context;
}

// Only list boxes and drop-down lists carry items. Any other kind, or a null object, gives null,
// and EditListItems returns false without opening a form.
std::vector<TListBoxItem>* ListItemsOf(TAutoObject* object) {
    if (!object) {
        return nullptr;
    }
    if (auto* list = std::get_if<kinds::ListBox>(&object->Properties)) {
        return &list->Items;
    }
    if (auto* box = std::get_if<kinds::DropDownList>(&object->Properties)) {
        return &box->Items;
    }
    return nullptr;
}

// The `requires` test lets kinds without SelectedIndex compile and leaves them untouched.
void KeepSelectionInRange(KindProperties& properties, std::size_t count) {
    std::visit(
        [count](auto& kind) {
            if constexpr (requires { kind.SelectedIndex; }) {
                // A selection past the new end is cleared. With 5 items, SelectedIndex 4, and the
                // list cut to 3, the index becomes -1.
                if (kind.SelectedIndex >= static_cast<std::int32_t>(count)) {
                    kind.SelectedIndex = -1;
                }
            }
        },
        properties);
}

bool EditListItems(QWidget* parent, const ActionDialogContext& context, TAutoObject& object) {
    std::vector<TListBoxItem>* items = ListItemsOf(&object);
    if (!items) {
        return false;
    }
    TListItemsForm form(parent, context, *items, RowLookOf(object.Properties));
    if (!Confirmed(form)) {
        return false;
    }
    *items = form.Items();
    KeepSelectionInRange(object.Properties, items->size());
    return true;
}

bool EditViewItems(QWidget* parent, const ActionDialogContext& context, const TPage& page,
                   TAutoObject& object) {
    // At most one of these two is non-null, and anything else is refused.
    auto* list = std::get_if<kinds::ListView>(&object.Properties);
    auto* tree = std::get_if<kinds::TreeView>(&object.Properties);
    if (!list && !tree) {
        return false;
    }
    TViewItemsForm form(parent, context, object.Properties, {}, page.Objects);
    if (!Confirmed(form)) {
        return false;
    }
    // Only the items change; the object keeps its place and size.
    if (list) {
        list->Items = std::get<kinds::ListView>(form.View()).Items;
    } else {
        tree->Nodes = std::get<kinds::TreeView>(form.View()).Nodes;
    }
    return true;
}

bool EditColumns(QWidget* parent, TAutoObject& object) {
    auto* list = std::get_if<kinds::ListView>(&object.Properties);
    if (!list) {
        return false;
    }
    TReportRowsForm form(parent, TReportRowsForm::Edits::Columns,
                         props::RowsOfColumns(list->ReportColumns));
    if (!Confirmed(form)) {
        return false;
    }
    list->ReportColumns = props::ColumnsOfRows(form.Rows(), list->ReportColumns, form.Origins());
    return true;
}

bool EditPanels(QWidget* parent, TPage& page) {
    TReportRowsForm form(parent, TReportRowsForm::Edits::Panels,
                         props::RowsOfPanels(page.StatusBar.Panels));
    if (!Confirmed(form)) {
        return false;
    }
    page.StatusBar.Panels = props::PanelsOfRows(form.Rows());
    return true;
}

bool EditMenu(QWidget* parent, const ActionDialogContext& context, std::vector<TMenuItem>& menu) {
    std::vector<props::MenuNode> tree;
    // When decoding fails, the form is not opened and `menu` is left untouched.
    if (!props::MenuTreeOf(menu, tree)) {
        return false; // reported by the decoder
    }
    TMenuEditorForm form(parent, context, std::move(tree));
    if (!Confirmed(form)) {
        return false;
    }
    std::vector<TMenuItem> rebuilt;
    const bool built = props::MenuOfTree(form.Tree(), rebuilt);
    menu = std::move(rebuilt); // what was built before a failure stays, as with every copy
    return built;
}

bool EditToolButtons(QWidget* parent, const ActionDialogContext& context, TPage& page) {
    // The form gets the tool bar's image size along with a copy of its buttons.
    TToolButtonsForm form(parent, context, page.ToolBar.Buttons,
                          QSize(page.ToolBar.ImageWidth, page.ToolBar.ImageHeight));
    if (!Confirmed(form)) {
        return false;
    }
    page.ToolBar.Buttons = form.ToolButtons();
    return true;
}

// Stops at the first TMainForm among `widget` and its ancestors. Without one the folder is empty.
std::string ProjectFolderOf(QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (auto* main = qobject_cast<TMainForm*>(widget)) {
            return main->Project().Folder();
        }
    }
    return {};
}

} // namespace

bool EditObjectItems(QWidget* parent, EditorKind kind, const props::RowTarget& target) {
    return EditObjectItemsIn(parent, kind, target, ProjectFolderOf(parent));
}

bool EditObjectItemsIn(QWidget* parent, EditorKind kind, const props::RowTarget& target,
                       const std::string& projectFolder) {
    // A null page or a kind outside the item editors returns false without opening anything.
    if (!target.Page || !props::IsItemEditor(kind)) {
        return false;
    }
    const ActionDialogContext context = ContextOf(target, projectFolder);
    TPage& page = *target.Page;
    switch (kind) {
    case EditorKind::ListItems:
        // List, view and column editors need a selected object. The main menu, tool bar and status
        // panels belong to the page.
        return target.Object && EditListItems(parent, context, *target.Object);
    case EditorKind::ViewItems:
        return target.Object && EditViewItems(parent, context, page, *target.Object);
    case EditorKind::Columns:
        return target.Object && EditColumns(parent, *target.Object);
    case EditorKind::Menu:
        return EditMenu(parent, context, page.MainMenu);
    case EditorKind::PopupMenu:
        // Edits the selected object's popup menu, or the page's own when no object is targeted.
        return EditMenu(parent, context, target.Object ? target.Object->PopupMenu : page.PopupMenu);
    case EditorKind::ToolButtons:
        return EditToolButtons(parent, context, page);
    case EditorKind::StatusPanels:
        return EditPanels(parent, page);
    default:
        return false;
    }
}

} // namespace carvelle::ui
