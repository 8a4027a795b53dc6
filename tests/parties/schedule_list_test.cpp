// The lines of the schedules' view and change lists: order from the from-date, the items left out,
// the limits, and the columns of each layout.
#include "StoredScheduleItems.h"
#include "accounts/ChartFixture.h"
#include "parties/ScheduleList.h"
#include "support/PartyAccounts.h"

namespace {

class ScheduleList : public ChartFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(PutPartyAccount("00100", "c", "Rossi & Figli Spa", {}, {}), 0);
        ASSERT_EQ(PutPartyAccount("00200", "f", "Bianchi Srl", {}, {}), 0);
    }

    static ScheduleItem item(int key, const char* due, double amount = 100, const char* settled = "",
                             const char* account = "00100")
    {
        return {QStringLiteral("%1").arg(key, 8, 10, QChar(u'0')), QStringLiteral("100123"), QStringLiteral("20110115"),
                QString::fromLatin1(account), amount, QString::fromLatin1(due), QString::fromLatin1(settled),
                QStringLiteral("rd")};
    }

    static QStringList keys(const std::vector<ScheduleRow>& rows)
    {
        QStringList list;
        for (const ScheduleRow& row : rows)
            list << row.item.key;
        return list;
    }
};

// From a date nothing falls due on, the list starts at the next item; items due the same day
// all come; settled items are left out of "sd" and "sf" and kept in "st".
TEST_F(ScheduleList, ItemsFromTheDateInDueOrderOpenOnesOrEveryBankReceipt)
{
    for (ScheduleKind kind : {ScheduleKind::CustomerRemittance, ScheduleKind::CustomerBankReceipt, ScheduleKind::Supplier}) {
        const char* account = kind == ScheduleKind::Supplier ? "00200" : "00100";
        PutScheduleItem(kind, item(1, "20110310", 10, "", account));
        PutScheduleItem(kind, item(2, "20110301", 20, "", account));
        PutScheduleItem(kind, item(3, "20110305", 30, "20110305", account));
        PutScheduleItem(kind, item(4, "20110305", 40, "", account));
        PutScheduleItem(kind, item(5, "20110228", 50, "", account));
        PutScheduleItem(kind, item(6, "20110305", 60, "", account));
    }
    EXPECT_EQ(keys(FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("01/03/2011"), ScheduleLayout::View)),
              (QStringList{"00000002", "00000004", "00000006", "00000001"}));
    EXPECT_EQ(keys(FillScheduleList(ScheduleKind::Supplier, QStringLiteral("02/03/2011"), ScheduleLayout::Change)),
              (QStringList{"00000004", "00000006", "00000001"}));
    EXPECT_EQ(keys(FillScheduleList(ScheduleKind::CustomerBankReceipt, QStringLiteral("02/03/2011"), ScheduleLayout::View)),
              (QStringList{"00000003", "00000004", "00000006", "00000001"}));
    EXPECT_TRUE(FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("11/03/2011"), ScheduleLayout::View).empty());

    const std::vector<ScheduleRow> rows = FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("10/03/2011"), ScheduleLayout::View);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].item.amount, 10);
    EXPECT_EQ(rows[0].item.dueDate, QStringLiteral("20110310"));
    EXPECT_TRUE(messages.shown.empty());
}

// The limit counts listed items after the one due on the from-date itself: 500 (1000) and that
// one; settled items count for nothing.
TEST_F(ScheduleList, TheLimitLeavesOutTheItemDueOnTheFromDate)
{
    int key = 0;
    PutScheduleItem(ScheduleKind::CustomerRemittance, item(++key, "20110301"));
    for (int i = 0; i < 20; ++i)
        PutScheduleItem(ScheduleKind::CustomerRemittance, item(++key, "20110302", 1, "20110401"));
    for (int i = 0; i < 1010; ++i)
        PutScheduleItem(ScheduleKind::CustomerRemittance, item(++key, "20110303"));
    EXPECT_EQ(FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("01/03/2011"), ScheduleLayout::View).size(), 501u);
    EXPECT_EQ(FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("02/03/2011"), ScheduleLayout::View).size(), 500u);
    EXPECT_EQ(FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("01/03/2011"), ScheduleLayout::Change).size(), 1001u);
    EXPECT_EQ(FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("03/03/2011"), ScheduleLayout::Change).size(), 1001u);
}

// Every column in its place in both layouts: the reference without leading zeros, a name of 30,
// an amount of 14 with its sign, "&" doubled for the list; the supplier's kind and the change
// layout's key at the end.
TEST_F(ScheduleList, LinesOfBothLayouts)
{
    ASSERT_EQ(PutPartyAccount("00300", "c", QStringLiteral("N").repeated(30), {}, {}), 0);
    ScheduleItem customer = item(7, "20110301", -12345678.9);
    PutScheduleItem(ScheduleKind::CustomerRemittance, customer);
    ScheduleItem longName = item(8, "20110302", 1234.5, "", "00300");
    longName.reference = QStringLiteral("000123");
    PutScheduleItem(ScheduleKind::CustomerRemittance, longName);
    ScheduleItem supplier = item(9, "20120229", 300, "", "00200");
    supplier.paymentKind = QStringLiteral("rb");
    PutScheduleItem(ScheduleKind::Supplier, supplier);

    const QString n30 = QStringLiteral("N").repeated(30);
    const std::vector<ScheduleRow> view = FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("01/03/2011"), ScheduleLayout::View);
    ASSERT_EQ(view.size(), 2u);
    EXPECT_EQ(view[0].text, QStringLiteral("100123 15/01/2011 Rossi && Figli Spa             -12.345.678,90 01/03/2011"));
    EXPECT_EQ(view[1].text, QStringLiteral("123    15/01/2011 ") + n30 + QStringLiteral("      1.234,50 02/03/2011"));
    EXPECT_EQ(view[1].text.size(), 73);
    const std::vector<ScheduleRow> change = FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("01/03/2011"), ScheduleLayout::Change);
    EXPECT_EQ(change[1].text, QStringLiteral("123      15/01/2011 ") + n30 + QStringLiteral("      1.234,50 02/03/2011         00000008"));
    EXPECT_EQ(change[1].text.mid(84), QStringLiteral("00000008"));

    const auto suppliers = [](ScheduleLayout layout) {
        return FillScheduleList(ScheduleKind::Supplier, QStringLiteral("29/02/2012"), layout).at(0).text;
    };
    EXPECT_EQ(suppliers(ScheduleLayout::View),
              QStringLiteral("100123 15/01/2011 Bianchi Srl                           300,00 29/02/2012 rb"));
    EXPECT_EQ(suppliers(ScheduleLayout::Change),
              QStringLiteral("100123   15/01/2011 Bianchi Srl                           300,00 29/02/2012 rb       00000009"));
    EXPECT_EQ(ScheduleListHeading(ScheduleKind::CustomerBankReceipt, ScheduleLayout::View),
              QStringLiteral(" N. e data fatt.   Cliente                             Importo  Scadenza "));
    EXPECT_EQ(ScheduleListHeading(ScheduleKind::Supplier, ScheduleLayout::Change),
              QStringLiteral(" N. e data fatt.     Fornitore                           Importo  Scadenza "));
}

// Values wider than their columns are cut to them and an amount too wide shows as marks, never
// cut short; an empty date keeps its ten columns; an account no longer there leaves the name blank.
TEST_F(ScheduleList, ValuesThatDoNotFitKeepTheLaterColumnsInPlace)
{
    ASSERT_EQ(PutPartyAccount("00300", "c", QStringLiteral("M").repeated(40), {}, {}), 0);
    ScheduleItem wide = item(1, "20110301", -100000000, "", "00300");
    wide.reference = QStringLiteral("1234567");
    wide.documentDate.clear();
    PutScheduleItem(ScheduleKind::CustomerRemittance, wide);
    PutScheduleItem(ScheduleKind::CustomerRemittance, item(2, "20110302", 5, "", "00999"));
    const std::vector<ScheduleRow> rows = FillScheduleList(ScheduleKind::CustomerRemittance, QStringLiteral("01/03/2011"), ScheduleLayout::View);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, QStringLiteral("123456 //         ") + QStringLiteral("M").repeated(30) + QStringLiteral("############## 01/03/2011"));
    EXPECT_EQ(rows[0].item.amount, -100000000);
    EXPECT_EQ(rows[1].text, QStringLiteral("100123 15/01/2011 ") + QString(30, u' ') + QStringLiteral("          5,00 02/03/2011"));
}

} // namespace
