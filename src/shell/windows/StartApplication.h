#pragma once

#include "core/dates/Today.h"

#include <QDate>
#include <QString>

class MDIForm1;

struct StartupOptions {
    QDate today = Today();
};

// Runs the start-up: splash, main window, data directory, archives kept open, settings, data
// folders, print-font check, company choice and agenda. Returns the main window, or nullptr when
// the program can't go on (the user has been told why) or the company choice has ended it.
MDIForm1* StartApplication(const StartupOptions& options);
