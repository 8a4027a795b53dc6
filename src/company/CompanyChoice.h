#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The choice of company and year. The company list's read record (CompanyArchive.Read) is the
// program's copy of the chosen company from the choice on.

// The names of the companies in the company list, in the order of its name index (name order);
// the codes without a company are left out, and so is the company coded `leftOut`.
QStringList CompanyNamesInIndexOrder(const QString& leftOut = {});

// Looks the company up by name into the company list's read record, reporting the status at
// `position`; the company's code, or nothing when no company has that name.
std::optional<QString> FindCompanyByName(const QString& name, int position);

// True when the year-status archive of the company and year exists and opens.
bool YearArchivesExist(const QString& code, const QString& year);

// The years that have a year status for the company, ascending: every year found on disk whose
// year status opens, whatever its number (a company is made up to 2050, and each new year goes one
// further). Every list and count of a company's years takes them from here.
QStringList CompanyYears(const QString& code);

// The year a choice from the list selects: the current calendar year when listed, else the latest.
QString PreferredYear(const QStringList& years, int calendarYear);

// The first line of the file "www": the company open at the last exit; nothing when it can't be
// read, or is not the user's alone.
std::optional<QString> LastCompanyName();

// Opens the company and year: finds the company, checks its year status, opens the counters,
// year status and chart of accounts into their program-wide slots and sets CompanyCode,
// CurrentYear, YearDateMask and YearStartDate. False, after "Archivi azienda non aperti", when the
// company or its year status is missing, or the year is not four digits; nothing is changed then.
bool OpenChosenCompany(const QString& name, const QString& year);

// True when the chosen company asks for a password.
bool ChosenCompanyHasPassword();

// Brings the chosen company's archives up to what the program expects: the version counter,
// the deferred-VAT archive with its account and counter, the custom balance-scheme archive.
void CompleteChosenCompany();
