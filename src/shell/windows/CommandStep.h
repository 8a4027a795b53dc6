#pragma once

#include "shell/MenuTable.h"

#include <QString>
#include <functional>

// Runs one step of a command: a failure (a window that fails to load, a resource that runs out)
// is reported to the user and does not propagate, so the command goes on with its next step.
void RunStep(const std::function<void()>& action);

// Shows a window as one such step.
void ShowWindowReportingFailure(const QString& name, menu_table::Shown how);
