// The deferred-VAT position and the takings summary by rate, read from what the registrations
// wrote.
#include "VatBooks.h"

#include "core/sheet/SheetModel.h"
#include "support/ScriptedMessages.h"
#include "vat/DeferredVatPosition.h"
#include "vat/TakingsSummary.h"

namespace {

// Each test registers lines through RegisterManualVatLine and then asks a report for them. The
// order of registration matters: records take the keys 1, 2, 3 as they come, and both collect()
// and the expected rows depend on that.
class VatReports : public ::testing::Test {
protected:
    // The assertion is fatal to this helper alone: on a refused line it returns from here, and the
    // calling test goes on with that line missing.
    static void registerLine(const ManualVatLine& line) { ASSERT_EQ(RegisterManualVatLine(line), ManualVatResult::Written); }
    // A record alone of invoice `number` dated `date`, for the customer `name`.
    static void deferred(qint64 number, const char* date, const char* name = "Società Forlì")
    {
        // The amounts of the sample sales line are kept, so the 1.000,00 taxable and 220,00 VAT in
        // the expected row come from it.
        ManualVatLine line = VatBooks::salesLine();
        line.kind = ManualRegister::DeferredOnly;
        line.documentNumber = number;
        line.documentDate = QLatin1String(date);
        line.partyName = QString::fromUtf8(name);
        registerLine(line);
    }
    static void takings(const char* date, const char* code, double amount, double vat)
    {
        ManualVatLine line = VatBooks::salesLine();
        line.kind = ManualRegister::Takings;
        line.partyName.clear();
        line.documentDate = QLatin1String(date);
        line.vatCode = QLatin1String(code);
        line.taxable = Money::fromDouble(amount);
        line.vat = Money::fromDouble(vat);
        registerLine(line);
    }
    // Marks the record with the eight-digit key `key` as collected on 20 April 2011. The record is
    // read, changed in this one field and written back under the primary key the read gave, so the
    // rest of it stays as registered.
    static void collect(const char* key)
    {
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::DeferredVatArchive), 0, 3, h), 0);
        DeferredVatRecord record;
        QString indexKey, primaryKey;
        ASSERT_EQ(VmxGet(h, 0, ReadMode::Equal, QLatin1String(key), indexKey, primaryKey, record), 0);
        record.CollectionDate = QStringLiteral("20110420");
        ASSERT_EQ(VmxPut(h, primaryKey, record, WriteMode::Write), 0);
        VmxClose(h);
    }
    // Cuts each row to its invoice date and number, as in "10/02/2011 3": enough to tell the
    // invoices apart and to check their order.
    static QStringList firstCells(const std::vector<DeferredVatRow>& rows)
    {
        QStringList cells;
        for (const DeferredVatRow& row : rows)
            cells << row[0] + QLatin1Char(' ') + row[2];
        return cells;
    }

    VatBooks books;
    // Records the message boxes shown, so that a test can check its reports raised none.
    ScriptedMessagePresenter boxes;
};

// The date is a lower bound on the invoice date, that day included, with no upper one: from
// 01/01/2011 the invoice of 2012 is still listed. Invoice 3, collected on 20/04/2011, is listed
// from 10/02/2011 but not from 11/02/2011, so the collection date plays no part in the bound.
TEST_F(VatReports, DeferredVatPositionByFilterAndDate)
{
    ASSERT_TRUE(PutChartEntry({.code = "00400", .name = "Rossi & Figli", .level = "c"}));
    deferred(17, "05/03/2010");
    deferred(3, "10/02/2011", "Rossi & Figli");
    deferred(9, "01/03/2012");
    // Key 2 belongs to the second invoice registered, number 3.
    collect("00000002");

    struct Case {
        const char* from;
        DeferredVatFilter filter;
        QStringList rows;
    };
    for (const Case& c : {Case{"01/01/2011", DeferredVatFilter::Pending, {"01/03/2012 9"}},
                          Case{"01/01/2011", DeferredVatFilter::All, {"10/02/2011 3", "01/03/2012 9"}},
                          Case{"01/01/2010", DeferredVatFilter::All, {"05/03/2010 17", "10/02/2011 3", "01/03/2012 9"}},
                          Case{"10/02/2011", DeferredVatFilter::Collected, {"10/02/2011 3"}},
                          Case{"11/02/2011", DeferredVatFilter::Collected, {}}}) {
        const auto rows = DeferredVatPositionRows(QLatin1String(c.from), c.filter);
        // An empty list is a valid answer, which the last case expects; only a result holding no
        // list stops the test.
        ASSERT_TRUE(rows);
        EXPECT_EQ(firstCells(*rows), c.rows) << c.from << " " << int(c.filter);
    }
    const auto collected = DeferredVatPositionRows(QStringLiteral("01/01/2011"), DeferredVatFilter::Collected);
    ASSERT_EQ(collected->size(), 1u);
    // The second cell is the record's key without its zeros, the third the invoice number; the
    // last is 1.000,00 + 220,00.
    EXPECT_EQ((*collected)[0], (QStringList{"10/02/2011", "2", "3", "20/04/2011", "Rossi & Figli", "1.000,00", "220,00", "1.220,00"}));

    sheet::SheetModel sheet;
    FillDeferredVatPositionSheet(*collected, sheet);
    // Sheet rows and columns count from 1 and row 1 holds the headings, so the first invoice is in
    // row 2 and its column 5 is row[4], the customer.
    EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("Data fatt."));
    EXPECT_EQ(sheet.cellText(1, 8), QStringLiteral("Totale fatt."));
    EXPECT_EQ(sheet.cellText(2, 5), QStringLiteral("Rossi & Figli"));
    EXPECT_EQ(sheet.cellText(2, 6), QStringLiteral("1.000,00"));
    EXPECT_TRUE(boxes.shown.empty());
}

// Lines are grouped by the text of the rate, not by VAT code: codes 01 and 03 give 100 + 10
// taxable and 22 + 2,20 VAT in one row. Both end days of the period count. The total is taxable
// plus VAT: 134,20 + 55 = 189,20.
TEST_F(VatReports, TakingsByRateInTheOrderFirstMet)
{
    VatBooks::putVatCode("02", 10);
    VatBooks::putVatCode("03", 22);  // the same rate text as "01": one row
    takings("01/03/2011", "01", 100, 22);
    takings("15/03/2011", "02", 50, 5);
    takings("31/03/2011", "03", 10, 2.2);
    takings("01/04/2011", "01", 1000, 220);  // after the period
    const auto summary = SumTakingsByRate(QStringLiteral("01/03/2011"), QStringLiteral("31/03/2011"));
    ASSERT_TRUE(summary);
    ASSERT_EQ(summary->rates.size(), 2u);
    EXPECT_EQ(summary->rates[0].rate, QStringLiteral(" 22"));
    EXPECT_EQ(summary->rates[0].taxable, Money::fromDouble(110));
    EXPECT_EQ(summary->rates[0].vat, Money::fromDouble(24.2));
    EXPECT_EQ(summary->rates[1].rate, QStringLiteral(" 10"));
    EXPECT_EQ(summary->total, Money::fromDouble(189.2));

    // A period ending before it starts gives an empty summary, not a failed one.
    const auto backwards = SumTakingsByRate(QStringLiteral("31/03/2011"), QStringLiteral("01/03/2011"));
    ASSERT_TRUE(backwards);
    EXPECT_TRUE(backwards->rates.empty());
    EXPECT_TRUE(backwards->total.isZero());
}

// The rows come in the order a reading of the register in its key order first meets each rate,
// whatever the dates: the keys " 1", " 10", " 11", " 12", " 2" ... are in the archive's order, and
// only the lines of the period count.
TEST_F(VatReports, TakingsRatesInTheRegistersKeyOrder)
{
    VatBooks::putVatCode("02", 10);
    VatBooks::putVatCode("03", 4);
    VatBooks::putVatCode("04", 5);
    takings("20/03/2011", "02", 100, 10);  // " 1"
    takings("02/03/2011", "01", 100, 22);  // " 2"
    // Seven small lines use up the keys to " 9", so that the next three have two digits and sort
    // before " 2".
    for (int n = 3; n <= 9; ++n)
        takings("20/03/2011", "02", 10, 1);
    takings("01/03/2011", "03", 50, 2);    // " 10"
    takings("03/03/2011", "01", 10, 2.2);  // " 11": the rate of " 2", met before it
    takings("04/03/2011", "04", 20, 1);    // " 12"

    struct Case {
        const char* from;
        const char* to;
        QStringList rates;
    };
    // In the last case " 1" and " 10" fall outside the dates, " 11" opens the row of 22, " 12" the
    // row of 5, and " 2" adds to the row already open.
    for (const Case& c : {Case{"01/03/2011", "31/03/2011", {" 10", " 4", " 22", " 5"}},
                          Case{"03/03/2011", "31/03/2011", {" 10", " 22", " 5"}},
                          Case{"01/03/2011", "02/03/2011", {" 4", " 22"}},
                          Case{"02/03/2011", "04/03/2011", {" 22", " 5"}}}) {
        const auto summary = SumTakingsByRate(QLatin1String(c.from), QLatin1String(c.to));
        ASSERT_TRUE(summary) << c.from << "-" << c.to;
        QStringList rates;
        for (const TakingsRate& rate : summary->rates)
            rates << rate.rate;
        EXPECT_EQ(rates, c.rates) << c.from << "-" << c.to;
    }
    const auto month = SumTakingsByRate(QStringLiteral("01/03/2011"), QStringLiteral("31/03/2011"));
    ASSERT_TRUE(month);
    ASSERT_EQ(month->rates.size(), 4u);
    // Rate 10 is 100 plus seven times 10, with VAT 10 + 7. The total below is 187 + 52 + 134,20 +
    // 21.
    EXPECT_EQ(month->rates[0].taxable, Money::fromDouble(170));
    EXPECT_EQ(month->rates[0].vat, Money::fromDouble(17));
    EXPECT_EQ(month->rates[2].taxable, Money::fromDouble(110));
    EXPECT_EQ(month->rates[2].vat, Money::fromDouble(24.2));
    EXPECT_EQ(month->total, Money::fromDouble(394.2));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(VatReports, EveryRateOfManyIsSummed)
{
    for (int i = 1; i <= 9; ++i) {
        // Codes 11 to 19 carry the rates 1 to 9, so no two lines share a row.
        const QString code = QStringLiteral("%1").arg(i + 10);
        VatCodeRecord vat;
        vat.Code = code;
        vat.Rate = i;
        ASSERT_EQ(VmxPut(VatCodeArchive.Handle, code, vat, WriteMode::Write), 0);
        takings("02/05/2011", code.toLatin1().constData(), 100, i);
    }
    const auto summary = SumTakingsByRate(QStringLiteral("02/05/2011"), QStringLiteral("02/05/2011"));
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->rates.size(), 9u);
    // Nine times 100 taxable, plus VAT of 1 + 2 + ... + 9 = 45.
    EXPECT_EQ(summary->total, Money::fromDouble(945));
}

} // namespace
