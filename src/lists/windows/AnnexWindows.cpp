/*
 * Ties two window names to functions that each create a new window when called.
 */
#include "lists/windows/AnnexWindows.h"

#include "lists/windows/YearlyAnnexWindow.h"
#include "shell/windows/WindowRegistry.h"

void RegisterAnnexWindows()
{
    RegisterWindow(QStringLiteral("elc"), [] { return new elc; });
    RegisterWindow(QStringLiteral("ELF"), [] { return new ELF; });
}
