// The documents behind a name of the yearly list: the fixed-pitch lines and the registers read.
#include "YearlyListBooks.h"

#include "lists/InvoiceDetail.h"
#include "support/FaultyDisk.h"

#include <sqlite3.h>

namespace {

using InvoiceDetailTest = YearlyListBooks;

TEST(InvoiceDetailLines, FieldsInTheirColumns)
{
    struct Case {
        const char* number;
        const char* date;
        const char* vatCode;
        double taxable;
        double vat;
        const char* line;
    };
    // The list's type is spelled out because a bare braced list of such rows has no type the loop
    // could deduce. The rows show the rules: "00042" loses its zeros, "00000" keeps one, "abc"
    // leaves the number blank, and "ABC" is cut to two characters. Amounts take a dot for
    // thousands and a comma for decimals, and the date is not filled out to 01/01/2011.
    for (const Case& c : std::initializer_list<Case>{
             {"00042", "10/01/2011", "22", 1234.5, 271.59, "42       10/01/2011    22             1.234,50        271,59"},
             {"00000", "10/01/2011", "0", -0.5, 0, "0        10/01/2011    0                 -0,50          0,00"},
             {"abc", "1/1/2011", "ABC", 1e9, 0, "         1/1/2011    AB        1.000.000.000,00          0,00"},
         }) {
        SalesVatRecord r;
        r.DocumentNumber = c.number;
        r.DocumentDate = c.date;
        r.VatCode = c.vatCode;
        r.TaxableAmount = c.taxable;
        r.VatAmount = c.vat;
        EXPECT_EQ(CustomerDetailLine(r).toStdString(), c.line) << c.number;
    }
    PurchaseVatRecord p;
    p.Protocol = "00007";
    p.RegistrationDate = "03/01/2012";
    // Not a number, so its column stays blank in the line below.
    p.DocumentNumber = "A12";
    p.DocumentDate = "28/12/2011";
    p.VatCode = "22";
    p.TaxableAmount = 100;
    p.VatAmount = 22;
    const QString line = SupplierDetailLine(p);
    EXPECT_EQ(line, QStringLiteral("7      03/01/2012           28/12/2011    22               100,00         22,00"));
    EXPECT_EQ(line.size(), 79);
    // The heading is two characters longer than a line, 81 against 79; changing a column's width
    // means changing both.
    EXPECT_EQ(line.size(), SupplierDetailHeading.size() - 2);
    EXPECT_EQ(CustomerDetailHeading.size(), 62);
    EXPECT_EQ(SupplierDetailHeading.size(), 81);
}

TEST_F(InvoiceDetailTest, LinesOfTheNameInNumberOrder)
{
    parties({{"00001", "Alfa", "c", "1"}, {"00002", "Beta", "c", "2"}, {"00010", "Fornitore", "f", "3"}});
    // Written with number 9 before number 2, so the sorted result can't come from the order of
    // writing. The 2010 date and the code "ZZ" do not keep a sale out; only the other customer's
    // line is left out.
    sales({{"00001", "05/01/2011", "22", 10, 2.2, "00009"}, {"00002", "05/01/2011", "22", 99, 0, "00001"},
           {"00001", "30/12/2010", "ZZ", 5, 0, "00002"}});
    EXPECT_EQ(ReadInvoiceDetail(AnnualListKind::Customers, "00001").lines,
              (QStringList{"2        30/12/2010    ZZ                 5,00          0,00",
                           "9        05/01/2011    22                10,00          2,20"}));
    // Neither an unknown code nor an empty one gives lines, and neither brings up a message, as
    // the last check confirms.
    EXPECT_TRUE(ReadInvoiceDetail(AnnualListKind::Customers, "00003").lines.isEmpty());
    EXPECT_TRUE(ReadInvoiceDetail(AnnualListKind::Customers, "").lines.isEmpty());

    purchases({{"00010", "20/12/2011", "22", 100, 22, "00005", "21/12/2011", "7"}});
    const QString thisYear = "5      21/12/2011  7        20/12/2011    22               100,00         22,00";
    // Read before any register for 2012 exists: its absence is no error and leaves just this
    // year's line.
    EXPECT_EQ(ReadInvoiceDetail(AnnualListKind::Suppliers, "00010").lines, QStringList{thisYear});
    // In the next year's register the document date decides: the invoice of 28/12/2011 belongs to
    // the list though registered on 04/01/2012, while the one of 02/01/2012 is left out. Its line
    // follows those of this year's register.
    purchases({{"00010", "02/01/2012", "22", 50, 11, "00001", "03/01/2012", "8"},
               {"00010", "28/12/2011", "22", 60, 0, "00002", "04/01/2012", "9"}},
              QStringLiteral("2012"));
    EXPECT_EQ(ReadInvoiceDetail(AnnualListKind::Suppliers, "00010").lines,
              (QStringList{thisYear, "2      04/01/2012  9        28/12/2011    22                60,00          0,00"}));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(InvoiceDetailTest, AReadFailureIsReportedAndGivesNoLines)
{
    parties({{"00001", "Alfa", "c", "1"}});
    // The register must be long enough for the latest fault to strike while it is read; otherwise
    // the lines would come back and both checks in the loop fail.
    std::vector<RegisterLine> lines(3000, RegisterLine{"00001", "05/01/2011", "22", 10, 2.2, "00001"});
    sales(lines);
    for (int failAt : {2, 10, 30}) {
        // Messages from the round before would otherwise satisfy the check for a message.
        boxes.shown.clear();
        FaultyDisk disk;
        disk.failReads(failAt, SQLITE_IOERR_READ);
        const InvoiceDetail detail = ReadInvoiceDetail(AnnualListKind::Customers, "00001");
        disk.failReads(0, SQLITE_OK);
        // Lines read before the fault are dropped too, so a partial list is never taken for the
        // whole.
        EXPECT_TRUE(detail.lines.isEmpty()) << failAt;
        EXPECT_FALSE(boxes.shown.empty()) << failAt;
    }
    // With the disk working again all lines return, although they share one document number: the
    // failures left nothing behind, and equal numbers are not merged.
    EXPECT_EQ(ReadInvoiceDetail(AnnualListKind::Customers, "00001").lines.size(), 3000);
}

} // namespace
