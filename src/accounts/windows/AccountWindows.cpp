#include "accounts/windows/AccountWindows.h"

#include "accounts/SearchPickers.h"
#include "accounts/windows/LISTAPC.h"
#include "accounts/windows/RICERCAF.h"
#include "accounts/windows/RPC.h"
#include "accounts/windows/SearchPicker.h"
#include "shell/windows/WindowRegistry.h"

void RegisterAccountWindows()
{
    RegisterWindow(QStringLiteral("RPC"), [] { return new RPC; });
    RegisterWindow(QStringLiteral("LISTAPC"), [] { return new LISTAPC; });
    for (int number = FirstSearchPicker; number <= LastSearchPicker; ++number)
        RegisterWindow(SearchPickerName(number), [number] { return new SearchPicker(number); });
    RegisterWindow(QStringLiteral("RICERCAF"), [] { return new RICERCAF; });
}
