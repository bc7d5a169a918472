#pragma once

#include "objects/command.h"
#include "objects/items.h"

#include <cstdint>
#include <string>
#include <vector>

// The menu editor's working tree: one node per menu item, its caption without accelerator
// marks, short-cut, bitmap and decoded action.
namespace carvelle::props {

struct MenuNode {
    std::string Caption;
    std::int16_t ShortCut = 0;
    Picture Bitmap;
    TCommand Command;
    std::vector<MenuNode> Children;
    bool operator==(const MenuNode&) const = default;
};

// A node as "Add Root Item" and "Add Sub Item" make it.
MenuNode NewMenuNode();

// The caption with every "&" removed.
std::string WithoutAccelerators(const std::string& caption);

// Loads a menu; false (reported once) when an item's action cannot be decoded.
bool MenuTreeOf(const std::vector<TMenuItem>& menu, std::vector<MenuNode>& tree);
// The menu built anew from the tree, each item's action packed into its hint; false (reported
// once) when an action cannot be packed.
bool MenuOfTree(const std::vector<MenuNode>& tree, std::vector<TMenuItem>& menu);

} // namespace carvelle::props
