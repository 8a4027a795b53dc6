/*
 * Tests the list of customers or suppliers, both as printed pages and as a sheet. The fixture
 * stores five accounts of different levels, pins today's date and sets the page length and company
 * name, since all of these show up in the output. Printing goes to a scripted preview, whose pages
 * are flattened into lines of text for comparison. The width, heading and line functions are also
 * checked directly, without printing.
 */
#include "accounts/ChartFixture.h"
#include "core/dates/Today.h"
#include "core/print/PrintSettings.h"
#include "core/sheet/SheetModel.h"
#include "parties/PartyList.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"

namespace {

// Strips blanks only, so the rules stay whole. A trimmed line's length is then the column where
// its last character ends, which the alignment test relies on.
QString withoutTrailingBlanks(QString line)
{
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

// Builds a choice with just the given boxes on. The braces below start every box at false; the
// numbers are used as indexes unchecked, so they must be valid boxes.
ListColumns ticked(std::initializer_list<int> boxes)
{
    ListColumns columns{};
    for (int box : boxes)
        columns[std::size_t(box)] = true;
    return columns;
}

ListColumns all()
{
    ListColumns columns;
    columns.fill(true);
    return columns;
}

class PartyList : public ChartFixture {
protected:
    void SetUp() override
    {
        FixToday(QDate(2011, 6, 10));
        // Set before every test because one of them lowers it to 7, and the value is global.
        PrintLinesPerPage = 65;
        CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
        // Stored out of name order, so a list in order has really been sorted. Bianchi is exactly
        // zero, while Rossi's 0.001 prints as 0,00 without being zero. Azzurri and Cassa have
        // other levels and must stay off the customers' list.
        put("00051", "Verdi Srl", "c", 1234.5);
        put("00052", "Bianchi Spa", "c", 0);
        put("00053", "Rossi & C.", "c", 0.001);
        put("00054", "Azzurri Forniture", "f", 99);
        put("00055", "Cassa", "s", 7);
    }
    // The pinned date is global too, so it is handed back as a null date after each test.
    void TearDown() override { FixToday(QDate()); }

    static void put(const char* code, const char* name, const char* level, double balance)
    {
        AccountRecord record;
        record.Name = QString::fromUtf8(name);
        record.Level = QLatin1String(level);
        record.Province = QStringLiteral("MI");
        record.Email = QStringLiteral("amministrazione.generale@esempio-lungo.it");
        record.ClosingBalance = balance;
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(code), record, WriteMode::Write), 0);
    }

    // Prints the list and returns its lines, with a form feed between pages. The preview keeps
    // every document shown and exactly one is expected here, so a test that prints twice must
    // clear it in between.
    QStringList pages(PartyKind kind, const PartyListChoices& choices)
    {
        PrintPartyList(kind, choices);
        EXPECT_EQ(preview.shown.size(), 1u);
        QStringList text;
        if (preview.shown.empty())
            return text;
        const PageDocument& document = preview.shown.back();
        for (int page = 1; page <= document.pageCount(); ++page) {
            if (page > 1)
                text << QStringLiteral("\f");
            for (const QString& line : document.pageText(page))
                text << withoutTrailingBlanks(line);
        }
        return text;
    }

    // Declared before the preview, so it is built first and destroyed last.
    WidgetTestApp app;
    ScriptedPreview preview;
};

// The order of printing is the table's, not the order of ticking: boxes 13 and 0 give the name
// first. The name takes 31 characters and the e-mail 25, which cuts the address right after the @,
// with no blank left behind it.
TEST_F(PartyList, ColumnsTakeTheirWidthsAndLongValuesAreCutToThem)
{
    struct Case {
        ListColumns columns;
        int counted;
        QString heading;
        QString line;  // of "Verdi Srl"
    };
    AccountRecord verdi;
    verdi.Name = QStringLiteral("Verdi Srl");
    verdi.Province = QStringLiteral("MI");
    verdi.Email = QStringLiteral("amministrazione.generale@esempio-lungo.it");
    verdi.ClosingBalance = 1234.5;
    const Case cases[] = {
        {ticked({5}), 3, QStringLiteral("   "), QStringLiteral("MI ")},
        {ticked({11}), 14, QStringLiteral("          Saldo "), QStringLiteral("       1.234,50 ")},
        {ticked({13, 0}), 56, QStringLiteral("Ragione sociale").leftJustified(31) + QStringLiteral("e-mail").leftJustified(25),
         QStringLiteral("Verdi Srl").leftJustified(31) + QStringLiteral("amministrazione.generale@")},
        {ListColumns{}, 0, QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountedListWidth(c.columns), c.counted);
        EXPECT_EQ(PartyListHeadingLine(c.columns), c.heading);
        EXPECT_EQ(PartyListLine(c.columns, verdi), c.line);
    }
    // The balance column counts as 14 but prints 16 characters, so the full line is 304 long
    // against a counted 302.
    EXPECT_EQ(CountedListWidth(all()), 302);
    EXPECT_EQ(PartyListHeadingLine(all()).size(), 304);
    EXPECT_EQ(PartyListLine(all(), verdi).size(), 304);
    // Every column starts where the table puts it: the balance column is the last 16 characters.
    EXPECT_EQ(PartyListLine(all(), verdi).right(16), QStringLiteral("       1.234,50 "));
    // With its separators this amount needs 17 characters and the column has 15 for it, so it is
    // filled with # rather than cut to a wrong figure.
    verdi.ClosingBalance = -1234567890.12;
    EXPECT_EQ(PartyListLine(ticked({11}), verdi), QStringLiteral("###############") + u' ');
}

// Customers only, in name order, each page headed by the date, the title and its number (18 blanks
// before the title on page 1, 20 after), the company and the column headings; the rule and the
// totals close the list. With 7 lines a page, 3 accounts fill page 1 exactly, so a second page
// holds only the closing lines.
TEST_F(PartyList, ThePrintListsTheCustomersPageByPage)
{
    PrintLinesPerPage = 7;
    // The two columns print only 47 characters, so the rule takes its minimum of 70.
    const QString rule(70, QChar(0x00AF));
    const QString names = QStringLiteral("Ragione sociale").leftJustified(31) + QStringLiteral("          Saldo ");
    const QStringList expected{
        rule,
        QStringLiteral("Data: 10/06/2011") + QString(18, u' ') + QStringLiteral("STAMPA CLIENTI") + QString(14, u' ') + QStringLiteral("Pag. 1"),
        QStringLiteral("Azienda di prova"), rule, names,
        QStringLiteral("Bianchi Spa").leftJustified(31) + QStringLiteral("           0,00 "),
        QStringLiteral("Rossi & C.").leftJustified(31) + QStringLiteral("           0,00 "),
        QStringLiteral("Verdi Srl").leftJustified(31) + QStringLiteral("       1.234,50 "),
        rule,
        QStringLiteral("\f"),
        rule,
        QStringLiteral("Data: 10/06/2011") + QString(20, u' ') + QStringLiteral("STAMPA CLIENTI") + QString(14, u' ') + QStringLiteral("Pag. 2"),
        QStringLiteral("Azienda di prova"), rule, names,
        rule,
        QString(31, u' ') + QStringLiteral("       1.234,50 "),
    };
    const QStringList text = pages(PartyKind::Customer, {ticked({0, 11}), false, true});
    // Fatal on purpose: the loop below indexes both lists by the same position.
    ASSERT_EQ(text.size(), expected.size()) << text.join(u'\n').toStdString();
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(text[i], withoutTrailingBlanks(expected[i])) << i;
}

// The rules span every column printed, at least 70 characters: the balance column, which prints
// wider than it counts, and its total end under "Saldo" and within the rules.
TEST_F(PartyList, TheBalanceAndItsTotalEndUnderTheHeadingWithinTheRules)
{
    // The rule is the printed width or 70, whichever is larger. Boxes 0 and 11 with box 4 give 73,
    // and box 6 adds 12 more for 85.
    const struct {
        ListColumns columns;
        int rule;
    } cases[] = {
        {ticked({11}), 70},
        {ticked({0, 11}), 70},
        {ticked({0, 4, 11}), 73},
        {ticked({0, 4, 6, 11}), 85},
        {all(), 304},
    };
    for (const auto& c : cases) {
        preview.shown.clear();
        const QStringList text = pages(PartyKind::Customer, {c.columns, false, true});
        ASSERT_GE(text.size(), 9);
        SCOPED_TRACE(text[4].toStdString());
        EXPECT_EQ(text[0], QString(c.rule, QChar(0x00AF)));
        // The column just after the word. Amounts are right-aligned to it, so a trimmed balance
        // line must have exactly this length.
        const qsizetype saldoEnd = text[4].indexOf(QStringLiteral("Saldo")) + 5;
        int balances = 0;
        for (const QString& line : text) {
            EXPECT_LE(line.size(), c.rule) << line.toStdString();
            if (line.endsWith(QStringLiteral(",50")) || line.endsWith(QStringLiteral(",00"))) {
                EXPECT_EQ(line.size(), saldoEnd) << line.toStdString();
                ++balances;
            }
        }
        // Guards the loop as well: if no line looked like a balance, the checks inside it would
        // never have run.
        EXPECT_EQ(balances, 4) << "three customers and the total";
    }
}

// "Solo con saldo finale diverso da zero" leaves out exactly the zero balance; without the balance
// column the totals line is blank.
TEST_F(PartyList, TheFilterLeavesOutOnlyZeroBalances)
{
    const QStringList text = pages(PartyKind::Customer, {ticked({0}), true, true});
    // The first five lines are the page heading, so the accounts start at index 5. Rossi's 0.001
    // is kept even though it would print as 0,00.
    EXPECT_EQ(text.mid(5, 2), (QStringList{QStringLiteral("Rossi & C."), QStringLiteral("Verdi Srl")}));
    EXPECT_EQ(text.size(), 9);
    EXPECT_EQ(text.last(), QString());
    preview.shown.clear();
    const QStringList suppliers = pages(PartyKind::Supplier, {ticked({0}), false, true});
    EXPECT_TRUE(suppliers[1].contains(QStringLiteral("STAMPA FORNITORI")));
    EXPECT_EQ(suppliers.mid(5, 1), QStringList{QStringLiteral("Azzurri Forniture")});
}

// Row 1 stays empty, row 2 has the headings and the three customers fill rows 3 to 5, so the last
// row returned is 5. The ticked columns are packed to the left: boxes 0, 5 and 11 become columns
// 1, 2 and 3.
TEST_F(PartyList, TheSheetHasHeadingsInRowTwoAndBalancesAsNumbers)
{
    sheet::SheetModel sheet;
    const int last = FillPartyListSheet(PartyKind::Customer, {ticked({0, 5, 11}), false, false}, sheet);
    EXPECT_EQ(last, 5);
    EXPECT_EQ(sheet.cellText(1, 1), QString());
    EXPECT_EQ(sheet.cellText(2, 1), QStringLiteral("Ragione sociale"));
    // The sheet names this column, whereas the printed heading leaves its three characters blank.
    EXPECT_EQ(sheet.cellText(2, 2), QStringLiteral("Prov."));
    EXPECT_EQ(sheet.cellText(2, 3), QStringLiteral("Saldo"));
    EXPECT_EQ(sheet.cellText(3, 1), QStringLiteral("Bianchi Spa"));
    EXPECT_EQ(sheet.cellText(5, 1), QStringLiteral("Verdi Srl"));
    EXPECT_EQ(sheet.cellText(5, 3), QStringLiteral("1.234,50"));
    EXPECT_EQ(sheet.cellText(6, 3), QString());  // no totals
}

} // namespace
