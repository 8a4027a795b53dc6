#pragma once

class QColor;
class QPixmap;
class QPoint;
class QRect;
class QWidget;

// The picture behind the program's dialogs, as the main window chose it from the settings; the
// main window clears it when it goes.
void SetDialogBackgroundPicture(const QPixmap& picture);
void ClearDialogBackgroundPicture();

// Gives a window the dialog background picture when the settings ask for one
// (DialogBackgroundOption above 0).
void ApplyDialogBackground(QWidget* window);

// Gives a window (or a control) a plain background colour.
void ApplyBackgroundColour(QWidget* widget, const QColor& colour);

// Shows the selected rows of a list on `colour` with black text, whether the list has the focus
// or not.
void ApplySelectionColour(QWidget* list, const QColor& colour);

// Places a child window of the main window: centred across the main window's area less the side
// panel (SidePanelWidth), and the free height divided by `topDivisor` (an eighth for most windows)
// from its top. A window outside that area stays where it is.
void PlaceInMainArea(QWidget* window, double topDivisor = 8);

// Places a child window of the main window with its frame's corner at `corner` in the main
// window's area.
void PlaceInMainAreaAt(QWidget* window, const QPoint& corner);

// The main window's area (where its child windows stand) on the screen; the screen's free area
// while no main window shows.
QRect MainAreaOnScreen();
