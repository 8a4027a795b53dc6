// The settlement's figures from exact register contents: which lines count in which section, the
// deferred VAT, the ventilation and the balance of the period.
#include "SettlementBooks.h"

#include "support/ScriptedMessages.h"
#include "vat/PeriodicSettlement.h"
#include "vat/SettlementLayout.h"

namespace {

std::string text(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

class PeriodicSettlement : public ::testing::Test {
protected:
    static SettlementRequest month(int m)
    {
        SettlementRequest r;
        r.month = m;
        return r;
    }
    static SettlementRequest quarter(int q)
    {
        SettlementRequest r;
        r.span = SettlementSpan::Quarter;
        r.quarter = q;
        return r;
    }
    static SettlementFigures gather(const SettlementRequest& r)
    {
        const std::optional<SettlementFigures> figures = GatherSettlementFigures(r);
        EXPECT_TRUE(figures.has_value());
        return figures.value_or(SettlementFigures{});
    }
    static double euros(FourDecimalAmount a) { return FourDecimalToDouble(a); }
    static double taxable(const PerCodeTotals& t, int slot) { return euros(t.taxable[std::size_t(slot)]); }
    static double tax(const PerCodeTotals& t, int slot) { return euros(t.tax[std::size_t(slot)]); }
    // `count` lines of a document from the line `title` on.
    static QStringList section(const QStringList& lines, const QString& title, int count)
    {
        const qsizetype start = lines.indexOf(title);
        EXPECT_GE(start, 0) << title.toStdString();
        return start < 0 ? QStringList() : lines.mid(start, count);
    }

    SettlementBooks books;
    ScriptedMessagePresenter boxes;
};

TEST_F(PeriodicSettlement, PeriodsTakeTheirBalanceFromTheElementBefore)
{
    const struct {
        SettlementRequest request;
        int element, previous;
    } cases[] = {{month(1), 1, 13}, {month(2), 2, 1}, {month(12), 12, 11}, {quarter(1), 1, 13},
                 {quarter(3), 3, 2}, {quarter(4), 4, 3}, {SettlementRequest{.span = SettlementSpan::Year}, 0, 13}};
    for (const auto& c : cases) {
        EXPECT_EQ(PeriodElement(c.request), c.element);
        EXPECT_EQ(PreviousBalanceElement(c.request), c.previous);
    }
}

// Purchases of March by code: a cancelling pair leaves its code out, a negative total lowers the
// normal section, "e1" counts as "E1", a non-deductible code has a section of its own, and the
// month member decides, whatever the register.
TEST_F(PeriodicSettlement, PurchaseSectionsTakeEachCodeWhereItBelongs)
{
    books.purchase("03", "01", 1000, 220);
    books.purchase("03", "01", 100, 22, "2");
    books.purchase("03", "10", 100, 10);
    books.purchase("03", "10", -100, -10);
    books.purchase("03", "04", -50, -2);
    books.purchase("03", "e1", 300, 0);
    books.purchase("03", "ND", 200, 44);
    books.purchase("04", "01", 5000, 1100);
    books.purchase("02", "01", 7000, 1540);

    const SettlementFigures march = gather(month(3));
    EXPECT_EQ(taxable(march.purchases, 1), 1100);
    EXPECT_FALSE(march.purchases.any(2));
    EXPECT_EQ(tax(march.purchases, 5), -2);
    EXPECT_EQ(taxable(march.purchases, 4), 300);
    EXPECT_EQ(euros(PurchaseNormalTax(march)), 240);
    const QStringList lines = PurchaseSectionLines(month(3), march);
    EXPECT_EQ(text(section(lines, "IVA NORMALE", 7)), text(QStringList{"IVA NORMALE", "Aliquota             Imponibile       Imposta",
                           "22                     1.100,00        242,00", "4                        -50,00         -2,00",
                           QString(50, QChar(0xAF)), "                       1.050,00        240,00", QString(50, QChar(0xAF))}));
    EXPECT_EQ(text(section(lines, "IVA INDETRAIBILE", 3).mid(2)), "22                       200,00         44,00");
    EXPECT_EQ(text(section(lines, "ESENTE - NON SOGGETTO", 3).mid(2)), "Esente art. 10         300,00");

    EXPECT_EQ(euros(PurchaseNormalTax(gather(quarter(1)))), 220 + 22 - 2 + 1540);
    EXPECT_EQ(euros(PurchaseNormalTax(gather(month(4)))), 1100);
}

// The settlement of one register counts that register's lines and deferred invoices alone.
TEST_F(PeriodicSettlement, OneRegisterCountsItsOwnLinesOnly)
{
    books.purchase("03", "01", 1000, 220, "1");
    books.purchase("03", "01", 100, 22, "2");
    books.sale("03", "1", "00001", "01/03/2011", "01", 500, 110);
    books.sale("03", "2", "00001", "01/03/2011", "01", 50, 11);
    books.deferred("100090" "20101120", "20110310", 200, 44);
    books.deferred("200090" "20101120", "20110310", 300, 66);
    SettlementRequest r = month(3);
    r.vatRegister = QStringLiteral("2");
    const SettlementFigures figures = gather(r);
    EXPECT_EQ(euros(PurchaseNormalTax(figures)), 22);
    EXPECT_EQ(euros(SalesNormalTax(figures)), 11 + 66);
}

// An empty period prints every section with its heading and a total of zeros.
TEST_F(PeriodicSettlement, AnEmptyPeriodPrintsEverySectionWithZeros)
{
    const SettlementFigures figures = gather(month(5));
    const QStringList purchases = PurchaseSectionLines(month(5), figures);
    EXPECT_EQ(text(section(purchases, "IVA NORMALE", 2)), "IVA NORMALE\nAliquota             Imponibile       Imposta");
    EXPECT_EQ(purchases[6], QString(50, QChar(0xAF)));
    EXPECT_TRUE(purchases.contains("                           0,00          0,00"));
    EXPECT_TRUE(purchases.contains("                         0,00"));
    EXPECT_EQ(SummariseSettlement(month(5), figures).periodBalance, FourDecimalAmount());
}

// Sales of a non-deductible code count in the sales VAT; a code no longer in the table is
// named once, however many lines carry it.
TEST_F(PeriodicSettlement, SalesCountNonDeductibleCodesAndNameUnknownOnes)
{
    books.sale("06", "1", "00001", "01/06/2011", "01", 1000, 220);
    books.sale("06", "1", "00002", "02/06/2011", "ND", 100, 22);
    books.sale("06", "1", "00003", "03/06/2011", "E1", 50, 0);
    books.sale("06", "1", "00004", "04/06/2011", "X9", 70, 7);
    books.sale("06", "1", "00005", "05/06/2011", "x9", 70, 7);
    books.purchase("06", "X9", 10, 1);
    books.takings("06", "Z1", 10, 1);
    books.takings("06", "", 10, 1);

    const SettlementFigures june = gather(month(6));
    EXPECT_EQ(euros(SalesNormalTax(june)), 242);
    EXPECT_EQ(text(june.unknownCodes), text(QStringList{"X9", "Z1"}));
    EXPECT_EQ(taxable(june.sales, 4), 50);
}

// Deferred VAT: an invoice of two codes counts once in the later VAT; collections count by their
// date whatever the year of the invoice; the same number in another register is another invoice.
TEST_F(PeriodicSettlement, DeferredVatCountsEachInvoiceOnceByRegisterNumberAndDate)
{
    // Invoice 1/7 of July, two codes, not collected.
    books.sale("07", "1", "00007", "05/07/2011", "01", 1000, 220);
    books.sale("07", "1", "00007", "05/07/2011", "10", 500, 50);
    books.deferred("100007" "20110705", "", 1500, 270);
    // Invoice 2/7 of July, same number in register 2, collected in September.
    books.sale("07", "2", "00007", "06/07/2011", "01", 200, 44);
    books.deferred("200007" "20110706", "20110915", 200, 44);
    // An ordinary invoice of July.
    books.sale("07", "1", "00008", "07/07/2011", "01", 100, 22);
    // A November invoice of the year before collected in July, and one collected in August.
    books.deferred("100099" "20101120", "20110710", 300, 66);
    books.deferred("100098" "20101121", "20110801", 400, 88);

    const SettlementFigures july = gather(month(7));
    EXPECT_EQ(euros(july.deferredLaterTaxable), 1700);
    EXPECT_EQ(euros(july.deferredLaterTax), 314);
    EXPECT_EQ(euros(july.deferredCollectedTaxable), 300);
    EXPECT_EQ(euros(july.deferredCollectedTax), 66);
    EXPECT_EQ(taxable(july.sales, 1), 100);
    EXPECT_EQ(euros(SalesNormalTax(july)), 22 + 66);

    const SettlementFigures third = gather(quarter(3));
    EXPECT_EQ(euros(third.deferredLaterTax), 270);  // the September collection falls inside
    EXPECT_EQ(euros(third.deferredCollectedTax), 66 + 88 + 44);

    const QStringList lines = SalesSectionLines(month(7), july);
    const qsizetype block = lines.indexOf("Operazioni");
    ASSERT_GE(block, 0);
    EXPECT_EQ(text(lines.mid(block, 9)), text(QStringList{"Operazioni", "effettuate in ", "periodi precedenti", "ma con imposta", "esigibile nel",
                                               "corrente periodo         300,00         66,00",
                                               QString(17, u' ') + QString(33, QChar(0xAF)),
                                               "                         400,00         88,00", QString(50, QChar(0xAF))}));
    const QStringList summary = SummaryLines(month(7), july, SummariseSettlement(month(7), july));
    const qsizetype later = summary.indexOf("Operazioni effettuate nel");
    ASSERT_GE(later, 0);
    EXPECT_EQ(text(summary.mid(later + 2, 2)), text(QStringList{"imposta esigibile nei          Imp.       Imposta", "periodi successivi         1.700,00        314,00"}));
}

// The worked example: March, purchases of January to March at 20 % and 10 %, takings 3.500,00.
TEST_F(PeriodicSettlement, VentilationSplitsTheTakingsOverThePurchaseRates)
{
    books.putCode("06", "20", 20, false, "Venti");
    books.putCode("07", "09", 10, false, "Dieci");
    books.purchase("01", "20", 600, 120);
    books.purchase("03", "20", 400, 80);
    books.purchase("02", "09", 500, 50);
    books.purchase("04", "20", 9000, 1800);   // after the period
    books.purchase("02", "ND", 1000, 220);    // non-deductible: never ventilated
    books.purchase("02", "E1", 1000, 0);      // rate 0: never ventilated
    books.purchase("03", "01", 1000, 220);    // excluded below
    books.takings("03", "01", 99999, 9999);   // the takings register is not read
    SettlementRequest r = month(3);
    r.ventilation = true;
    r.takingsAmount = Money::fromDouble(3500);
    r.excludedCodes = {"1", "", "01", "", ""};

    const SettlementFigures figures = gather(r);
    ASSERT_EQ(figures.ventilation.size(), 2u);
    EXPECT_EQ(figures.ventilation[0].rate, 20);
    EXPECT_EQ(euros(figures.ventilation[0].taxable), 2000);
    EXPECT_EQ(figures.ventilation[0].tax.cents(), 40000);
    EXPECT_EQ(euros(figures.ventilation[1].taxable), 1000);
    EXPECT_EQ(figures.ventilation[1].tax.cents(), 10000);
    EXPECT_EQ(euros(TakingsTax(r, figures)), 500);
    EXPECT_EQ(text(TakingsSectionLines(r, figures)), text(QStringList{"           VENTILAZIONE IVA CORRISPETTIVI", QString(50, QChar(0xAF)),
                           "Aliquota             Imponibile       Imposta", "20                     2.000,00        400,00",
                           "10                     1.000,00        100,00", QString(50, QChar(0xAF)),
                           "                       3.000,00        500,00", " ", " "}));

    // "1" does not exclude "01": its purchases then share the takings too.
    r.excludedCodes = {"1", "", "", "", ""};
    EXPECT_EQ(gather(r).ventilation.size(), 3u);
}

// Purchases whose totals add up to nothing or less leave nothing to divide by.
TEST_F(PeriodicSettlement, AVentilationBaseOfZeroGivesNoRows)
{
    books.purchase("01", "01", 1000, 220);
    books.purchase("01", "10", -1100, -120);
    SettlementRequest r = month(1);
    r.ventilation = true;
    r.takingsAmount = Money::fromDouble(1000);
    const SettlementFigures figures = gather(r);
    EXPECT_TRUE(figures.ventilation.empty());
    EXPECT_EQ(TakingsTax(r, figures), FourDecimalAmount());
}

// Takings by code: a code of rate 0 shows its description in front, and at the end too when the
// descriptions are asked for.
TEST_F(PeriodicSettlement, TakingsOfRateZeroShowTheirDescription)
{
    books.takings("08", "01", 122, 22);
    books.takings("08", "E1", 40, 0);
    SettlementRequest r = month(8);
    r.codeDescriptions = true;
    const SettlementFigures figures = gather(r);
    const QStringList lines = TakingsSectionLines(r, figures);
    EXPECT_EQ(text(lines.mid(3, 2)), text(QStringList{"22                       122,00         22,00  Aliquota ordinaria",
                                            "Esente art. 10            40,00          0,00  Esente art. 10"}));
    EXPECT_EQ(lines[1], QString(65, QChar(0xAF)));
}

// The balance of the worked example (second quarter, 100,00 credit left by the first), and the
// figures that round, share or carry interest.
TEST_F(PeriodicSettlement, TheBalanceOfThePeriod)
{
    SettlementFigures figures;
    figures.codes[1] = {"01", 22, false, {}};
    const auto set = [&](double purchases, double sales) {
        figures.purchases.tax[1] = FourDecimalAmount::fromDouble(purchases);
        figures.sales.tax[1] = FourDecimalAmount::fromDouble(sales);
    };
    figures.balances[0] = 100;
    SettlementRequest r = quarter(2);
    r.minimumDebit = 25;
    set(500, 800);
    SettlementSummary s = SummariseSettlement(r, figures);
    EXPECT_EQ(euros(s.periodBalance), -200);
    EXPECT_EQ(s.carried, FourDecimalAmount());
    EXPECT_FALSE(s.interestDue);
    set(500, 610);
    EXPECT_EQ(euros(SummariseSettlement(r, figures).carried), -10);

    // Whole euros: 1.234,49, 1.000,50 and 0,49 become 1.234, 1.001 and 0; the previous balance keeps its cents.
    figures.balances[0] = 0.25;
    figures.takings.tax[1] = FourDecimalAmount::fromDouble(0.49);
    set(1234.49, 1000.50);
    r.wholeEuros = true;
    s = SummariseSettlement(r, figures);
    EXPECT_EQ(euros(s.purchaseVat), 1234);
    EXPECT_EQ(euros(s.salesVat), 1001);
    EXPECT_EQ(euros(s.takingsVat), 0);
    EXPECT_EQ(euros(s.periodBalance), 233.25);

    // Pro-rata 50 on 1.234,57: 617,29 enters the balance; in whole euros 1.235, 617,50, 618.
    figures.takings = {};
    figures.balances[0] = 0;
    set(1234.57, 0);
    r.wholeEuros = false;
    r.proRataPercent = 50;
    s = SummariseSettlement(r, figures);
    EXPECT_EQ(euros(s.creditablePurchaseVat), 617.29);
    EXPECT_EQ(text(SummaryLines(r, figures, s).mid(1, 2)), text(QStringList{"Iva acquisti:             1.234,57", "Pro-rata  50%               617,29"}));
    r.wholeEuros = true;
    EXPECT_EQ(euros(SummariseSettlement(r, figures).creditablePurchaseVat), 618);
}

TEST_F(PeriodicSettlement, InterestFallsOnADebitAboveTheMinimum)
{
    SettlementFigures figures;
    figures.codes[1] = {"01", 22, false, {}};
    SettlementRequest r = quarter(3);
    r.minimumDebit = 25.82;
    r.interestPercent = 1.5;
    const struct {
        double debit;
        bool interest;
        double carried;
    } cases[] = {{1000, true, 0}, {25.82, false, 0}, {25.81, false, -25.81}, {25.83, true, 0}, {0, false, 0}};
    for (const auto& c : cases) {
        figures.sales.tax[1] = FourDecimalAmount::fromDouble(c.debit);
        const SettlementSummary s = SummariseSettlement(r, figures);
        EXPECT_EQ(s.interestDue, c.interest) << c.debit;
        EXPECT_EQ(euros(s.carried), c.carried) << c.debit;
    }
    figures.sales.tax[1] = FourDecimalAmount::fromDouble(1000);
    const SettlementSummary s = SummariseSettlement(r, figures);
    const QStringList lines = SummaryLines(r, figures, s);
    const qsizetype debit = lines.indexOf("Iva a debito:             1.000,00");
    ASSERT_GE(debit, 0);
    EXPECT_EQ(text(lines.mid(debit + 1, 3)), text(QStringList{"Interessi:                   15,00", QString(50, QChar(0xAF)),
                                                   "Totale a debito:          1.015,00"}));
    EXPECT_EQ(euros(s.periodBalance), -1000);
}

TEST_F(PeriodicSettlement, RatesAndLongFiguresRunOnUncut)
{
    EXPECT_EQ(SettlementRateText(22), "22");
    EXPECT_EQ(SettlementRateText(8.5), "8.5");
    EXPECT_EQ(SettlementRateText(0.5), ".5");
    EXPECT_EQ(SettlementRateText(12.75), "12.75");
    books.putCode("06", "XL", 12.75, false, "");
    books.purchase("09", "XL", 1234567890.12, 157407406.99);
    const QStringList lines = PurchaseSectionLines(month(9), gather(month(9)));
    EXPECT_TRUE(lines.contains("12.75             1.234.567.890,12157.407.406,99")) << lines.join(u'\n').toStdString();
}

} // namespace
