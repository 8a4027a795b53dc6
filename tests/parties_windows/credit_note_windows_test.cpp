// The windows that remove a customer's or supplier's open credit-note items, shown with the
// account's code in SharedWorkText.
#include "PartyWindowFixture.h"

#include "core/RunValues.h"
#include "parties/ScheduleChange.h"
#include "parties/StoredScheduleItems.h"
#include "parties/windows/SCADNC.h"
#include "support/PartyAccounts.h"

#include <QLabel>

namespace {

class CreditNoteWindows : public PartyWindowTest {
protected:
    void SetUp() override
    {
        PartyWindowTest::SetUp();
        const auto item = [](int key, const char* reference, const char* account, double amount, const char* due,
                             const char* settled = "") {
            return ScheduleItem{QStringLiteral("%1").arg(key, 8, 10, QChar(u'0')), QString::fromLatin1(reference),
                                QStringLiteral("20300115"), QString::fromLatin1(account), amount, QString::fromLatin1(due),
                                QString::fromLatin1(settled), QStringLiteral("rd")};
        };
        PutScheduleItems(ScheduleKind::CustomerRemittance,
                         {item(1, "100123", "00100", -1234.56, "20300310"), item(2, "100124", "00100", -50, "20300301", "20300302"),
                          item(3, "100125", "00100", 200, "20300301"), item(4, "200007", "00100", -10, "20300305"),
                          item(5, "100126", "00101", -30, "20300301")});
        PutScheduleItems(ScheduleKind::CustomerBankReceipt, {item(1, "100127", "00100", -40, "20300301")});
        PutScheduleItems(ScheduleKind::Supplier, {item(1, "000123", "00200", -5, "20300301"), item(2, "123", "00200", -6, "20300302")});
    }

    SCADNC* open(ScheduleKind kind, const char* account)
    {
        SharedWorkText = QString::fromLatin1(account);
        return show(new SCADNC(kind));
    }

    static void mark(SCADNC* window, int row)
    {
        auto* list = find<ListControl>(window, "List1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
};

// Only the account's open negative items of "sd", in due-date order, each with its number, date,
// amount and (out of view) key.
TEST_F(CreditNoteWindows, TheCustomersOpenCreditNotesAreListed)
{
    SCADNC* window = open(ScheduleKind::CustomerRemittance, "00100");
    EXPECT_EQ(find<ListControl>(window, "List1")->shownLines(),
              (QStringList{"7       15/01/2030         -10,00          00000004",
                           "123     15/01/2030      -1.234,56          00000001"}));
    EXPECT_EQ(find<QLabel>(window, "Label2")->text(), QStringLiteral("  N.doc.  Data              Importo"));
    EXPECT_TRUE(window->windowTitle().isEmpty());
}

// The marked lines are deleted on "OK"; "&Annulla" deletes nothing; "OK" before any line was
// touched keeps the window open.
TEST_F(CreditNoteWindows, MarkedLinesAreDeletedOnOk)
{
    SCADNC* window = open(ScheduleKind::CustomerRemittance, "00100");
    QPointer<SCADNC> alive(window);
    click(window, "command1");
    EXPECT_TRUE(window->isVisible());
    mark(window, 0);
    mark(window, 1);
    click(window, "Command2");
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_EQ(StoredScheduleItems(ScheduleKind::CustomerRemittance).size(), 5);

    window = open(ScheduleKind::CustomerRemittance, "00100");
    mark(window, 0);
    mark(window, 1);
    click(window, "command1");
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(StoredScheduleItems(ScheduleKind::CustomerRemittance).size(), 3);
    EXPECT_TRUE(messages.shown.empty());
}

// Supplier references, padded or typed, both show their number; a line deleted meanwhile
// elsewhere is gone as asked, without a word, and the other marked line still goes.
TEST_F(CreditNoteWindows, SupplierItemsAndADeletionThatFails)
{
    SCADNC* window = open(ScheduleKind::Supplier, "00200");
    EXPECT_EQ(find<ListControl>(window, "List1")->shownLines(),
              (QStringList{"123     15/01/2030          -5,00          00000001",
                           "123     15/01/2030          -6,00          00000002"}));
    mark(window, 0);
    mark(window, 1);
    RemoveStoredScheduleItem(ScheduleKind::Supplier, QStringLiteral("00000001"));
    click(window, "command1");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(StoredScheduleItems(ScheduleKind::Supplier).isEmpty());
}

// A marked line whose item another copy changed after the list was shown (collected, or its amount
// changed) stays in the schedule as that copy left it, said in words; the other marked line goes.
TEST_F(CreditNoteWindows, AnItemChangedMeanwhileElsewhereIsNotDeleted)
{
    SCADNC* window = open(ScheduleKind::Supplier, "00200");
    mark(window, 0);
    mark(window, 1);
    RewriteStoredScheduleItem(ScheduleKind::Supplier, QStringLiteral("00000002"), [](ScheduleItem& item) { item.amount = -4; });
    click(window, "command1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("La nota di credito n. 123 del 15/01/2030 è stata modificata da un'altra postazione dopo che è stata scelta: "
                             "non è stata eliminata e resta nello scadenzario com'è ora."));
    const QStringList left = StoredScheduleItems(ScheduleKind::Supplier);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(QStringLiteral("00000002 | 123 | 20300115 | 00200 | -4 | "))) << left[0].toStdString();
}

} // namespace
