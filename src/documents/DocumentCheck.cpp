/*
 * Decides whether a typed document may be posted and, if not, which field the user is sent to.
 * CheckDocument tests the header and then hands over to CheckDocumentRows for the balance and the
 * rows. Each refusal returns at once, so later tests can rely on what earlier ones established. A
 * result that holds a fault means refused even when its field is Nowhere; only nullopt lets the
 * posting go on.
 */
#include "documents/DocumentCheck.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"
#include "core/text/NumericText.h"
#include "journal/EntryDates.h"

std::optional<DocumentFault> RefuseDocument(DocumentFault fault, const QString& text, const QString& title)
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, title);
    return fault;
}

// None and Order share Nowhere, so the caller cannot tell them apart from the field; CheckDocument
// tests for None before it calls this.
DocumentField DocumentDateField(EntryDateFault fault)
{
    switch (fault) {
    case EntryDateFault::Registration: return DocumentField::RegistrationDate;
    case EntryDateFault::Document: return DocumentField::DocumentDate;
    case EntryDateFault::None:
    case EntryDateFault::Order: break;
    }
    return DocumentField::Nowhere;
}

// Looks each name up in the chart and stops at the first one missing. Blank names pass, since they
// name no account to look for. The fault RefuseDocument returns is dropped: the caller gets only
// false and builds its own.
bool CounterAccountsRegistered(const DocumentRows& rows)
{
    QString code;
    for (const DocumentRow& row : rows) {
        if (row.counterAccount.trimmed().isEmpty() || FindAccountByName(row.counterAccount, code) == ArchiveStatus::Ok)
            continue;
        RefuseDocument({}, QStringLiteral("La descrizione di un sottoconto non risulta più registrata (") + row.counterAccount + u')',
                       QString());
        return false;
    }
    return true;
}


std::optional<DocumentFault> CheckDocument(const DocumentHeader& header, const DocumentRows& rows, const DocumentChecks& checks)
{
    const EntryDateRules dates{.registrationNotBeforeDocument = checks.registrationNotBeforeDocument};
    if (const EntryDateFault fault = CheckEntryDates(header.registrationDate, header.documentDate, dates); fault != EntryDateFault::None)
        return DocumentFault{DocumentDateField(fault)};
    if (header.partyName.isEmpty())
        return RefuseDocument({DocumentField::Party}, checks.partyMissing);
    QString code;
    // The order of the two tests matters: Level is read from the shared account buffer, which
    // holds the party's record only after a lookup that succeeded.
    if (FindAccountByName(header.partyName, code) != ArchiveStatus::Ok || !checks.partyTypes.contains(AccountArchive.Read.Level)) {
        // Only a beep: the field refused the name already when it was left.
        Beep();
        return DocumentFault{DocumentField::Party};
    }
    if (LeadingNumberValue(header.number) == 0)
        return RefuseDocument({DocumentField::Number}, QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"));
    if (header.total.isZero())
        return RefuseDocument({DocumentField::Total}, QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"));
    // Both credited fields are tested only for credit notes; for other documents they may stay
    // empty.
    if (checks.creditedInvoice && LeadingNumberValue(header.creditedNumber) == 0)
        return RefuseDocument({DocumentField::CreditedNumber},
                      QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)"));
    if (checks.creditedInvoice && LeadingNumberValue(header.creditedDate) == 0)
        return RefuseDocument({DocumentField::CreditedDate}, QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)"));
    if (checks.vatRequired) {
        // Signed: VAT amounts that cancel out are no VAT.
        Money vat;
        // Rows with VAT of 22.00 and -22.00 add up to 0 and are refused, although each has an
        // amount.
        for (const DocumentRow& row : rows)
            vat += row.vat;
        if (vat.isZero())
            return RefuseDocument({}, QStringLiteral("Non è stato inserito nessun importo Iva."));
    }
    return CheckDocumentRows(header.total, rows, checks.counterAccountsRegistered);
}

std::optional<DocumentFault> CheckDocumentRows(Money total, const DocumentRows& rows, bool counterAccountsRegistered)
{
    // A total of 122.00 against rows worth 121.99 is refused, and the message shows the difference
    // itself under the title. No field is singled out, because the error may lie in the total or
    // in any row.
    const Money imbalance = DocumentImbalance(total, rows);
    if (!imbalance.isZero())
        return RefuseDocument({}, FormatAmount(imbalance, QStringLiteral("#0.00")), QStringLiteral("SBILANCIO"));
    if (const auto row = FindDocumentRowFault(rows))
        return RefuseDocument({DocumentField::Row, row->row, row->field}, row->message);
    // CounterAccountsRegistered has already beeped and named the account, so only an empty fault
    // is returned here. It must not become nullopt, which would mean accepted.
    if (counterAccountsRegistered && !CounterAccountsRegistered(rows))
        return DocumentFault{};
    return std::nullopt;
}
