#pragma once

#include "core/windows/messages/MessageBoxLayout.h"

#include <QPixmap>

// The message box's 36 x 36 pixel icons, drawn here so that the program needs no image files.
QPixmap MessageIconPixmap(MessageIcon icon);
