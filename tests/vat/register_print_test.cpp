// The sales, purchases and takings VAT registers read back from the page model: the month's lines
// among those of other registers and months, the checks on the numbering, the totals per VAT code.
#include "RegisterPrintFixture.h"

namespace {

// Compares the printed pages of the three registers, line by line, with pages put together from
// small column helpers. Each test fills the books, has previewed return one list of lines per
// page, and checks the message boxes where the numbering or a missing code should raise one. The
// helpers repeat the page widths, 98 columns for sales, 91 for purchases and 92 for takings, so a
// changed layout has to be changed here too. The heading takes nine lines for sales and purchases
// and eight for takings, which is why the tests skip that many to reach the first register line.
const QChar Macron(0x00AF);
const QString Dashes(98, u'-');
const QString Company = QStringLiteral("Azienda di prova");

// The centred heading as the frame gives it: half the room before it, a half rounded to even.
QString centred(const QString& title, int width)
{
    const int room = width - int(title.size());
    int lead = room / 2;
    // Integer division has already dropped the half, so only an odd result goes up. A room of 49
    // gives 24.5 and stays at 24, and 51 gives 25.5 and becomes 26. An even room has no half to
    // round: 50 gives 25 as it is.
    if (room % 2 != 0 && lead % 2 != 0)
        ++lead;
    return QString(lead, u' ') + title;
}

// The title comes from RegisterHeadingText itself, so comparisons made with this heading check
// where the title stands but not its wording. The test of the sheet numbers spells one title out
// in full.
QStringList pageHeading(VatRegisterBook book, int month, const QString& vatRegister = QStringLiteral("1"))
{
    const QString title = RegisterHeadingText(book, vatRegister, month);
    switch (book) {
    case VatRegisterBook::Sales:
        return {Dashes,   centred(title, 98), Company, "Via Roma 1", "Forlì", "P.IVA 01234567890", Dashes, "Data reg.   Fatt. Data   ",
                "                Ragione sociale               Imponibile Aliq.  Imposta     Totale Note      "};
    case VatRegisterBook::Purchases:
        return {QString(91, Macron), centred(title, 91), Company, "Via Roma 1", "Forlì", "P.IVA 01234567890", QString(91, Macron),
                "N.Reg. Data Reg.   N.Fatt. Data fatt.", "       Ragione sociale                Imponibile Aliq.  Imposta     Totale Note"};
    case VatRegisterBook::Takings:
        // Takings leaves the switch for the return below it, so the function ends in a return on
        // every path.
        break;
    }
    return {QString(92, Macron), centred(title, 92), Company, "Via Roma 1", "Forlì", "P.IVA 01234567890", QString(92, Macron),
            "Data        Imponibile  Aliq.      Imposta     Totale Note"};
}

// The columns of the registers' lines, as their layouts give them.
QString salesA(const char* number)
{
    // Both dates are fixed in March, so this line fits only the tests that print month 3.
    return QStringLiteral("05/03/2011  ") + QString::fromLatin1(number).rightJustified(5) + QStringLiteral(" 02/03/2011");
}
QString salesAmounts(const char* taxable, const char* vat, const char* total, const char* note)
{
    // These columns take 37 characters after the 46 in front of them, which leaves 15 of the 98
    // for the note. "Esig. Differita" fills them exactly.
    return QString::fromLatin1(taxable).rightJustified(10) + QStringLiteral("   22") + QString::fromLatin1(vat).rightJustified(10)
        + QString::fromLatin1(total).rightJustified(11) + u' ' + QString::fromUtf8(note);
}
QString salesB(const char* taxable, const char* vat, const char* total, const char* note)
{
    // The name is padded to 30 so that the amounts begin at the same column as on the lines
    // without a name.
    return QString(16, u' ') + QStringLiteral("Società Forlì").leftJustified(30) + salesAmounts(taxable, vat, total, note);
}
QString salesC(const char* taxable, const char* vat, const char* total, const char* note)
{
    // The second and later VAT codes of an invoice have 46 blanks in front, the 16 of the indent
    // and the 30 of the name, and so stay under the first code's amounts.
    return QString(46, u' ') + salesAmounts(taxable, vat, total, note);
}
QString purchase1(const char* protocol, const char* number)
{
    // The protocol has 6 columns and the document number 8. The dates are fixed in March, as in
    // the sales lines.
    return QString::fromLatin1(protocol).rightJustified(6) + QStringLiteral(" 03/03/2011") + QString::fromLatin1(number).rightJustified(8)
        + QStringLiteral(" 01/03/2011");
}
QString purchaseAmounts(const char* taxable, const char* vat, const char* total, const char* note)
{
    // After the 37 columns of indent and name these take 38, so 16 of the 91 are left for the
    // note. "Non imponibile art. 8" has 21 characters and is therefore expected as "Non imponibile
    // a".
    return QString::fromLatin1(taxable).rightJustified(11) + QStringLiteral(" 10  ") + QString::fromLatin1(vat).rightJustified(10)
        + QString::fromLatin1(total).rightJustified(11) + u' ' + QString::fromUtf8(note);
}
QString purchase2(const char* taxable, const char* vat, const char* total, const char* note)
{
    return QString(7, u' ') + QStringLiteral("Fornitore Srl").leftJustified(30) + purchaseAmounts(taxable, vat, total, note);
}
QString takingsLine(const char* date, const char* taxable, const char* vat, const char* total, const char* note)
{
    // The date is a parameter here because a takings entry is one line with its date in front. The
    // columns up to the note take 54 of the 92, so the longest description in these tests fits
    // uncut.
    return QString::fromLatin1(date) + u' ' + QString::fromLatin1(taxable).rightJustified(11) + QStringLiteral("   22    ")
        + QString::fromLatin1(vat).rightJustified(11) + QString::fromLatin1(total).rightJustified(11) + u' ' + QString::fromUtf8(note);
}
// A totals line: its first 17 (or 15) columns, then the amounts right-aligned in 14 each.
QString totalsLine(const char* label, int width, std::initializer_list<const char*> amounts)
{
    // leftJustified pads but does not cut, so a label longer than the width would push the amounts
    // to the right. Callers pass such a label already cut, as with the 15 characters of "Non
    // imponibile ".
    QString line = QString::fromUtf8(label).leftJustified(width);
    for (const char* amount : amounts)
        line += QString::fromLatin1(amount).rightJustified(14);
    return line;
}

using RegisterPrint = RegisterPrintFixture;

// A month among lines of other registers and months: an invoice of three VAT codes, a credit
// note, a jump in the numbers, an invoice with deferred VAT; the totals per code with an exempt
// code by its description, the grand total and the deferred block, where an invoice of two codes
// counts once.
TEST_F(RegisterPrint, SalesMonthWithItsChecksAndTotals)
{
    // The fields are register, month, number, VAT code, taxable and VAT. Only register 1 in March
    // counts: code 22 gives 1000 - 100 + 300 = 1.200 with 220 - 22 + 66 = 264, and code 10 gives
    // 200 + 100 = 300 with 30. With the exempt 50 the grand total is 1.550 and 294.
    sales({{"1", 2, 11, "22", 10, 2.2},
           {"1", 3, 12, "22", 1000, 220},
           {"1", 3, 12, "10", 200, 20},
           {"1", 3, 12, "E", 50, 0},
           {"2", 3, 14, "22", 70, 15.4},
           {"1", 3, 13, "22", -100, -22},
           {"1", 3, 15, "22", 300, 66},
           {"1", 3, 15, "10", 100, 10},
           {"1", 4, 16, "22", 10, 2.2}});
    // The deferred block shows the figures of this record, 300 and 66, once. The two lines of
    // invoice 15 add up to 400 and 76, so summing the lines would give another result.
    deferred("1", 3, 15, 300, 66);
    const std::vector<QStringList> book = previewed(choices(VatRegisterBook::Sales, 3));
    const QString separator(50, Macron);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(Lines(book[0]), Lines(pageHeading(VatRegisterBook::Sales, 3)
                                    + QStringList{salesA("12"),
                                                  salesB("1000,00", "220,00", "1220,00", "Iva 22%"),
                                                  salesC("200,00", "20,00", "220,00", "Iva 10%"),
                                                  salesC("50,00", "", "50,00", "Esente art. 10"),
                                                  salesA("13"),
                                                  salesB("-100,00", "-22,00", "-122,00", "Iva 22%"),
                                                  salesA("15"),
                                                  salesB("300,00", "66,00", "366,00", "Esig. Differita"),
                                                  salesC("100,00", "10,00", "110,00", "Esig. Differita"),
                                                  Dashes,
                                                  "T O T A L I",
                                                  "Aliquota             Imponibile       Imposta",
                                                  totalsLine("22", 17, {"1.200,00", "264,00"}),
                                                  totalsLine("10", 17, {"300,00", "30,00"}),
                                                  totalsLine("Esente art. 10", 17, {"50,00", "0,00"}),
                                                  separator,
                                                  totalsLine("", 17, {"1.550,00", "294,00"}),
                                                  separator,
                                                  "",
                                                  totalsLine("Esig. Differita", 17, {"300,00", "66,00"}),
                                                  separator}));
    // Number 14 exists in register 2 only and must not fill the gap between 13 and 15. The
    // invoices of February and April are not part of this print and raise no box either.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Salto fattura dal numero: 13- 15"));
    EXPECT_EQ(boxes.shown[0].style, MessageStyle::Information);
    EXPECT_EQ(boxes.shown[0].title, QString());

    // Ten lines a page: the invoice of three codes breaks after its first code, and the next page
    // goes on with its second without repeating the invoice's first lines.
    PrintLinesPerPage = 10;
    // The heading alone takes nine lines. The two lines that open an invoice still go on the page
    // together and the rule closes it, so the page ends at twelve lines, over the ten set.
    const std::vector<QStringList> short_ = previewed(choices(VatRegisterBook::Sales, 3));
    ASSERT_GE(short_.size(), 2u);
    EXPECT_EQ(Lines(short_[0].mid(9)), Lines({salesA("12"), salesB("1000,00", "220,00", "1220,00", "Iva 22%"), Dashes}));
    EXPECT_EQ(Lines(short_[1].mid(9, 1)), Lines({salesC("200,00", "20,00", "220,00", "Iva 10%")}));
}

// Purchases total in three sections, each with its own sum. Code 22 gives 1000 - 200 = 800 and 220
// - 44 = 176, the non-deductible code stands apart with 100 and 4, and the two codes without VAT
// are listed by description with the taxable amount alone, 30 + 80 = 110.
TEST_F(RegisterPrint, PurchasesMonthWithItsChecksAndThreeSectionsOfTotals)
{
    putVatCode(6, "L", 0, 0, "Non imponibile art. 8");  // wider than the exempt column
    // The last field is the document number as text, and the print keeps only its leading digits:
    // "A/15" comes out as 0 and "15/A" as 15. Protocol 3 occurs in register 2 and in April but not
    // in this book, hence the one jump from 2 to 4.
    purchases({{"1", 3, 1, "22", 1000, 220},
               {"1", 3, 1, "ND", 100, 4},
               {"1", 3, 1, "FC", 30, 0},
               {"2", 3, 3, "22", 5, 1.1},
               {"1", 3, 2, "22", -200, -44, "A/15"},
               {"1", 4, 3, "22", 7, 1.54},
               {"1", 3, 4, "L", 80, 0, "15/A"}});
    const std::vector<QStringList> book = previewed(choices(VatRegisterBook::Purchases, 3));
    const QString rule(91, Macron), shortRule(50, Macron);
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(Lines(book[0]), Lines(pageHeading(VatRegisterBook::Purchases, 3)
                                    + QStringList{purchase1("1", "15"),
                                                  purchase2("1000,00", "220,00", "1220,00", "Iva 22%"),
                                                  QString(37, u' ') + purchaseAmounts("100,00", "4,00", "104,00", "Indetraibile"),
                                                  QString(37, u' ') + purchaseAmounts("30,00", "", "30,00", "Fuori campo iva"),
                                                  purchase1("2", "0"),
                                                  purchase2("-200,00", "-44,00", "-244,00", "Iva 22%"),
                                                  purchase1("4", "15"),
                                                  // the note cut at the page rule
                                                  purchase2("80,00", "", "80,00", "Non imponibile a"),
                                                  rule}));
    // The sheet of the totals repeats the first seven heading lines and puts blanks where the
    // column titles would stand, since no purchase lines follow.
    EXPECT_EQ(Lines(book[1]), Lines(pageHeading(VatRegisterBook::Purchases, 3).mid(0, 7)
                                    + QStringList{"  ",
                                                  "  ",
                                                  "IVA NORMALE",
                                                  "Aliquota             Imponibile       Imposta",
                                                  totalsLine("22", 17, {"800,00", "176,00"}),
                                                  shortRule,
                                                  totalsLine("", 17, {"800,00", "176,00"}),
                                                  shortRule,
                                                  "  ",
                                                  "  ",
                                                  "IVA INDETRAIBILE",
                                                  "Aliquota             Imponibile       Imposta",
                                                  totalsLine("4", 17, {"100,00", "4,00"}),
                                                  shortRule,
                                                  totalsLine("", 17, {"100,00", "4,00"}),
                                                  shortRule,
                                                  "  ",
                                                  "  ",
                                                  "ESENTE - NON SOGGETTO",
                                                  "Articolo           Imponibile  ",
                                                  totalsLine("Fuori campo iva", 15, {"30,00"}),
                                                  totalsLine("Non imponibile ", 15, {"80,00"}),
                                                  shortRule,
                                                  totalsLine("", 15, {"110,00"}),
                                                  shortRule}));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Salto protocollo dal numero: 2- 4"));
    EXPECT_EQ(boxes.shown[0].style, MessageStyle::Information);
}

// Lines without the thousands points the totals have. A code with VAT on a zero taxable is listed
// and counts in the grand total; a code missing from the table is reported for each of its lines,
// printed, and left out of the totals; a page too full for the totals gives them a sheet of their own.
TEST_F(RegisterPrint, TakingsMonthWithTotalsAndTheirSums)
{
    // The takings line has room for this description in full, but the totals name the code by its
    // rate, 0. "Esente art. 10", with 14 characters for the 17 columns, is named in full in both
    // places.
    putVatCode(6, "L", 0, 0, "Non imponibile art. 8");
    takings({{"1", "20110301", "22", 1000, 220},
             {"1", "20110301", "10", 0, 5},
             {"2", "20110302", "22", 9, 1.98},
             {"1", "20110305", "XX", 10, 2},
             {"1", "20110306", "E", 40, 0},
             {"1", "20110307", "L", 60, 0},
             {"1", "20110401", "22", 1, 0.22},
             {"1", "20110308", "XX", 0, 0}});
    const std::vector<QStringList> book = previewed(choices(VatRegisterBook::Takings, 3));
    const QString shortRule(65, Macron);
    // The sums are 1000 + 0 + 40 + 60 = 1.100 and 220 + 5 = 225. The 10 and 2 of code XX appear
    // among the lines but enter no total.
    const QStringList totals{"T O T A L I",
                             "Aliquota             Imponibile       Imposta        Totale",
                             totalsLine("22", 17, {"1.000,00", "220,00", "1.220,00"}),
                             totalsLine("10", 17, {"0,00", "5,00", "5,00"}),
                             totalsLine("Esente art. 10", 17, {"40,00", "0,00", "40,00"}),
                             totalsLine("0", 17, {"60,00", "0,00", "60,00"}),
                             shortRule,
                             totalsLine("", 17, {"1.100,00", "225,00", "1.325,00"}),
                             shortRule};
    // A zero taxable or VAT is left blank on the line while the total is written out, so the last
    // entry shows nothing but 0,00. In the totals the same zeros are printed as 0,00.
    const QStringList lines{takingsLine("01/03/2011", "1000,00", "220,00", "1220,00", "Iva 22%"),
                            takingsLine("01/03/2011", "", "5,00", "5,00", "Iva 10%"),
                            takingsLine("05/03/2011", "10,00", "2,00", "12,00", ""),
                            takingsLine("06/03/2011", "40,00", "", "40,00", "Esente art. 10"),
                            takingsLine("07/03/2011", "60,00", "", "60,00", "Non imponibile art. 8"),
                            takingsLine("08/03/2011", "", "", "0,00", "")};
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(Lines(book[0]), Lines(pageHeading(VatRegisterBook::Takings, 3) + lines + QStringList{QString(92, Macron)} + totals));
    const QString missing = QStringLiteral("Il codice iva XX non risulta più registrato nella tabella iva. Il registro non sarà stampato correttamente.");
    // Each of the two XX lines raises a report on the archive and a message of its own, even the
    // line whose amounts are zero. The blank before 862 keeps a longer number with the same ending
    // from being counted.
    int reports = 0, messages = 0;
    for (const auto& box : boxes.shown) {
        reports += box.text.contains(QStringLiteral("Archivio: codici iva")) && box.text.trimmed().endsWith(QStringLiteral(" 862"));
        messages += box.text == missing;
    }
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(messages, 2);

    // Twenty lines a page: the fifteen lines the page holds leave no room for the nine of the totals.
    PrintLinesPerPage = 20;
    const std::vector<QStringList> short_ = previewed(choices(VatRegisterBook::Takings, 3));
    ASSERT_EQ(short_.size(), 2u);
    // Fifteen lines and nine more would make 24, so the totals move to the next page as a whole.
    // Their page has the heading without the column titles of the takings.
    EXPECT_EQ(Lines(short_[1]), Lines(pageHeading(VatRegisterBook::Takings, 3).mid(0, 7) + totals));
}

// A month without lines of the chosen register: the heading, the closing rule and totals of zero.
TEST_F(RegisterPrint, AMonthWithoutLinesPrintsZeroTotals)
{
    // Each book holds a line that must be left out for one reason: the sales line is of another
    // register, the other two are of another month.
    sales({{"2", 5, 1, "22", 10, 2.2}});
    purchases({{"1", 4, 1, "22", 10, 1}});
    takings({{"1", "20110601", "22", 10, 2.2}});
    const std::vector<QStringList> salesBook = previewed(choices(VatRegisterBook::Sales, 5));
    ASSERT_EQ(salesBook.size(), 1u);
    // No code has amounts, so the rule follows the column titles at once and the zeros come from
    // the grand total alone.
    EXPECT_EQ(Lines(salesBook[0].mid(9)),
              Lines({Dashes, "T O T A L I", "Aliquota             Imponibile       Imposta", QString(50, Macron), totalsLine("", 17, {"0,00", "0,00"}),
                     QString(50, Macron)}));
    const std::vector<QStringList> purchasesBook = previewed(choices(VatRegisterBook::Purchases, 5));
    ASSERT_EQ(purchasesBook.size(), 2u);
    // The first sheet is printed even without purchases and holds only the closing rule, because
    // the totals keep their own sheet.
    EXPECT_EQ(Lines(purchasesBook[0].mid(9)), Lines({QString(91, Macron)}));
    EXPECT_EQ(Lines(purchasesBook[1].mid(7, 8)),
              Lines({"  ", "  ", "IVA NORMALE", "Aliquota             Imponibile       Imposta", QString(50, Macron),
                     totalsLine("", 17, {"0,00", "0,00"}), QString(50, Macron), "  "}));
    const std::vector<QStringList> takingsBook = previewed(choices(VatRegisterBook::Takings, 5));
    ASSERT_EQ(takingsBook.size(), 1u);
    EXPECT_EQ(Lines(takingsBook[0].mid(8)), Lines({QString(92, Macron), "T O T A L I", "Aliquota             Imponibile       Imposta        Totale",
                                                   QString(65, Macron), totalsLine("", 17, {"0,00", "0,00", "0,00"}), QString(65, Macron)}));
    // An empty month has no numbers to compare, so it must not be taken for a jump.
    EXPECT_TRUE(boxes.shown.empty());
}

// Blank lines before every heading, the sheet numbers in both forms, and a register field other
// than 1.
TEST_F(RegisterPrint, BlankLinesAndSheetNumbersInTheHeading)
{
    sales({{"2", 3, 1, "22", 10, 2.2}});
    RegisterPrintChoices c = choices(VatRegisterBook::Sales, 3, "2");
    c.options.leadingBlankLines = 2;
    c.options.sheetNumbers = true;
    c.options.firstSheet = 7;
    std::vector<QStringList> book = previewed(c);
    ASSERT_EQ(book.size(), 1u);
    // The two blank lines move the whole heading down: the rule stands at index 2, the title at 3
    // and the company with the sheet number at 4.
    EXPECT_EQ(Lines(book[0].mid(0, 5)), Lines({"", "", Dashes, centred("REGISTRO IVA VENDITE 2   Mese: Marzo  Anno: 2011", 98),
                                               Company.leftJustified(92) + QStringLiteral(" 7")}));
    // Two blank lines and nine of heading put the first register line at index 11.
    EXPECT_EQ(book[0][11], salesA("1"));

    // The same choices go on to the purchases, so the blank lines and first sheet 7 still apply.
    // That book has no lines here, yet it yields two sheets, and the second shows that the number
    // rises from 7 to 8.
    c.book = VatRegisterBook::Purchases;
    c.options.yearAndNumber = true;
    book = previewed(c);
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0][4], Company.leftJustified(84) + QStringLiteral("2011/7"));
    EXPECT_EQ(book[1][4], Company.leftJustified(84) + QStringLiteral("2011/8")) << "the totals' own sheet is numbered on";
}

// An amount wider than its column lengthens the line after a blank and is never cut; the note
// then takes only what is left of the page rule.
// A document number wider than its column is cut to it.
TEST_F(RegisterPrint, WideAmountsLengthenTheLineAndWideNumbersAreCut)
{
    sales({{"1", 3, 1, "22", 12345678901, 2716049358.22}});
    purchases({{"1", 3, 1, "22", 12345678901, 2716049358.22, "123456789012"}});
    // From here on this name is the printed page and hides the helper that fills the book, as
    // happens below with purchases. Both books must therefore be filled before this line.
    const QStringList sales = previewed(choices(VatRegisterBook::Sales, 3))[0];
    // The first amount has 14 characters for a column of 10, so it is set after one blank and the
    // rest moves right. The line reaches 96 columns before the note, which leaves 2 of the 98,
    // hence "Iv".
    EXPECT_EQ(sales[10].toStdString(), (QString(16, u' ') + QStringLiteral("Società Forlì").leftJustified(30)
                                        + QStringLiteral(" 12345678901,00   22 2716049358,22 15061728259,22 Iv"))
                                           .toStdString());
    // The limit is checked on the whole page, heading and totals included, not just on the line
    // with the wide amounts.
    for (const QString& line : sales)
        EXPECT_LE(line.size(), 98) << line.toStdString();
    const QStringList purchases = previewed(choices(VatRegisterBook::Purchases, 3))[0];
    // Of the twelve digits the first eight remain. The number is cut, while the amounts on the
    // next line are kept whole.
    EXPECT_EQ(purchases[9], purchase1("1", "12345678"));
    // Here the amounts end at column 87 with their blank, so 4 of the 91 are left and the note
    // becomes "Iva " with its blank.
    EXPECT_EQ(purchases[10].toStdString(), (QString(7, u' ') + QStringLiteral("Fornitore Srl").leftJustified(30)
                                            + QStringLiteral(" 12345678901,00 10   2716049358,22 15061728259,22 Iva "))
                                               .toStdString());
    for (const QString& line : purchases)
        EXPECT_LE(line.size(), 91) << line.toStdString();
}

} // namespace
