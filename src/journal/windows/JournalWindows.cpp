#include "journal/windows/JournalWindows.h"

#include "journal/windows/MCMG.h"
#include "journal/windows/MCMG2.h"
#include "shell/windows/WindowRegistry.h"

void RegisterJournalWindows()
{
    RegisterWindow(QStringLiteral("MCMG"), [] { return new MCMG; });
    RegisterWindow(QStringLiteral("MCMG2"), [] { return new MCMG2; });
}
