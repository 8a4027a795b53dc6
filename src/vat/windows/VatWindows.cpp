/*
 * Ties the name of each VAT window to a function that creates it, so that the shell can open a
 * window by name without knowing its class. The functions only run when called: registering builds
 * no window, and each call makes a new one.
 */
#include "vat/windows/VatWindows.h"

#include "shell/windows/WindowRegistry.h"
#include "vat/windows/ANNRIVA.h"
#include "vat/windows/BalanceCorrections.h"
#include "vat/windows/LIQIVA.h"
#include "vat/windows/LIQIVA1.h"
#include "vat/windows/LIQIVASR.h"
#include "vat/windows/RIEPCORR.h"
#include "vat/windows/RMIVA.h"
#include "vat/windows/RegisterPrintWindows.h"
#include "vat/windows/VISIVAS.h"
#include "vat/windows/VIVA.h"

void RegisterVatWindows()
{
    // The same class serves two names: false gives the window with the choice of register, true
    // the one for the deferred-VAT record alone.
    RegisterWindow(QStringLiteral("RMIVA"), [] { return new RMIVA(false); });
    RegisterWindow(QStringLiteral("RMIVA5"), [] { return new RMIVA(true); });
    RegisterWindow(QStringLiteral("ANNRIVA"), [] { return new ANNRIVA; });
    RegisterWindow(QStringLiteral("ANNRIVA2"), [] { return new ANNRIVA2; });
    RegisterWindow(QStringLiteral("VISIVAS"), [] { return new VISIVAS; });
    RegisterWindow(QStringLiteral("RIEPCORR"), [] { return new RIEPCORR; });
    RegisterWindow(QStringLiteral("STRIV"), [] { return new STRIV; });
    RegisterWindow(QStringLiteral("STRIA"), [] { return new STRIA; });
    RegisterWindow(QStringLiteral("STRIC"), [] { return new STRIC; });
    RegisterWindow(QStringLiteral("LIQIVA"), [] { return new LIQIVA; });
    RegisterWindow(QStringLiteral("LIQIVA1"), [] { return new LIQIVA1; });
    RegisterWindow(QStringLiteral("LIQIVASR"), [] { return new LIQIVASR; });
    RegisterWindow(QStringLiteral("VIVA"), [] { return new VIVA; });
    RegisterWindow(QStringLiteral("REGCRED"), [] { return new REGCRED; });
    // The names are plain strings that the compiler can't check against the classes, so renaming a
    // class leaves its name here as it was, lower case included.
    RegisterWindow(QStringLiteral("varsi"), [] { return new varsi; });
}
