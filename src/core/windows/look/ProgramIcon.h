#pragma once

#include <QIcon>

// The program's own icon, for the main window, every child window and the desktop: a ledger
// page with ruled lines on a green tile, drawn here at the usual sizes rather than shipped.
QIcon ProgramIcon();
