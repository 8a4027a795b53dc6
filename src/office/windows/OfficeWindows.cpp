#include "office/windows/OfficeWindows.h"

#include "office/windows/ETIC.h"
#include "office/windows/NUMERAZ.h"
#include "office/windows/RUBRICA.h"
#include "shell/windows/WindowRegistry.h"

void RegisterOfficeWindows()
{
    RegisterWindow(QStringLiteral("ETIC"), [] { return new ETIC; });
    RegisterWindow(QStringLiteral("NUMERAZ"), [] { return new NUMERAZ; });
    RegisterWindow(QStringLiteral("RUBRICA"), [] { return new RUBRICA; });
}
