/*
 * Decides whether takings may be posted, testing the dates, then the header's fields, then the
 * rows against the total, and stopping at the first fault. An empty optional means that they
 * passed; otherwise the fault names the field concerned, where there is one.
 */
#include "documents/TakingsCheck.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/text/NumericText.h"
#include "journal/EntryDates.h"

std::optional<DocumentFault> CheckTakings(const DocumentHeader& header, const DocumentRows& rows, const TakingsChecks& checks)
{
    const EntryDateRules dates{.documentInWorkingYear = true, .registrationNotBeforeDocument = checks.registrationNotBeforeDocument};
    if (const EntryDateFault fault = CheckEntryDates(header.registrationDate, header.documentDate, dates); fault != EntryDateFault::None)
        return DocumentFault{DocumentDateField(fault)};
    // The fault returned here names no field but is still a fault, so callers must test the
    // optional itself.
    if (LeadingNumberValue(header.vatRegister) == 0)
        return DocumentFault{};
    if (LeadingNumberValue(header.number) == 0)
        return RefuseDocument({DocumentField::Number}, QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"));
    if (header.partyName.isEmpty())
        return RefuseDocument({DocumentField::Party}, QStringLiteral("NON E' STATO INSERITO IL CONTO"));
    QString code;
    // The look-up leaves the account in the archive's read record, so Level may be tested only
    // after an Ok status; the order of the two conditions matters.
    if (FindAccountByName(header.partyName, code) != ArchiveStatus::Ok || AccountArchive.Read.Level != QLatin1String("s")) {
        // Only a beep: the field refused the name already when it was left.
        Beep();
        return DocumentFault{DocumentField::Party};
    }
    if (header.total.isZero())
        return RefuseDocument({DocumentField::Total}, QStringLiteral("NON E' STATO INSERITO L'IMPORTO "));
    return CheckDocumentRows(header.total, rows, checks.counterAccountsRegistered);
}
