#include "assets/windows/AssetWindows.h"

#include "assets/windows/REGBENE.h"
#include "shell/windows/WindowRegistry.h"

void RegisterAssetWindows()
{
    RegisterWindow(QStringLiteral("REGBENE"), [] { return new REGBENE; });
}
