#pragma once

#include "shell/MenuTable.h"

#include <QString>

// Carries out the menu command with this key: refuses a guarded command while other windows
// are open, shows the command's window, and reports a window that fails to load.
void DispatchMenuCommand(const QString& key);

// Runs the toolbar button with this index.
void RunToolbarButton(int index);

// Shows a window; a failure to load it is reported to the user instead of propagating.
void ShowWindowReportingFailure(const QString& name, menu_table::Shown how);
