/*
 * Files a due date typed by hand in one of three schedules, chosen by the supplier and bankReceipt
 * flags. The name is resolved to an account code, the schedule's shared Write record is filled,
 * and the append opens the schedule, writes under the next counter value and closes it again. The
 * append is given only the slot, so the record must be filled before it is called.
 */
#include "parties/ManualDueDate.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/duedates/NumberedAppend.h"

namespace {

// The schedules' counters, archive numbers and the positions of the counter's read and write
// and of the append.
const NumberedAppendSite RemittanceSite{QStringLiteral("scaclird"), 17, {1137, 1138, 1139}};
const NumberedAppendSite BankReceiptSite{QStringLiteral("scaclitr"), 18, {1140, 1141, 1142}};
const NumberedAppendSite SupplierSite{QStringLiteral("scafornrd"), 19, {1143, 1144, 1145}};

// Members 1 to 7, alike in the three schedules (the bank receipts keep no member 7); members
// after them are cleared, so no leftover of the buffer is stored by chance.
template <class R>
void fill(R& due, const ManualDueDate& item, const QString& account)
{
    due = R();
    due.DocumentReference = ManualDocumentReference(item);
    due.DocumentDate = DateToYmd(item.invoiceDate);
    due.AccountCode = account;
    due.Amount = item.amount;
    due.DueDate = DateToYmd(item.dueDate);
    // Tested at compile time, so one template serves record types with and without this member.
    // Account "00012" due on 05/03/2024 gives "0001220240305".
    if constexpr (requires { due.AccountAndDueDate; })
        due.AccountAndDueDate = account + due.DueDate;
}

template <class R>
bool append(ArchiveSlot<R>& slot, void (*open)(), void (*close)(), const NumberedAppendSite& site)
{
    open();
    if (slot.Handle == 0)
        return false;  // the failed open was reported
    const bool written = AppendNumberedDueDate(slot, site);
    // Kept across the close and put back after it, so the caller finds the status of the append
    // and not that of the close.
    const std::int16_t status = LastArchiveStatus;
    close();
    LastArchiveStatus = status;
    return written;
}

} // namespace

bool AccountFitsSchedule(const QString& name, bool supplier)
{
    QString code;
    if (FindAccountByName(name, code) != 0)
        return false;
    // A successful look-up leaves the account in the shared Read record, and the type is taken
    // from there.
    const QString& type = AccountArchive.Read.Level;
    return supplier ? type == QLatin1String("f") || type == QLatin1String("ag") : type == QLatin1String("c");
}

QString ManualDocumentReference(const ManualDueDate& item)
{
    if (item.supplier)
        return QString::number(item.invoiceNumber);
    // Five digits are a minimum: register "1" with number 7 gives "100007", while a longer number
    // is kept whole.
    return item.registerDigit + QStringLiteral("%1").arg(item.invoiceNumber, 5, 10, QChar(u'0'));
}

bool RegisterManualDueDate(const ManualDueDate& item)
{
    QString account;
    if (FindAccountByName(item.name, account) != 0)
        return false;
    if (item.supplier) {
        fill(SupplierSchedule.Write, item, account);
        // Both supplier kinds share one schedule, so the record itself says which it is. This must
        // follow fill, which clears the whole record first.
        SupplierSchedule.Write.PaymentKind = item.bankReceipt ? QStringLiteral("rb") : QStringLiteral("rd");
        return append(SupplierSchedule, OpenSupplierSchedule, CloseSupplierSchedule, SupplierSite);
    }
    if (item.bankReceipt) {
        fill(CustomerBankReceiptSchedule.Write, item, account);
        return append(CustomerBankReceiptSchedule, OpenCustomerBankReceiptSchedule, CloseCustomerBankReceiptSchedule, BankReceiptSite);
    }
    fill(CustomerRemittanceSchedule.Write, item, account);
    return append(CustomerRemittanceSchedule, OpenCustomerRemittanceSchedule, CloseCustomerRemittanceSchedule, RemittanceSite);
}
