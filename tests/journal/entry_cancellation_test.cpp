// The cancellations in place of year-end entries and deferred-VAT collections.
#include "JournalFixture.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/posting/AccountPosting.h"
#include "journal/EntryCancellation.h"
#include "support/FaultyDisk.h"
#include "support/WorkerProcess.h"

#include <algorithm>
#include <map>
#include <sqlite3.h>

namespace {

class EntryCancellation : public JournalFixture {
protected:
    void SetUp() override
    {
        JournalFixture::SetUp();
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::YearStatusArchive), ArchiveDefs::YearStatusArchive), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::YearStatusArchive), 0, 3, YearStatusArchive.Handle), 0);
        YearStatusRecord status;
        status.IncomeAccountsClosed = status.BalanceAccountsClosed = status.OpeningEntryMade = QStringLiteral("n");
        status.OpenItemsTransferred = QStringLiteral("n");
        status.OpeningEntryDate = QStringLiteral("20110101");
        ASSERT_EQ(VmxPut(YearStatusArchive.Handle, QStringLiteral("1"), status, WriteMode::Write), 0);
        // Earlier postings on every account, which a cancellation must leave alone.
        for (const char* code : {"00101", "00102", "00103", "00104"})
            ASSERT_TRUE(PostAmountsToAccountProgressives(QLatin1String(code), 1000, 500));
    }
    void TearDown() override { VmxClose(YearStatusArchive.Handle); }

    static YearStatusRecord yearStatus()
    {
        YearStatusRecord status;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(YearStatusArchive.Handle, 0, ReadMode::Equal, QStringLiteral("1"), indexKey, primaryKey, status), 0);
        return status;
    }
    // Debit and credit progressives of every account of the chart.
    static std::map<QString, std::pair<double, double>> balances()
    {
        std::map<QString, std::pair<double, double>> all;
        for (const char* code : {"00001", "00002", "00010", "00020", "00101", "00102", "00103", "00104"})
            all[QLatin1String(code)] = progressives(QLatin1String(code));
        return all;
    }
    // The balances less the amounts of `line` on its account, mastro and conto.
    static void takeBack(std::map<QString, std::pair<double, double>>& all, const EntryDraftLine& line)
    {
        const QString code = line.accountName.right(5);
        const bool first = code == QLatin1String("00101") || code == QLatin1String("00102");
        for (const QString& at : {code, first ? QStringLiteral("00001") : QStringLiteral("00002"),
                                  first ? QStringLiteral("00010") : QStringLiteral("00020")}) {
            all[at].first -= line.debit.toDouble();
            all[at].second -= line.credit.toDouble();
        }
    }
    static EntryDraft entryOf(const QString& kind, int lineCount)
    {
        EntryDraft entry = fourLines(100, 40);
        entry.kind = kind;
        if (lineCount == 3) {
            entry.lines.erase(entry.lines.begin() + 1);
            entry.lines[0].debit = Money::fromDouble(140);
        }
        return entry;
    }
    static int journalLines() { return int(dump(ArchiveDefs::JournalArchive).size()) - 1; }
};

// Every line of the entry goes, whichever line was chosen; the balances lose exactly the lines the
// kind takes back (every second one of an opening entry, whose others were never posted); the
// kind's marks are cleared and the others kept.
TEST_F(EntryCancellation, YearEndEntriesOfEvenAndOddLength)
{
    struct Case {
        const char* kind;
        int lines;
        const char* marks;  // members 1, 2, 3 and 6 after
    };
    const Case cases[] = {{"ce", 4, " n n 20110101"}, {"ce", 3, " n n 20110101"}, {"cp", 4, "n  n 20110101"},
                          {"cp", 3, "n  n 20110101"}, {"ap", 4, "n n  "},         {"ap", 3, "n n  "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.lines));
        JournalFixture::Books fresh;
        putChart();
        SetUp();
        const EntryDraft entry = entryOf(QLatin1String(c.kind), c.lines);
        ASSERT_TRUE(PostJournalEntry(fourLines(7, 3), Positions));  // another entry, kept whole
        const auto posted = PostJournalEntry(entry, Positions);
        ASSERT_TRUE(posted);
        auto expected = balances();
        const bool opening = c.kind == std::string("ap");
        // The opening entry's balance-sheet lines (1st, 3rd ...) were never posted to the balances.
        for (int i = 0; opening && i < c.lines; i += 2) {
            const EntryDraftLine& unposted = entry.lines[std::size_t(i)];
            ASSERT_TRUE(PostAmountsToAccountProgressives(unposted.accountName.right(5), -unposted.debit.toDouble(),
                                                         -unposted.credit.toDouble()));
            takeBack(expected, unposted);
        }
        for (int i = 0; i < c.lines; ++i) {
            if (!opening || i % 2 == 1)
                takeBack(expected, entry.lines[std::size_t(i)]);
        }
        boxes.queueAnswer(MessageResult::Yes);
        SelectedEntryNumber = posted->entryNumber;
        CancelYearEndEntry(QLatin1String(c.kind));
        EXPECT_TRUE(SelectedEntryNumber.isEmpty());
        EXPECT_EQ(journalLines(), 4);  // the other entry's
        EXPECT_EQ(balances(), expected);
        const YearStatusRecord status = yearStatus();
        EXPECT_EQ(QStringList({status.IncomeAccountsClosed, status.BalanceAccountsClosed, status.OpeningEntryMade,
                               status.OpeningEntryDate})
                      .join(u' '),
                  QLatin1String(c.marks));
        EXPECT_EQ(status.OpenItemsTransferred, QStringLiteral("n"));
        TearDown();
    }
}

TEST_F(EntryCancellation, NoWritesNothing)
{
    const auto posted = PostJournalEntry(entryOf(QStringLiteral("ce"), 4), Positions);
    ASSERT_TRUE(posted);
    const QStringList before = dumps() + dump(ArchiveDefs::YearStatusArchive);
    for (const int answer : {MessageResult::No, MessageResult::Closed}) {
        boxes.queueAnswer(answer);
        SelectedEntryNumber = posted->entryNumber;
        CancelYearEndEntry(QStringLiteral("ce"));
        EXPECT_TRUE(SelectedEntryNumber.isEmpty());
        EXPECT_EQ(dumps() + dump(ArchiveDefs::YearStatusArchive), before);
    }
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Si vogliono annullare le registrazioni della chiusura conti economici ?"));
    EXPECT_EQ(boxes.shown[0].style, 292);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("ATTENZIONE"));
}

// A write that fails anywhere in the cancellation keeps the line it was for with its balances; the
// other lines go, and the procedure's mark stays while a line of the entry is left.
TEST_F(EntryCancellation, ALineThatCannotBeTakenBackKeepsItsBalancesAndTheMark)
{
    FaultyDisk disk;
    int writes = 0;
    for (int n = 0; n == 0 || n <= writes; ++n) {
        SCOPED_TRACE("failing write " + std::to_string(n));
        JournalFixture::Books fresh;
        putChart();
        SetUp();
        const EntryDraft entry = entryOf(QStringLiteral("ce"), 4);
        const auto posted = PostJournalEntry(entry, Positions);
        ASSERT_TRUE(posted);
        const auto before = balances();
        if (n == 0)
            disk.countWrites();
        else
            disk.failWrite(n, SQLITE_FULL);
        boxes.queueAnswer(MessageResult::Yes);
        SelectedEntryNumber = posted->entryNumber;
        CancelYearEndEntry(QStringLiteral("ce"));
        if (n == 0)
            writes = disk.writesCounted();
        disk.failWrite(0, SQLITE_OK);
        const QStringList journal = dump(ArchiveDefs::JournalArchive).mid(1);
        auto expected = before;
        for (std::size_t i = 0; i < entry.lines.size(); ++i) {
            const bool kept = std::any_of(journal.begin(), journal.end(),
                                          [&](const QString& line) { return line.startsWith(posted->lineKeys[i]); });
            if (!kept)
                takeBack(expected, entry.lines[i]);
        }
        EXPECT_EQ(balances(), expected);
        if (n == 0)
            EXPECT_TRUE(journal.isEmpty());
        else
            EXPECT_EQ(loggedReports(), 1);
        if (!journal.isEmpty()) {
            EXPECT_EQ(yearStatus().IncomeAccountsClosed, QStringLiteral("n"));
        }
        TearDown();
    }
    EXPECT_GT(writes, 4);
}

// A line whose account is gone from the chart is kept the same way.
TEST_F(EntryCancellation, ALineOfAnAccountNotInTheChartIsKept)
{
    ASSERT_TRUE(PostJournalEntry(entryOf(QStringLiteral("cp"), 4), Positions));
    ASSERT_EQ(VmxDelete(AccountArchive.Handle, QStringLiteral("00104")), 0);
    boxes.queueAnswer(MessageResult::Yes);
    SelectedEntryNumber = QStringLiteral("1");
    CancelYearEndEntry(QStringLiteral("cp"));
    EXPECT_EQ(journalLines(), 1);
    EXPECT_EQ(yearStatus().BalanceAccountsClosed, QStringLiteral("n"));
}

// Each kind reports at its own positions: the first write (the first line's account rewrite, or
// the delete of an opening entry's first line, which is not taken back), and then, with a mastro
// and a conto gone from the chart, the reads of the parents of each line taken back.
TEST_F(EntryCancellation, EachKindReportsAtItsOwnPositions)
{
    struct Case {
        const char* kind;
        QStringList firstWrite;
        QStringList missingParents;  // lines 1 and 2 lack their conto, lines 3 and 4 their mastro
    };
    const Case cases[] = {{"ce", {"367"}, {"370", "377", "375", "375"}},
                          {"cp", {"383"}, {"386", "401", "391", "391"}},
                          {"ap", {"407"}, {"412", "410"}}};
    // The positions the archive reports shown since `from` name.
    const auto positions = [this](std::size_t from) {
        QStringList at;
        for (std::size_t i = from; i < boxes.shown.size(); ++i)
            if (boxes.shown[i].text.contains(QStringLiteral("Posizione: ")))
                at << boxes.shown[i].text.section(u' ', -1);
        return at;
    };
    FaultyDisk disk;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        for (bool parentsGone : {false, true}) {
            JournalFixture::Books fresh;
            putChart();
            SetUp();
            const auto posted = PostJournalEntry(entryOf(QLatin1String(c.kind), 4), Positions);
            ASSERT_TRUE(posted);
            if (parentsGone) {
                ASSERT_EQ(VmxDelete(AccountArchive.Handle, QStringLiteral("00010")), 0);
                ASSERT_EQ(VmxDelete(AccountArchive.Handle, QStringLiteral("00002")), 0);
            } else {
                disk.failWrite(1, SQLITE_FULL);
            }
            boxes.queueAnswer(MessageResult::Yes);
            const std::size_t shown = boxes.shown.size() + 1;  // after the question
            SelectedEntryNumber = posted->entryNumber;
            CancelYearEndEntry(QLatin1String(c.kind));
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(positions(shown), parentsGone ? c.missingParents : c.firstWrite);
            TearDown();
        }
    }
}

// The collection's invoice is the record whose collection date, number, date and register are the
// collection's: a record differing in any one of them is left alone.
TEST_F(EntryCancellation, DeferredVatCollectionReopensOnlyItsInvoice)
{
    OpenDeferredVatArchive();
    struct Invoice {
        const char* key;
        const char* number;
        const char* date;
        const char* vatRegister;
        const char* collected;
    };
    const Invoice invoices[] = {{"1", "00007", "20110301", "1", "20110315"},   // the collected one
                                {"0", "00007", "20110301", "1", "20110316"},   // another collection date
                                {"2", "00008", "20110301", "1", "20110315"},   // another number
                                {"3", "00007", "20110302", "1", "20110315"},   // another date
                                {"4", "00007", "20110301", "2", "20110315"}};  // another register
    for (const Invoice& i : invoices) {
        DeferredVatRecord record;
        record.InvoiceKey = QLatin1String(i.vatRegister) + QLatin1String(i.number) + QLatin1String(i.date);
        record.DocumentNumber = QLatin1String(i.number);
        record.DocumentDate = QLatin1String(i.date);
        record.VatRegister = QLatin1String(i.vatRegister);
        record.CollectionDate = QLatin1String(i.collected);
        ASSERT_EQ(VmxPut(DeferredVatArchive.Handle, QLatin1String(i.key), record, WriteMode::Write), 0);
    }
    CloseDeferredVatArchive();
    const auto deferred = [] { return dump(ArchiveDefs::DeferredVatArchive); };
    const QStringList before = deferred();

    EntryDraft collection = fourLines();
    collection.kind = QStringLiteral("if");
    collection.origin = 2;
    collection.documentNumber = QStringLiteral("000007");
    collection.documentDate = QStringLiteral("01/03/2011");
    collection.vatRegister = QStringLiteral("1");
    const auto posted = PostJournalEntry(collection, Positions);
    ASSERT_TRUE(posted);
    boxes.queueAnswer(MessageResult::Yes);
    SelectedEntryNumber = posted->entryNumber;
    CancelDeferredVatCollection();
    EXPECT_EQ(journalLines(), 0);
    QStringList after = before;
    after[2].replace(QStringLiteral("| 20110315 |"), QStringLiteral("|  |"));  // the record keyed "1"
    EXPECT_EQ(deferred(), after);

    // No matching record: the lines go all the same, no record changes.
    collection.vatRegister = QStringLiteral("3");
    const auto unmatched = PostJournalEntry(collection, Positions);
    ASSERT_TRUE(unmatched);
    boxes.queueAnswer(MessageResult::Yes);
    SelectedEntryNumber = unmatched->entryNumber;
    CancelDeferredVatCollection();
    EXPECT_EQ(journalLines(), 0);
    EXPECT_EQ(deferred(), after);
    EXPECT_EQ(boxes.shown.back().text,
              QStringLiteral("Si vuole annullare la registrazione dell'incasso fattura con Iva ad esigibilità differita? "
                             "Si informa che lo scadenzario clienti non verrà aggiornato."));
}

// While four copies of the program post 100 entries each on the accounts of a closing entry, a
// fifth cancels it: every account's progressives are then its earlier ones plus the sums of its
// lines left in the journal.
TEST_F(EntryCancellation, ACancellationWhileOtherCopiesPostLosesNoPosting)
{
    const auto initial = balances();
    const auto closing = PostJournalEntry(entryOf(QStringLiteral("ce"), 4), Positions);
    ASSERT_TRUE(closing);
    std::vector<WorkerProcess> posting;
    for (int copy = 0; copy < 4; ++copy)
        posting.push_back(StartWorkerProcess(QStringLiteral("journal-worker"),
                                             {QFile::encodeName(books.dir.path()), QByteArray::number(copy), "100"}));
    WorkerProcess cancelling = StartWorkerProcess(
        QStringLiteral("journal-worker"), {QFile::encodeName(books.dir.path()), "cancel:" + closing->entryNumber.toUtf8(), "ce"});
    QByteArray left;
    const int cancelled = FinishWorkerProcess(cancelling, [&](const QByteArray& line) { left = line; });
    EXPECT_EQ(cancelled, 0) << WorkerEndText(cancelling, cancelled);
    EXPECT_EQ(left, "C 0");
    for (WorkerProcess& w : posting) {
        const int end = FinishWorkerProcess(w, [](const QByteArray&) {});
        EXPECT_EQ(end, 0) << WorkerEndText(w, end);
    }

    auto expected = initial;
    OpenJournalArchive();
    JournalLineRecord line;
    QString indexKey, key;
    int lines = 0;
    VmxBOF(JournalArchive.Handle, 0);
    while (VmxGet(JournalArchive.Handle, 0, ReadMode::Next, QString(), indexKey, key, line) == ArchiveStatus::Ok) {
        ++lines;
        EXPECT_NE(line.EntryNumber, closing->entryNumber);
        takeBack(expected, {QStringLiteral("Conto ") + line.AccountCode, {}, Money::fromDouble(-line.Debit), Money::fromDouble(-line.Credit)});
    }
    CloseJournalArchive();
    EXPECT_EQ(lines, 4 * 100 * 4);
    const auto found = balances();
    for (const auto& [code, amounts] : expected) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_NEAR(found.at(code).first, amounts.first, 0.001);
        EXPECT_NEAR(found.at(code).second, amounts.second, 0.001);
    }
}

} // namespace
