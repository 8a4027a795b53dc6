#pragma once

#include "shell/MenuTable.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QMdiArea;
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

// The main window that child windows open in and modal windows belong to, given once by the main
// window (nullptr when it goes), and what it does whenever the registered windows change.
void SetWindowHost(QWidget* main, QMdiArea* area, std::function<void()> registrationsChanged);

void RegisterWindow(const QString& name, WindowFactory factory);
// A window that opens others of later subsystems counts as registered only once they all are.
void RegisterWindowNeeding(const QString& name, const QStringList& needed, WindowFactory factory);
// The step a subsystem runs before the window of a command whose action is PreparedWindow shows
// (the value that window reads on opening), registered with the window; none runs until then.
void RegisterMenuPreparation(const QString& key, std::function<void()> step);
void RunMenuPreparation(const QString& key);

// Forgets every factory, preparation and open window, as at the start of a new run within the
// same process.
void ResetWindowRegistry();
bool IsWindowRegistered(const QString& name);

// Shows the window as a child of the main window, modally, or as a window of its own.
// A modal show returns when the window closes. Failures of the factory propagate.
void ShowWindow(const QString& name, menu_table::Shown how);

// The open window of that name, or nullptr.
QWidget* OpenWindow(const QString& name);

// Visible windows of the program, the main window included; a minimised child window counts,
// a loaded but hidden window does not.
int VisibleWindowCount();

// Asks every window of the program but the main one and the modal ones to close, the front one
// first, each through its own close handling (a changed document asks whether to save it).
// Returns false as soon as one stays open: the windows behind it are not asked.
bool CloseOpenWindows();

// How many modal windows shown through the registry are open right now.
int ModalWindowDepth();
