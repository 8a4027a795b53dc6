#include "vat/windows/VatWindows.h"

#include "shell/windows/WindowRegistry.h"
#include "vat/windows/RMIVA.h"

void RegisterVatWindows()
{
    RegisterWindow(QStringLiteral("RMIVA"), [] { return new RMIVA(false); });
    RegisterWindow(QStringLiteral("RMIVA5"), [] { return new RMIVA(true); });
}
