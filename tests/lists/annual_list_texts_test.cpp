// The fixed texts of the yearly list window and the VAT codes it offers.
#include "YearlyListBooks.h"

#include "lists/AnnualListTexts.h"

namespace {

TEST(AnnualListTexts, HelpTextColumnsAndPathLabel)
{
    const QString& help = AnnualListHelpText();
    // Length and line count together catch a stray edit anywhere in the long text. The size counts
    // UTF-16 units, so an accented letter such as "è" is one, not its two UTF-8 bytes.
    EXPECT_EQ(help.size(), 3259);
    EXPECT_EQ(help.count(QStringLiteral("\r\n")), 45);
    EXPECT_TRUE(help.endsWith(QStringLiteral("file da trasmettere.\r\n")));
    EXPECT_TRUE(help.contains(QStringLiteral("\r\n\r\nLa procedura da seguire è la seguente:\r\n")));
    // The blank before the line break is part of the expected text.
    EXPECT_TRUE(help.contains(QStringLiteral("anche la parte relativa \r\n   all'impegno")));

    EXPECT_EQ(AnnualListColumns(AnnualListKind::Customers).size(), 9u);
    EXPECT_EQ(AnnualListColumns(AnnualListKind::Suppliers).size(), 10u);
    // Index 5 counts from zero: this is the heading the sheet shows in column 6.
    EXPECT_STREQ(AnnualListColumns(AnnualListKind::Suppliers)[5].header, "Operazioni imponibili comprensive dell'imposta afferente");

    DataPath = QStringLiteral("/dati/");
    // Blanks around the tax code are dropped before it goes into the file name.
    EXPECT_EQ(AnnualListFilePathLabel(QStringLiteral("  RSSMRA70A01D704X "), QStringLiteral("2011")),
              "Il file sarà salvato nella cartella: /dati/ElencoClientiFornitori/RSSMRA70A01D704X-2011.ecf");
    // A blank tax code is no error: nothing stands before the hyphen.
    EXPECT_EQ(AnnualListFilePathLabel(QStringLiteral("   "), QStringLiteral("2011")),
              "Il file sarà salvato nella cartella: /dati/ElencoClientiFornitori/-2011.ecf");
}

using OfferedCodes = YearlyListBooks;

// Rows without a code leave their slots empty; a code is offered as stored, never as its rate.
TEST_F(OfferedCodes, TheTablesCodesInTheirSlots)
{
    // The fixture's list of archives has no VAT code table, so the test makes and opens one
    // itself, on the global handle.
    ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
    for (int k = 0; k <= 24; ++k) {
        // Row 0 has the one-character key "0"; the others have two digits, "01" to "24".
        const QString key = k == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        VatCodeRecord row;
        // Rows 5 and 17 get no code and row 3 a code that is not a number; the rest get 20 + k, so
        // row 0 holds "20" and row 24 "44".
        row.Code = k == 5 || k == 17 ? QString() : k == 3 ? QStringLiteral("N1") : QString::number(20 + k);
        // The same rate in every row: a slot filled from the rate would read 22 and fail the
        // checks below.
        row.Rate = 22;
        ASSERT_EQ(VmxPut(VatCodeArchive.Handle, key, row, WriteMode::Write), 0);
    }
    const OfferedVatCodes offered = ReadOfferedVatCodes();
    VmxClose(VatCodeArchive.Handle);
    EXPECT_EQ(offered[0], "20");
    EXPECT_EQ(offered[3], "N1");
    EXPECT_EQ(offered[5], "");
    EXPECT_EQ(offered[17], "");
    EXPECT_EQ(offered[24], "44");
    // 25 rows less the two without a code.
    EXPECT_EQ(std::count_if(offered.begin(), offered.end(), [](const QString& c) { return !c.isEmpty(); }), 23);
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
