#pragma once

#include <Qt>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

// Adds `window` to the main window's `area` in a frame of its own, with `flags`, as every child
// window of the program is shown. Tab goes round the window's controls and never stops on the
// frame, and the window brought back takes the focus where it held it last: the control the user
// left, or the one a check gave the focus back to.
QMdiSubWindow* AddChildWindow(QMdiArea* area, QWidget* window, Qt::WindowFlags flags = {});
