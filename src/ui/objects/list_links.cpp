/*
 * Connects item controls that refer to each other by object name, once all of a page's controls
 * exist. LinkItemControls visits every control, and Named searches the object records side by side
 * with the controls for the first object of a name whose control has the wanted type. Shell trees
 * and lists, and shell combo boxes and trees, are told of each other in both directions.
 */
#include "list_links.h"

#include "list_view_control.h"
#include "shell_views.h"
#include "tree_view_control.h"

namespace carvelle::ui {

namespace {

// The control of the first object of that name whose control is a `Control`.
template <typename Control>
Control* Named(const std::vector<TAutoObject>& objects, const std::vector<QWidget*>& controls,
               const std::string& name) {
    // Both vectors are walked together by index; entries beyond the shorter one are ignored.
    for (std::size_t i = 0; i < objects.size() && i < controls.size(); ++i) {
        if (objects[i].Command.Name == name) {
            // An object of that name with a control of another type is skipped and the search goes
            // on.
            if (auto* control = qobject_cast<Control*>(controls[i])) {
                return control;
            }
        }
    }
    return nullptr;
}

} // namespace

void LinkItemControls(const std::vector<TAutoObject>& objects,
                      const std::vector<QWidget*>& controls) {
    for (QWidget* control : controls) {
        if (auto* tree = qobject_cast<TreeViewControl*>(control)) {
            // PairWith is called even when no list view matches, with nullptr, and the tree then
            // selects its first node either way.
            tree->PairWith(Named<ListViewControl>(objects, controls, tree->AssociatedListView()));
            tree->SelectFirstNode();
        } else if (auto* shellTree = qobject_cast<ShellTreeViewControl*>(control)) {
            // Shell links are made only when the name matches; each side is given the other.
            if (auto* list =
                    Named<ShellListViewControl>(objects, controls, shellTree->ShellListView())) {
                list->LinkTree(shellTree);
                shellTree->LinkList(list);
            }
        } else if (auto* combo = qobject_cast<ShellComboBoxControl*>(control)) {
            if (auto* target =
                    Named<ShellTreeViewControl>(objects, controls, combo->ShellTreeView())) {
                combo->LinkTree(target);
                target->LinkCombo(combo);
            }
        }
    }
}

} // namespace carvelle::ui
