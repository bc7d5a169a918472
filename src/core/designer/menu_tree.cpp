/*
 * Converts a page's menu item list to and from a tree of MenuNode values for editing, recursing
 * into child items in both directions. On the way in, captions lose their '&' marks and each
 * item's Hint is decoded into the node's Command; on the way out, Command is encoded back into
 * Hint. Either direction clears its output, then stops and returns false at the first item whose
 * action fails to convert, leaving only the items converted before it.
 */
#include "menu_tree.h"

#include <algorithm>

namespace carvelle::props {

MenuNode NewMenuNode() {
    MenuNode node;
    node.Caption = "NewItem";
    return node;
}

std::string WithoutAccelerators(const std::string& caption) {
    std::string text = caption;
    // Every '&' is removed, e.g. "&File" becomes "File" and "A&&B" becomes "AB".
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

bool MenuTreeOf(const std::vector<TMenuItem>& menu, std::vector<MenuNode>& tree) {
    tree.clear();
    for (const TMenuItem& item : menu) {
        MenuNode node;
        node.Caption = WithoutAccelerators(item.Caption);
        node.ShortCut = item.ShortCut;
        node.Bitmap = item.Bitmap;
        if (!DecodeCompactAction(item.Hint, node.Command) ||
            !MenuTreeOf(item.Items, node.Children)) {
            return false;
        }
        tree.push_back(std::move(node));
    }
    return true;
}

bool MenuOfTree(const std::vector<MenuNode>& tree, std::vector<TMenuItem>& menu) {
    menu.clear();
    for (const MenuNode& node : tree) {
        TMenuItem item;
        // The caption is written back exactly as edited; no accelerator marks are added.
        item.Caption = node.Caption;
        item.ShortCut = node.ShortCut;
        item.Bitmap = node.Bitmap;
        if (!EncodeCompactAction(node.Command, item.Hint) ||
            !MenuOfTree(node.Children, item.Items)) {
            return false;
        }
        menu.push_back(std::move(item));
    }
    return true;
}

} // namespace carvelle::props
