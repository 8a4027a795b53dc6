/*
 * Decides whether a purchase document may be posted, stopping at the first check that fails and
 * returning the field to send the user to. Header checks come first, then the balance against the
 * rows, the question on a registered invoice, and the rows themselves. Nothing is written here,
 * but the supplier check depends on the account record shared through AccountArchive.
 */
#include "documents/PurchaseCheck.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"
#include "core/text/NumericText.h"
#include "documents/DocumentCheck.h"
#include "documents/PurchasePosting.h"
#include "journal/EntryDates.h"

namespace {

// Hands the fault back, so that a check can report and return in one statement.
std::optional<PurchaseFault> refuse(PurchaseFault fault, const QString& text, const QString& title = QStringLiteral("Errore"))
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, title);
    return fault;
}

} // namespace

std::optional<PurchaseFault> CheckPurchaseDocument(const DocumentHeader& header, const QString& protocol,
                                                   const CreditedInvoice& credited, const DocumentRows& rows,
                                                   const PurchaseChecks& checks)
{
    using F = PurchaseField;
    const EntryDateRules dates{.registrationNotBeforeDocument = checks.registrationNotBeforeDocument};
    switch (CheckEntryDates(header.registrationDate, header.documentDate, dates)) {
    case EntryDateFault::None: break;
    case EntryDateFault::Registration: return PurchaseFault{F::RegistrationDate};
    case EntryDateFault::Document: return PurchaseFault{F::DocumentDate};
    // Two dates are involved, so no single field is named.
    case EntryDateFault::Order: return PurchaseFault{};
    }
    if (header.partyName.isEmpty())
        return refuse({F::Supplier}, QStringLiteral("NON E' STATO INSERITO IL FORNITORE"));
    QString code;
    // A reference bound before the look-up and read after it: it shows the level of the record
    // just found. The || tests the status first, so a failed look-up never compares a leftover
    // level.
    const QString& type = AccountArchive.Read.Level;
    if (FindAccountByName(header.partyName, code) != ArchiveStatus::Ok
        || (type != QLatin1String("f") && type != QLatin1String("ag"))) {
        Beep();
        return PurchaseFault{F::Supplier};
    }
    if (LeadingNumberValue(protocol) == 0)
        return refuse({F::Protocol}, QStringLiteral("NON E' STATO INSERITO IL NUMERO DI PROTOCOLLO"));
    // An invoice may go without a number; only a credit note is held to one.
    if (checks.creditNote && LeadingNumberValue(header.number) == 0)
        return refuse({F::Number}, QStringLiteral("NON E' STATO INSERITO IL NUMERO DEL DOCUMENTO"));
    // Only zero is refused; a negative total goes on.
    if (header.total.isZero())
        return refuse({F::Total}, QStringLiteral("NON E' STATO INSERITO L'IMPORTO DELLA FATTURA"));
    if (checks.creditNote && LeadingNumberValue(credited.number) == 0)
        return refuse({F::CreditedNumber}, QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (NUMERO FATTURA)"));
    if (checks.creditNote && LeadingNumberValue(credited.date) == 0)
        return refuse({F::CreditedDate}, QStringLiteral("NON E' STATO INSERITO IL RIFERIMENTO DELLA PARTITA (DATA FATTURA)"));
    // A total of 122 against rows of 120 is refused with the difference, 2, as the message. Either
    // side may be mistyped, so the focus stays.
    const Money imbalance = DocumentImbalance(header.total, rows);
    if (!imbalance.isZero())
        return refuse({}, FormatAmount(imbalance, QStringLiteral("#0.00")), QStringLiteral("SBILANCIO"));
    // An unknown supplier or a journal that does not open counts as confirmed; when the question
    // is asked, only Yes goes on.
    if (checks.askRegisteredInvoice && !ConfirmPurchaseInvoiceNotRegistered(header))
        return PurchaseFault{};
    // The row index counts from 0.
    if (const auto row = FindDocumentRowFault(rows))
        return refuse({F::Row, row->row, row->field}, row->message);
    if (checks.counterAccountsRegistered && !CounterAccountsRegistered(rows))
        return PurchaseFault{};
    return std::nullopt;
}
