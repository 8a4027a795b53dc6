#pragma once

#include "shell/MenuTable.h"

#include <QString>

// What the windows of the subsystems ask of the shell, without knowing the main window.

// Shows the window registered under `name`; a failure to load propagates to the command step that
// runs the caller, which reports it, so the caller never goes on as if the window had been shown.
void ShowProgramWindow(const QString& name, menu_table::Shown how);

// Switches a menu item or a toolbar button off (or on again); an item whose window is not
// registered stays off.
void SetMenuItemEnabled(const QString& menuKey, const QString& itemKey, bool enabled);
void SetToolbarButtonEnabled(int index, bool enabled);

// The status panel: year and company, and the hint of the fields that open a search window with F5.
// A hint belongs to the control that has the focus as it is shown, and goes when that control loses
// the focus (to anything but a popup of its own) or is hidden.
void ShowCompanyInStatusPanel(const QString& year, const QString& companyName);
void ShowSearchKeyHint();
void ClearStatusHint();
// Any other hint of the field that has the focus.
void ShowStatusHint(const QString& text);
