/*
 * Keeps one table for the whole process from item key to callback, filled by registration and read
 * when an item is chosen; registering a key again replaces its earlier command.
 */
#include "core/contextmenus/ContextMenuCommands.h"

#include "core/contextmenus/ContextMenuTable.h"

#include <QHash>

namespace {

QHash<QString, std::function<void()>>& commands()
{
    static QHash<QString, std::function<void()>> byKey;
    return byKey;
}

} // namespace

void RegisterContextMenuCommand(const QString& key, std::function<void()> command)
{
    if (context_menus::IsCommandKey(key))
        commands().insert(key, std::move(command));
}

void ResetContextMenuCommands()
{
    commands().clear();
}

void DispatchContextMenuCommand(const QString& key)
{
    const auto command = commands().constFind(key);
    // An empty function may be registered, and calling it would throw, so it is skipped.
    if (command != commands().constEnd() && *command)
        (*command)();
}
