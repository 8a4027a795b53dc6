#pragma once

#include "shell/MenuTable.h"

#include <QString>
#include <functional>
#include <stdexcept>

class QWidget;

// Windows of every subsystem register a factory under their window name; the menu, the toolbar
// and the start-up show them by that name. Each window exists at most once: showing a window
// that is open brings it forward.
using WindowFactory = std::function<QWidget*()>;

// Thrown by a factory (or by the registry) when a window can't be loaded; the text says why.
class WindowLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void RegisterWindow(const QString& name, WindowFactory factory);
bool IsWindowRegistered(const QString& name);

// Shows the window as a child of the main window, modally, or as a window of its own.
// A modal show returns when the window closes. Failures of the factory propagate.
void ShowWindow(const QString& name, menu_table::Shown how);

// The open window of that name, or nullptr.
QWidget* OpenWindow(const QString& name);

// Visible windows of the program, the main window included; a minimised child window counts,
// a loaded but hidden window does not.
int VisibleWindowCount();

// How many modal windows shown through the registry are open right now.
int ModalWindowDepth();
