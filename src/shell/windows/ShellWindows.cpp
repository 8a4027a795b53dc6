/*
 * Ties five window names to factories that each build a new window on every load. They pass no
 * parent, because the registry parents the window when it shows it.
 */
#include "shell/windows/ShellWindows.h"

#include "shell/windows/ABOUT.h"
#include "shell/windows/INFO1.h"
#include "shell/windows/INFO2.h"
#include "shell/windows/Parges.h"
#include "shell/windows/SCANN2.h"
#include "shell/windows/WindowRegistry.h"

void RegisterShellWindows()
{
    RegisterWindow(QStringLiteral("Parges"), [] { return new Parges; });
    RegisterWindow(QStringLiteral("ABOUT"), [] { return new ABOUT; });
    RegisterWindow(QStringLiteral("INFO1"), [] { return new INFO1; });
    RegisterWindow(QStringLiteral("INFO2"), [] { return new INFO2; });
    RegisterWindow(QStringLiteral("SCANN2"), [] { return new SCANN2; });
}
