/*
 * Ties three window names to the code that builds each window; ELENCO2 and ELENCO3 share one
 * class, told apart by the list kind.
 */
#include "lists/windows/ListWindows.h"

#include "lists/windows/ELENCO.h"
#include "lists/windows/ManualRowWindow.h"
#include "shell/windows/WindowRegistry.h"

void RegisterListWindows()
{
    RegisterWindow(QStringLiteral("ELENCO"), [] { return new ELENCO; });
    RegisterWindow(QStringLiteral("ELENCO2"), [] { return new ManualRowWindow(AnnualListKind::Customers); });
    RegisterWindow(QStringLiteral("ELENCO3"), [] { return new ManualRowWindow(AnnualListKind::Suppliers); });
}
