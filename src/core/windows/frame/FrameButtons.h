#pragma once

#include <Qt>

class QWidget;

// The flags of the frame a window gets as `type` (Qt::SubWindow in the main window's area, Qt::Window
// on its own). A window of fixed size offers minimise but no maximise, which would only leave its
// controls at their size in an empty area; a window that can be sized keeps the usual buttons.
Qt::WindowFlags FrameFlags(const QWidget* window, Qt::WindowType type);
