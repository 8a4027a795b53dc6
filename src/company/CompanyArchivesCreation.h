#pragma once

#include <QSet>
#include <QString>

// Creates every archive of the new company `code` and of its first year `year` (both as the
// new-company window hands them over), writes the year status, the VAT balances, the fixed accounts
// and the starting counters, and copies the template of the custom balance schemes over the
// company's new scheme archive. Every archive call is reported; none stops the procedure.
void CreateCompanyArchives(const QString& code, const QString& year);

// Codes whose archives lie in the data directory (a per-company archive, or the year status of any
// year), whatever the company list says: creating a company over them would erase its records.
QSet<QString> CodesWithArchivesOnDisk();
