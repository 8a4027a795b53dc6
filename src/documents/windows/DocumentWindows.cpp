#include "documents/windows/DocumentWindows.h"

#include "documents/windows/mcfv.h"
#include "documents/windows/mcfv2.h"
#include "shell/windows/WindowRegistry.h"

void RegisterDocumentWindows()
{
    RegisterWindow(QStringLiteral("mcfv"), [] { return new mcfv; });
    RegisterWindow(QStringLiteral("mcfv2"), [] { return new mcfv2; });
}
