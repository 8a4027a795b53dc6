#pragma once

#include <QString>
#include <functional>

// Windows of the shared library open windows of later subsystems by name (the account search from
// the spreadsheet) through these hooks, which the shell fills while its main window lives. Until
// then, and for a window that does not exist yet, they do nothing.
struct WindowHooks {
    std::function<bool(const QString& name)> available{};
    std::function<void(const QString& name)> showModal{};
    std::function<void(const QString& name)> showChild{};
};

void SetWindowHooks(WindowHooks hooks);

// True when the window `name` can be shown.
bool ProgramWindowAvailable(const QString& name);

// Shows the window `name` modally and returns when it has closed; nothing when it is not available.
void ShowProgramWindowModally(const QString& name);

// Shows the window `name` as a child window of the main window (brought forward when it is open);
// nothing when it is not available.
void ShowProgramWindowAsChild(const QString& name);
