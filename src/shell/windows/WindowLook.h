#pragma once

class QWidget;

// What every window does when it loads: takes the main window's dialog background when the
// settings ask for one (DialogBackgroundOption above 0).
void ApplyDialogBackground(QWidget* window);

// Places a child window of the main window: centred across the main window's area and an eighth
// of the free height from its top.
void PlaceChildWindow(QWidget* window);
