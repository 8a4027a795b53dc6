#include "core/duedates/OpenItemsGeneration.h"

#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/duedates/NumberedAppend.h"
#include "core/messages/ShowMessage.h"

namespace {

// Where the generation reports the read of the account; each schedule carries the positions of
// its counter's calls and of its appends.
constexpr ArchiveCallSite ReadAccount = CallSite(ArchiveOperation::Read, ArchiveDefs::AccountArchive, 64);

// The payment terms and the schedules stay open from one document to the next, as the journal
// does: opening them cost more than a document's due dates.

// The terms the account names, read from the payment-terms archive; false when they are gone.
bool readTerms(const QString& description, PaymentTermsRecord& terms)
{
    KeepArchiveOpen(ArchiveDefs::PaymentTermsArchive);
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(PaymentTermsArchive.Handle, 1, ReadMode::Equal, description, indexKey, primaryKey,
                               PaymentTermsArchive.Read);
    const bool found = LastArchiveStatus == ArchiveStatus::Ok;
    if (found) {
        terms = PaymentTermsArchive.Read;
    } else {
        ShowMessageAfterWork(QStringLiteral("La condizione di pagamento ") + description + QStringLiteral(" non risulta più registrata"),
                             MessageStyle::Exclamation, QStringLiteral("Errore"));
    }
    return found;
}

// Members 1 to 6, alike in the three schedules.
template <class R> void fillCommon(R& due, const QString& reference, const QString& documentDate,
                                   const QString& account, const DueInstalment& instalment, const QString& settlementDate)
{
    due.DocumentReference = reference;
    due.DocumentDate = documentDate;
    due.AccountCode = account;
    due.Amount = instalment.amount.toDouble();
    due.DueDate = instalment.dueDate;
    due.SettlementDate = settlementDate;
}

// Writes one record per instalment into the schedule of `slot`; `fillRest` sets the members
// after the sixth, which differ between the schedules. Stops at the first due date not written.
template <class R, class FillRest>
bool writeSchedule(ArchiveSlot<R>& slot, const ArchiveDefinition& archive, const DueSchedule& schedule,
                   const InstalmentPlan& plan, const QString& reference, const QString& date, const QString& account,
                   const QString& settlementDate, FillRest fillRest)
{
    KeepArchiveOpen(archive);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;  // the failed open was reported; no counter value is spent
    for (const DueInstalment& instalment : plan.instalments) {
        fillCommon(slot.Write, reference, date, account, instalment, settlementDate);
        fillRest(slot.Write, instalment);
        if (!AppendNumberedDueDate(slot, {schedule.counter, schedule.archiveNumber, schedule.positions(plan.atSight)}))
            return false;
    }
    return true;
}

} // namespace

bool PlanOpenItemsFromPaymentTerms(const QString& accountName, Money amount, const QString& documentDate,
                                   const QString& chosenTerms, std::optional<PlannedOpenItems>& planned)
{
    planned.reset();
    QString indexKey, accountCode;
    // A name that names no account yields nothing: nothing may be taken from another record.
    if (!ArchiveCallOk(ReadAccount, VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, accountName, indexKey, accountCode,
                                           AccountArchive.Read)))
        return false;
    const QString accountType = AccountArchive.Read.Level;
    const QString termsDescription = chosenTerms.isEmpty() ? AccountArchive.Read.PaymentTerms : chosenTerms;
    if (termsDescription.isEmpty())
        return true;

    PaymentTermsRecord terms;
    if (!readTerms(termsDescription, terms) || terms.Kind.isEmpty())
        return true;
    const auto schedule = ChooseDueSchedule(accountType, terms.Kind, amount);
    if (schedule)
        planned = PlannedOpenItems{accountCode, *schedule, PlanInstalments(terms, documentDate, amount)};
    return true;
}

bool WritePlannedOpenItems(const PlannedOpenItems& planned, const QString& documentReference, const QString& documentDate,
                           const QString& settlementDate)
{
    const DueSchedule& s = planned.schedule;
    const InstalmentPlan& plan = planned.plan;
    const QString& accountCode = planned.accountCode;
    // Members never set here are cleared: a leftover of the buffer would be stored by chance.
    if (s.archive == QLatin1String("sd")) {
        return writeSchedule(CustomerRemittanceSchedule, ArchiveDefs::CustomerRemittanceSchedule, s, plan, documentReference,
                             documentDate, accountCode, settlementDate,
                             [&](CustomerRemittanceDueRecord& due, const DueInstalment& i) {
                                 due.AccountAndDueDate = accountCode + i.dueDate;
                                 due.Reserved8.clear();
                                 due.Reserved9.clear();
                                 due.Reserved10.clear();
                                 due.Reserved11.clear();
                                 due.Reserved12 = 0;
                                 due.Reserved13 = 0;
                             });
    }
    if (s.archive == QLatin1String("st")) {
        return writeSchedule(CustomerBankReceiptSchedule, ArchiveDefs::CustomerBankReceiptSchedule, s, plan, documentReference,
                             documentDate, accountCode, settlementDate,
                             [](CustomerBankReceiptDueRecord& due, const DueInstalment&) {
                                 due.Reserved7.clear();
                                 due.Reserved8.clear();
                             });
    }
    return writeSchedule(SupplierSchedule, ArchiveDefs::SupplierSchedule, s, plan, documentReference,
                         documentDate, accountCode, settlementDate, [&](SupplierDueRecord& due, const DueInstalment& i) {
                             due.AccountAndDueDate = accountCode + i.dueDate;
                             due.PaymentKind = s.kind;
                             due.Reserved9.clear();
                         });
}

bool GenerateOpenItemsFromPaymentTerms(const QString& accountName, Money amount, const QString& documentReference,
                                       const QString& documentDate, const QString& chosenTerms)
{
    std::optional<PlannedOpenItems> planned;
    if (!PlanOpenItemsFromPaymentTerms(accountName, amount, documentDate, chosenTerms, planned))
        return false;
    return !planned || WritePlannedOpenItems(*planned, documentReference, documentDate);
}
