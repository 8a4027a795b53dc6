// The printed annexes of the yearly customer and supplier lists, read from small registers.
#include "YearlyListBooks.h"

#include "core/print/PageRenderer.h"
#include "core/print/PrintSettings.h"
#include "lists/YearlyAnnex.h"
#include "support/FaultyDisk.h"
#include "support/PdfText.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"

#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

const QString Rule = QString(95, QChar(0x00AF));

// One register row of the annex: the name's code, the document date and number, VAT code, rate,
// taxable amount and VAT.
struct Row {
    QString code;
    const char* date;
    const char* vatCode;
    const char* rate;
    double taxable;
    double vat = 0;
    QString number = QStringLiteral("1");
};

QString annexBlanks(int n)
{
    return QString(n, u' ');
}
// The first twenty places of a line: a caption or number, then annexBlanks.
QString lead(const char* text, int width = 20)
{
    return QString::fromUtf8(text).leftJustified(width);
}

QString amounts15(std::initializer_list<const char*> figures)
{
    QString line;
    for (const char* f : figures)
        line += QString::fromUtf8(f).rightJustified(15);
    return line;
}

// Customer amounts: A in 15 places, the others in 20.
QString customerAmounts(const char* a, const char* b, const char* c, const char* total)
{
    return QString::fromUtf8(a).rightJustified(15) + QString::fromUtf8(b).rightJustified(20) + QString::fromUtf8(c).rightJustified(20)
           + QString::fromUtf8(total).rightJustified(20);
}

class YearlyAnnexTest : public YearlyListBooks {
protected:
    YearlyAnnexTest()
    {
        CompanyArchive.Read.Name = QStringLiteral("Società Forlì");
        CompanyArchive.Read.VatNumber = QStringLiteral("01234567897");
    }

    // The rows as register lines: a purchase's number is its document number.
    static std::vector<RegisterLine> registerLines(const std::vector<Row>& rows, bool purchase)
    {
        std::vector<RegisterLine> lines;
        for (const Row& l : rows)
            lines.push_back({.code = l.code, .date = l.date, .vatCode = l.vatCode, .taxable = l.taxable, .vat = l.vat,
                             .number = purchase ? QString() : l.number, .document = purchase ? l.number : QString(), .rate = l.rate});
        return lines;
    }
    void annexSales(const std::vector<Row>& rows) { sales(registerLines(rows, false)); }
    void annexPurchases(const std::vector<Row>& rows) { purchases(registerLines(rows, true)); }
    // `count` customers (suppliers) "00101" on, named "Nome 1" on, each with a VAT number.
    void numbered(int count, const char* level)
    {
        for (int n = 1; n <= count; ++n) {
            const QByteArray code = QString::number(100 + n).rightJustified(5, u'0').toUtf8();
            const QByteArray name = QStringLiteral("Nome %1").arg(n).toUtf8();
            parties({{code.constData(), name.constData(), level, "01234567897"}});
        }
    }
    static QString codeOf(int n) { return QString::number(100 + n).rightJustified(5, u'0'); }

    static AnnexRequest customers(std::array<QString, 3> c = {})
    {
        return {AnnualListKind::Customers, std::move(c), QString()};
    }
    static AnnexRequest suppliers(std::array<QString, 3> c = {}, const QString& d = {})
    {
        return {AnnualListKind::Suppliers, std::move(c), d};
    }
    std::vector<QStringList> pages(const AnnexRequest& request)
    {
        const AnnexDocument document = LayOutYearlyAnnex(request);
        EXPECT_TRUE(document.complete);
        return document.pages;
    }
};

TEST(AnnexLayout, HeadingsInTheirColumns)
{
    const QStringList customer = AnnexHeading(AnnualListKind::Customers, 1, QStringLiteral("Società Forlì"), QStringLiteral("01234567897"));
    ASSERT_EQ(customer.size(), 12);
    EXPECT_EQ(customer[0], QString(40, u' ') + QStringLiteral("ELENCO CLIENTI  ") + QString(32, u' ') + QStringLiteral("Pag. 1"));
    EXPECT_EQ(customer[1], QStringLiteral("Dichiarante: Società Forlì") + QString(27 + 15, u' ') + QStringLiteral("Partita iva: 01234567897"));
    EXPECT_EQ(customer[2], Rule);
    EXPECT_EQ(customer[4], QString(5, u' ') + QString(90, u'-'));
    EXPECT_EQ(customer[7], QStringLiteral("N.   ") + QString(90, u'-'));
    EXPECT_EQ(customer[10], QStringLiteral("     PF - da barrare se persona fisica     Da fatture emesse nell'anno precedente "));
    EXPECT_EQ(customer[11], Rule);
    const QStringList supplier = AnnexHeading(AnnualListKind::Suppliers, 12, QString(), QString());
    EXPECT_EQ(supplier[0], QString(40, u' ') + QStringLiteral("ELENCO FORNITORI") + QString(32, u' ') + QStringLiteral("Pag. 12"));
    EXPECT_EQ(supplier[0].indexOf(QStringLiteral("Pag.")), 88);
    EXPECT_EQ(supplier[5], QStringLiteral("                  N.  (A)Operazioni  (B)Imposte     (C)Acq.senza   (D)Acquisti non       Totale"));
    EXPECT_EQ(supplier[6], QStringLiteral("                Fatt.    imponibili     addebitate     imposta        imp.art.8/2c    (A+B+C+D)"));
}

TEST(AnnexLayout, BlocksAndClosingLinesInTheirColumns)
{
    const AnnexParty party{QStringLiteral("Rossi & C."), QStringLiteral("Via Roma 1"), QStringLiteral("Forlì"), QStringLiteral("01234567897")};
    AnnexFigures f;
    f.year = {Money::fromCents(123456), Money::fromCents(27160), Money::fromCents(-5000), Money::fromCents(100)};
    f.other = {Money::fromCents(100'000'000'000), {}, {}, {}};  // a thousand million: wider than column A
    f.yearInvoices = 3;
    f.otherInvoices = 12;
    const QStringList customer = AnnexBlock(AnnualListKind::Customers, 7, party, f);
    ASSERT_EQ(customer.size(), 4);
    EXPECT_EQ(customer[0], annexBlanks(5) + QStringLiteral("Rossi & C.").leftJustified(31) + QStringLiteral("Via Roma 1").leftJustified(31)
                               + QStringLiteral("Forlì").leftJustified(30));
    EXPECT_EQ(customer[1], QStringLiteral("   7 01234567897    ") + customerAmounts("1.234,56", "271,60", "-50,00", "1.457,16"));
    // The figure that passes its column is printed whole: the line grows by one place.
    EXPECT_EQ(customer[2], lead("     PF") + customerAmounts("1.000.000.000,00", "0,00", "0,00", "1.000.000.000,00"));
    EXPECT_EQ(customer[3], Rule);

    const QStringList supplier = AnnexBlock(AnnualListKind::Suppliers, 10000, party, f);
    EXPECT_EQ(supplier[1], QStringLiteral("10000 01234567897   3") + amounts15({"1.234,56", "271,60", "-50,00", "1,00", "1.457,16"}));
    EXPECT_EQ(supplier[2], QStringLiteral("     PF") + annexBlanks(11) + QStringLiteral("12") + amounts15({"1.000.000.000,00", "0,00", "0,00", "0,00", "1.000.000.000,00"}));

    const AnnexAmounts carried{Money::fromCents(100), Money::fromCents(22), {}, {}};
    const AnnexAmounts totals{Money::fromCents(300), Money::fromCents(66), Money::fromCents(50), Money::fromCents(25)};
    EXPECT_EQ(AnnexClosingLines(AnnualListKind::Customers, carried, 0, totals, 0),
              (QStringList{lead("Riporti prec.") + customerAmounts("1,00", "0,22", "0,00", "1,22"),
                           lead("Totali") + customerAmounts("3,00", "0,66", "0,50", "4,41"), Rule}));
    EXPECT_EQ(AnnexClosingLines(AnnualListKind::Suppliers, carried, 0, totals, 41),
              (QStringList{lead("Riporti prec.", 19) + u'0' + amounts15({"1,00", "0,22", "0,00", "0,00", "1,22"}),
                           lead("Totali", 18) + QStringLiteral("41") + amounts15({"3,00", "0,66", "0,50", "0,25", "4,41"}), Rule}));
}

TEST(AnnexCodes, ACodeForBothColumnsIsRefused)
{
    const struct {
        std::array<QString, 3> c;
        QString d;
        bool refused;
    } cases[] = {
        {{"N1", "", "E1"}, "E1", true},
        {{"", "", ""}, "", false},  // empty fields name no code
        {{"N1", "", ""}, "", false},
        {{"N1", "N1", ""}, "D1", false},
        {{"n1", "", ""}, "N1", false},  // codes are compared exactly, as the rows are
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnnexCodeFault({AnnualListKind::Suppliers, c.c, c.d}), c.refused ? SameCodeInColumnsCAndDMessage : QString()) << c.d.toStdString();
}

TEST_F(YearlyAnnexTest, AnEmptyRegisterGivesOnePageOfZeroTotals)
{
    const QString zeroCustomers = customerAmounts("0,00", "0,00", "0,00", "0,00");
    const std::vector<QStringList> customerPages = pages(customers());
    ASSERT_EQ(customerPages.size(), 1u);
    EXPECT_EQ(customerPages[0].mid(12), (QStringList{lead("Riporti prec.") + zeroCustomers,
                                                     lead("Totali") + zeroCustomers, Rule}));
    const QString zeroSuppliers = amounts15({"0,00", "0,00", "0,00", "0,00", "0,00"});
    const std::vector<QStringList> supplierPages = pages(suppliers());
    ASSERT_EQ(supplierPages.size(), 1u);
    EXPECT_EQ(supplierPages[0].mid(12), (QStringList{QStringLiteral("Dati relativi import."), lead("Riporti prec.", 19) + u'0' + zeroSuppliers,
                                                     lead("Totali", 19) + u'0' + zeroSuppliers, Rule}));
    EXPECT_TRUE(boxes.shown.empty());
}

// Which column each row reaches, by the codes typed and its rate; the block's two amount lines
// and the grand total tell.
TEST_F(YearlyAnnexTest, RowsReachTheColumnsOfTheirCodes)
{
    parties({{"00101", "Bianchi", "c", "01234567897"}, {"00102", "Senza partita iva", "c", ""}, {"00103", "Verdi", "c", "11111111111"}});
    annexSales({
        {"00101", "10/01/2011", "22", " 22", 100, 22},      // A and B
        {"00101", "11/01/2011", "N1", " 22", 40, 8.8},      // typed for C: C whatever its rate
        {"00101", "12/01/2011", "E1", "  0", 7},            // typed twice for C: once
        {"00101", "13/01/2011", "Z0", "  0", 1000},         // rate 0 and not typed: nowhere
        {"00101", "14/01/2011", "", "  0", 500},            // an empty code with empty fields: nowhere
        {"00101", "15/01/2011", "", " 10", 10, 1},          // an empty code with a rate: A and B, once
        {"00101", "16/01/2010", "22", " 22", 0.1, 0.02},    // another year
        {"00101", "17/01/1911", "22", " 22", 0.2, 0.04},    // ends in the year's two digits: counts as the year's
        {"00102", "10/01/2011", "22", " 22", 900, 198},     // no VAT number: no block, no total
        {"00103", "10/01/2009", "22", " 22", 50, 11},       // only other years
        {"", "10/01/2011", "22", " 22", 999, 219.78},       // no code: before the scan starts
    });
    const std::vector<QStringList> document = pages(customers({QStringLiteral("N1"), QString(), QStringLiteral("E1")}));
    AnnexRequest twice = customers({QStringLiteral("N1"), QStringLiteral("E1"), QStringLiteral("E1")});
    const std::vector<QStringList> p = pages(twice);
    ASSERT_EQ(p.size(), 1u);
    const QStringList& page = p[0];
    ASSERT_EQ(page.size(), 12 + 8 + 3);
    EXPECT_EQ(page[12].left(36), annexBlanks(5) + QStringLiteral("Bianchi").leftJustified(31));
    EXPECT_EQ(page[13], QStringLiteral("   1 01234567897    ") + customerAmounts("110,20", "23,04", "47,00", "180,24"));
    EXPECT_EQ(page[14], lead("     PF") + customerAmounts("0,10", "0,02", "0,00", "0,12"));
    EXPECT_EQ(page[17], QStringLiteral("   2 11111111111    ") + customerAmounts("0,00", "0,00", "0,00", "0,00"));
    EXPECT_EQ(page[18], lead("     PF") + customerAmounts("50,00", "11,00", "0,00", "61,00"));
    EXPECT_EQ(page[21], lead("Totali") + customerAmounts("160,30", "34,06", "47,00", "241,36"));
    EXPECT_EQ(page, document[0]);  // the same code typed in two fields adds its rows once
    EXPECT_TRUE(boxes.shown.empty());
}

// `count` customers with one sale of 10 each at 22 %; the last one without a VAT number when asked.
class AnnexPages : public YearlyAnnexTest {
protected:
    std::vector<QStringList> customersWithOneSale(int count, bool lastWithoutVatNumber = false)
    {
        numbered(lastWithoutVatNumber ? count - 1 : count, "c");
        if (lastWithoutVatNumber)
            parties({{codeOf(count).toUtf8().constData(), "Senza", "c", ""}});
        std::vector<Row> rows;
        for (int n = 1; n <= count; ++n)
            rows.push_back({codeOf(n), "01/02/2011", "22", " 22", 10, 2.2});
        annexSales(rows);
        return pages(customers());
    }
    const QString page1Totals = customerAmounts("130,00", "28,60", "0,00", "158,60");
};

// The 13th block of the last customer: the totals follow on the same page.
TEST_F(AnnexPages, TheLastCustomersThirteenthBlockKeepsTheTotalsOnItsPage)
{
    const std::vector<QStringList> p = customersWithOneSale(13);
    ASSERT_EQ(p.size(), 1u);
    ASSERT_EQ(p[0].size(), 12 + 13 * 4 + 3);
    EXPECT_EQ(p[0][12 + 13 * 4 + 1], lead("Totali") + page1Totals);
}

// The 13th block of an earlier customer closes its page; the page numbers and progressive numbers
// run on.
TEST_F(AnnexPages, AnEarlierCustomersThirteenthBlockClosesThePage)
{
    const std::vector<QStringList> p = customersWithOneSale(14);
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[0].size(), 67);
    EXPECT_EQ(p[0][65], lead("Totali") + page1Totals);
    EXPECT_TRUE(p[1][0].endsWith(QStringLiteral("Pag. 2")));
    ASSERT_EQ(p[1].size(), 12 + 4 + 3);
    EXPECT_TRUE(p[1][13].startsWith(QStringLiteral("  14 01234567897"))) << p[1][13].toStdString();
    EXPECT_EQ(p[1][16], lead("Riporti prec.") + page1Totals);
    EXPECT_EQ(p[1][17], lead("Totali") + customerAmounts("140,00", "30,80", "0,00", "170,80"));
}

// When no later customer gets a block, the final totals stand alone under the new heading.
TEST_F(AnnexPages, TheFinalTotalsMayStandAloneOnTheirPage)
{
    const std::vector<QStringList> p = customersWithOneSale(14, true);
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(p[1].size(), 15);
    EXPECT_EQ(p[1][12], lead("Riporti prec.") + page1Totals);
    EXPECT_EQ(p[1][13], lead("Totali") + page1Totals);
}

TEST_F(YearlyAnnexTest, SuppliersCountTheirDistinctInvoices)
{
    parties({{"00201", "Fornitore Uno", "f", "01234567897"}, {"00202", "Fornitore Due", "f", "11111111111"}});
    std::vector<Row> rows = {
        {"00201", "10/01/2011", "22", " 22", 100, 22, "A1"},
        {"00201", "10/01/2011", "10", " 10", 50, 5, "A1"},             // the same invoice with a second code
        {"00201", "10/02/2011", "N1", "  0", 30, 0, "99999999"},      // not counted as an invoice
        {"00201", "10/03/2010", "22", " 22", 10, 2.2, "A1"},          // the same number in another year
        {"00201", "10/03/2011", "D1", "  0", 7, 0, "B7"},             // column D
    };
    // More rows and invoices than any fixed table would hold: the second supplier has 350 rows of
    // 250 invoices.
    for (int i = 0; i < 350; ++i)
        rows.push_back({"00202", "01/01/2011", "22", " 22", 1, 0.22, QString::number(i % 250)});
    annexPurchases(rows);
    const std::vector<QStringList> p = pages(suppliers({QStringLiteral("N1")}, QStringLiteral("D1")));
    ASSERT_EQ(p.size(), 1u);
    const QStringList& page = p[0];
    ASSERT_EQ(page.size(), 12 + 8 + 4);
    EXPECT_EQ(page[13], QStringLiteral("   1 01234567897   2") + amounts15({"150,00", "27,00", "30,00", "7,00", "214,00"}));
    EXPECT_EQ(page[14], QStringLiteral("     PF") + annexBlanks(12) + QStringLiteral("1") + amounts15({"10,00", "2,20", "0,00", "0,00", "12,20"}));
    EXPECT_EQ(page[17], QStringLiteral("   2 11111111111 250") + amounts15({"350,00", "77,00", "0,00", "0,00", "427,00"}));
    EXPECT_EQ(page[18], QStringLiteral("     PF") + annexBlanks(12) + QStringLiteral("0") + amounts15({"0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(page[20], QStringLiteral("Dati relativi import."));
    EXPECT_EQ(page[21], lead("Riporti prec.", 19) + u'0' + amounts15({"0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(page[22], lead("Totali", 17) + QStringLiteral("253") + amounts15({"510,00", "106,20", "30,00", "7,00", "653,20"}));
    EXPECT_EQ(page[23], Rule);
}

// A name whose account cannot be read is reported at its position, the last name of the register
// at a position of its own, and left out.
TEST_F(YearlyAnnexTest, MissingAccountsAreReportedAndLeftOut)
{
    parties({{"00101", "Bianchi", "c", "01234567897"}, {"00201", "Fornitore", "f", "01234567897"}});
    annexSales({{"00099", "01/01/2011", "22", " 22", 5, 1.1}, {"00101", "01/01/2011", "22", " 22", 10, 2.2}, {"00900", "01/01/2011", "22", " 22", 7, 1.54}});
    annexPurchases({{"00199", "01/01/2011", "22", " 22", 5, 1.1}, {"00201", "01/01/2011", "22", " 22", 10, 2.2}, {"00900", "01/01/2011", "22", " 22", 7, 1.54}});
    const struct {
        AnnexRequest request;
        const char* earlier;
        const char* last;
        int totalLine;
    } cases[] = {
        {customers(), "Posizione:  1099", "Posizione:  1100", 12 + 4 + 1},
        {suppliers(), "Posizione:  1097", "Posizione:  1098", 12 + 4 + 2},
    };
    for (const auto& c : cases) {
        boxes.shown.clear();
        const std::vector<QStringList> p = pages(c.request);
        ASSERT_EQ(boxes.shown.size(), 2u) << c.earlier;
        EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromUtf8(c.earlier))) << boxes.shown[0].text.toStdString();
        EXPECT_TRUE(boxes.shown[1].text.contains(QString::fromUtf8(c.last))) << boxes.shown[1].text.toStdString();
        ASSERT_EQ(p.size(), 1u);
        ASSERT_EQ(p[0].size(), c.totalLine + 2);
        EXPECT_TRUE(p[0][c.totalLine].contains(QStringLiteral("12,20"))) << p[0][c.totalLine].toStdString();
    }
}

TEST_F(YearlyAnnexTest, ARegisterThatCannotBeReadPrintsNothing)
{
    WidgetTestApp app;
    ScriptedPrinter printer;
    numbered(3, "c");
    std::vector<Row> rows;
    for (int i = 0; i < 3000; ++i)
        rows.push_back({i % 2 ? "00101" : "00102", "01/01/2011", "22", " 22", 1, 0.22});
    annexSales(rows);
    for (int failAt : {2, 10, 30}) {
        boxes.shown.clear();
        FaultyDisk disk;
        disk.failReads(failAt, SQLITE_IOERR_READ);
        EXPECT_FALSE(PrintYearlyAnnex(customers()));
        disk.failReads(0, SQLITE_OK);
        EXPECT_FALSE(boxes.shown.empty()) << failAt;
        EXPECT_TRUE(printer.printed.empty()) << failAt;
    }
    boxes.shown.clear();
    EXPECT_TRUE(PrintYearlyAnnex(customers()));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageCount(), 1);
    EXPECT_TRUE(boxes.shown.empty());
}

// Printed to PDF, the two pages of fourteen suppliers hold the page model's lines in the same
// columns, the rules included.
TEST_F(AnnexPages, ThePdfHoldsThePageModelsLines)
{
    WidgetTestApp app;
    ScriptedPrinter printer;
    numbered(14, "f");
    std::vector<Row> rows;
    for (int n = 1; n <= 14; ++n)
        rows.push_back({codeOf(n), "01/02/2011", "22", " 22", 1234567.89 * n, 271604.94 * n, QString::number(n)});
    annexPurchases(rows);
    ASSERT_TRUE(PrintYearlyAnnex(suppliers()));
    ASSERT_EQ(printer.printed.size(), 1u);
    const PageDocument& document = printer.printed[0];
    ASSERT_EQ(document.pageCount(), 2);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("allegato.pdf"));
    ASSERT_TRUE(WriteDocumentPdf(document, path));
    const std::vector<QStringList> onPdf = PdfPages(path, PdfTextPitch(document));
    ASSERT_EQ(int(onPdf.size()), document.pageCount());
    for (int page = 1; page <= document.pageCount(); ++page) {
        EXPECT_EQ(ShownOnPaper(onPdf[std::size_t(page - 1)]), ShownOnPaper(OnPaper(document, page))) << "page " << page;
        EXPECT_TRUE(onPdf[std::size_t(page - 1)].join(u'\n').contains(Rule)) << "page " << page;
    }
}

} // namespace
