/*
 * Gives the window registry a name and a factory for each journal window, so that a window can be
 * asked for by name without its class being included. Registering builds no window: a factory
 * creates a new one each time it is called.
 */
#include "journal/windows/JournalWindows.h"

#include "journal/windows/AMC.h"
#include "journal/windows/MCMG.h"
#include "journal/windows/MCMG2.h"
#include "journal/windows/MCXX.h"
#include "journal/windows/VARRIFP.h"
#include "journal/windows/VMC.h"
#include "journal/windows/annsr.h"
#include "journal/windows/regxx.h"
#include "journal/windows/STMC.h"
#include "journal/windows/STMC1.h"
#include "journal/windows/VERPN.h"
#include "shell/windows/WindowRegistry.h"

void RegisterJournalWindows()
{
    // The names are plain strings, so the compiler does not notice when one here and one used
    // elsewhere differ, even in upper and lower case.
    RegisterWindow(QStringLiteral("MCMG"), [] { return new MCMG; });
    RegisterWindow(QStringLiteral("MCMG2"), [] { return new MCMG2; });
    RegisterWindow(QStringLiteral("regxx"), [] { return new regxx; });
    RegisterWindow(QStringLiteral("MCXX"), [] { return new MCXX; });
    RegisterWindow(QStringLiteral("STMC"), [] { return new STMC; });
    RegisterWindow(QStringLiteral("STMC1"), [] { return new STMC1; });
    RegisterWindow(QStringLiteral("VERPN"), [] { return new VERPN; });
    RegisterWindow(QStringLiteral("VMC"), [] { return new VMC; });
    RegisterWindow(QStringLiteral("AMC"), [] { return new AMC; });
    RegisterWindow(QStringLiteral("annsr"), [] { return new annsr; });
    RegisterWindow(QStringLiteral("VARRIFP"), [] { return new VARRIFP; });
}
