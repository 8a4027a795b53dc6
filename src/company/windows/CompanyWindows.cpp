/*
 * Hands the window registry a factory for each company window and gives the start-up its two
 * company tasks: installing a fresh data directory and clearing up interrupted creations.
 */
#include "company/windows/CompanyWindows.h"

#include "company/FreshInstallation.h"
#include "company/WholeCompanyCreation.h"
#include "company/windows/APRIAZ.h"
#include "company/windows/PASS.h"
#include "company/windows/PASSW.h"
#include "company/windows/REGDATI.h"
#include "company/windows/SCELTA.h"
#include "shell/Startup.h"
#include "shell/windows/WindowRegistry.h"

void RegisterCompanyWindows()
{
    // Registering builds no window: the constructor runs when the factory is called.
    RegisterWindow(QStringLiteral("SCELTA"), [] { return new SCELTA; });
    RegisterWindow(QStringLiteral("PASS"), [] { return new PASS; });
    RegisterWindow(QStringLiteral("APRIAZ"), [] { return new APRIAZ; });
    RegisterWindow(QStringLiteral("REGDATI"), [] { return new REGDATI; });
    RegisterWindow(QStringLiteral("PASSW"), [] { return new PASSW; });
    startup::SetCompanyInstaller(InstallCompaniesOfFreshDataDirectory);
    startup::AddLeftoversCleanup(CleanUpInterruptedCreations);
}
