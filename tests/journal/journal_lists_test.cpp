// The rows of the journal lists and the layouts each window gives them.
#include "JournalFixture.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/UnitOfWork.h"
#include "journal/JournalListLayouts.h"
#include "journal/JournalListRows.h"
#include "journal/ReviewDispatch.h"

#include <QStringList>

namespace {

// Checks what the journal lists show, in two stages. The fixture tests post entries or insert
// lines into the archives, read them back through ListJournalRange, and compare the rows, where a
// separator comes before the lines of an entry. The layout tests need no archives: they start from
// the hand-made row of lineRow, change a few fields and compare the exact cells or text each
// window gets. The last test is a table of entry kinds and origins with the action and window
// ReviewActionFor must choose for them.
class JournalLists : public JournalFixture {
protected:
    // A posted entry of four lines on `date` ("dd/mm/2011") of `kind`; its entry number.
    static QString post(const QString& date, const QString& kind = QStringLiteral("mg"), double amount = 100)
    {
        EntryDraft entry = fourLines(amount, 40);
        entry.registrationDate = date;
        entry.documentDate = date;
        entry.kind = kind;
        const auto posted = PostJournalEntry(entry, Positions);
        // This check does not stop the test, so a refused posting returns an empty number and the
        // caller goes on to fail on its rows as well.
        EXPECT_TRUE(posted);
        return posted ? posted->entryNumber : QString();
    }
    // Entry numbers of the rows in order, "-" for a separator.
    static QStringList shape(const JournalRangeRows& rows)
    {
        QStringList out;
        for (const JournalListRow& row : rows)
            out << (row.separator ? QStringLiteral("-") : row.entryNumber);
        return out;
    }
};

TEST_F(JournalLists, RangeAndKindListEntriesEachAfterASeparator)
{
    // The order of the postings fixes the numbers expected below: an entry takes the number of its
    // first line and has four lines, so the numbers go up by four. A posting added in between
    // would shift all the later ones.
    post(QStringLiteral("10/03/2011"));                     // entry 1
    post(QStringLiteral("15/03/2011"), QStringLiteral("ce"));  // entry 5
    post(QStringLiteral("15/03/2011"));                     // entry 9
    post(QStringLiteral("20/03/2011"));                     // entry 13
    const QStringList e1{"-", "1", "1", "1", "1"}, e5{"-", "5", "5", "5", "5"}, e9{"-", "9", "9", "9", "9"},
        e13{"-", "13", "13", "13", "13"};
    // The bounds are dates as yyyymmdd, and "tt" stands for entries of whatever kind.
    struct Case {
        const char* from;
        const char* to;
        const char* kind;
        QStringList rows;
    };
    // Both bounds belong to the range: 15 March to 15 March finds entries 5 and 9. From 11 March
    // with kind "mg", entry 1 is too early and entry 5 is a "ce", which leaves 9 and 13. Where
    // nothing matches, the list is empty, without even a separator.
    const Case cases[] = {
        {"20110101", "20111231", "tt", e1 + e5 + e9 + e13},
        {"20110101", "20111231", "mg", e1 + e9 + e13},
        {"20110101", "20111231", "ce", e5},
        {"20110101", "20111231", "fv", {}},
        {"20110315", "20110315", "tt", e5 + e9},
        {"20110311", "", "mg", e9 + e13},   // no end: to the last line
        {"20110321", "20111231", "tt", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.to + " " + c.kind);
        // The last argument, 0, asks for no report of an account that cannot be read; another
        // number, such as 364 further down, turns the report on and ends its text.
        EXPECT_EQ(shape(ListJournalRange(QLatin1String(c.from), QLatin1String(c.to), QLatin1String(c.kind), 0)), c.rows);
    }
}

TEST_F(JournalLists, RowsCarryTheLineAndItsAccount)
{
    post(QStringLiteral("10/03/2011"));
    // With 364 a failed account read would show a box, so the count of zero boxes at the end
    // proves that the account of each line was found.
    const JournalRangeRows rows = ListJournalRange(QStringLiteral("20110310"), QStringLiteral("20110310"), QStringLiteral("tt"), 364);
    ASSERT_EQ(rows.size(), 5u);
    // Row 0 is the separator, so index 3 is the third line of the entry, with key 00000003.
    const JournalListRow& third = rows[3];
    EXPECT_EQ(third.key, QStringLiteral("00000003"));
    EXPECT_EQ(third.entryNumber, QStringLiteral("1"));
    EXPECT_EQ(third.accountCode, QStringLiteral("00103"));
    EXPECT_EQ(third.accountName, QStringLiteral("Conto 00103"));
    EXPECT_EQ(third.credit, 100);
    // The row keeps the number as stored, with its leading zeros; it is the layouts that drop
    // them.
    EXPECT_EQ(third.documentNumber, QStringLiteral("000007"));
    EXPECT_EQ(boxes.shown.size(), 0u);
}

// A line whose account is no longer in the chart is listed without name or code; the journal view
// reports the read once a fill, however many lines name the account, the review not at all.
TEST_F(JournalLists, ALineOfAnAccountNotInTheChartIsListedWithoutName)
{
    post(QStringLiteral("10/03/2011"));
    post(QStringLiteral("10/03/2011"));
    // The account goes only after both postings, which use it for their second line.
    ASSERT_EQ(VmxDelete(AccountArchive.Handle, QStringLiteral("00102")), 0);
    JournalRangeRows rows = ListJournalRange(QStringLiteral("20110310"), QStringLiteral("20110310"), QStringLiteral("tt"), 0);
    ASSERT_EQ(rows.size(), 10u);
    // Each entry fills five rows, separators at 0 and 5, so its second line is at 2 and at 5 + 2 =
    // 7.
    for (std::size_t missing : {2u, 7u}) {
        EXPECT_TRUE(rows[missing].accountCode.isEmpty());
        EXPECT_TRUE(rows[missing].accountName.isEmpty());
    }
    EXPECT_EQ(rows[3].accountName, QStringLiteral("Conto 00103"));  // the buffer's leftover name is not carried on
    EXPECT_EQ(rows[8].accountName, QStringLiteral("Conto 00103"));
    EXPECT_EQ(loggedReports(), 0);
    rows = ListJournalRange(QStringLiteral("20110310"), QStringLiteral("20110310"), QStringLiteral("tt"), 364);
    // Two lines name the deleted account, yet one report is logged. The silent listing before it
    // must have added none, as the count covers the whole test.
    EXPECT_EQ(loggedReports(), 1);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.endsWith(QStringLiteral(" 364"))) << boxes.shown.back().text.toStdString();
}

// More than the 10,000 lines a list used to stop at: every line of the range is listed.
TEST_F(JournalLists, EveryLineOfTheRangeIsListed)
{
    // The lines are inserted directly, not posted, so the test opens the archive itself and closes
    // it again before listing.
    OpenJournalArchive();
    constexpr int Lines = 10'010;
    // One unit holds all the inserts. The first that fails ends the loop with false, and the test
    // stops there rather than list a partial journal.
    ASSERT_TRUE(RunUnitOfWork({}, [] {
        JournalLineRecord line;
        for (int i = 1; i <= Lines; ++i) {
            line.RegistrationDate = QStringLiteral("20110401");
            line.DocumentNumber = QStringLiteral("000001");
            line.AccountCode = QStringLiteral("00101");
            // The amount equals the line number, so the debit of the last row tells which line the
            // list ended on.
            line.Debit = i;
            line.EntryNumber = QString::number((i + 1) / 2 * 2 - 1);
            line.JournalBookKey = QStringLiteral("20110401000001");
            line.EntryKind = QStringLiteral("mg");
            if (VmxPut(JournalArchive.Handle, EightDigitKey(i), line, WriteMode::Insert) != 0)
                return false;
        }
        return true;
    }));
    CloseJournalArchive();
    const JournalRangeRows rows = ListJournalRange(QStringLiteral("20110401"), QStringLiteral("20110401"), QStringLiteral("tt"), 0);
    // 10,010 lines in entries of two make 5,005 separators, 15,015 rows in all.
    ASSERT_EQ(rows.size(), std::size_t(Lines + Lines / 2));
    EXPECT_EQ(rows.back().debit, Lines);
}

// A debit line in stored form: dates as yyyymmdd, numbers padded with zeros. Credit and separator
// keep their defaults, so a test that wants a credit line must also set the debit to 0. The
// ampersands are there to show that the layouts pass them through unchanged.
JournalListRow lineRow()
{
    JournalListRow row;
    row.key = QStringLiteral("00000012");
    row.entryNumber = QStringLiteral("11");
    row.accountCode = QStringLiteral("00101");
    row.accountName = QStringLiteral("Rossi & Figli");
    row.registrationDate = QStringLiteral("20110305");
    row.documentNumber = QStringLiteral("000042");
    row.documentDate = QStringLiteral("20110228");
    row.protocol = QStringLiteral("00007");
    row.description = QStringLiteral("Fattura & nota");
    row.debit = 1234.5;
    return row;
}

TEST(JournalListLayouts, JournalViewCells)
{
    JournalListRow plain = lineRow();
    JournalListRow bare = lineRow();
    bare.documentNumber.clear();
    bare.documentDate.clear();
    bare.protocol.clear();
    bare.debit = 0;
    bare.credit = 0;
    JournalListRow separator;
    separator.separator = true;
    // This view groups thousands with a point, and a zero amount leaves its cell empty.
    EXPECT_EQ(JournalViewCells(plain), (QStringList{"05/03/2011", "42", "28/02/2011", "7", "Fattura & nota", "Rossi & Figli",
                                                    "1.234,50", ""}));
    // Missing values do not all look alike: no document number shows as 0, no date as the two bare
    // slashes, no protocol as an empty cell.
    EXPECT_EQ(JournalViewCells(bare), (QStringList{"05/03/2011", "0", "//", "", "Fattura & nota", "Rossi & Figli", "", ""}));
    // A separator still fills all eight columns, with empty cells.
    EXPECT_EQ(JournalViewCells(separator), QStringList(8, QString()));
}

// The review's rows keep their columns, the entry number from position 119; the cancellation's
// end with the line's key.
TEST(JournalListLayouts, ReviewAndCancellationRows)
{
    JournalListRow credit = lineRow();
    credit.debit = 0;
    credit.credit = 0.5;
    // Cut to 27 characters, and the account name below to 30, so that long texts cannot push the
    // amounts and the tail out of their columns.
    credit.description = QStringLiteral("Una descrizione più lunga di ventisette caratteri");
    credit.accountName = QStringLiteral("Un nome di conto lungo più di trenta caratteri");
    // A line without document number and date, a negative amount.
    JournalListRow bare = lineRow();
    bare.documentNumber.clear();
    bare.documentDate.clear();
    bare.debit = 0;
    bare.credit = -12.5;
    // Stored texts out of their usual forms: a number too large for plain figures, a date cut short.
    JournalListRow odd = lineRow();
    // Read as a number, this comes out as 1e+20, which just fills the five characters of its
    // column.
    odd.documentNumber = QStringLiteral("1E20");
    // The expected 11/20/2011 shows how a short date is split: the last two characters as day, the
    // two before them as month, the first four as year, overlapping here.
    odd.documentDate = QStringLiteral("2011");
    odd.debit = 1234567.891;
    JournalListRow separator;
    separator.separator = true;
    struct Case {
        JournalListRow row;
        QString tail;
        QString text;
    };
    // After the name, debit and credit take 12 characters each, right-aligned, ending at positions
    // 93 and 105; 13 blanks then lead to the tail at 119. A debit line therefore has 12 + 13 = 25
    // blanks before its tail. Amounts have two decimals and no thousands point, unlike the journal
    // view.
    const Case cases[] = {
        {bare, QStringLiteral("3"),
         QStringLiteral("05/03     0 //         Fattura & nota              Rossi & Figli                 ") + QString(12, u' ')
             + QStringLiteral("      -12,50") + QString(13, u' ') + QStringLiteral("3")},
        {odd, QStringLiteral("3"),
         QStringLiteral("05/03 1e+20 11/20/2011 Fattura & nota              Rossi & Figli                   1234567,89")
             + QString(25, u' ') + QStringLiteral("3")},
        {lineRow(), QStringLiteral("11"),
         QStringLiteral("05/03    42 28/02/2011 Fattura & nota              Rossi & Figli                      1234,50") + QString(25, u' ')
             + QStringLiteral("11")},
        {credit, QStringLiteral("00000012"),
         QStringLiteral("05/03    42 28/02/2011 Una descrizione più lunga d Un nome di conto lungo più di ") + QString(20, u' ')
             + QStringLiteral("0,50") + QString(13, u' ') + QStringLiteral("00000012")},
        {separator, QStringLiteral("11"), QStringLiteral(" ")},
    };
    for (const Case& c : cases) {
        const QString text = JournalReviewRowText(c.row, c.tail);
        EXPECT_EQ(text.toStdString(), c.text.toStdString());
        // A separator is a single blank and drops the tail it is given, so it has no position 119
        // to check.
        if (!c.row.separator) {
            EXPECT_EQ(text.mid(118), c.tail);
        }
    }
}

TEST(JournalListLayouts, OpenItemRows)
{
    JournalListRow credit = lineRow();
    credit.debit = 0;
    credit.credit = 20;
    JournalListRow separator;
    separator.separator = true;
    // Open items group thousands again and give debit and credit 14 characters each; the side
    // without an amount stays blank, so the row keeps its full width.
    EXPECT_EQ(OpenItemRowText(lineRow()), QStringLiteral("     42 28/02/2011 Fattura & nota                            1.234,50") + QString(14, u' '));
    EXPECT_EQ(OpenItemRowText(credit), QStringLiteral("     42 28/02/2011 Fattura & nota                      ") + QString(14, u' ')
                                           + QStringLiteral("         20,00"));
    EXPECT_EQ(OpenItemRowText(separator), QStringLiteral(" "));
}

// Every kind and origin the review meets, and what it does with them.
TEST(ReviewDispatch, KindAndOriginChooseTheAction)
{
    struct Case {
        const char* kind;
        std::int16_t origin;
        ReviewAction::Kind action;
        const char* window;
    };
    // Origin 1 gives the same answer for the three kinds tried with it, even "ce", which is
    // otherwise a year-end cancellation. Elsewhere the origin matters by kind: "mg" opens one
    // window for 0 and 2, "fv" a different one for each, while "if" goes from a window at 0 to a
    // cancellation at 2 and to nothing at 3.
    const Case cases[] = {
        {"mg", 0, ReviewAction::RevisionWindow, "MCMG2"}, {"mg", 2, ReviewAction::RevisionWindow, "MCMG2"},
        {"fa", 0, ReviewAction::RevisionWindow, "MCFA2"}, {"ca", 2, ReviewAction::RevisionWindow, "mcca2"},
        {"fv", 0, ReviewAction::RevisionWindow, "mcfv2"}, {"fv", 2, ReviewAction::RevisionWindow, "mcfv52"},
        {"fv", 3, ReviewAction::None, ""},                {"cv", 0, ReviewAction::RevisionWindow, "mccv2"},
        {"if", 0, ReviewAction::RevisionWindow, "MCIF2"}, {"if", 2, ReviewAction::CancelDeferredVat, ""},
        {"if", 3, ReviewAction::None, ""},                {"pf", 2, ReviewAction::RevisionWindow, "MCPF2"},
        {"co", 0, ReviewAction::RevisionWindow, "mcco2"}, {"ce", 0, ReviewAction::CancelYearEnd, ""},
        {"cp", 2, ReviewAction::CancelYearEnd, ""},       {"ap", 0, ReviewAction::CancelYearEnd, ""},
        {"nc", 0, ReviewAction::None, ""},                {"mg", 1, ReviewAction::MadeByDocumentIssuing, ""},
        {"ce", 1, ReviewAction::MadeByDocumentIssuing, ""}, {"if", 1, ReviewAction::MadeByDocumentIssuing, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.origin));
        const ReviewAction action = ReviewActionFor(QLatin1String(c.kind), c.origin);
        EXPECT_EQ(action.kind, c.action);
        // The comparison is case-sensitive, so the mixed case of the window names in the table is
        // part of what is checked; actions that open no window must leave the name empty.
        EXPECT_EQ(action.window, QLatin1String(c.window));
    }
}

} // namespace
