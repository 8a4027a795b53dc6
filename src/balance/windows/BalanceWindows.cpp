#include "balance/windows/BalanceWindows.h"

#include "balance/windows/BIL.h"
#include "shell/windows/WindowRegistry.h"

void RegisterBalanceWindows()
{
    RegisterWindow(QStringLiteral("BIL"), [] { return new BIL; });
}
