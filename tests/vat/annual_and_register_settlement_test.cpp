// The settlement of the whole year and of one register: the same engine and layout with the year
// as period or one register as filter.
#include "SettlementBooks.h"

#include "vat/PeriodicSettlement.h"
#include "vat/SettlementLayout.h"
#include "vat/VatPosition.h"

namespace {

const QString Rule = QString(50, QChar(0xAF));

// A line of rate, taxable and tax as the settlement writes it.
QString rateLine(const char* rate, const char* taxable, const char* tax)
{
    return QString::fromLatin1(rate).leftJustified(4) + QString(13, u' ') + QString::fromLatin1(taxable).rightJustified(14)
           + QString::fromLatin1(tax).rightJustified(14);
}

QString pair(const char* label, const char* taxable, const char* tax)
{
    return QString::fromLatin1(label) + QString::fromLatin1(taxable).rightJustified(14) + QString::fromLatin1(tax).rightJustified(14);
}

// A line of the summary: its label and the amount in 15 columns.
QString summary(const char* label, const char* amount)
{
    return QString::fromLatin1(label).leftJustified(19) + QString::fromLatin1(amount).rightJustified(15);
}

class YearAndRegister : public ::testing::Test {
protected:
    static SettlementRequest year()
    {
        SettlementRequest r;
        r.span = SettlementSpan::Year;
        return r;
    }
    static SettlementRequest register_(const char* number, int month = 3)
    {
        SettlementRequest r;
        r.month = month;
        r.vatRegister = QString::fromLatin1(number);
        return r;
    }
    static QStringList document(const SettlementRequest& r)
    {
        const std::optional<SettlementFigures> figures = GatherSettlementFigures(r);
        EXPECT_TRUE(figures.has_value());
        if (!figures)
            return {};
        return SettlementDocumentLines(r, *figures, SummariseSettlement(r, *figures));
    }
    static QString after(const QStringList& lines, const QString& line, int offset = 1)
    {
        const qsizetype at = lines.indexOf(line);
        EXPECT_GE(at, 0) << line.toStdString();
        return at < 0 || at + offset >= lines.size() ? QString() : lines[at + offset];
    }

    SettlementBooks books;
};

// The year: January and December alike, the deferred VAT collected within the year whatever
// the invoice's year, the year's invoices collected later in the later block, the previous
// year's credit from element 13, and no notes.
TEST_F(YearAndRegister, TheYearCountsEveryMonthAndCollectionsWithinIt)
{
    books.putBalances({10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 555, 1000});
    books.purchase("01", "01", 1000, 220);
    books.purchase("12", "01", 1000, 220, "2");
    books.sale("01", "1", "00001", "10/01/2011", "01", 500, 110);
    books.sale("12", "2", "00009", "20/12/2011", "01", 500, 110);
    books.takings("12", "10", 110, 10);
    books.deferred("100090" "20101120", "20110315", 200, 44);  // last year's, collected in March
    books.sale("06", "1", "00002", "10/06/2011", "01", 100, 22);
    books.deferred("100002" "20110610", "20111231", 100, 22);  // collected on the last day
    books.sale("11", "1", "00003", "10/11/2011", "01", 300, 66);
    books.deferred("100003" "20111110", "20120101", 300, 66);  // collected in the next year
    books.deferred("100091" "20101201", "20120101", 1000, 220);  // last year's, collected in the next

    const QStringList lines = document(year());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], QString(91, QChar(0xAF)));
    EXPECT_EQ(lines[1], QString(35, u' ') + "LIQUIDAZIONE IVA Anno: 2011");
    EXPECT_EQ(after(lines, "IVA NORMALE"), "Aliquota             Imponibile       Imposta");
    EXPECT_EQ(after(lines, "IVA NORMALE", 2), rateLine("22", "2.000,00", "440,00"));
    // Both rate sections of the purchases are closed by a line of two blanks.
    EXPECT_EQ(after(lines, "IVA INDETRAIBILE", -1), "  ");
    EXPECT_EQ(after(lines, "ESENTE - NON SOGGETTO", -1), "  ");
    EXPECT_EQ(after(lines, "                   IVA VENDITE ", 4), rateLine("22", "1.000,00", "220,00"));
    EXPECT_EQ(after(lines, "effettuate in "), "anni precedenti");
    EXPECT_TRUE(lines.contains(pair("corrente anno    ", "300,00", "66,00")));
    EXPECT_TRUE(lines.contains(pair("                 ", "1.300,00", "286,00")));
    EXPECT_TRUE(lines.contains(rateLine("10", "110,00", "10,00")));
    EXPECT_TRUE(lines.contains(summary("Credito precedente:", "1.000,00")));
    EXPECT_TRUE(lines.contains(summary("Iva vendite:", "286,00")));
    EXPECT_TRUE(lines.contains(summary("Iva a credito:", "1.144,00")));
    const QStringList later = lines.mid(lines.indexOf("Operazioni effettuate "), 6);
    EXPECT_EQ(later.join(u'\n'), QStringList({"Operazioni effettuate ", "nell'anno corrente ma ",
                                              "con imposta esigibile          Imp.       Imposta",
                                              "in anni successivi    " + QString("300,00").rightJustified(13) + QString("66,00").rightJustified(14),
                                              Rule, " "})
                                     .join(u'\n'));
    EXPECT_EQ(lines.last(), " ");
    EXPECT_FALSE(lines.contains("corrente periodo ", Qt::CaseSensitive));

    // Nothing is stored: a second run prints the same and the balances stay.
    EXPECT_EQ(document(year()), lines);
    EXPECT_EQ(SettlementBooks::balances()[11], 555);
}

// The year's ventilation spreads the takings over the purchases of every month.
TEST_F(YearAndRegister, TheYearsVentilationTakesEveryMonthsPurchases)
{
    books.purchase("01", "01", 1000, 220);
    books.purchase("12", "10", 500, 50);
    books.takings("06", "01", 5000, 900);
    SettlementRequest r = year();
    r.ventilation = true;
    r.takingsAmount = Money::fromCents(354000);
    const QStringList lines = document(r);
    EXPECT_EQ(after(lines, "           VENTILAZIONE IVA CORRISPETTIVI", 3), rateLine("22", "2.000,00", "440,00"));
    EXPECT_EQ(after(lines, "           VENTILAZIONE IVA CORRISPETTIVI", 4), rateLine("10", "1.000,00", "100,00"));
    EXPECT_TRUE(lines.contains(summary("Iva corrispettivi:", "540,00")));
}

// One register: the other register's lines and collected deferred VAT left out, the takings
// never, its number in the title; "12" matches nothing.
TEST_F(YearAndRegister, OneRegisterPrintsItsOwnLinesAlone)
{
    books.putBalances({0, 100});  // February's, the whole company's
    books.purchase("03", "01", 1000, 220, "1");
    books.purchase("03", "01", 500, 110, "2");
    books.purchase("03", "E1", 0, 5, "1");  // VAT without a taxable amount on an exempt code
    books.sale("03", "1", "00001", "01/03/2011", "01", 300, 66);
    books.sale("03", "2", "00001", "01/03/2011", "01", 50, 11);
    books.sale("03", "2", "00002", "02/03/2011", "E1", 0, 4);
    books.takings("03", "01", 122, 22);
    books.deferred("100090" "20101120", "20110310", 200, 44);
    books.deferred("200090" "20101120", "20110310", 400, 88);

    const struct {
        const char* number;
        QString title;
        QString purchases, sales, collected, balance;
        bool exemptLine;
    } cases[] = {
        {"1", QString(22, u' ') + "LIQUIDAZIONE IVA  Mese: Marzo  Anno: 2011  Registro: 1", rateLine("22", "1.000,00", "220,00"),
         rateLine("22", "300,00", "66,00"), pair("corrente periodo ", "200,00", "44,00"), summary("Iva a credito:", "210,00"), true},
        {"2", QString(22, u' ') + "LIQUIDAZIONE IVA  Mese: Marzo  Anno: 2011  Registro: 2", rateLine("22", "500,00", "110,00"),
         rateLine("22", "50,00", "11,00"), pair("corrente periodo ", "400,00", "88,00"), summary("Iva a credito:", "111,00"), false},
        {"12", QString(22, u' ') + "LIQUIDAZIONE IVA  Mese: Marzo  Anno: 2011  Registro: 12", "", "", "",
         summary("Iva a credito:", "100,00"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const QStringList lines = document(register_(c.number));
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_EQ(lines[1], c.title);
        EXPECT_EQ(after(lines, "IVA NORMALE", 2), c.purchases.isEmpty() ? Rule : c.purchases);
        EXPECT_EQ(after(lines, "                   IVA VENDITE ", 4), c.sales.isEmpty() ? Rule : c.sales);
        if (c.collected.isEmpty())
            EXPECT_FALSE(lines.contains("Operazioni"));
        else
            EXPECT_TRUE(lines.contains(c.collected));
        EXPECT_EQ(after(lines, "IVA INDETRAIBILE", -1), "  ");
        EXPECT_EQ(after(lines, "Articolo           Imponibile  "),
                  c.exemptLine ? "Esente art. 10 " + QString("0,00").rightJustified(14) : Rule);
        EXPECT_TRUE(lines.contains(c.balance));
        EXPECT_FALSE(lines.contains("                  CORRISPETTIVI"));
        for (const QString& line : lines)
            EXPECT_FALSE(line.startsWith("Iva corrispettivi:")) << line.toStdString();
        EXPECT_EQ(lines.mid(lines.size() - 2), QStringList({QString(), QString()}));
    }
    EXPECT_EQ(SettlementBooks::balances()[2], 0);
}

// VAT charged on a sale is owed whatever the code's deductible share: a sales line of a
// non-deductible code is printed under the sales "IVA NORMALE" and counted in the sales VAT of
// the month, the quarter, the year and one register alike, and in the position on screen.
TEST_F(YearAndRegister, NonDeductibleSalesCodesCountInEverySettlement)
{
    books.sale("03", "1", "00001", "01/03/2011", "01", 100, 22);
    books.sale("03", "1", "00002", "02/03/2011", "ND", 200, 44);
    SettlementRequest quarter;
    quarter.span = SettlementSpan::Quarter;
    const struct {
        const char* name;
        SettlementRequest request;
    } cases[] = {{"month", register_("", 3)}, {"quarter", quarter}, {"year", year()}, {"register", register_("1", 3)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = document(c.request);
        const QString sales = "                   IVA VENDITE ";
        EXPECT_EQ(after(lines, sales, 4), rateLine("22", "100,00", "22,00"));
        EXPECT_EQ(after(lines, sales, 5), rateLine("22", "200,00", "44,00"));
        EXPECT_EQ(after(lines, sales, 7), pair("                 ", "300,00", "66,00"));
        EXPECT_TRUE(lines.contains(summary("Iva vendite:", "66,00")));
        if (c.request.span != SettlementSpan::Year && c.request.vatRegister.isEmpty()) {
            EXPECT_EQ(ComputeVatPosition(c.request).value().salesVat.cents(), 6600);
        }
    }
}

} // namespace
