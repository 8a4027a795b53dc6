#pragma once

class QString;
class QWidget;

// The least client width in pixels at which `window`'s frame shows `caption` whole: the caption
// in the title bar's font beside the frame's icon and buttons, as a child window's frame in the
// main window's area draws it (the frame the desktop gives a window of its own is of the same
// kind). 0 for no caption.
int CaptionWidth(const QWidget* window, const QString& caption);

// Widens `window` to CaptionWidth of its caption where it is narrower; a window of fixed size
// stays fixed at the new width, one that can be sized can't be made narrower than that.
void FitCaption(QWidget* window);
