#include "shell/windows/LibraryWindows.h"

#include "core/windows/Foglio.h"
#include "shell/windows/WindowRegistry.h"

void RegisterLibraryWindows()
{
    RegisterWindow(QStringLiteral("Foglio"), [] { return new Foglio; });
}
