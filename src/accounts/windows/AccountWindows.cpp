#include "accounts/windows/AccountWindows.h"

#include "accounts/windows/RPC.h"
#include "shell/windows/WindowRegistry.h"

void RegisterAccountWindows()
{
    RegisterWindow(QStringLiteral("RPC"), [] { return new RPC; });
}
