#include "yearend/windows/YearEndWindows.h"

#include "shell/windows/WindowRegistry.h"
#include "yearend/windows/RICO.h"

void RegisterYearEndWindows()
{
    RegisterWindow(QStringLiteral("RICO"), [] { return new RICO; });
}
