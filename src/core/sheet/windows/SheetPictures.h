#pragma once

#include <QIcon>
#include <QString>

// The pictures of the spreadsheet window's buttons: the desktop's icon where it has one for the
// command, else a picture drawn here.

// The toolbar button with key "p1" to "p19".
QIcon SheetToolbarPicture(const QString& key);

// Border button `index` (0 to 11): a cell with the side line it draws (none for button 0).
QIcon BorderButtonPicture(int index);
