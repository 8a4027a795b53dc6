/*
 * Registers four office windows by name, each with a lambda that builds a new window when called,
 * so that they can be opened by name.
 */
#include "office/windows/OfficeWindows.h"

#include "office/windows/ETIC.h"
#include "office/windows/NUMERAZ.h"
#include "office/windows/RUBRICA.h"
#include "office/windows/SCANN1.h"
#include "shell/windows/WindowRegistry.h"

void RegisterOfficeWindows()
{
    RegisterWindow(QStringLiteral("ETIC"), [] { return new ETIC; });
    RegisterWindow(QStringLiteral("NUMERAZ"), [] { return new NUMERAZ; });
    RegisterWindow(QStringLiteral("RUBRICA"), [] { return new RUBRICA; });
    RegisterWindow(QStringLiteral("SCANN1"), [] { return new SCANN1; });
}
