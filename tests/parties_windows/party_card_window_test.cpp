/*
 * These tests drive the customer and supplier card through its widgets and read back its labels,
 * lists and notes. Before each test the fixture registers two customers and one supplier, then
 * writes schedule rows for the first customer only, with due dates counted from the current day.
 * One test checks what the card displays for that customer, down to which rows count as open. The
 * other starts from the loaded card, types names that must be refused, then switches to the
 * customer without rows, so that anything left over from the first would show.
 */
#include "PartyWindowFixture.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/dates/Today.h"
#include "parties/PartyRegistration.h"
#include "parties/windows/CustomerSupplierCard.h"

#include <QApplication>
#include <QLabel>

namespace {

class PartyCard : public PartyWindowTest {
protected:
    void SetUp() override
    {
        // Must come first: it installs the archives and registers the windows that the
        // registrations and the cards below rely on.
        PartyWindowTest::SetUp();
        PartyData data;
        data.name = QStringLiteral("Rossi Spa");
        data.email = QStringLiteral("amministrazione@rossi-spa.it");  // 28 characters
        data.openingBalance = 1234.5;
        data.notes = QStringLiteral("{\\rtf1\\ansi\\pard\\qc\\b Nota}");
        // The code is asserted because the schedule rows below are tied to the account by the
        // literal "00051".
        ASSERT_EQ(RegisterParty(PartyKind::Customer, data).code, QStringLiteral("00051"));
        // Clears the e-mail, balance and notes, so the second customer has none and the later
        // checks for empty fields mean something. The supplier reuses this cleared data with
        // another name, and takes its code from the same sequence as the customers.
        data = {};
        data.name = QStringLiteral("Verdi Srl");
        ASSERT_EQ(RegisterParty(PartyKind::Customer, data).code, QStringLiteral("00052"));
        data.name = QStringLiteral("Bianchi Forniture");
        ASSERT_EQ(RegisterParty(PartyKind::Supplier, data).code, QStringLiteral("00053"));
        const QDate today = Today();
        // Day offsets from one reading of today, so the rows stay past, current or future whenever
        // the tests run.
        const auto ymd = [&today](int days) { return today.addDays(days).toString(QStringLiteral("yyyyMMdd")); };
        putRemittance("00000001", "00051", 100, ymd(-400), QString());
        // Due in ten days, so only its settlement date can keep it off the list.
        putRemittance("00000002", "00051", 200, ymd(10), ymd(-1));  // settled
        // This row and the next sit on either side of the limit for receipts: yesterday is left
        // out, today is kept.
        putReceipt("00000001", "00051", 300, ymd(-1));
        putReceipt("00000002", "00051", 400, ymd(0));
    }

    static void putRemittance(const char* key, const char* code, double amount, const QString& due, const QString& settled)
    {
        OpenCustomerRemittanceSchedule();
        CustomerRemittanceDueRecord row;
        // The last digit of the key makes the reference: key "00000001" gives "10001", the number
        // the listed line starts with.
        row.DocumentReference = QStringLiteral("1000") + QLatin1String(key).right(1);
        row.DocumentDate = QStringLiteral("20110115");
        row.AccountCode = QLatin1String(code);
        row.Amount = amount;
        row.DueDate = due;
        row.SettlementDate = settled;
        // Account code followed by the yyyyMMdd due date; it must agree with the two separate
        // fields set above.
        row.AccountAndDueDate = row.AccountCode + due;
        ASSERT_EQ(VmxPut(CustomerRemittanceSchedule.Handle, QLatin1String(key), row, WriteMode::Write), 0);
        CloseCustomerRemittanceSchedule();
    }

    static void putReceipt(const char* key, const char* code, double amount, const QString& due)
    {
        OpenCustomerBankReceiptSchedule();
        CustomerBankReceiptDueRecord row;
        row.DocumentReference = QStringLiteral("2000") + QLatin1String(key).right(1);
        row.DocumentDate = QStringLiteral("20110115");
        row.AccountCode = QLatin1String(code);
        row.Amount = amount;
        row.DueDate = due;
        ASSERT_EQ(VmxPut(CustomerBankReceiptSchedule.Handle, QLatin1String(key), row, WriteMode::Write), 0);
        CloseCustomerBankReceiptSchedule();
    }

    static QString shown(QWidget* window, const char* name) { return find<QLabel>(window, name)->text(); }
};

// The card shows the customer's data, amounts, notes and open due dates: a remittance due long
// ago is listed, a settled one is not; a bank receipt due yesterday is not, one due today is.
TEST_F(PartyCard, ShowsDataAmountsNotesAndOpenDueDates)
{
    auto* card = show(new CustomerSupplierCard(PartyKind::Customer));
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Scheda cliente"));
    type(card, "text1", "Rossi Spa", false);
    // The name was typed without leaving the field, so Return alone has to load the card.
    QTest::keyClick(find<EditField>(card, "text1"), Qt::Key_Return);
    EXPECT_EQ(find<EditField>(card, "text1")->text(), QStringLiteral("Rossi Spa"));
    EXPECT_EQ(shown(card, "LabelName"), QStringLiteral("Rossi Spa"));
    // The 28-character address is split after 24 characters, and the last four go to the second
    // label.
    EXPECT_EQ(shown(card, "LabelEmail"), QStringLiteral("amministrazione@rossi-sp"));
    EXPECT_EQ(shown(card, "LabelEmail2"), QStringLiteral("a.it"));
    EXPECT_EQ(shown(card, "LabelOpening"), QStringLiteral("1.234,50"));
    EXPECT_EQ(shown(card, "LabelDebit"), QStringLiteral("0,00"));
    // With no debit, the balance equals the opening balance of 1234.5.
    EXPECT_EQ(shown(card, "LabelBalance"), QStringLiteral("1.234,50"));
    auto* remittances = find<ListControl>(card, "List2");
    auto* receipts = find<ListControl>(card, "List3");
    ASSERT_EQ(remittances->ListCount(), 1);
    EXPECT_TRUE(remittances->ListItemText(0).startsWith(QStringLiteral("10001   15/01/2011         100,00 ")));
    ASSERT_EQ(receipts->ListCount(), 1);
    EXPECT_TRUE(receipts->ListItemText(0).startsWith(QStringLiteral("20002   15/01/2011         400,00 ")));
    EXPECT_EQ(shown(card, "LabelTotal2"), QStringLiteral("100,00"));
    EXPECT_EQ(shown(card, "LabelTotal3"), QStringLiteral("400,00"));
    EXPECT_EQ(find<QTextEdit>(card, "RichTextBox1")->toPlainText(), QStringLiteral("Nota"));
    EXPECT_TRUE(messages.shown.empty());
}

// A supplier's name, or a name the chart does not hold, is refused with a beep and changes nothing
// the card shows; another customer replaces the card's data and lists.
TEST_F(PartyCard, ARefusedNameChangesNothingShown)
{
    auto* card = show(new CustomerSupplierCard(PartyKind::Customer));
    type(card, "text1", "Rossi Spa");
    // Beeps are compared with this starting count, so earlier ones do not matter.
    const int beeps = messages.beeps;
    // The first name is registered, but as a supplier; the second belongs to no account.
    for (const char* refused : {"Bianchi Forniture", "Nessuno"}) {
        type(card, "text1", refused);
        // Tab was pressed, yet the focus has to be on the name field after the refusal.
        EXPECT_EQ(QApplication::focusWidget(), find<EditField>(card, "text1"));
        EXPECT_EQ(shown(card, "LabelName"), QStringLiteral("Rossi Spa")) << refused;
        EXPECT_EQ(find<ListControl>(card, "List2")->ListCount(), 1) << refused;
        EXPECT_EQ(shown(card, "LabelTotal3"), QStringLiteral("400,00")) << refused;
    }
    EXPECT_EQ(messages.beeps, beeps + 2);
    type(card, "text1", "Verdi Srl");
    EXPECT_EQ(shown(card, "LabelName"), QStringLiteral("Verdi Srl"));
    // This customer has no schedule rows, so a line here would be left over from the previous one.
    EXPECT_EQ(find<ListControl>(card, "List2")->ListCount(), 0);
    EXPECT_EQ(shown(card, "LabelTotal2"), QStringLiteral("0,00"));
    EXPECT_EQ(shown(card, "LabelEmail"), QString());
    EXPECT_EQ(find<QTextEdit>(card, "RichTextBox1")->toPlainText(), QString());

    auto* supplierCard = show(new CustomerSupplierCard(PartyKind::Supplier));
    EXPECT_EQ(find<QTabWidget>(supplierCard, "TabPro1")->count(), 4);
    type(supplierCard, "text1", "Bianchi Forniture");
    EXPECT_EQ(shown(supplierCard, "LabelName"), QStringLiteral("Bianchi Forniture"));
    EXPECT_EQ(shown(supplierCard, "LabelTotal2"), QStringLiteral("0,00"));
}

} // namespace
