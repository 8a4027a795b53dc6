/*
 * Connects the maintenance windows and two leftover cleanups to the program's shell. A single call
 * registers the windows by name, each with a function that creates it, so registering builds no
 * window.
 */
#include "maintenance/windows/MaintenanceWindows.h"

#include "maintenance/ChartRepair.h"
#include "maintenance/RestoreBackup.h"
#include "maintenance/windows/BACK1.h"
#include "maintenance/windows/BACK2.h"
#include "maintenance/windows/DUPLICA.h"
#include "maintenance/windows/VALL2.h"
#include "maintenance/windows/cancella.h"
#include "maintenance/windows/copiapc.h"
#include "shell/Startup.h"
#include "shell/windows/WindowRegistry.h"

void RegisterMaintenanceWindows()
{
    RegisterWindow(QStringLiteral("BACK1"), [] { return new BACK1; });
    RegisterWindow(QStringLiteral("BACK2"), [] { return new BACK2; });
    RegisterWindow(QStringLiteral("VALL2"), [] { return new VALL2; });
    RegisterWindow(QStringLiteral("cancella"), [] { return new cancella; });
    RegisterWindow(QStringLiteral("DUPLICA"), [] { return new DUPLICA; });
    RegisterWindow(QStringLiteral("copiapc"), [] { return new copiapc; });
    // The cleanup functions are handed over by address, not called here; when they run is up to
    // the startup code.
    startup::AddLeftoversCleanup(RemoveChartCopyLeftover);
    startup::AddLeftoversCleanup(RemoveRestoreLeftovers);
}
