/*
 * Holds one process-wide set of callbacks and forwards window names to them; availability needs
 * both `available` and `showModal` set, even for a child window.
 */
#include "core/windows/frame/WindowHooks.h"

namespace {
WindowHooks hooks;
}

void SetWindowHooks(WindowHooks newHooks)
{
    hooks = std::move(newHooks);
}

bool ProgramWindowAvailable(const QString& name)
{
    return hooks.available && hooks.showModal && hooks.available(name);
}

void ShowProgramWindowAsChild(const QString& name)
{
    if (ProgramWindowAvailable(name) && hooks.showChild)
        hooks.showChild(name);
}

void ShowProgramWindowModally(const QString& name)
{
    if (ProgramWindowAvailable(name))
        hooks.showModal(name);
}
