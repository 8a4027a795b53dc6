#pragma once

#include <QIcon>

// The picture of a toolbar button, by the button's index.
QIcon ToolbarIcon(int index);
