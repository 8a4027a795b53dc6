#pragma once

#include <QString>

// Carries out the menu command with this key: refuses a guarded command while other windows
// are open, then does what the command's action in the menu table says, and reports a window
// that fails to load.
void DispatchMenuCommand(const QString& key);

// Runs the toolbar button with this index.
void RunToolbarButton(int index);
