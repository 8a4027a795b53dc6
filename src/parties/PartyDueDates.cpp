#include "parties/PartyDueDates.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"

#include <functional>

namespace {

const QString AmountPattern = QStringLiteral("###,###,##0.00");
constexpr int CustomerNumberWidth = 7;
constexpr int SupplierNumberWidth = 6;
// The index of "sd" and "sf" on the account code followed by the due date, and of "st" on the code.
constexpr int AccountAndDueDateIndex = 7;
constexpr int AccountIndex = 3;

// The document number as a number reads it: its leading digits, without leading zeros.
QString documentNumber(const QString& reference)
{
    qsizetype digits = 0;
    while (digits < reference.size() && reference[digits].isDigit())
        ++digits;
    const QString number = reference.left(digits);
    qsizetype first = 0;
    while (first + 1 < number.size() && number[first] == u'0')
        ++first;
    return number.isEmpty() ? QStringLiteral("0") : number.mid(first);
}

QString shownDate(const QString& ymd)
{
    return DmyDigitsToDate(YmdToDmyDigits(ymd));
}

// Reads the rows of the account from the index, from its first row on, while they belong to it;
// a failed read ends the list. `exact`: the index holds the code alone, so the first row is found
// by the code; otherwise the code starts a longer key and the first row is the one after it.
template <class Record>
DueDateList listRows(ArchiveSlot<Record>& schedule, int index, bool exact, const QString& code, int numberWidth,
                     const std::function<bool(const Record&)>& listed)
{
    DueDateList list;
    Money total;
    if (schedule.Handle == 0)
        return list;
    Record& row = schedule.Read;
    QString indexKey, primaryKey;
    std::int16_t status = VmxGet(schedule.Handle, index, ReadMode::Equal, code, indexKey, primaryKey, row);
    if (!exact && status != 0)
        status = VmxGet(schedule.Handle, index, ReadMode::Next, QString(), indexKey, primaryKey, row);
    while (status == 0 && row.AccountCode == code) {
        if (listed(row)) {
            list.lines << DueDateLine(numberWidth, row.DocumentReference, row.DocumentDate, row.Amount, row.DueDate);
            total += Money::fromDouble(row.Amount);
        }
        status = VmxGet(schedule.Handle, index, ReadMode::Next, QString(), indexKey, primaryKey, row);
    }
    list.total = total.toDouble();
    return list;
}

} // namespace

QString DueDateLine(int numberWidth, const QString& reference, const QString& documentDate, double amount,
                    const QString& dueDate)
{
    return documentNumber(reference).leftJustified(numberWidth) + u' ' + shownDate(documentDate) + u' '
         + FormatNumber(amount, AmountPattern).rightJustified(14) + u' ' + shownDate(dueDate);
}

DueDateList OpenRemittanceDueDates(const QString& code)
{
    OpenCustomerRemittanceSchedule();
    DueDateList list = listRows<CustomerRemittanceDueRecord>(
        CustomerRemittanceSchedule, AccountAndDueDateIndex, false, code, CustomerNumberWidth,
        [](const CustomerRemittanceDueRecord& row) { return row.SettlementDate.isEmpty(); });
    CloseCustomerRemittanceSchedule();
    return list;
}

DueDateList BankReceiptsDueFrom(const QString& code, const QString& todayYmd)
{
    OpenCustomerBankReceiptSchedule();
    DueDateList list = listRows<CustomerBankReceiptDueRecord>(
        CustomerBankReceiptSchedule, AccountIndex, true, code, CustomerNumberWidth,
        [&todayYmd](const CustomerBankReceiptDueRecord& row) { return row.DueDate >= todayYmd; });
    CloseCustomerBankReceiptSchedule();
    return list;
}

DueDateList OpenSupplierDueDates(const QString& code)
{
    OpenSupplierSchedule();
    DueDateList list = listRows<SupplierDueRecord>(SupplierSchedule, AccountAndDueDateIndex, false, code,
                                                   SupplierNumberWidth,
                                                   [](const SupplierDueRecord& row) { return row.SettlementDate.isEmpty(); });
    CloseSupplierSchedule();
    return list;
}
