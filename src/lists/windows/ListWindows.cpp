#include "lists/windows/ListWindows.h"

#include "lists/windows/ELENCO.h"
#include "shell/windows/WindowRegistry.h"

void RegisterListWindows()
{
    RegisterWindow(QStringLiteral("ELENCO"), [] { return new ELENCO; });
}
