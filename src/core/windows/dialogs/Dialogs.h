#pragma once

// The system dialogs, behind SystemDialogs (core/dialogs):
// - WidgetSystemDialogs: the file, folder, colour and font dialogs as the toolkit's, modal to the
//   active window; the program installs it once.
// - FolderLists: the folder list of the program's own folder choosers.
// Windows ask for a system dialog through SystemDialogs; a folder chooser of its own uses FolderLists.

#include "core/windows/dialogs/FolderLists.h"
#include "core/windows/dialogs/WidgetSystemDialogs.h"
