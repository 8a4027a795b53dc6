#pragma once

#include <QString>
#include <functional>

// What the user typed for a new company.
struct NewCompanyInput {
    QString name;
    QString address{};
    QString town{};
    QString vatNumber{};
    QString year;  // as typed
};

enum class NewCompanyOutcome { Created, YearRefused, NameMissing, TooManyCompanies, NameTaken, NoFreeCode, Failed };

// The year of the year field: its leading digits, 0 when there are none.
int TypedYearValue(const QString& text);

// Creates the company: checks the year and the name (blanks only count as no name), gives the
// company a free code of the company list and creates its archives and those of its first year,
// whole or not at all (WholeCompanyCreation.h): the company's record is written last, with them all
// in place. The current company and year stay chosen: their chart, counters and year status are
// open again afterwards and the company list's read record holds the current company. Refusals
// show their message (but the year's, which only beeps) and write nothing; a creation that fails
// (Failed) has its failure reported and leaves no trace.
//
// Copies of the program that create companies at the same moment take the company list's creation
// lock in turn for the whole creation, so each new company gets a code of its own; holding it, a
// creation first finishes what a copy that died while creating left. `creating` runs once the
// checks have passed, before the archives are made (the window shows the hourglass there); `step`
// as CreateCompanyArchives says.
NewCompanyOutcome CreateNewCompany(const NewCompanyInput& input, const std::function<void()>& creating = {},
                                   const std::function<void()>& step = {});

// A company created another way than with empty archives (a copy of the chosen company): the
// refusals' texts, the password its record gets (as stored) and how its archives are made, as
// CreateCompanyArchives makes them: whole or not at all, `commit` (the record) last.
struct CompanyCreationWay {
    QString nameMissing;
    QString nameTaken;
    QString password;
    std::function<bool(const QString& code, const QString& year, const std::function<bool()>& commit,
                       const std::function<void()>& step)>
        makeArchives;
};

// CreateNewCompany made that way: the same checks, lock, limit and order of codes.
NewCompanyOutcome CreateCompanyBy(const CompanyCreationWay& way, const NewCompanyInput& input,
                                  const std::function<void()>& creating = {}, const std::function<void()>& step = {});
