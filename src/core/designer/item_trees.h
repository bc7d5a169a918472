#pragma once

#include "objects/items.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

// Trees the item editors change: a node is addressed by its index at each level from the top.
namespace carvelle::props {

using NodePath = std::vector<std::size_t>;

template <typename Node> Node* NodeAt(std::vector<Node>& roots, const NodePath& path) {
    std::vector<Node>* level = &roots;
    Node* node = nullptr;
    for (const std::size_t index : path) {
        if (index >= level->size()) {
            return nullptr;
        }
        node = &(*level)[index];
        level = &node->Children;
    }
    return node;
}

// The list that holds the node at `path` (the roots for a top-level node).
template <typename Node>
std::vector<Node>* SiblingsAt(std::vector<Node>& roots, const NodePath& path) {
    if (path.empty()) {
        return nullptr;
    }
    if (path.size() == 1) {
        return &roots;
    }
    Node* parent = NodeAt(roots, NodePath(path.begin(), path.end() - 1));
    return parent ? &parent->Children : nullptr;
}

// Whether `path` is `ancestor` or lies below it.
inline bool IsWithin(const NodePath& path, const NodePath& ancestor) {
    return path.size() >= ancestor.size() &&
           std::equal(ancestor.begin(), ancestor.end(), path.begin());
}

// Removes the node with everything under it; false when there is none.
template <typename Node> bool RemoveNode(std::vector<Node>& roots, const NodePath& path) {
    std::vector<Node>* siblings = SiblingsAt(roots, path);
    if (!siblings || path.back() >= siblings->size()) {
        return false;
    }
    siblings->erase(siblings->begin() + static_cast<std::ptrdiff_t>(path.back()));
    return true;
}

// A node dropped onto another moves, with everything under it, to the end of the target's
// children. Dropping onto itself, or onto a node below it, moves nothing. The moved node's
// new path, or none.
template <typename Node>
std::optional<NodePath> MoveNodeUnder(std::vector<Node>& roots, const NodePath& from,
                                      NodePath onto) {
    if (from.empty() || IsWithin(onto, from) || !NodeAt(roots, from) || !NodeAt(roots, onto)) {
        return std::nullopt;
    }
    Node moved = std::move(*NodeAt(roots, from));
    RemoveNode(roots, from);
    // A later sibling of the moved node, or one of its descendants, moved up by one.
    const std::size_t level = from.size() - 1;
    if (onto.size() > level && std::equal(from.begin(), from.end() - 1, onto.begin()) &&
        onto[level] > from[level]) {
        --onto[level];
    }
    Node* target = NodeAt(roots, onto);
    target->Children.push_back(std::move(moved));
    onto.push_back(target->Children.size() - 1);
    return onto;
}

// A new item as the list and view item editors add it: "New Item", no icon, no action.
TListBoxItem NewListItem();

// Tree view editing. The new node's path; a node is added at the top level when `selected` is
// none. Under a node with children but no list items the list is first filled with one item
// per child, so that the list view keeps showing one item per child; then an item for the new
// node is appended.
NodePath AddTreeRoot(std::vector<TreeNode>& roots);
NodePath AddTreeChild(std::vector<TreeNode>& roots, const std::optional<NodePath>& selected);
// Removes the node, and the entry at its position in its parent's list items when there is
// one. False when there is no such node.
bool DeleteTreeNode(std::vector<TreeNode>& roots, const NodePath& path);

// List view editing, where an item may stand for a tree node (the nested editor of a node's
// list items: item i stands for child i). Such items cannot be deleted; "Clear" keeps them.
std::vector<bool> LinkedItems(std::size_t itemCount, std::size_t childCount);
void RemoveUnlinkedItems(std::vector<TListBoxItem>& items, std::vector<bool>& linked);

} // namespace carvelle::props
