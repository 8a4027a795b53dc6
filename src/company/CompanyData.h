#pragma once

#include <QString>

// The name, address, town and VAT number of the chosen company.
struct CompanyDataInput {
    QString name;
    QString address;
    QString town;
    QString vatNumber;
};

enum class CompanyDataOutcome { Stored, NameMissing, NameTaken };

// Reads the chosen company's record afresh into the company list's read record (reported).
void ReadChosenCompanyRecord();
// Rewrites the chosen company's record from the company list's write record (reported).
void RewriteChosenCompanyRecord();

// Stores the typed data in the chosen company's record, keeping its flags and password, and in the
// read record. A blank name, or a changed name that another company bears, is refused with its
// message and nothing is written. `nameAtOpening` is the name the window showed when it opened;
// a stored new name is remembered at once as the company to preselect at the next choice.
CompanyDataOutcome StoreCompanyData(const CompanyDataInput& input, const QString& nameAtOpening);
