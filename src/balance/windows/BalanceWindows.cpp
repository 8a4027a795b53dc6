/*
 * Makes the shell able to open the balance windows by name: each name is registered with a factory
 * that builds a new window when called, so nothing is constructed at registration.
 */
#include "balance/windows/BalanceWindows.h"

#include "balance/windows/BIL.h"
#include "balance/windows/BIL2.h"
#include "balance/windows/BILXX.h"
#include "balance/windows/REGBLX.h"
#include "balance/windows/REGBP.h"
#include "shell/windows/WindowRegistry.h"

void RegisterBalanceWindows()
{
    RegisterWindow(QStringLiteral("BIL"), [] { return new BIL; });
    RegisterWindow(QStringLiteral("BIL2"), [] { return new BIL2; });
    RegisterWindow(QStringLiteral("BILXX"), [] { return new BILXX; });
    RegisterWindow(QStringLiteral("REGBLX"), [] { return new REGBLX; });
    RegisterWindow(QStringLiteral("REGBP"), [] { return new REGBP; });
}
