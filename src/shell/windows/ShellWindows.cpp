#include "shell/windows/ShellWindows.h"

#include "shell/windows/Parges.h"
#include "shell/windows/WindowRegistry.h"

void RegisterShellWindows()
{
    RegisterWindow(QStringLiteral("Parges"), [] { return new Parges; });
}
