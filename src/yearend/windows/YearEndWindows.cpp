/*
 * Ties window names to functions that create the windows, so that the registry can open them by
 * name. Nothing is built during registration: each function makes a new window when it is called.
 */
#include "yearend/windows/YearEndWindows.h"

#include "shell/windows/WindowRegistry.h"
#include "yearend/windows/APANNO.h"
#include "yearend/windows/ClosingDialog.h"
#include "yearend/windows/PROGRES.h"
#include "yearend/windows/RICO.h"
#include "yearend/windows/TRAPA.h"
#include "yearend/windows/agg.h"

void RegisterYearEndWindows()
{
    RegisterWindow(QStringLiteral("RICO"), [] { return new RICO; });
    RegisterWindow(QStringLiteral("APANNO"), [] { return new APANNO; });
    RegisterWindow(QStringLiteral("agg"), [] { return new agg; });
    RegisterWindow(QStringLiteral("TRAPA"), [] { return new TRAPA; });
    RegisterWindow(QStringLiteral("PROGRES"), [] { return new PROGRES; });
    // These three names share one class; the kind passed to the constructor sets the difference
    // between them.
    RegisterWindow(QStringLiteral("CHE"), [] { return new ClosingDialog(ClosingKind::IncomeStatement); });
    RegisterWindow(QStringLiteral("CHP"), [] { return new ClosingDialog(ClosingKind::BalanceSheet); });
    RegisterWindow(QStringLiteral("BAP"), [] { return new ClosingDialog(ClosingKind::Opening); });
}
