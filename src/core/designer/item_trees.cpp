/*
 * Item editing for list, list view and tree view objects: a new item's defaults, adding and
 * deleting tree nodes while a node's list items stay aligned with its children, and list items
 * linked to child nodes. The helpers take the roots by reference and change them in place; paths
 * are the index at each level from the top.
 */
#include "item_trees.h"

namespace carvelle::props {

TListBoxItem NewListItem() {
    TListBoxItem item;
    item.Caption = "New Item";
    return item;
}

namespace {

TreeNode NewTreeNode() {
    TreeNode node;
    node.Item = NewListItem();
    return node;
}

} // namespace

NodePath AddTreeRoot(std::vector<TreeNode>& roots) {
    roots.push_back(NewTreeNode());
    // A root's path is its single index.
    return {roots.size() - 1};
}

NodePath AddTreeChild(std::vector<TreeNode>& roots, const std::optional<NodePath>& selected) {
    // A selected path that leads to no node also adds a root.
    TreeNode* parent = selected ? NodeAt(roots, *selected) : nullptr;
    if (!parent) {
        return AddTreeRoot(roots);
    }
    std::vector<TListBoxItem>& listed = parent->Item.ListItems;
    // The list is filled only when empty; a list already holding items keeps them, even when their
    // count differs from the children's.
    if (listed.empty()) {
        for (const TreeNode& child : parent->Children) {
            TListBoxItem item;
            item.Caption = child.Item.Caption;
            listed.push_back(std::move(item));
        }
    }
    TreeNode node = NewTreeNode();
    TListBoxItem entry;
    entry.Caption = node.Item.Caption;
    listed.push_back(std::move(entry));
    parent->Children.push_back(std::move(node));
    NodePath path = *selected;
    path.push_back(parent->Children.size() - 1);
    return path;
}

bool DeleteTreeNode(std::vector<TreeNode>& roots, const NodePath& path) {
    if (!NodeAt(roots, path)) {
        return false;
    }
    // The parent must exist, since the node's path resolved before the removal.
    RemoveNode(roots, path);
    if (path.size() > 1) {
        TreeNode* parent = NodeAt(roots, NodePath(path.begin(), path.end() - 1));
        std::vector<TListBoxItem>& listed = parent->Item.ListItems;
        // The list entry is removed only when the list reaches that index.
        if (path.back() < listed.size()) {
            listed.erase(listed.begin() + static_cast<std::ptrdiff_t>(path.back()));
        }
    }
    return true;
}

// The first min(itemCount, childCount) items are linked: 5 items and 3 children give true, true,
// true, false, false.
std::vector<bool> LinkedItems(std::size_t itemCount, std::size_t childCount) {
    std::vector<bool> linked(itemCount, false);
    for (std::size_t i = 0; i < itemCount && i < childCount; ++i) {
        linked[i] = true;
    }
    return linked;
}

void RemoveUnlinkedItems(std::vector<TListBoxItem>& items, std::vector<bool>& linked) {
    // Items beyond the given flags count as unlinked; the kept items stay in order and are all
    // linked afterwards.
    linked.resize(items.size(), false);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!linked[i]) {
            continue;
        }
        if (kept != i) {
            items[kept] = std::move(items[i]);
        }
        ++kept;
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
    linked.assign(kept, true);
}

} // namespace carvelle::props
