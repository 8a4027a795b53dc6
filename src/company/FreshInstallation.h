#pragma once

#include <QString>

// A data directory without a company list gets, so that the first start reaches the main window
// with a company open: the archives of the two test companies "AB" and "AC" for `year`, seeded as a
// new company's are, the file "www" naming "Azienda di prova", and the company list made by its
// rebuild. The list comes last, so a start interrupted half way installs everything again.
// Needs the global archives installed first (the balance-scheme template among them).
void InstallCompaniesOfFreshDataDirectory(const QString& year);
