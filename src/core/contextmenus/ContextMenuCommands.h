#pragma once

#include <QString>
#include <functional>

// What the items of the context menus do. Each window or subsystem registers the command of its
// items by item key; the edit commands of the entry fields' menu come with the menus themselves.

// Registers the command of a command item of the context menus; other keys are not registered.
void RegisterContextMenuCommand(const QString& key, std::function<void()> command);

// Forgets every registered command, as at the start of a new run in the same process.
void ResetContextMenuCommands();

// Runs the command of the chosen item's key; a key of no item, or of an item without a command
// yet, does nothing.
void DispatchContextMenuCommand(const QString& key);
