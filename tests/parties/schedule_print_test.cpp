// The print of a schedule: the page text of a range, of one day and of an empty range, the page
// break, the supplier's layout, and a scan cut short by the disk.
#include "StoredScheduleItems.h"
#include "accounts/ChartFixture.h"
#include "core/dates/Today.h"
#include "core/print/PrintSettings.h"
#include "parties/SchedulePrint.h"
#include "support/FaultyDisk.h"
#include "support/PartyAccounts.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"

#include <sqlite3.h>

namespace {

const QString Rule(85, QChar(0x00AF));

class SchedulePrintTest : public ChartFixture {
protected:
    void SetUp() override
    {
        FixToday(QDate(2011, 4, 1));
        CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
        PrintLinesPerPage = 60;
        ASSERT_EQ(PutPartyAccount("00100", "c", "Rossi Spa", {}, {}), 0);
        ASSERT_EQ(PutPartyAccount("00200", "f", "Bianchi Srl", {}, {}), 0);
    }

    static ScheduleItem item(int key, const char* due, double amount, const char* settled = "", const char* account = "00100")
    {
        return {QStringLiteral("%1").arg(key, 8, 10, QChar(u'0')), QStringLiteral("100%1").arg(key, 3, 10, QChar(u'0')),
                QStringLiteral("20110115"), QString::fromLatin1(account), amount, QString::fromLatin1(due),
                QString::fromLatin1(settled), QStringLiteral("rd")};
    }

    static QStringList heading(const char* title, int gap, const char* name, int page)
    {
        return {Rule,
                QStringLiteral("Data: 01/04/2011          ") + QString::fromLatin1(title) + QString(gap, u' ') + QStringLiteral("Pag.  ")
                    + QString::number(page),
                QStringLiteral("Azienda di prova"), Rule,
                QStringLiteral(" N. e data fatt.   ") + QString::fromLatin1(name).leftJustified(37) + QStringLiteral("Importo  Scadenza ")};
    }
    static QStringList customers(int page = 1) { return heading("SCADENZARIO CLIENTI RIMESSE DIRETTE", 15, "Cliente", page); }

    // Every page of the printed document, each one's lines.
    std::vector<QStringList> print(ScheduleKind kind, const char* from, const char* to)
    {
        PrintSchedule({kind, QString::fromLatin1(from), QString::fromLatin1(to), true});
        std::vector<QStringList> pages;
        if (preview.shown.empty())
            return pages;
        const PageDocument& document = preview.shown.back();
        for (int page = 1; page <= document.pageCount(); ++page)
            pages.push_back(document.pageText(page));
        return pages;
    }

    WidgetTestApp app;
    ScriptedPreview preview;
};

// The open items due in the range, in due-date order; a settled one and those due after the range
// left out; the total under the closing rule. A one-day range and an empty one.
TEST_F(SchedulePrintTest, TheOpenItemsOfTheRangeAndTheirTotal)
{
    PutScheduleItems(ScheduleKind::CustomerRemittance,
                     {item(1, "20110310", 1500.5), item(2, "20110301", -250), item(3, "20110305", 99, "20110306"),
                      item(4, "20110305", 1234567.89), item(5, "20110311", 7), item(6, "20110228", 8)});
    QStringList expected = customers();
    expected << QStringLiteral("100002 15/01/2011  Rossi Spa                            -250,00  01/03/2011")
             << QStringLiteral("100004 15/01/2011  Rossi Spa                       1.234.567,89  05/03/2011")
             << QStringLiteral("100001 15/01/2011  Rossi Spa                           1.500,50  10/03/2011") << Rule
             << QStringLiteral("Totale importo: 1.235.818,39");
    EXPECT_EQ(print(ScheduleKind::CustomerRemittance, "01/03/2011", "10/03/2011"), std::vector<QStringList>{expected});

    expected = customers();
    expected << QStringLiteral("100004 15/01/2011  Rossi Spa                       1.234.567,89  05/03/2011") << Rule
             << QStringLiteral("Totale importo: 1.234.567,89");
    EXPECT_EQ(print(ScheduleKind::CustomerRemittance, "05/03/2011", "05/03/2011"), std::vector<QStringList>{expected});

    expected = customers();
    expected << Rule << QStringLiteral("Totale importo: 0,00");
    EXPECT_EQ(print(ScheduleKind::CustomerRemittance, "12/03/2011", "31/12/2011"), std::vector<QStringList>{expected});
    EXPECT_TRUE(messages.shown.empty());
}

// PrintLinesPerPage − 4 items fill the first page; the second holds the heading, the rule and the total.
TEST_F(SchedulePrintTest, ExactlyAFullPageLeavesTheTotalAlone)
{
    PrintLinesPerPage = 10;
    std::vector<ScheduleItem> items;
    for (int i = 1; i <= 6; ++i)
        items.push_back(item(i, "20110301", 1));
    PutScheduleItems(ScheduleKind::CustomerRemittance, items);
    const std::vector<QStringList> pages = print(ScheduleKind::CustomerRemittance, "01/03/2011", "01/03/2011");
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 12);
    EXPECT_EQ(pages[0].last(), Rule);
    EXPECT_EQ(pages[1], customers(2) + QStringList({Rule, QStringLiteral("Totale importo: 6,00")}));
}

// The supplier print ends each line with the kind (an empty one with the blank alone); the bank
// receipts print settled items too; an empty stored date keeps the columns after it in place.
TEST_F(SchedulePrintTest, SupplierAndBankReceiptLayouts)
{
    ScheduleItem noKind = item(2, "20110302", 10, "", "00200");
    noKind.paymentKind.clear();
    noKind.documentDate.clear();
    PutScheduleItems(ScheduleKind::Supplier, {item(1, "20110301", 300, "", "00200"), noKind, item(3, "20110301", 5, "20110301", "00200")});
    QStringList expected = heading("SCADENZARIO FORNITORI", 20, "Fornitore", 1);
    expected << QStringLiteral("100001 15/01/2011  Bianchi Srl                           300,00  01/03/2011 rd")
             << QStringLiteral("100002 //          Bianchi Srl                            10,00  02/03/2011 ") << Rule
             << QStringLiteral("Totale importo: 310,00");
    EXPECT_EQ(print(ScheduleKind::Supplier, "01/03/2011", "31/03/2011"), std::vector<QStringList>{expected});

    PutScheduleItems(ScheduleKind::CustomerBankReceipt, {item(1, "20110301", 10, "20110301")});
    expected = heading("SCADENZARIO CLIENTI RICEVUTE BANCARIE", 15, "Cliente", 1);
    expected << QStringLiteral("100001 15/01/2011  Rossi Spa                              10,00  01/03/2011") << Rule
             << QStringLiteral("Totale importo: 10,00");
    EXPECT_EQ(print(ScheduleKind::CustomerBankReceipt, "01/03/2011", "31/03/2011"), std::vector<QStringList>{expected});
}

// The disk stops answering half way through the schedule: the failed read is reported at the
// print's own position and the document ends without the total.
TEST_F(SchedulePrintTest, AFailedReadIsReportedAndLeavesTheTotalOut)
{
    std::vector<ScheduleItem> items;
    for (int i = 1; i <= 3000; ++i)
        items.push_back(item(i, "20110301", 1));
    PutScheduleItems(ScheduleKind::Supplier, items);
    FaultyDisk disk;
    disk.failReads(20, SQLITE_IOERR_READ);
    const std::vector<QStringList> pages = print(ScheduleKind::Supplier, "01/03/2011", "31/03/2011");
    disk.failReads(0, SQLITE_OK);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.back().last(), Rule);
    ASSERT_FALSE(messages.shown.empty());
    const QString report = messages.shown.back().text;
    EXPECT_TRUE(report.contains(QStringLiteral("Operazione: lettura dati"))) << report.toStdString();
    EXPECT_TRUE(report.trimmed().endsWith(QStringLiteral("1809"))) << report.toStdString();
}

} // namespace
