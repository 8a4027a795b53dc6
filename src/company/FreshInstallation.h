#pragma once

#include <QString>

// A data directory without a company list gets, so that the first start reaches the main window
// with a company open: the company list made by its rebuild, the archives of the two test
// companies "AB" and "AC" for `year`, seeded as a new company's are, and the file "www" naming
// "Azienda di prova". Needs the global archives installed first (the balance-scheme template
// among them). A copy of the program starting at the same moment waits until all is in place.
// The list comes last, once the companies it names have all their archives: an installation cut
// short has no list, and running this again finishes it.
void InstallCompaniesOfFreshDataDirectory(const QString& year);
