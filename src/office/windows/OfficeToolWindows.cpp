#include "office/windows/OfficeToolWindows.h"

#include "office/windows/AGENDA.h"
#include "shell/windows/WindowRegistry.h"

void RegisterOfficeToolWindows()
{
    RegisterWindow(QStringLiteral("AGENDA"), [] { return new AGENDA; });
}
