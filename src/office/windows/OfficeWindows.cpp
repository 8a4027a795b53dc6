#include "office/windows/OfficeWindows.h"

#include "office/windows/NUMERAZ.h"
#include "office/windows/RUBRICA.h"
#include "shell/windows/WindowRegistry.h"

void RegisterOfficeWindows()
{
    RegisterWindow(QStringLiteral("NUMERAZ"), [] { return new NUMERAZ; });
    RegisterWindow(QStringLiteral("RUBRICA"), [] { return new RUBRICA; });
}
