#include "accounts/windows/AccountWindows.h"

#include "accounts/windows/LISTAPC.h"
#include "accounts/windows/RPC.h"
#include "shell/windows/WindowRegistry.h"

void RegisterAccountWindows()
{
    RegisterWindow(QStringLiteral("RPC"), [] { return new RPC; });
    RegisterWindow(QStringLiteral("LISTAPC"), [] { return new LISTAPC; });
}
