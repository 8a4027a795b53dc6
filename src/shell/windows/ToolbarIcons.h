#pragma once

#include <QIcon>

// Makes the icon theme of the toolbar's pictures (Debian's tango-icon-theme) the program's
// theme, looked for in the system's data folders also where the platform names none.
void UseToolbarIconTheme();

// The picture of a toolbar button, by the button's index, from that theme. Its disabled form is
// drawn greyed, so that a button that can't be used looks it.
QIcon ToolbarIcon(int index);
