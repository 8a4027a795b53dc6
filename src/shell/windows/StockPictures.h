#pragma once

#include <QBrush>
#include <QColor>
#include <QPixmap>
#include <cstdint>

// The pictures the main window carries: its own background and the three dialog backgrounds
// ("Stile 1" to "Stile 3"), drawn rather than shipped.
QBrush MainBackgroundPicture();
QPixmap DialogBackgroundPicture(int style);  // 1 to 3

// The tab colour of windows that take dialog background style 1, 2 or 3.
QColor DialogTabColor(int style);

// A colour as the settings store it: red, green and blue in the low three bytes (red lowest);
// a negative value names a colour of the desktop's palette.
QColor StoredColor(std::int32_t value);
