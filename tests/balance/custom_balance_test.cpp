// Custom balance schemes: their storage, the period amounts read from the journal, and the
// evaluated sheet with both years.
#include "balance/CustomBalanceSheet.h"
#include "balance/SchemeEvaluation.h"
#include "balance/SchemeItemTable.h"
#include "balance/SchemeStorage.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/sheet/SheetModel.h"
#include "support/ChosenCompany.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

struct Line {
    const char* date;
    const char* account;
    double debit;
    double credit;
};

struct SchemeAccount {
    const char* code;
    const char* level;
    const char* mastro;
    const char* conto;
};

// A chart of one mastro "00001" with a conto "00010" over two sottoconti and a customer, and a
// mastro "00002" with a supplier; the journal of 2026 with lines of 2025 carried into it and a
// line of 2027 beyond it.
class CustomBalance : public ::testing::Test {
protected:
    void SetUp() override
    {
        putAccounts(AccountArchive.Handle);
        putLines(ArchiveFullName(ArchiveDefs::JournalArchive), {
            {"20260110", "00011", 100.25, 0},
            {"20260215", "00012", 0, 40.10},
            {"20260301", "00201", 10.5, 0},
            {"20260302", "00301", 0, 200},
            {"20261201", "00011", 7, 0},
            {"20261231", "00012", 0, 3},
            {"20260401", "00999", 50, 0},     // an account the chart lacks
            {"20251120", "00011", 1000, 0},   // a carried open item of the year before
            {"20270115", "00011", 2000, 0},   // beyond the year
        });
    }

    static void putAccounts(ArchiveHandle chart)
    {
        const SchemeAccount accounts[] = {
            {"00001", "m", "00001", ""},
            {"00010", "cc", "00001", "00010"},
            {"00011", "s", "00001", "00010"},
            {"00012", "s", "00001", "00010"},
            {"00201", "c", "00001", "00010"},
            {"00002", "m", "00002", ""},
            {"00301", "f", "00002", "00020"},
        };
        for (const SchemeAccount& a : accounts) {
            AccountRecord account;
            account.Name = QStringLiteral("Conto ") + QLatin1String(a.code);
            account.Level = QLatin1String(a.level);
            account.MastroCode = QLatin1String(a.mastro);
            account.ContoCode = QLatin1String(a.conto);
            account.SchemeWorkAmount = 77;
            ASSERT_EQ(VmxPut(chart, QLatin1String(a.code), account, WriteMode::Write), 0);
        }
    }

    static void putLines(const QString& journalName, std::initializer_list<Line> lines)
    {
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(journalName, 0, 3, journal), 0);
        int number = 0;
        for (const Line& l : lines) {
            JournalLineRecord line;
            line.RegistrationDate = QLatin1String(l.date);
            line.AccountCode = QLatin1String(l.account);
            line.Debit = l.debit;
            line.Credit = l.credit;
            line.AccountCardKey = line.AccountCode + line.RegistrationDate;
            ASSERT_EQ(VmxPut(journal, EightDigitKey(++number), line, WriteMode::Write), 0);
        }
        VmxClose(journal);
    }

    static std::optional<PeriodAmounts> amountsOf(const char* from, const char* to)
    {
        OpenJournalArchive();
        std::optional<PeriodAmounts> amounts =
            GatherPeriodAmounts(JournalArchive.Handle, AccountArchive.Handle, QLatin1String(from), QLatin1String(to),
                                QStringLiteral("2026"), {{5, 8, 1}, {5, 1, 2}});
        CloseJournalArchive();
        return amounts;
    }

    static CustomBalanceSchemeRecord row(const char* description, const char* formula, std::initializer_list<const char*> items = {})
    {
        CustomBalanceSchemeRecord record;
        record.Description = QString::fromUtf8(description);
        record.Formula = QLatin1String(formula);
        std::size_t element = 1;
        for (const char* item : items)
            record.Items[element++] = QLatin1String(item);
        return record;
    }

    // The number of stored records whose key ends in `name`.
    static int storedRows(const QString& name)
    {
        OpenCustomBalanceSchemeArchive();
        int count = 0;
        CustomBalanceSchemeRecord record;
        QString indexKey, primaryKey;
        while (VmxGet(CustomBalanceSchemeArchive.Handle, 0, ReadMode::Next, QString(), indexKey, primaryKey, record) == 0)
            count += primaryKey.mid(3) == name;
        CloseCustomBalanceSchemeArchive();
        return count;
    }

    TempDataDir dir;
    ChosenCompany chosen{"AD", "2026", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive}};
    ScriptedMessagePresenter messages;
};

TEST_F(CustomBalance, SchemesAreStoredWholeUnderTheirCutName)
{
    EXPECT_TRUE(ListSchemeNames().isEmpty());

    const QString typed = QStringLiteral("  Bilancio riclassificato per la banca   Società oltre quaranta");
    const QString stored = QStringLiteral("Bilancio riclassificato per la banca");  // 40 characters, stripped
    std::vector<CustomBalanceSchemeRecord> rows(999);
    rows[0] = row("Attivo", "", {"+00011", "-00012", "", "+   "});
    rows[1] = row("Totale", "B1*2");
    rows[998] = row("Ultima riga", "B1");
    ASSERT_TRUE(WriteScheme(typed, rows));
    ASSERT_TRUE(WriteScheme(typed, rows));  // registered again: still one record per row
    EXPECT_EQ(storedRows(stored), 999);

    EXPECT_EQ(SchemeRowKey(7, typed), QStringLiteral("007") + stored);
    EXPECT_TRUE(SchemePresent(QStringLiteral("  ") + stored + QStringLiteral("   diverso oltre i quaranta")));
    const std::optional<CustomBalanceSchemeRecord> first = ReadSchemeRow(stored, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Description, QStringLiteral("Attivo"));
    EXPECT_EQ(first->Items[1], QStringLiteral("+00011"));
    EXPECT_EQ(first->Items[2], QStringLiteral("-00012"));
    const std::optional<CustomBalanceSchemeRecord> last = ReadSchemeRow(stored, 999);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->Description, QStringLiteral("Ultima riga"));
    EXPECT_TRUE(last->Formula.isEmpty());  // row 999 never keeps a formula
    const std::optional<CustomBalanceSchemeRecord> empty = ReadSchemeRow(stored, 500);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->Description.isEmpty());

    // Items as readers take them: the sign first, the code last; a blank code is no item.
    const std::optional<SchemeItem> item = ParseSchemeItem(QStringLiteral("-00012"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->sign, u'-');
    EXPECT_EQ(item->code, QStringLiteral("00012"));
    EXPECT_FALSE(ParseSchemeItem(QString()));
    EXPECT_FALSE(ParseSchemeItem(QStringLiteral("+     ")));

    // A name differing in letter case lists once, as its first key writes it.
    std::vector<CustomBalanceSchemeRecord> one(1, row("x", ""));
    ASSERT_TRUE(WriteScheme(QStringLiteral("conto economico"), one));
    ASSERT_TRUE(WriteScheme(QStringLiteral("Conto Economico"), one));
    EXPECT_EQ(ListSchemeNames(), (QStringList{stored, QStringLiteral("Conto Economico")}));

    DeleteScheme(QStringLiteral("conto economico"));
    DeleteScheme(QStringLiteral("nessuno"));
    EXPECT_EQ(storedRows(QStringLiteral("conto economico")), 0);
    EXPECT_EQ(ListSchemeNames(), (QStringList{stored, QStringLiteral("Conto Economico")}));
    EXPECT_TRUE(messages.shown.empty());
}

// A scheme that lost rows reads them as missing; registering it again writes all of them.
TEST_F(CustomBalance, AnIncompleteSchemeIsMadeWholeByTheNextRegistration)
{
    OpenCustomBalanceSchemeArchive();
    ASSERT_EQ(VmxPut(CustomBalanceSchemeArchive.Handle, QStringLiteral("001Parziale"), row("Solo", ""), WriteMode::Write), 0);
    CloseCustomBalanceSchemeArchive();
    EXPECT_TRUE(SchemePresent(QStringLiteral(" Parziale ")));
    EXPECT_FALSE(ReadSchemeRow(QStringLiteral("Parziale"), 2));
    ASSERT_TRUE(WriteScheme(QStringLiteral("Parziale"), {row("Solo", "")}));
    EXPECT_EQ(storedRows(QStringLiteral("Parziale")), 999);
}

// Lines count for their account, its conto and its mastro, each once; lines of another year never
// count, also when the period reaches into it; the chart is not written.
TEST_F(CustomBalance, PeriodAmountsFromTheJournal)
{
    const struct {
        const char* from;
        const char* to;
        const char* code;
        qint64 units;
    } cases[] = {
        {"20260101", "20261231", "00011", 1072500},
        {"20260101", "20261231", "00012", -431000},
        {"20260101", "20261231", "00010", 746500},    // the conto: its two sottoconti and the customer
        {"20260101", "20261231", "00001", 746500},    // the mastro the same, the lines counted once
        {"20260101", "20261231", "00002", -2000000},  // a supplier's mastro
        {"20260101", "20261231", "00020", -2000000},  // a conto the chart lacks still sums (no item finds it)
        {"20260101", "20261231", "00999", 0},         // an account the chart lacks
        {"20261201", "20270131", "00011", 70000},     // December only
        {"20261201", "20270131", "00001", 40000},
        {"20251101", "20260131", "00011", 1002500},   // the lines of 2025 stay out
        {"20260216", "20260228", "00001", 0},
    };
    for (const auto& c : cases) {
        const std::optional<PeriodAmounts> amounts = amountsOf(c.from, c.to);
        ASSERT_TRUE(amounts);
        EXPECT_EQ(amounts->of(QLatin1String(c.code)).units(), c.units) << c.from << "-" << c.to << " " << c.code;
    }
    AccountRecord account;
    QString indexKey, primaryKey;
    ASSERT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("00011"), indexKey, primaryKey, account), 0);
    EXPECT_EQ(account.SchemeWorkAmount, 77);
}

// The editor's items: a loaded row keeps its elements (an account gone from the chart keeps its
// sign only, named once, and is not stored again); rows move with insertions and deletions, and
// the last rows report the items an insertion would push out.
TEST_F(CustomBalance, TheEditorsItemTable)
{
    SchemeItemTable table;
    int missing = 0;
    table.load(2, row("", "", {"+00011", "", "-00999", "-00012"}), [&] { ++missing; });
    EXPECT_EQ(missing, 1);
    const std::array<QString, 51> stored = table.storedItems(2);
    EXPECT_EQ(stored[1], QStringLiteral("+00011"));
    EXPECT_TRUE(stored[2].isEmpty());
    EXPECT_TRUE(stored[3].isEmpty());  // the account the chart lacks is dropped
    EXPECT_EQ(stored[4], QStringLiteral("-00012"));
    EXPECT_EQ(table.loadedSummary(2), QStringLiteral("+ Conto 00011  - - Conto 00012 "));
    EXPECT_EQ(table.row(2)[0].shown(), QStringLiteral("+ Conto 00011") + QString(19, u' '));

    std::vector<EditedSchemeItem> four;
    for (const char* code : {"00001", "00002", "00010", "00011"})
        four.push_back({u'+', QLatin1String(code), QStringLiteral("Conto ") + QLatin1String(code)});
    EXPECT_EQ(EditedSummary(four), QStringLiteral("+ Conto 00001 + Conto 00002 + Conto 00010"));

    table.setRow(998, four);
    EXPECT_FALSE(table.lastRowsHoldItems(1));
    EXPECT_TRUE(table.lastRowsHoldItems(2));
    table.insertRows(1, 1);
    EXPECT_EQ(table.row(3).size(), 4u);  // row 2 moved down
    EXPECT_TRUE(table.lastRowsHoldItems(1));
    table.insertRows(1, 1);              // row 999 goes off the end
    EXPECT_FALSE(table.lastRowsHoldItems(4));
    table.deleteRow(1);
    EXPECT_EQ(table.row(3).size(), 4u);
    EXPECT_TRUE(table.row(999).empty());
}

// The books on a disk that will stop answering: every archive is opened through it.
struct SchemeDiskFirst {
    FaultyDisk disk;
};
class CustomBalanceOnAFaultyDisk : public SchemeDiskFirst, public CustomBalance {};

// The disk stops answering at any read of the evaluation's gathering: the failure is reported and
// the evaluation gives no figures rather than those of the lines read so far.
TEST_F(CustomBalanceOnAFaultyDisk, AReadFailingPartWayGivesNoFigures)
{
    ArchiveHandle journal = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
    for (int n = 0; n < 600; ++n) {
        JournalLineRecord line;
        line.RegistrationDate = QStringLiteral("20260401");
        line.AccountCode = QStringLiteral("00011");
        line.Debit = 10;
        line.Description = QString(30, u'x');
        line.AccountCardKey = line.AccountCode + line.RegistrationDate;
        ASSERT_EQ(VmxPut(journal, EightDigitKey(100 + n), line, WriteMode::Write), 0);
    }
    VmxClose(journal);
    const CustomBalanceChoice choice{QStringLiteral("Banca"), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"),
                                     false, true, true};
    int failed = 0;
    for (int read = 1;; ++read) {
        SCOPED_TRACE("failing from read " + std::to_string(read));
        messages.shown.clear();
        disk.failReads(read, SQLITE_IOERR_READ);
        CustomBalanceEvaluation evaluation(choice);
        const bool gathered = evaluation.gather();
        disk.failReads(0, SQLITE_OK);
        if (gathered)
            break;
        ASSERT_FALSE(messages.shown.empty());
        ++failed;
        ASSERT_LT(read, 500) << "the evaluation never gets through";
    }
    EXPECT_GT(failed, 5);
}

class CustomBalanceSheetTest : public CustomBalance {
protected:
    WidgetTestApp app;

    void SetUp() override
    {
        CustomBalance::SetUp();
        std::vector<CustomBalanceSchemeRecord> rows(8);
        rows[0] = row("PROSPETTO", "");
        rows[1] = row("Conto 10", "", {"+00010"});
        rows[2] = row("Fornitori", "", {"+00002", "+00404"});  // a credit taken with "+"; an unknown item
        rows[3] = row("Differenza", "B2-B3");
        rows[4] = row("Nessun movimento", "");
        rows[5] = row("", "", {"-00011"});                      // items without a description
        rows[6] = row("Valore assoluto", "ABS(B3)+$B$2");
        ASSERT_TRUE(WriteScheme(QStringLiteral("Banca"), rows));
    }

    void evaluate(const CustomBalanceChoice& choice, sheet::SheetModel& sheet)
    {
        CustomBalanceEvaluation evaluation(choice);
        ASSERT_TRUE(evaluation.gather());
        evaluation.fill(sheet);
    }

    static CustomBalanceChoice choice(bool wholeEuros, bool previousYear = false)
    {
        return {QStringLiteral("Banca"), QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"), previousYear, true, wholeEuros};
    }
};

TEST_F(CustomBalanceSheetTest, CentsAndWholeEuros)
{
    const struct {
        bool wholeEuros;
        const char* shown[8];  // column B of rows 1 to 8 as shown
    } cases[] = {
        {false, {"", "74,65", "200,00", "-125,35", "", "", "274,65", ""}},
        {true, {"", "75", "200", "-125", "", "", "275", ""}},
    };
    for (const auto& c : cases) {
        messages.shown.clear();
        sheet::SheetModel sheet;
        evaluate(choice(c.wholeEuros), sheet);
        for (int r = 1; r <= 8; ++r)
            EXPECT_EQ(sheet.cellText(r, 2), QString::fromUtf8(c.shown[r - 1])) << r << " " << c.wholeEuros;
        EXPECT_EQ(sheet.cellText(5, 1), QStringLiteral("Nessun movimento"));
        EXPECT_EQ(sheet.cellValue(5, 2).kind, sheet::CellValue::Kind::Number);
        EXPECT_EQ(sheet.cellValue(6, 2).kind, sheet::CellValue::Kind::Empty);
        EXPECT_TRUE(sheet.effectiveStyle(4, 1).bold);
        EXPECT_FALSE(sheet.effectiveStyle(2, 1).bold);
        EXPECT_TRUE(sheet.cellText(8, 1).isEmpty());
        EXPECT_EQ(sheet.workbookTitle(), QStringLiteral("Banca Periodo dal 01-01-2026 al 31-12-2026"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("Una voce inserita non risulta registrata nel piano dei conti. Posizione: 3"));
    }
}

// The previous year's column: the whole of that year, its formulas reading column C.
TEST_F(CustomBalanceSheetTest, ThePreviousYearBeside)
{
    for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::JournalArchive})
        ASSERT_EQ(CreateArchive(ArchiveFullName(def, QStringLiteral("AD"), QStringLiteral("2025")), def), 0);
    ArchiveHandle chart = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive, QStringLiteral("AD"), QStringLiteral("2025")), 0, 3, chart), 0);
    putAccounts(chart);
    VmxClose(chart);
    putLines(ArchiveFullName(ArchiveDefs::JournalArchive, QStringLiteral("AD"), QStringLiteral("2025")), {
        {"20250101", "00011", 10, 0},
        {"20251231", "00301", 0, 4},
        {"20240101", "00011", 99, 0},
    });

    sheet::SheetModel sheet;
    evaluate(choice(true, true), sheet);
    EXPECT_EQ(sheet.cellText(2, 3), QStringLiteral("10"));
    EXPECT_EQ(sheet.cellText(3, 3), QStringLiteral("4"));
    EXPECT_EQ(sheet.cellFormula(4, 3), QStringLiteral("C2-C3"));
    EXPECT_EQ(sheet.cellText(4, 3), QStringLiteral("6"));
    EXPECT_EQ(sheet.cellFormula(7, 3), QStringLiteral("ABS(C3)+$C$2"));
    EXPECT_EQ(sheet.cellFormula(4, 2), QStringLiteral("B2-B3"));
    // Row 3's unknown item, once for each year.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text,
              QStringLiteral("Una voce inserita non risulta registrata nel piano dei conti (anno precedente). Posizione: 3"));
}

// A scheme that fills its last row keeps it: there is nothing below it to delete.
TEST_F(CustomBalanceSheetTest, TheLastRowStays)
{
    std::vector<CustomBalanceSchemeRecord> rows(999);
    rows[0] = row("Primo", "", {"+00011"});
    rows[998] = row("Ultima", "", {"+00011"});
    ASSERT_TRUE(WriteScheme(QStringLiteral("Piena"), rows));
    CustomBalanceChoice full = choice(true);
    full.scheme = QStringLiteral("Piena");
    sheet::SheetModel sheet;
    evaluate(full, sheet);
    EXPECT_EQ(sheet.cellText(999, 1), QStringLiteral("Ultima"));
    EXPECT_EQ(sheet.cellText(999, 2), QStringLiteral("107"));
}

} // namespace
