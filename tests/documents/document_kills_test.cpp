// Copies of the program posting and revising invoices at once, ordinary and deferred-VAT ones in one
// register, killed at random moments: every number of the register is registered once, every
// invoice is whole or absent (a deferred-VAT one with exactly one record of its VAT, no record
// without its invoice), and balances agree.
#include "DocumentFixture.h"

#include "core/isam/ArchiveFiles.h"
#include "parties/StoredScheduleItems.h"
#include "support/KilledCopies.h"
#include "support/TestSeed.h"

#include <gmock/gmock.h>

#include <map>
#include <random>
#include <set>

namespace {

constexpr int Numbers = 100;

// What the workers printed: invoices committed (number to entry), numbers found taken, and
// revisions committed (old entry to new one).
struct Printed {
    std::map<int, int> posted;
    std::map<int, int> revised;
};

WorkerProcess startWorker(const QString& dataDir, const QList<QByteArray>& arguments)
{
    return StartWorkerProcess(QStringLiteral("document-worker"), QList<QByteArray>{QFile::encodeName(dataDir)} + arguments);
}

// Keeps what a worker printed; `next` becomes the number after the last one it tried.
void readLine(const QByteArray& line, Printed& printed, int& next)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.value(0) == "P") {
        printed.posted[words.value(1).toInt()] = words.value(2).toInt();
        next = words.value(1).toInt() + 1;
    } else if (words.value(0) == "D") {
        next = words.value(1).toInt() + 1;
    } else if (words.value(0) == "R") {
        printed.revised[words.value(1).toInt()] = words.value(2).toInt();
    }
}

// One invoice as the books hold it.
struct Found {
    int lines = 0;
    Money debit, credit;
    QString number;
    bool deferredVat = false;
};

class DocumentKills : public DocumentFixture {
protected:
    // Invoice 1 of a hundredth of the three rows (20,50, due 10,25 on 30/04 and 31/05), entry 1:
    // few pages to write, so few moments to kill a copy at.
    static void postSmallInvoice()
    {
        DocumentRows rows = threeRows();
        for (DocumentRow& row : rows) {
            row.taxable = Money::fromCents(row.taxable.cents() / 100);
            row.vat = Money::fromCents(row.vat.cents() / 100);
        }
        ASSERT_TRUE(PostDocument(draft(rows, "Società Forlì", "1"), SalesInvoicePositions));
    }
    // Checks what must hold whatever moments the copies were killed at; the entries found, by
    // their document number.
    std::map<int, int> checkArchives(const Printed& printed)
    {
        for (const ArchiveDefinition& def : {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                             ArchiveDefs::EntryRowArchive, ArchiveDefs::SalesVatRegister,
                                             ArchiveDefs::CustomerRemittanceSchedule, ArchiveDefs::DeferredVatArchive}) {
            ArchiveHandle h = 0;
            EXPECT_EQ(VmxOpen(ArchiveFullName(def), 0, 3, h), 0) << def.Prefix;  // rolls back what a dead copy left
            VmxClose(h);
        }
        std::map<int, Found> entries;
        std::map<QString, std::pair<Money, Money>> sums;
        int lastLine = 0;
        for (const QString& record : records(ArchiveDefs::JournalArchive)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            lastLine = std::max(lastLine, m[0].toInt());
            Found& found = entries[m[8].toInt()];
            ++found.lines;
            found.debit += Money::fromDouble(m[6].toDouble());
            found.credit += Money::fromDouble(m[7].toDouble());
            found.number = m[2];
            found.deferredVat = m[15] == QStringLiteral("2");
            if (m[5] == QStringLiteral("00025") || m[5] == QStringLiteral("00012")) {
                EXPECT_EQ(m[5] == QStringLiteral("00025"), found.deferredVat) << record.toStdString();
            }
            sums[m[5]].first += Money::fromDouble(m[6].toDouble());
            sums[m[5]].second += Money::fromDouble(m[7].toDouble());
            EXPECT_EQ(m[13], QStringLiteral("fv"));
        }
        std::map<int, int> rowsOf;
        int lastRow = 0;
        for (const QString& record : records(ArchiveDefs::EntryRowArchive)) {
            lastRow = std::max(lastRow, record.section(QStringLiteral(" | "), 0, 0).trimmed().toInt());
            ++rowsOf[record.section(QStringLiteral(" | "), 1, 1).toInt()];
        }
        std::map<QString, std::pair<int, Money>> registerOf;  // register key: lines and VAT
        int lastRegisterLine = 0;
        for (const QString& record : records(ArchiveDefs::SalesVatRegister)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            lastRegisterLine = std::max(lastRegisterLine, m[0].trimmed().toInt());
            ++registerOf[m[10]].first;
            registerOf[m[10]].second += Money::fromDouble(m[8].toDouble());
        }
        std::map<QString, std::pair<int, Money>> dueOf;  // reference: due dates and their sum
        for (const QString& record : records(ArchiveDefs::CustomerRemittanceSchedule)) {
            const QStringList m = record.split(QStringLiteral(" | "));
            ++dueOf[m[1]].first;
            dueOf[m[1]].second += Money::fromDouble(m[4].toDouble());
        }

        std::map<QString, int> deferredOf;  // five-digit number: records
        int lastRecord = 0;
        const QStringList deferredRecords = records(ArchiveDefs::DeferredVatArchive);
        for (const QString& record : deferredRecords) {
            const QStringList m = record.split(QStringLiteral(" | "));
            lastRecord = std::max(lastRecord, m[0].toInt());
            ++deferredOf[m[2]];
        }

        std::map<int, int> byNumber;  // document number: entry
        std::size_t deferredInvoices = 0;
        for (const auto& [entry, found] : entries) {
            SCOPED_TRACE("entry " + std::to_string(entry));
            EXPECT_EQ(found.lines, 4);
            EXPECT_EQ(rowsOf[entry], 3);
            EXPECT_EQ(found.debit, found.credit);
            const int number = found.number.toInt();
            EXPECT_FALSE(byNumber.count(number)) << "number " << number << " registered twice";
            byNumber[number] = entry;
            const QString key = QStringLiteral("1") + found.number.right(5);
            EXPECT_EQ(registerOf[key].first, 2);
            EXPECT_EQ(dueOf[key].first, 2);
            // The total: the customer's debit, half the debits of a balanced entry of one debit line.
            EXPECT_EQ(dueOf[key].second, found.debit);
            const auto held = deferredOf.find(found.number.right(5));
            EXPECT_EQ(held == deferredOf.end() ? 0 : held->second, found.deferredVat ? 1 : 0) << "number " << number;
            deferredInvoices += found.deferredVat ? 1 : 0;
        }
        EXPECT_EQ(std::size_t(deferredRecords.size()), deferredInvoices) << "deferred-VAT records of no invoice";
        EXPECT_LE(lastRecord, ChosenCompany::counterValue("is"));
        EXPECT_EQ(registerOf.size(), byNumber.size()) << "register lines of no invoice";
        EXPECT_EQ(dueOf.size(), byNumber.size()) << "due dates of no invoice";
        for (const auto& [number, entry] : printed.posted) {
            int now = entry;
            while (printed.revised.count(now))
                now = printed.revised.at(now);
            // A revision killed before it printed leaves the entry old or new: found by its number.
            EXPECT_TRUE(byNumber.count(number)) << "invoice " << number << " is lost";
            if (byNumber.count(number) && now != entry) {
                EXPECT_EQ(byNumber[number], now) << "invoice " << number;
            }
        }
        // No number given twice: lines, rows and register lines under counter values only, rows
        // never removed.
        EXPECT_LE(lastLine, ChosenCompany::counterValue("mc"));
        EXPECT_LE(lastRegisterLine, ChosenCompany::counterValue("iv"));
        EXPECT_EQ(ChosenCompany::counterValue("dati"), lastRow);

        const auto own = [](const char* code) { return progressives(code); };
        for (const char* code : {"00100", "00103", "00101", "00102", "00012", "00025"})
            EXPECT_EQ(own(code), sums[QLatin1String(code)]) << code;
        const std::pair<const char*, std::vector<const char*>> parents[] = {
            {"00005", {"00100", "00103"}}, {"00001", {"00100", "00103"}}, {"00009", {"00101", "00102"}}, {"00003", {"00101", "00102"}},
            {"00008", {"00012", "00025"}}, {"00002", {"00012", "00025"}}};
        for (const auto& [parent, children] : parents) {
            std::pair<Money, Money> total;
            for (const char* child : children) {
                total.first += own(child).first;
                total.second += own(child).second;
            }
            EXPECT_EQ(own(parent), total) << parent;
        }
        return byNumber;
    }
};

// Eight copies post invoices 1 to 100 of register 1 at once, each taking the numbers no other copy
// took first, and revise about a third of theirs; 200 times one of them, chosen at random, is
// killed at a random moment and started again from the number it was at. A copy through before
// every kill was made starts again from the first number, so that its refusals are killed too.
TEST_F(DocumentKills, CopiesKilledAtRandomMomentsRegisterEachNumberOnceAndWhole)
{
    constexpr int Copies = 8;
    constexpr int Kills = 200;
    const unsigned seed = TestSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    Printed printed;
    std::vector<int> next(Copies, 1);
    const KilledCopiesRun run = RunCopiesKilledAtRandom(
        Copies, Kills, random,
        [&](int copy) {
            // A copy through with its numbers starts again from the first, finding each taken.
            int& from = next[std::size_t(copy)];
            if (from > Numbers)
                from = 1;
            return startWorker(books.dir.path(), {QByteArray::number(copy), QByteArray::number(from), QByteArray::number(Numbers)});
        },
        [&](int copy, const QByteArray& line) { readLine(line, printed, next[std::size_t(copy)]); });
    EXPECT_THAT(run.failed, ::testing::IsEmpty()) << "an operation failed";
    EXPECT_EQ(run.kills, Kills);
    const std::map<int, int> numbers = checkArchives(printed);
    EXPECT_EQ(numbers.size(), std::size_t(Numbers));
    EXPECT_EQ(numbers.begin()->first, 1);
    EXPECT_EQ(numbers.rbegin()->first, Numbers);
}

// One copy is killed at its first write, sync or file removal of a posting, a replacement and a
// removal, then at its second, and so on until it gets through: the archives, once reopened, are
// as before or, killed while the commit's journals were being removed, as after.
TEST_F(DocumentKills, ACopyKilledAtEachWriteLeavesTheArchivesAsBeforeOrAsAfter)
{
    ASSERT_TRUE(PostDocument(draft(threeRows(), "Società Forlì", "1"), SalesInvoicePositions));
    // Invoice 5 posted with deferred VAT as entry 5, entry 1 replaced by entry 9, entry 5 removed.
    for (const char* operation : {"post", "replace:1", "remove:5"}) {
        SCOPED_TRACE(operation);
        const int rolledBack =
            KillAtEachWriteUntilThrough([&](int step) { return startWorker(books.dir.path(), {operation, QByteArray::number(step)}); }, dumps);
        EXPECT_GT(rolledBack, 10);
        checkArchives({});
    }
}

// The same for the revision of an invoice a collection settled in part (its total raised, its due
// dates from the terms): at every moment the settled due date stays settled and the invoice's due
// dates add up to its total.
TEST_F(DocumentKills, ACopyKilledAtEachWriteOfARevisionKeepsTheSettledDueDate)
{
    postSmallInvoice();
    SettleScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000001"), QStringLiteral("20110430"));
    const QString settled = QStringLiteral("00000001 | 100001 | 20110315 | 00100 | 10.25 | 20110430 | 20110430 | ");
    const int rolledBack =
        KillAtEachWriteUntilThrough([&](int step) { return startWorker(books.dir.path(), {"replace:1", QByteArray::number(step)}); }, dumps);
    EXPECT_GT(rolledBack, 10);
    checkArchives({});
    EXPECT_TRUE(StoredScheduleItems(ScheduleKind::CustomerRemittance).value(0).startsWith(settled));
}

// The same for the revision of an invoice whose 31/05 due date was moved by hand, only its
// description changed: at every moment the schedule is exactly as the user left it.
TEST_F(DocumentKills, ACopyKilledAtEachWriteOfARevisionChangingNothingTheyFollowKeepsTheDueDatesMovedByHand)
{
    postSmallInvoice();
    RewriteStoredScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000002"),
                              [](ScheduleItem& item) { item.dueDate = QStringLiteral("20110715"); });
    const QStringList left = StoredScheduleItems(ScheduleKind::CustomerRemittance);
    const int rolledBack =
        KillAtEachWriteUntilThrough([&](int step) { return startWorker(books.dir.path(), {"same:1", QByteArray::number(step)}); }, dumps);
    EXPECT_GT(rolledBack, 10);
    checkArchives({});
    EXPECT_EQ(StoredScheduleItems(ScheduleKind::CustomerRemittance), left);
}

// The same for the revision of an invoice given another customer with its box unticked: at every
// moment the due dates are the first customer's, or the other's as they stood (in the schedule of
// the first, on their dates).
TEST_F(DocumentKills, ACopyKilledAtEachWriteOfARevisionForAnotherCustomerMovesTheDueDatesWholeOrNotAtAll)
{
    postSmallInvoice();
    const int rolledBack =
        KillAtEachWriteUntilThrough([&](int step) { return startWorker(books.dir.path(), {"party:1", QByteArray::number(step)}); }, dumps);
    EXPECT_GT(rolledBack, 10);
    checkArchives({});
    QStringList left;
    for (const QString& due : StoredScheduleItems(ScheduleKind::CustomerRemittance))
        left << due.section(QStringLiteral(" | "), 0, 6);
    EXPECT_EQ(left, (QStringList{"00000001 | 100001 | 20110315 | 00103 | 10.25 | 20110430 | ",
                                 "00000002 | 100001 | 20110315 | 00103 | 10.25 | 20110531 | "}));
}

// The same for the renumbering of an invoice, its box unticked, 5,00 of its first due date
// collected on account: at every moment the due dates are under number 1 as they stood, or under
// number 2 with that amount recorded among them, settled on the day it was collected.
TEST_F(DocumentKills, ACopyKilledAtEachWriteOfARenumberingRevisionRecordsWhatWasCollectedOnAccountWholeOrNotAtAll)
{
    postSmallInvoice();
    onAccountOf("00000001", 5.25, "20110515");
    const int rolledBack =
        KillAtEachWriteUntilThrough([&](int step) { return startWorker(books.dir.path(), {"renumber:1", QByteArray::number(step)}); }, dumps);
    EXPECT_GT(rolledBack, 10);
    QStringList left;
    for (const QString& due : StoredScheduleItems(ScheduleKind::CustomerRemittance))
        left << due.section(QStringLiteral(" | "), 0, 6);
    EXPECT_EQ(left, (QStringList{"00000001 | 100002 | 20110315 | 00100 | 5.25 | 20110515 | ",
                                 "00000002 | 100002 | 20110315 | 00100 | 10.25 | 20110531 | ",
                                 "00000003 | 100002 | 20110315 | 00100 | 5 | 20110515 | 20110410"}));
}

} // namespace
