/*
 * Tests the lists of due dates shown for one account: how a line is laid out, and which rows of
 * the three schedules a list keeps. Rows are written straight into the schedule archives, then
 * each list function is asked for an account and its lines and total are compared. The customer
 * remittance and supplier lists leave settled rows out, while the bank receipt list goes by the
 * due date alone.
 */
#include "accounts/ChartFixture.h"
#include "core/archives/ArchiveOpenClose.h"
#include "parties/PartyDueDates.h"

namespace {

class DueDates : public ChartFixture {
protected:
    // Writes one row through a handle of its own and closes it again, so it depends on no schedule
    // being open. Dates are stored as yyyymmdd. A failed ASSERT here leaves this helper only, not
    // the test that called it.
    template <class Record>
    static void put(const ArchiveDefinition& schedule, const QString& key, const QString& reference, const QString& code,
                    double amount, const QString& due, const QString& settled = {})
    {
        ArchiveHandle handle = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(schedule), 0, 3, handle), 0);
        Record row;
        row.DocumentReference = reference;
        row.DocumentDate = QStringLiteral("20110115");
        row.AccountCode = code;
        row.Amount = amount;
        row.DueDate = due;
        row.SettlementDate = settled;
        // Decided at compile time for each record type: the combined field is filled only where
        // the record has one, and it must agree with the account and due date set above.
        if constexpr (requires { row.AccountAndDueDate; })
            row.AccountAndDueDate = code + due;
        ASSERT_EQ(VmxPut(handle, key, row, WriteMode::Write), 0);
        VmxClose(handle);
    }
};

// The first argument is the width of the number column. Leading zeros are dropped, so 000042 fills
// a width of 6 as 42 and four blanks; the amount is right-aligned in 14 characters.
TEST_F(DueDates, ALineHoldsNumberDateAmountAndDueDateInTheirColumns)
{
    EXPECT_EQ(DueDateLine(7, QStringLiteral("100012"), QStringLiteral("20110115"), 1234.5, QStringLiteral("20110228")),
              QStringLiteral("100012  15/01/2011       1.234,50 28/02/2011"));
    EXPECT_EQ(DueDateLine(6, QStringLiteral("000042"), QStringLiteral("20110115"), -5, QStringLiteral("20110228")),
              QStringLiteral("42     15/01/2011          -5,00 28/02/2011"));
}

// Remittances and supplier due dates are listed while open, past and future, in due-date order;
// bank receipts from today on, settled or not; rows of other accounts never.
TEST_F(DueDates, EachListKeepsTheRowsItsRuleKeeps)
{
    using Sd = CustomerRemittanceDueRecord;
    // Rows 1 and 2 are written against due-date order, row 3 is settled, and rows 4 and 5 belong
    // to the accounts just after and just before 00051. Only 100 and 200 remain, hence the total
    // of 300.
    put<Sd>(ArchiveDefs::CustomerRemittanceSchedule, "00000001", "1", "00051", 100, "20110331");
    put<Sd>(ArchiveDefs::CustomerRemittanceSchedule, "00000002", "2", "00051", 200, "20100101");
    put<Sd>(ArchiveDefs::CustomerRemittanceSchedule, "00000003", "3", "00051", 300, "20110430", "20110401");
    put<Sd>(ArchiveDefs::CustomerRemittanceSchedule, "00000004", "4", "00052", 400, "20110331");
    put<Sd>(ArchiveDefs::CustomerRemittanceSchedule, "00000005", "5", "00050", 500, "20110331");
    const DueDateList remittances = OpenRemittanceDueDates(QStringLiteral("00051"));
    EXPECT_EQ(remittances.lines, (QStringList{QStringLiteral("2       15/01/2011         200,00 01/01/2010"),
                                              QStringLiteral("1       15/01/2011         100,00 31/03/2011")}));
    EXPECT_EQ(remittances.total, 300);

    using St = CustomerBankReceiptDueRecord;
    put<St>(ArchiveDefs::CustomerBankReceiptSchedule, "00000001", "6", "00051", 10.1, "20110609");
    put<St>(ArchiveDefs::CustomerBankReceiptSchedule, "00000002", "7", "00051", 20.2, "20110610");
    put<St>(ArchiveDefs::CustomerBankReceiptSchedule, "00000003", "8", "00051", 30.3, "20110611", "20110601");
    put<St>(ArchiveDefs::CustomerBankReceiptSchedule, "00000004", "9", "00052", 40, "20110611");
    // The starting date itself is included: the receipt due on the 9th drops out and the one due
    // on the 10th stays.
    const DueDateList receipts = BankReceiptsDueFrom(QStringLiteral("00051"), QStringLiteral("20110610"));
    EXPECT_EQ(receipts.lines, (QStringList{QStringLiteral("7       15/01/2011          20,20 10/06/2011"),
                                           QStringLiteral("8       15/01/2011          30,30 11/06/2011")}));
    // 20.2 and 30.3 have no exact binary form, so their sum is compared with a tolerance.
    EXPECT_DOUBLE_EQ(receipts.total, 50.5);

    using Sf = SupplierDueRecord;
    put<Sf>(ArchiveDefs::SupplierSchedule, "00000001", "11", "00052", 70, "20110731");
    put<Sf>(ArchiveDefs::SupplierSchedule, "00000002", "12", "00052", 80, "20110630", "20110630");
    const DueDateList supplier = OpenSupplierDueDates(QStringLiteral("00052"));
    EXPECT_EQ(supplier.lines, (QStringList{QStringLiteral("11     15/01/2011          70,00 31/07/2011")}));
    // An account with no rows in the schedule gives an empty list and a zero total, without a
    // message.
    EXPECT_EQ(OpenSupplierDueDates(QStringLiteral("00051")).lines, QStringList());
    EXPECT_EQ(OpenSupplierDueDates(QStringLiteral("00051")).total, 0);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
