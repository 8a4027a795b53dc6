#pragma once

#include <QString>
#include <span>

// The context menus as data: the menus in creation order, each with its items in display order.
// Item keys are unique over all menus, so a chosen item is known by its key alone.
namespace context_menus {

enum class ItemKind { Command, Separator, SubMenu };

struct Item {
    ItemKind kind = ItemKind::Command;
    const char* caption = "";
    const char* key = "";      // commands only
    const char* subMenu = "";  // sub-menu items only: the key of the menu they open
};

struct Menu {
    const char* key;
    std::span<const Item> items;
};

// The edit menu of entry fields, the spreadsheet's, the word processor's with its sub-menu, the notes'.
inline constexpr const char* EditMenu = "PopMenu1";
inline constexpr const char* SpreadsheetMenu = "PopMenu3";
inline constexpr const char* WordProcessorMenu = "PopMenu6";
inline constexpr const char* NotesMenu = "PopMenu7";

std::span<const Menu> Menus();
const Menu* FindMenu(const QString& key);

// True when `key` is the key of a command item of some menu (a menu's or a sub-menu's key is not).
bool IsCommandKey(const QString& key);

} // namespace context_menus
