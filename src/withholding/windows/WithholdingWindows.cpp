/*
 * Makes the five withholding windows known to the window registry by name, each with a function
 * that creates a new window when called, so registering them builds none.
 */
#include "withholding/windows/WithholdingWindows.h"

#include "shell/windows/WindowRegistry.h"
#include "withholding/windows/ANNRA.h"
#include "withholding/windows/REGRA.h"
#include "withholding/windows/STARA.h"
#include "withholding/windows/STARA2.h"
#include "withholding/windows/VISRA.h"

void RegisterWithholdingWindows()
{
    RegisterWindow(QStringLiteral("REGRA"), [] { return new REGRA; });
    RegisterWindow(QStringLiteral("VISRA"), [] { return new VISRA; });
    RegisterWindow(QStringLiteral("ANNRA"), [] { return new ANNRA; });
    RegisterWindow(QStringLiteral("STARA"), [] { return new STARA; });
    RegisterWindow(QStringLiteral("STARA2"), [] { return new STARA2; });
}
