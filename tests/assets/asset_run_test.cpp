// The yearly depreciation run and its cancellation, the plan typed by hand, the disposal and the
// deletion of an asset: each changes assets through the one rewrite, so what other windows and
// copies of the program wrote meanwhile stays; the run books every asset or none.
#include "AssetFixture.h"
#include "assets/AssetDeletion.h"
#include "assets/AssetDisposal.h"
#include "assets/AssetLookup.h"
#include "assets/AssetRewrite.h"
#include "assets/DepreciationRun.h"
#include "assets/ManualPlan.h"
#include "core/RunValues.h"
#include "core/isam/StatusReport.h"
#include "support/FaultyDisk.h"
#include "support/ProgramCopies.h"
#include "support/WorkerProcess.h"

#include <QFile>
#include <QRegularExpression>
#include <sqlite3.h>

#include <utility>

namespace {

// Compares field by field through the member pointers that members() hands out, stopping at the
// first difference. Numbers are compared exactly, without tolerance, so a record that was
// rewritten with the same contents counts as the same.
bool same(const FixedAssetRecord& a, const FixedAssetRecord& b)
{
    // The tuple of member pointers is unpacked into one && chain. A field that members() does not
    // list is not compared, so a new field has to be added there before these tests can notice a
    // change to it.
    return std::apply([&](auto... member) { return ((a.*member == b.*member) && ...); }, FixedAssetRecord::members());
}

// The file layer that can fail writes, in place before the fixture's books are opened.
struct RunUnderFaultyDisk {
    FaultyDisk disk;
};

// Base classes are built in the order they are listed and destroyed in reverse, so the disk layer
// must stay the first base: it exists before the fixture opens its books and outlives their
// closing.
class AssetRunTest : protected RunUnderFaultyDisk, public AssetFixture {
protected:
    // Writes the given record whole, without the rewrite that the tested procedures use. Tests
    // call it to set up states such as a disposed asset or a booked row; the record must be read
    // just before, or newer changes are overwritten.
    static void put(const QString& key, const FixedAssetRecord& record)
    {
        OpenFixedAssetArchive();
        VmxPut(FixedAssetArchive.Handle, key, record, WriteMode::Write);
        CloseFixedAssetArchive();
    }

    // Registers an asset of 1000 at 20 %, half the first year: rows 2011 to 2016.
    static QString registered(const QString& description, const QString& category = QStringLiteral("Automezzi"))
    {
        AssetEntry e = entry(description);
        e.category = category;
        const AssetRegistrationResult result = RegisterAsset(e, planFor(e));
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a
        // failed registration the key is still returned and the test goes on.
        EXPECT_EQ(result.outcome, AssetRegistration::Registered);
        return result.key;
    }

    // An empty category and an empty class put no limit on the run, so year(2012) alone asks for
    // every asset. yearEmpty keeps its default; only the year check test sets it.
    static DepreciationRunRequest year(double value, const QString& category = {}, const QString& assetClass = {})
    {
        DepreciationRunRequest r;
        r.year = value;
        r.category = category;
        r.assetClass = assetClass;
        return r;
    }

    // The booked flags of the asset's rows, "010000".
    static QString booked(const QString& key)
    {
        // One digit for each plan row, from row 0 up to and including LastPlanRow. A registered
        // asset has LastPlanRow 5 and thus six digits, the first for 2011: "010000" means that
        // only 2012 is booked.
        const FixedAssetRecord a = asset(key);
        QString flags;
        for (int row = 0; row <= a.LastPlanRow; ++row)
            flags += QString::number(a.PlanPosted[std::size_t(row)]);
        return flags;
    }

    // Drops the queued answers as well as the boxes and beeps. An answer left over from one step
    // would otherwise be taken by the next question and turn its outcome.
    void clearMessages()
    {
        messages.answers.clear();
        messages.shown.clear();
        messages.beeps = 0;
    }

    // Another copy of the program deletes the asset through the deletion's own procedure; true
    // when it did.
    static bool deletedByAnotherCopy(const QString& description)
    {
        // RunInCopies gives back how many copies failed, and a copy fails when its function
        // returns false. Zero from the single copy therefore means that the asset was really
        // deleted.
        return RunInCopies(1, [&](int) {
                   // The copy opens its archives itself; the connections of this process are not its own.
                   FixedAssetArchive.Handle = 0;
                   if (VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) != 0)
                       return false;
                   // The copy answers the deletion's question from its own presenter, so the boxes
                   // and answers recorded in the test's own messages are not touched.
                   ScriptedMessagePresenter answers;
                   answers.queueAnswer(MessageResult::Yes);
                   return DeleteAsset(description) == AssetDeletion::Deleted;
               })
               == 0;
    }

    static QByteArray logText()
    {
        // A log that does not exist reads as empty. The tests remove the file first and then take
        // an empty text as proof that nothing was logged.
        QFile log(EventLogPath());
        return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
    }
};

TEST_F(AssetRunTest, YearCheckFilterAndPreviewLine)
{
    struct YearCase {
        bool empty;
        double value;
        DepreciationRunYear expected;
        int beeps;
    };
    // Both limits are inclusive: 1940 and 2100 pass, while 1939 and 2101 are refused with one
    // beep. An empty year is an outcome of its own and stays silent.
    const YearCase years[] = {
        {true, 0, DepreciationRunYear::Empty, 0},          {false, 1939, DepreciationRunYear::Refused, 1},
        {false, 1940, DepreciationRunYear::Valid, 0},      {false, 2100, DepreciationRunYear::Valid, 0},
        {false, 2101, DepreciationRunYear::Refused, 1},
    };
    for (const YearCase& c : years) {
        // Without this the beep of the 1939 case would still be counted in the 1940 case, which
        // expects none.
        clearMessages();
        DepreciationRunRequest r = year(c.value);
        // The empty case carries the value 0, which as a year would lie below 1940. Expecting
        // Empty and no beep shows that the flag is decided before the value is looked at.
        r.yearEmpty = c.empty;
        EXPECT_EQ(CheckDepreciationRunYear(r), c.expected) << c.value;
        EXPECT_EQ(messages.beeps, c.beeps) << c.value;
        EXPECT_TRUE(messages.shown.empty());
    }

    struct FilterCase {
        const char* typed;
        bool matches;
    };
    // An empty filter lets every category through. Otherwise the whole text must match, whatever
    // its case: a mere beginning such as "Auto" does not, and blanks before or after are not
    // trimmed away.
    const FilterCase filters[] = {
        {"", true}, {"Automezzi", true}, {"automezzi", true}, {"AUTOMEZZI", true},
        {"Auto", false}, {"Automezzi ", false}, {" Automezzi", false},
    };
    for (const FilterCase& c : filters)
        EXPECT_EQ(MatchesRunFilter(QStringLiteral("Automezzi"), QString::fromUtf8(c.typed)), c.matches) << c.typed;

    const QString thirty = QString(30, QLatin1Char('X'));
    // A description of 30 characters fills its column exactly. The amount is right-aligned after
    // it with a point for thousands, a comma and two decimals: 1234.5 becomes 1.234,50.
    EXPECT_EQ(DepreciationPreviewLine(thirty, 1234.5), thirty + QStringLiteral("       1.234,50"));
    // The ampersand is doubled after the padding is measured. "A&B" and "Big" both have three
    // characters as typed and both get the same 28 blanks, although "A&&B" is one longer in the
    // line.
    EXPECT_EQ(DepreciationPreviewLine(QStringLiteral("A&B"), 0), QStringLiteral("A&&B") + QString(28, QLatin1Char(' ')) + QStringLiteral("          0,00"));
    // A quota wider than its column stands whole, one blank before it.
    EXPECT_EQ(DepreciationPreviewLine(QStringLiteral("Big"), 12345678901.0),
              QStringLiteral("Big") + QString(28, QLatin1Char(' ')) + QStringLiteral(" 12.345.678.901,00"));
}

TEST_F(AssetRunTest, BookingByCategoryThenAllThenAgainAndItsCancellation)
{
    const QString car = registered(QStringLiteral("Automobile"));
    const QString lathe = registered(QStringLiteral("Tornio & fresa"), QStringLiteral("Macchinari"));
    const QString sold = registered(QStringLiteral("Furgone"));
    FixedAssetRecord disposed = asset(sold);
    // The third asset is disposed of by setting the flag directly, with none of its rows booked.
    // From here on runs have to leave it alone, although its category and years would fit.
    disposed.Disposed = 1;
    put(sold, disposed);

    // The filter is typed in lower case and still finds "Macchinari". The line ends in 200,00
    // because 2012 is the second year, a full 20 % of 1000; the first year takes half of that,
    // 100.
    const QStringList preview = PreviewDepreciationRun(year(2012, QStringLiteral("macchinari")), DepreciationRunKind::Booking);
    ASSERT_EQ(preview.size(), 1);
    EXPECT_TRUE(preview[0].startsWith(QStringLiteral("Tornio && fresa "))) << preview[0].toStdString();
    EXPECT_TRUE(preview[0].endsWith(QStringLiteral("200,00")));

    // Booking asks a single question, and the box has "No" as its default button.
    messages.queueAnswer(MessageResult::Yes);
    EXPECT_EQ(RunDepreciation(year(2012, QStringLiteral("MACCHINARI")), DepreciationRunKind::Booking), DepreciationRunOutcome::Done);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].style, MessageStyle::QuestionNo);
    EXPECT_EQ(booked(lathe), QStringLiteral("010000"));
    EXPECT_EQ(booked(car), QStringLiteral("000000"));

    // MarkDepreciationYear does the booking without asking. The lathe is booked already and stays
    // as it is, the car is added, and the disposed asset is skipped.
    EXPECT_TRUE(MarkDepreciationYear(year(2012), DepreciationRunKind::Booking));
    EXPECT_EQ(booked(car), QStringLiteral("010000"));
    EXPECT_EQ(booked(lathe), QStringLiteral("010000"));
    EXPECT_EQ(booked(sold), QStringLiteral("000000"));
    // The preview lists what a run would still change, so its contents depend on the kind. With
    // 2012 booked for both live assets, nothing is left to book and two lines are left to cancel.
    EXPECT_TRUE(PreviewDepreciationRun(year(2012), DepreciationRunKind::Booking).isEmpty());
    EXPECT_EQ(PreviewDepreciationRun(year(2012), DepreciationRunKind::Cancellation).size(), 2);
    // Booking a year a second time succeeds and leaves the record identical in every compared
    // field, so a repeated run does no harm.
    const FixedAssetRecord before = asset(car);
    EXPECT_TRUE(MarkDepreciationYear(year(2012), DepreciationRunKind::Booking));
    EXPECT_TRUE(same(asset(car), before));

    // A year no plan holds changes nothing; neither does cancelling a year never booked.
    EXPECT_TRUE(PreviewDepreciationRun(year(2030), DepreciationRunKind::Booking).isEmpty());
    EXPECT_TRUE(PreviewDepreciationRun(year(2013), DepreciationRunKind::Cancellation).isEmpty());

    // A "No" at either question of the cancellation writes nothing.
    for (const int firstAnswer : {MessageResult::No, MessageResult::Yes}) {
        // With "No" first, only one box appears and the second queued answer stays unused until
        // the next clearing. With "Yes" first, the second question appears and its "No" stops the
        // cancellation.
        clearMessages();
        messages.queueAnswer(firstAnswer);
        messages.queueAnswer(MessageResult::No);
        EXPECT_EQ(RunDepreciation(year(2012), DepreciationRunKind::Cancellation), DepreciationRunOutcome::NotConfirmed);
        EXPECT_EQ(messages.shown.size(), firstAnswer == MessageResult::Yes ? 2u : 1u);
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Attenzione"));
        EXPECT_EQ(booked(car), QStringLiteral("010000"));
    }
    clearMessages();
    // Cancelling needs two confirmations, unlike booking. Both must be answered "Yes" before a
    // flag is taken back.
    messages.queueAnswer(MessageResult::Yes);
    messages.queueAnswer(MessageResult::Yes);
    EXPECT_EQ(RunDepreciation(year(2012), DepreciationRunKind::Cancellation), DepreciationRunOutcome::Done);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Riconfermare l'operazione?"));
    EXPECT_EQ(booked(car), QStringLiteral("000000"));
    EXPECT_EQ(booked(lathe), QStringLiteral("000000"));

    // A row booked before the disposal stays booked.
    disposed = asset(sold);
    // Row 1 is 2012, the year cancelled next. The cancellation skips a disposed asset just as
    // booking does.
    disposed.PlanPosted[1] = 1;
    put(sold, disposed);
    EXPECT_TRUE(MarkDepreciationYear(year(2012), DepreciationRunKind::Cancellation));
    EXPECT_EQ(booked(sold), QStringLiteral("010000"));

    // The year is checked before anything is asked: one beep, no box, and no answer needs to be
    // queued.
    clearMessages();
    EXPECT_EQ(RunDepreciation(year(1939), DepreciationRunKind::Booking), DepreciationRunOutcome::YearRefused);
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_TRUE(messages.shown.empty());
}

// The run tells the asset in work as it moves on by a percent, and its end.
TEST_F(AssetRunTest, TheRunTellsHowFarItIs)
{
    QStringList keys;
    for (const char* name : {"Bene A", "Bene B", "Bene C", "Bene D"})
        keys << registered(QString::fromLatin1(name));
    // One asset with the year booked already: not in the run.
    FixedAssetRecord bookedAlready = asset(keys[1]);
    // Row 0 is 2011, the year of the run, so "Bene B" has nothing left to book. Only three assets
    // count towards the percentage.
    bookedAlready.PlanPosted[0] = 1;
    put(keys[1], bookedAlready);
    std::vector<std::pair<QString, int>> told;
    EXPECT_TRUE(MarkDepreciationYear(year(2011), DepreciationRunKind::Booking,
                                     [&](const QString& description, int percent) { told.emplace_back(description, percent); }));
    // The percentage is the share finished before the asset named, cut to a whole number: 0 of 3
    // is 0, 1 of 3 is 33, 2 of 3 is 66. The end is told as 100 with an empty description.
    const std::vector<std::pair<QString, int>> expected{{"Bene A", 0}, {"Bene C", 33}, {"Bene D", 66}, {"", 100}};
    EXPECT_EQ(told, expected);
}

// The disk fails at each write of the run in turn: the year is booked for every asset or for none,
// and a failure is said once.
TEST_F(AssetRunTest, AFailedWriteBooksTheYearForNoAsset)
{
    const QStringList keys = {registered(QStringLiteral("Bene A")), registered(QStringLiteral("Bene B")), registered(QStringLiteral("Bene C"))};
    bool failed = false;
    // Each round makes a later write fail, until n lies beyond the last write and the run gets
    // through. A failed round must leave no asset booked, so the next one starts from the same
    // state without any resetting.
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing write " + std::to_string(n));
        // A bound on the loop: if the run never succeeded, the test would otherwise not end.
        ASSERT_LT(n, 400);
        clearMessages();
        disk.failWrite(n, SQLITE_FULL);
        const bool through = MarkDepreciationYear(year(2011), DepreciationRunKind::Booking);
        // Disarmed before the flags are read back, so that the checks see the archive as the run
        // left it and are not hit by a failure meant for the run.
        disk.failWrite(0, SQLITE_OK);
        // The run's result and the stored flags must agree for all three assets. A "true" with one
        // asset missing fails here, as does a "false" with one asset booked.
        for (const QString& key : keys)
            EXPECT_EQ(booked(key), through ? QStringLiteral("100000") : QStringLiteral("000000"));
        if (through)
            break;
        failed = true;
        // One report: a full disk's fixed box, then its one detail box.
        EXPECT_EQ(std::count_if(messages.shown.begin(), messages.shown.end(), [](const auto& b) { return b.text.contains(QStringLiteral("Posizione:")); }), 1);
    }
    // If the very first round had got through, no failure would have been struck and the checks
    // above would have shown little. At least one round must have failed.
    EXPECT_TRUE(failed);
}

// The disk stops answering during the run's pass over the assets: reported once, nothing booked,
// and the preview shows nothing either.
TEST_F(AssetRunTest, AFailedReadBooksAndShowsNothing)
{
    QStringList keys;
    // The names are padded to three digits and all 100 assets have 2012 in their plans, so a
    // complete preview has exactly 100 lines.
    for (int i = 0; i < 100; ++i)
        keys << registered(QStringLiteral("Bene %1").arg(i, 3, 10, QLatin1Char('0')));
    const QRegularExpression positionText(QStringLiteral("Posizione:\\s+(\\d+)"));
    bool inTheScan = false;
    // Tries every fourth read as the point of failure, first for the preview and then for the run.
    // The loop ends when the failure lies beyond the last read of the preview.
    for (int failAt = 1;; failAt += 4) {
        ASSERT_LT(failAt, 3000);
        clearMessages();
        disk.failReads(failAt, SQLITE_IOERR_READ);
        const QStringList preview = PreviewDepreciationRun(year(2012), DepreciationRunKind::Booking);
        disk.failReads(0, SQLITE_OK);
        // No box means that the failure was never reached. The preview must then be complete; a
        // short list without a report would be a silent loss of assets.
        if (messages.shown.empty()) {
            EXPECT_EQ(preview.size(), keys.size());
            break;
        }
        EXPECT_TRUE(preview.isEmpty()) << failAt;
        // One report: a disk error's fixed box, then its one detail box naming the position.
        ASSERT_EQ(std::count_if(messages.shown.begin(), messages.shown.end(), [&](const auto& b) { return positionText.match(b.text).hasMatch(); }), 1)
            << failAt;
        // The detail box is the last one shown, and the number captured from it tells which
        // position reported the failure.
        const QRegularExpressionMatch match = positionText.match(messages.shown.back().text);
        ASSERT_TRUE(match.hasMatch()) << messages.shown.back().text.toStdString();
        // Remembers whether at least one round was reported from position 1163. Failures reported
        // only from other positions would not satisfy the final check.
        inTheScan = inTheScan || match.captured(1).toInt() == 1163;

        // The same failure is armed again for the run itself. The preview's boxes are cleared
        // first, so the single report counted below belongs to the run.
        clearMessages();
        disk.failReads(failAt, SQLITE_IOERR_READ);
        EXPECT_FALSE(MarkDepreciationYear(year(2012), DepreciationRunKind::Booking)) << failAt;
        disk.failReads(0, SQLITE_OK);
        EXPECT_EQ(std::count_if(messages.shown.begin(), messages.shown.end(), [](const auto& b) { return b.text.contains(QStringLiteral("Posizione:")); }), 1)
            << failAt;
        for (const QString& key : keys)
            ASSERT_EQ(booked(key), QStringLiteral("000000")) << failAt;
    }
    EXPECT_TRUE(inTheScan);
}

// A copy of the program killed at each write, sync or file removal of a run in turn: every asset
// is left as before the run or every asset as after it.
TEST_F(AssetRunTest, ACopyKilledInTheMiddleOfARunLeavesEveryAssetBeforeOrEveryAfter)
{
    QStringList keys;
    for (int i = 0; i < 4; ++i)
        keys << registered(QStringLiteral("Bene %1").arg(i));
    bool killed = false;
    for (int step = 1;; ++step) {
        // The worker gets the folder of the books, the step at which it is to be killed, and the
        // order to book 2013. It is a process of its own, so its death leaves the test and its
        // connections alive.
        WorkerProcess worker = StartWorkerProcess(QStringLiteral("asset-worker"), {QFile::encodeName(dir.path()), QByteArray::number(step), "book", "2013"});
        const int end = FinishWorkerProcess(worker, [](const QByteArray&) {});
        QString flags;
        for (const QString& key : keys) {
            const FixedAssetRecord a = asset(key);
            ASSERT_EQ(a.LastPlanRow, 5);
            // Here the text holds one digit for each asset, not for each row: the flag of row 2,
            // the year 2013. "1100" would mean that the run was torn between the second and the
            // third asset.
            flags += QString::number(a.PlanPosted[2]);
            // The neighbouring years must stay unbooked, so a kill may not leave flags in the
            // wrong row either.
            EXPECT_EQ(a.PlanPosted[0] + a.PlanPosted[1] + a.PlanPosted[3], 0);
        }
        EXPECT_TRUE(flags == QStringLiteral("0000") || flags == QStringLiteral("1111")) << flags.toStdString();
        // The worker ended by itself, so the step lay beyond its last write, sync or removal. The
        // run is then complete and there is no later point to try.
        if (end == 0) {
            EXPECT_EQ(flags, QStringLiteral("1111"));
            break;
        }
        // 128 + 9 is the usual exit value of a process ended by signal 9, SIGKILL. Another value
        // means that the worker failed in some other way, and its text is added to the message.
        ASSERT_EQ(end, 128 + 9) << WorkerEndText(worker, end);
        ASSERT_LT(step, 400);
        killed = true;
        // Killed once the run was committed: back to the start for the kill at the next step.
        if (flags == QStringLiteral("1111")) {
            EXPECT_TRUE(MarkDepreciationYear(year(2013), DepreciationRunKind::Cancellation));
        }
    }
    EXPECT_TRUE(killed);
}

// One copy books 2014 while the other gives each asset a note, both over the same 500 records. If
// either wrote back a record read before the other's change, a flag or a note would be missing at
// the end.
TEST_F(AssetRunTest, ARunBesideCopiesSavingNotesLosesNeither)
{
    constexpr int Assets = 500;
    QStringList keys;
    for (int i = 0; i < Assets; ++i)
        keys << registered(QStringLiteral("Bene %1").arg(i, 3, 10, QLatin1Char('0')));
    const int failed = RunInCopies(2, [&](int copy) {
        if (VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) != 0)
            return false;
        if (copy == 0)
            return MarkDepreciationYear(year(2014), DepreciationRunKind::Booking);
        for (const QString& key : keys) {
            // The rewrite hands over the record to be written, and the function changes only the
            // note in it. Returning true asks for the write, and everything else in the record
            // goes back as it stood.
            const AssetRewrite done = RewriteAsset(key, 1153, [&](const FixedAssetRecord&, FixedAssetRecord& write) {
                write.AssetNotes = QStringLiteral("nota ") + key;
                return true;
            });
            if (done != AssetRewrite::Rewritten)
                return false;
        }
        return true;
    });
    EXPECT_EQ(failed, 0);
    for (const QString& key : keys) {
        const FixedAssetRecord a = asset(key);
        // Row 3 is 2014. Flag and note are checked together for each asset, since a lost update
        // may touch just one of the 500.
        EXPECT_EQ(a.PlanPosted[3], 1) << key.toStdString();
        EXPECT_EQ(a.AssetNotes, QStringLiteral("nota ") + key);
    }
}

// Another copy deletes an asset after the run found it and before the run locks it: the run
// passes over it with the rewrite's message and books the others; nothing brings it back.
TEST_F(AssetRunTest, AnAssetDeletedByAnotherCopyDuringARunIsPassedOver)
{
    const QString first = registered(QStringLiteral("Bene A"));
    const QString last = registered(QStringLiteral("Bene C"));
    int deletedAfterTheScan = 0;
    // The moments outside units of work at which the run lets the archive go: its opening, the end
    // of its scan. The asset goes at the n-th of them.
    for (int n = 1;; ++n) {
        SCOPED_TRACE("deleted at moment " + std::to_string(n));
        ASSERT_LT(n, 50);
        // Registered anew in each round, because the round before deleted it. The first and the
        // last asset stay, and are the ones the run has to book despite the gap between them.
        const QString middle = registered(QStringLiteral("Bene B"));
        clearMessages();
        int moments = 0;
        bool deleted = false;
        disk.setOnRelease([&] {
            // The count goes up only outside a unit of work, as the left side of && is tested
            // first. Comparing with n exactly makes the deletion happen once in a round, however
            // many moments follow.
            if (!VmxInWork() && ++moments == n)
                deleted = deletedByAnotherCopy(QStringLiteral("Bene B"));
        });
        const bool through = MarkDepreciationYear(year(2011), DepreciationRunKind::Booking);
        // Removed at once, so that the archive being let go by the reads below is not counted as a
        // moment of the run.
        disk.setOnRelease(nullptr);
        if (moments < n) {
            // The run ended before the n-th moment: every moment was tried.
            EXPECT_TRUE(through);
            break;
        }
        ASSERT_TRUE(deleted);
        // A vanished asset is no failure of the run: it returns true, and the two others are
        // booked.
        EXPECT_TRUE(through);
        EXPECT_EQ(assetKeys(), QStringList({first, last}));
        EXPECT_EQ(booked(first), QStringLiteral("100000"));
        EXPECT_EQ(booked(last), QStringLiteral("100000"));
        // Without a message the asset was gone before the run listed it. A message means that it
        // had been found and was missing when its turn to be rewritten came, which is the case
        // this test is after.
        if (!messages.shown.empty()) {
            ++deletedAfterTheScan;
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, AssetNoLongerRegisteredText());
            EXPECT_EQ(messages.shown[0].style, MessageStyle::Exclamation);
        }
        // Takes back the flags of the two remaining assets, so the next round has something to
        // book again.
        ASSERT_TRUE(MarkDepreciationYear(year(2011), DepreciationRunKind::Cancellation));
    }
    EXPECT_GE(deletedAfterTheScan, 1);
}

// The disposal and the hand-typed plan find the asset, and another copy deletes it before they
// lock it: refused with the rewrite's message, nothing written back.
TEST_F(AssetRunTest, AnAssetDeletedByAnotherCopyBeforeItsLockIsNotWrittenBack)
{
    registered(QStringLiteral("Automobile"));
    // The disposal: deleted while its question waits for the user.
    messages.whileShown = [&, once = true]() mutable {
        // The refusal is shown in a box as well and calls this function a second time. The
        // exchange lets only the first call delete, since a second deletion would find nothing and
        // fail the assertion.
        if (std::exchange(once, false)) {
            ASSERT_TRUE(deletedByAnotherCopy(QStringLiteral("Automobile")));
        }
    };
    messages.queueAnswer(MessageResult::Yes);
    QString date = QStringLiteral("30/06/2011");
    EXPECT_EQ(DisposeAsset(QStringLiteral("Automobile"), date, QStringLiteral("venduto")), AssetDisposal::Refused);
    messages.whileShown = nullptr;
    // The first box is the question, the second the refusal. The user's "Yes" counts for nothing
    // once the asset is gone.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, AssetNoLongerRegisteredText());
    EXPECT_EQ(messages.shown[1].style, MessageStyle::Exclamation);
    // The date is passed by reference; after the refusal it still holds the text that was typed.
    EXPECT_EQ(date, QStringLiteral("30/06/2011"));
    EXPECT_EQ(assetKeys(), QStringList());

    // The plan: loaded, then deleted before the save.
    const QString again = registered(QStringLiteral("Automobile"));
    GridRowArray plan;
    BookedRowFlags flags{};
    PlanOfAsset(asset(again), plan, flags);
    ASSERT_TRUE(deletedByAnotherCopy(QStringLiteral("Automobile")));
    clearMessages();
    // The first argument names the asset whose plan was loaded, by key and description; the second
    // is the description given for the save. Both still agree here, so the refusal comes from the
    // missing record.
    EXPECT_EQ(SaveManualPlan({again, QStringLiteral("Automobile")}, QStringLiteral("Automobile"), plan), ManualPlanSave::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AssetNoLongerRegisteredText());
    EXPECT_EQ(assetKeys(), QStringList());
}

TEST_F(AssetRunTest, ManualPlanRowRecomputeAndKeys)
{
    struct RowCase {
        const char* name;
        QVariant cost, ordinary, change, anticipated;
        double total, ordinaryQuota, anticipatedQuota;
    };
    // The total rate is the ordinary rate plus its change, without the anticipated one. In the
    // third row 20 - 5 = 15, so 1000 gives 150 ordinary and 100 anticipated, 250 in all. Quotas
    // are not rounded, and empty cells or a lone comma count as 0.
    const RowCase rows[] = {
        {"typed rate", 1000.0, QStringLiteral("12,5"), 0.0, 0.0, 12.5, 125, 0},
        {"unrounded", 1000.01, QStringLiteral("12,5"), 0.0, 0.0, 12.5, 125.00125, 0},
        {"reduction and anticipated", 1000.0, 20.0, QStringLiteral("-5"), QStringLiteral("10"), 15, 150, 100},
        {"empty cells count as 0", QString(), QString(), QString(), QString(), 0, 0, 0},
        {"emptied amount", QString(), 20.0, 0.0, 10.0, 20, 0, 0},
        {"a lone comma", QStringLiteral(","), QStringLiteral("12,5"), 0.0, 0.0, 12.5, 0, 0},
    };
    for (const RowCase& c : rows) {
        GridRowArray plan;
        // A stale quota is put in first. Some rows expect 0, and without this an untouched cell
        // could pass for a recomputed one.
        plan.SetItem(0, PlanColumn::OrdinaryQuota, 999.0);
        plan.SetItem(0, PlanColumn::Cost, c.cost);
        plan.SetItem(0, PlanColumn::OrdinaryRate, c.ordinary);
        plan.SetItem(0, PlanColumn::RateChange, c.change);
        plan.SetItem(0, PlanColumn::AnticipatedRate, c.anticipated);
        RecomputeManualPlanRow(plan, 0, PlanColumn::OrdinaryRate);
        EXPECT_DOUBLE_EQ(plan.number(0, PlanColumn::TotalRate), c.total) << c.name;
        EXPECT_DOUBLE_EQ(plan.number(0, PlanColumn::OrdinaryQuota), c.ordinaryQuota) << c.name;
        EXPECT_DOUBLE_EQ(plan.number(0, PlanColumn::AnticipatedQuota), c.anticipatedQuota) << c.name;
        EXPECT_DOUBLE_EQ(plan.number(0, PlanColumn::TotalQuota), c.ordinaryQuota + c.anticipatedQuota) << c.name;
    }
    GridRowArray noted;
    noted.SetItem(0, PlanColumn::OrdinaryQuota, 999.0);
    // A change in the note column recomputes nothing: the 999 stays, although the empty cost and
    // rates would give 0.
    RecomputeManualPlanRow(noted, 0, PlanColumn::Note);
    EXPECT_EQ(noted.number(0, PlanColumn::OrdinaryQuota), 999.0);

    struct KeyCase {
        int column;
        const char* cell;
        char key;
        bool accepted;
    };
    // A minus is taken only in the rate change and only as the first character. A rate must stay
    // below 100, so "10" plus '0' is refused while "99,9" plus '9' passes; the cost has no such
    // limit. A second comma is refused, backspace and tab pass, and the note takes letters.
    const KeyCase keys[] = {
        {PlanColumn::RateChange, "", '-', true},     {PlanColumn::RateChange, "5", '-', false},
        {PlanColumn::OrdinaryRate, "", '-', false},  {PlanColumn::OrdinaryRate, "10", '0', false},
        {PlanColumn::RateChange, "10", '0', false},  {PlanColumn::AnticipatedRate, "10", '0', false},
        {PlanColumn::OrdinaryRate, "99", ',', true}, {PlanColumn::OrdinaryRate, "99,9", '9', true},
        {PlanColumn::OrdinaryRate, "99", '\b', true}, {PlanColumn::OrdinaryRate, "99", '\t', true},
        {PlanColumn::Cost, "1000000", '0', true},    {PlanColumn::Cost, "10,5", ',', false},
        {PlanColumn::AnticipatedRate, "1,", ',', false}, {PlanColumn::Cost, "", 'a', false},
        {PlanColumn::Note, "", 'a', true},
    };
    for (const KeyCase& c : keys)
        EXPECT_EQ(FilterManualPlanKey(c.column, QString::fromLatin1(c.cell), c.key), c.accepted) << c.column << " " << c.cell << " " << c.key;

    GridRowArray plan;
    plan.SetItem(0, PlanColumn::Number, QStringLiteral("1"));
    plan.SetItem(0, PlanColumn::Year, 2011);
    plan.SetItem(0, PlanColumn::Cost, QStringLiteral("1000,5"));
    plan.SetItem(0, PlanColumn::TotalQuota, 100.0);
    // The new row continues the last one: number 1 becomes 2, 2011 becomes 2012, and the cost
    // typed as "1000,5" is carried over as 1000.5. Quotas start at 0 and the note is empty.
    ASSERT_TRUE(AppendManualPlanRow(plan));
    EXPECT_EQ(plan.text(1, PlanColumn::Number), QStringLiteral("2"));
    EXPECT_EQ(plan.number(1, PlanColumn::Year), 2012);
    EXPECT_EQ(plan.number(1, PlanColumn::Cost), 1000.5);
    EXPECT_EQ(plan.number(1, PlanColumn::TotalQuota), 0);
    EXPECT_EQ(plan.text(1, PlanColumn::Note), QString());
    // Filled to the limit and emptied again: at PlanRowLimit rows appending is refused, at one row
    // removing is refused, and a refusal leaves the row count as it was.
    while (plan.rowCount() < PlanRowLimit)
        ASSERT_TRUE(AppendManualPlanRow(plan));
    EXPECT_FALSE(AppendManualPlanRow(plan));
    EXPECT_EQ(plan.rowCount(), PlanRowLimit);
    while (plan.rowCount() > 1)
        ASSERT_TRUE(RemoveLastPlanRow(plan));
    EXPECT_FALSE(RemoveLastPlanRow(plan));
    EXPECT_EQ(plan.rowCount(), 1);
}

TEST_F(AssetRunTest, AManualPlanSavedKeepsEverythingElseAndTheBookedFlags)
{
    const QString key = registered(QStringLiteral("Automobile"));
    FixedAssetRecord stored = asset(key);
    // The first and the last row are booked. The last one is then removed and appended again in
    // the grid, so its flag can only survive if the save takes it from the stored record.
    stored.PlanPosted[0] = 1;
    stored.PlanPosted[5] = 1;
    put(key, stored);

    GridRowArray plan;
    BookedRowFlags flags{};
    PlanOfAsset(stored, plan, flags);
    // The booked last row removed and appended again, then one row fewer.
    ASSERT_TRUE(RemoveLastPlanRow(plan));
    ASSERT_TRUE(AppendManualPlanRow(plan));
    plan.SetItem(1, PlanColumn::OrdinaryRate, QStringLiteral("12,5"));
    plan.SetItem(1, PlanColumn::Note, QStringLiteral("Società Forlì"));
    // Setting a cell does not touch the quotas. This call must follow the new rate, or the plan
    // would be saved with the quotas of the old one.
    RecomputeManualPlanRow(plan, 1, PlanColumn::OrdinaryRate);
    // Meanwhile another window changes the asset's note.
    ASSERT_EQ(RewriteAsset(key, 1, [](const FixedAssetRecord&, FixedAssetRecord& write) {
                  write.AssetNotes = QStringLiteral("cambiata");
                  return true;
              }),
              AssetRewrite::Rewritten);

    EXPECT_EQ(SaveManualPlan({key, QStringLiteral("Automobile")}, QStringLiteral("Automobile"), plan), ManualPlanSave::Saved);
    FixedAssetRecord saved = asset(key);
    EXPECT_EQ(saved.ManualPlan, 1);
    EXPECT_EQ(saved.AssetNotes, QStringLiteral("cambiata"));
    EXPECT_EQ(saved.LastPlanRow, 5);
    // The grid carries no booked flags into the save. They are kept by row position in the stored
    // record, for rows 0 and 5 alike.
    EXPECT_EQ(booked(key), QStringLiteral("100001"));
    EXPECT_DOUBLE_EQ(saved.PlanOrdinaryQuota[1], stored.PlanCost[1] * 12.5 / 100);
    EXPECT_EQ(saved.PlanText[1], QStringLiteral("Società Forlì"));
    EXPECT_EQ(PlanCaptionOf(saved), QStringLiteral("Piano ammortamento (registrato manualmente)"));

    // A shortened plan empties the slots past it, booked flag included.
    ASSERT_TRUE(RemoveLastPlanRow(plan));
    EXPECT_EQ(SaveManualPlan({key, QStringLiteral("Automobile")}, QStringLiteral("Automobile"), plan), ManualPlanSave::Saved);
    saved = asset(key);
    EXPECT_EQ(saved.LastPlanRow, 4);
    EXPECT_EQ(saved.PlanPosted[5], 0);
    EXPECT_EQ(saved.PlanYear[5], 0);
    EXPECT_EQ(saved.PlanTotalQuota[5], 0);

    // No plan loaded (an emptied grid, a refused look-up), or the asset disposed since: nothing written.
    const FixedAssetRecord before = asset(key);
    clearMessages();
    // With no loaded asset the save is refused with a beep; with an empty description it is
    // ignored.
    EXPECT_EQ(SaveManualPlan({}, QStringLiteral("Automobile"), GridRowArray()), ManualPlanSave::Refused);
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(SaveManualPlan({key, {}}, QString(), plan), ManualPlanSave::Ignored);
    FixedAssetRecord disposed = before;
    disposed.Disposed = 1;
    put(key, disposed);
    clearMessages();
    EXPECT_EQ(SaveManualPlan({key, QStringLiteral("Automobile")}, QStringLiteral("Automobile"), GridRowArray()), ManualPlanSave::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AssetDisposedText());
    EXPECT_TRUE(same(asset(key), disposed));
}

TEST_F(AssetRunTest, DisposalRefusalsAndTheDisposal)
{
    const QString key = registered(QStringLiteral("Automobile"));
    const FixedAssetRecord before = asset(key);
    struct Case {
        const char* name;
        QString description;
        QString date;
        int answer;
        AssetDisposal expected;
        QString message;
    };
    // The purchase date is 15/03/2011: the day before is refused, the day itself gets as far as
    // the question. "Auto" finds nothing because the description must match whole.
    const Case cases[] = {
        {"no description", QString(), QStringLiteral("14/03/2011"), 0, AssetDisposal::Ignored, {}},
        {"bad date", QStringLiteral("Automobile"), QStringLiteral("32/01/2011"), 0, AssetDisposal::DateRefused, QStringLiteral("La data inserita non è valida")},
        {"no such asset", QStringLiteral("Auto"), QStringLiteral("15/03/2011"), 0, AssetDisposal::Refused, {}},
        {"before the purchase", QStringLiteral("Automobile"), QStringLiteral("14/03/2011"), 0, AssetDisposal::Refused, DisposalBeforePurchaseText()},
        {"not confirmed", QStringLiteral("Automobile"), QStringLiteral("15/03/2011"), MessageResult::No, AssetDisposal::NotConfirmed, {}},
    };
    for (const Case& c : cases) {
        clearMessages();
        messages.queueAnswer(c.answer);
        QString date = c.date;
        EXPECT_EQ(DisposeAsset(c.description, date, QStringLiteral("venduto")), c.expected) << c.name;
        if (!c.message.isEmpty()) {
            ASSERT_FALSE(messages.shown.empty()) << c.name;
            EXPECT_EQ(messages.shown[0].text, c.message) << c.name;
        }
        // Cases refused before the question leave their queued answer unused. It is removed so
        // that it cannot answer the question of the next case.
        messages.answers.clear();
        EXPECT_TRUE(same(asset(key), before)) << c.name;
    }

    // On the purchase day itself, with a change made meanwhile by another window kept.
    ASSERT_EQ(RewriteAsset(key, 1, [](const FixedAssetRecord&, FixedAssetRecord& write) {
                  // Set after the first reading of the asset and checked again after the disposal,
                  // which has to keep it while adding its own three fields.
                  write.PlanPosted[2] = 1;
                  return true;
              }),
              AssetRewrite::Rewritten);
    QString date = QStringLiteral("15/03/2011");
    messages.queueAnswer(MessageResult::Yes);
    EXPECT_EQ(DisposeAsset(QStringLiteral("Automobile"), date, QStringLiteral("Venduto a Forlì")), AssetDisposal::Disposed);
    const FixedAssetRecord a = asset(key);
    EXPECT_EQ(a.Disposed, 1);
    EXPECT_EQ(a.DisposalDate, QStringLiteral("15/03/2011"));
    EXPECT_EQ(a.DisposalNotes, QStringLiteral("Venduto a Forlì"));
    EXPECT_EQ(a.PlanPosted[2], 1);

    clearMessages();
    // A later, valid date is used, so only the earlier disposal can be the reason for the refusal.
    // The first date and notes must stay.
    date = QStringLiteral("20/03/2011");
    EXPECT_EQ(DisposeAsset(QStringLiteral("Automobile"), date, QString()), AssetDisposal::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, AssetAlreadyDisposedText());
    EXPECT_TRUE(same(asset(key), a));
}

TEST_F(AssetRunTest, AFailedDisposalRewriteWritesNothing)
{
    const QString key = registered(QStringLiteral("Automobile"));
    const FixedAssetRecord before = asset(key);
    // The disk is full only after the registration and until the outcome is known. The user
    // confirms, the write fails, and the record read back afterwards must be the old one.
    disk.setFull(true);
    QString date = QStringLiteral("30/06/2011");
    messages.queueAnswer(MessageResult::Yes);
    EXPECT_EQ(DisposeAsset(QStringLiteral("Automobile"), date, QStringLiteral("nota")), AssetDisposal::Failed);
    disk.setFull(false);
    EXPECT_TRUE(same(asset(key), before));
}

TEST_F(AssetRunTest, DeletionAndItsLogEntry)
{
    registered(QStringLiteral("Società Forlì"));
    registered(QStringLiteral("Tornio"));
    // Starts without a log, so that the entry compared below is the whole file and not an addition
    // to earlier lines.
    QFile::remove(EventLogPath());

    clearMessages();
    messages.queueAnswer(MessageResult::No);
    EXPECT_EQ(DeleteAsset(QStringLiteral("Società Forlì")), AssetDeletion::NotConfirmed);
    messages.queueAnswer(MessageResult::Yes);
    // "Società" is just the beginning of a description and matches no asset, so it is refused with
    // a beep. An empty description is ignored without one.
    EXPECT_EQ(DeleteAsset(QStringLiteral("Società")), AssetDeletion::Refused);
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(DeleteAsset(QString()), AssetDeletion::Ignored);
    EXPECT_EQ(assetKeys().size(), 2);
    EXPECT_TRUE(logText().isEmpty());

    messages.queueAnswer(MessageResult::Yes);
    EXPECT_EQ(DeleteAsset(QStringLiteral("Società Forlì")), AssetDeletion::Deleted);
    // The remaining asset keeps its key 00002; keys are not renumbered after a deletion.
    EXPECT_EQ(assetKeys(), QStringList{QStringLiteral("00002")});
    const QByteArray log = logText();
    const QByteArray dashes(15, '-');
    const QByteArray when = (TodayText + u' ').toUtf8();
    ASSERT_TRUE(log.startsWith(dashes + "\r\n" + when)) << log.toStdString();
    // The search starts after the dashes and their line break, so it finds the end of the line
    // that begins with the day. The rest of that line is not compared, and the text after it is
    // expected in UTF-8, with two bytes for each accented letter.
    EXPECT_EQ(log.mid(log.indexOf("\r\n", dashes.size() + 2) + 2),
              "Cancellato dai beni ammortizzabili Societ\xC3\xA0 Forl\xC3\xAC\r\n" + dashes + "\r\n");

    const QString tornio = QStringLiteral("00002");
    FixedAssetRecord renamed = asset(tornio);
    // A description no longer found: refused with a beep, no log.
    renamed.Description = QStringLiteral("Tornio nuovo");
    // The record keeps its key while its description changes. The deletion looks for the old
    // description and must refuse, leaving the renamed asset in place.
    put(tornio, renamed);
    QFile::remove(EventLogPath());
    clearMessages();
    messages.queueAnswer(MessageResult::Yes);
    EXPECT_EQ(DeleteAsset(QStringLiteral("Tornio")), AssetDeletion::Refused);
    EXPECT_TRUE(logText().isEmpty());
    EXPECT_EQ(assetKeys().size(), 1);
}

} // namespace
