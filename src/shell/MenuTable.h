#pragma once

#include <QString>
#include <QStringList>
#include <span>

// The menu bar as data: the menus in creation order, each with its items in display order, and
// for every command the window it opens, whether it must run alone and how its window shows.
namespace menu_table {

enum class ItemKind { Command, Separator, SubMenu };

// Guarded commands run only while the main window is the only visible window.
enum class Guard { None, Standard, OwnMessage };

// Child: modeless inside the main window; Modal: blocks the program until closed;
// Free: modeless, a window of its own outside the main window.
enum class Shown { None, Child, Modal, Free };

// What a command does: most show their window; a few do more, or choose their window.
enum class Action {
    ShowWindow,         // shows `target` as `shown` says
    ChooseCompany,      // closes the year's archives kept open, then shows the company choice
    Exit,               // the exit sequence
    ShowUnderHourglass, // shows `target` with the hourglass pointer meanwhile
    PreparedWindow,     // runs the step the window's subsystem registered for the key, then shows `target`
    PaymentTerms,       // "REGPAG", or "REGPAG2" when the settings ask for the alternative window
    Notes,              // "NOTES" and/or "NOTES2", as the settings' notes layout says
};

struct Item {
    ItemKind kind = ItemKind::Command;
    const char* caption = "";   // "&" marks the access letter
    const char* key = "";       // commands only
    const char* subMenu = "";   // sub-menu items only: the key of the menu they open
    const char* target = "";    // the window the command shows (empty: an action of the shell)
    Guard guard = Guard::None;
    Shown shown = Shown::None;
    Action action = Action::ShowWindow;
};

struct Menu {
    const char* key;
    const char* caption;  // empty for sub-menus, which show under the item that opens them
    std::span<const Item> items;
    bool onBar() const { return *caption != '\0'; }
};

// The ten menus of the bar and the four sub-menus, in creation order.
std::span<const Menu> Menus();
const Menu* FindMenu(const QString& key);

// Keys the dispatcher knows although no menu item carries them ("a4", "e13", "e14", "z1b").
std::span<const Item> HiddenCommands();

// The command with this key, from the menus or the hidden commands; nullptr when unknown.
const Item* FindCommand(const QString& key);

// Every window a command may show: two items choose between two windows by a setting.
QStringList CommandTargets(const Item& command);

// The refusal of a guarded command while other windows are open.
QString GuardMessage(const Item& command);

} // namespace menu_table
