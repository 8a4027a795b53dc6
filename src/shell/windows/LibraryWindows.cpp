/*
 * Enters the spreadsheet and its dialogs in the window registry, each name paired with a function
 * that creates a new instance. Registration itself constructs no window here, and
 * IsWindowRegistered can then find these names.
 */
#include "shell/windows/LibraryWindows.h"

#include "core/sheet/windows/FOGLIO2.h"
#include "core/sheet/windows/Foglio.h"
#include "core/sheet/windows/fogliod1.h"
#include "core/sheet/windows/fogliod2.h"
#include "core/sheet/windows/fogliod3.h"
#include "shell/windows/WindowRegistry.h"

void RegisterLibraryWindows()
{
    RegisterWindow(QStringLiteral("Foglio"), [] { return new Foglio; });
    RegisterWindow(QStringLiteral("fogliod1"), [] { return new fogliod1; });
    RegisterWindow(QStringLiteral("fogliod2"), [] { return new fogliod2; });
    RegisterWindow(QStringLiteral("fogliod3"), [] { return new fogliod3; });
    RegisterWindow(QStringLiteral("FOGLIO2"), [] { return new FOGLIO2; });
}
