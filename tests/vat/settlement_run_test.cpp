// A settlement run as the window makes it: the document printed or previewed, and the balance of a
// definitive run stored only once its pages reached the printer.
#include "SettlementBooks.h"

#include "core/print/PageRenderer.h"
#include "support/FaultyDisk.h"
#include "support/PdfText.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"
#include "support/WorkerProcess.h"
#include "vat/SettlementRun.h"
#include "vat/VatBalanceStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

const QString NotRecorded = QStringLiteral("Stampa non eseguita: la stampa definitiva non è stata registrata.");

class SettlementRun : public ::testing::Test {
protected:
    static SettlementRequest quarter(int q, double minimum = 25.82)
    {
        SettlementRequest r;
        r.span = SettlementSpan::Quarter;
        r.quarter = q;
        r.minimumDebit = minimum;
        return r;
    }
    // A second quarter whose balance, from the first quarter's 100,00 credit, is `balance`.
    void secondQuarterGiving(double balance)
    {
        books.putBalances({100});
        books.purchase("05", "01", 1000, 500);
        books.sale("05", "1", "00001", "02/05/2011", "01", 1000, 600 - balance);
    }
    // The last month closed by settlements stored for good; "none" before the first.
    static QString settledUpTo() { return ChosenCompany::counterText(QStringLiteral("liqiva")); }
    std::vector<QString> texts() const
    {
        std::vector<QString> all;
        for (const auto& shown : boxes.shown)
            all.push_back(shown.text);
        return all;
    }

    WidgetTestApp app;
    SettlementBooks books;
    ScriptedMessagePresenter boxes;
    ScriptedPrinter printer;
    ScriptedPreview preview;
};

// What a definitive run leaves in the period's element, and whether it asks first, from what the
// element held, the balance of the period and the smallest debit that is paid.
TEST_F(SettlementRun, ADefinitiveRunStoresWhatTheNextPeriodCarries)
{
    const struct {
        double before, later, balance, minimum;
        bool asks;
        double after;
    } cases[] = {
        {0, 0, 150, 25.82, false, 150},          // a credit, whatever its size
        {0, 0, -10, 25.82, false, -10},          // a debit too small to pay
        {0, 0, -25.81, 25.82, false, -25.81},    // a cent below the minimum
        {0, 0, -25.82, 25.82, false, 0},         // at the minimum: paid, nothing carried
        {0, 0, -25.83, 25.82, false, 0},         // above it
        {0, 0, 0, 0, false, 0},
        {150, 0, 150, 25.82, false, 150},        // the same value again: no question
        {150, 0, -500, 25.82, true, 0},          // a stored credit turned into a paid debit
        {-10, 0, 40, 25.82, true, 40},
        {0, 7, 40, 25.82, true, 40},             // a later quarter already stored
    };
    for (const auto& c : cases) {
        SettlementBooks fresh;
        fresh.putBalances({100, c.before, c.later});
        fresh.purchase("05", "01", 1000, 500);
        fresh.sale("05", "1", "00001", "02/05/2011", "01", 1000, 600 - c.balance);
        boxes.shown.clear();
        boxes.queueAnswer(MessageResult::Yes);
        EXPECT_EQ(RunPeriodicSettlement(quarter(2, c.minimum), true, false), SettlementOutcome::Printed) << c.balance << (boxes.shown.empty() ? std::string() : boxes.shown.front().text.toStdString());
        EXPECT_EQ(!boxes.shown.empty() && boxes.shown[0].text == SettlementReplaceQuestion, c.asks) << c.before << " " << c.balance;
        if (c.asks) {
            EXPECT_EQ(boxes.shown[0].style, 292);
            EXPECT_EQ(boxes.shown[0].title, "Attenzione");
        }
        const std::array<double, 13> after = SettlementBooks::balances();
        EXPECT_EQ(after[1], c.after) << c.before << " " << c.balance;
        EXPECT_EQ(after[0], 100);
        EXPECT_EQ(after[2], c.later);
        boxes.answers.clear();
    }
}

TEST_F(SettlementRun, NoToTheQuestionPrintsAndStoresNothing)
{
    secondQuarterGiving(40);
    books.putBalances({100, 0, 0, 12});
    boxes.queueAnswer(MessageResult::No);
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), true, false), SettlementOutcome::Declined);
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_EQ(SettlementBooks::balances()[1], 0);
}

// The pages must reach the printer: a preview closed unprinted or a print that fails stores
// nothing, and says so; printed from the preview or straight, the balance is stored.
TEST_F(SettlementRun, TheBalanceIsStoredOnlyOncePrinted)
{
    secondQuarterGiving(40);
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), true, true), SettlementOutcome::NotPrinted);
    printer.failNextPrint = true;
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), true, false), SettlementOutcome::NotPrinted);
    EXPECT_EQ(texts(), (std::vector<QString>{NotRecorded, NotRecorded}));
    EXPECT_EQ(SettlementBooks::balances()[1], 0);
    EXPECT_EQ(preview.shown.size(), 1u);

    preview.printAnswers.push_back(true);
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), true, true), SettlementOutcome::Printed);
    EXPECT_EQ(SettlementBooks::balances()[1], 40);
    books.putBalances({100});
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), true, false), SettlementOutcome::Printed);
    EXPECT_EQ(SettlementBooks::balances()[1], 40);

    // Not definitive: nothing stored, nothing said.
    books.putBalances({100});
    boxes.shown.clear();
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), false, false), SettlementOutcome::Printed);
    EXPECT_EQ(SettlementBooks::balances()[1], 0);
    EXPECT_TRUE(boxes.shown.empty());
}

// A settlement stored for good closes the months up to the end of its period, once printed; an
// earlier period stored again never opens later months, and a trial run closes nothing.
TEST_F(SettlementRun, ADefinitiveRunClosesItsMonthsOncePrinted)
{
    secondQuarterGiving(40);
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), true, true), SettlementOutcome::NotPrinted);
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), false, false), SettlementOutcome::Printed);
    EXPECT_EQ(settledUpTo(), QStringLiteral("none"));
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), true, false), SettlementOutcome::Printed);
    EXPECT_EQ(settledUpTo(), QStringLiteral("06"));
    boxes.queueAnswer(MessageResult::Yes);  // a later period is stored already
    EXPECT_EQ(RunPeriodicSettlement(quarter(1), true, false), SettlementOutcome::Printed);
    EXPECT_EQ(settledUpTo(), QStringLiteral("06"));
    SettlementRequest july;
    july.month = 7;
    EXPECT_EQ(RunPeriodicSettlement(july, true, false), SettlementOutcome::Printed);
    EXPECT_EQ(settledUpTo(), QStringLiteral("07"));
}

// The next quarter starts from the stored credit.
TEST_F(SettlementRun, TheNextPeriodStartsFromTheStoredBalance)
{
    secondQuarterGiving(40);
    ASSERT_EQ(RunPeriodicSettlement(quarter(2), true, false), SettlementOutcome::Printed);
    ASSERT_EQ(RunPeriodicSettlement(quarter(3), false, false), SettlementOutcome::Printed);
    const QStringList page = printer.printed.back().pageText(printer.printed.back().pageCount());
    EXPECT_TRUE(page.contains("Credito precedente:          40,00")) << page.join(u'\n').toStdString();
}

TEST_F(SettlementRun, VentilationWithoutAnAmountStopsBeforeAnyRead)
{
    SettlementRequest r = quarter(1);
    r.ventilation = true;
    VmxClose(VatCodeArchive.Handle);  // a read would be reported
    EXPECT_EQ(RunPeriodicSettlement(r, true, false), SettlementOutcome::NoAmount);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Non è stato inserito l'importo");
    EXPECT_EQ(boxes.shown[0].title, "Errore");
    EXPECT_TRUE(printer.printed.empty());
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
}

// A definitive settlement that would also close earlier months of the year that no settlement
// stored for good holds asks first, naming them: No leaves everything as it was, Yes settles and
// closes them with the period. Months settled by this version ("liqiva") or, in books an earlier
// version settled, by a balance that is not zero, are not asked about.
TEST_F(SettlementRun, ClosingMonthsNeverSettledAsksFirst)
{
    SettlementRequest march;
    march.month = 3;
    SettlementRequest july;
    july.month = 7;
    const QString Asks = QStringLiteral("La liquidazione richiesta non è il seguito dell'ultima liquidazione definitiva (");
    const QString Confirm = QStringLiteral(" Confermare la stampa definitiva?");
    const struct {
        const char* what;
        SettlementRequest period;
        const char* settled;  // "liqiva", or nullptr for none
        std::array<double, 13> balances;
        QString question;     // empty: none
        const char* settledAfter;
    } cases[] = {
        {"March, nothing settled", march, nullptr, {},
         Asks + "la liquidazione iva non è mai stata stampata in definitivo): i mesi di Gennaio e Febbraio non sono stati liquidati e "
                "saranno chiusi." + Confirm,
         "03"},
        {"March, January settled", march, "01", {},
         Asks + "mese di Gennaio): il mese di Febbraio non è stato liquidato e sarà chiuso." + Confirm, "03"},
        {"March, February settled", march, "02", {}, QString(), "03"},
        {"July, the first quarter settled by an earlier version", july, nullptr, {10},
         Asks + "mese di Marzo): i mesi di Aprile, Maggio e Giugno non sono stati liquidati e saranno chiusi." + Confirm, "07"},
        {"the third quarter, the first settled", quarter(3), "03", {},
         Asks + "mese di Marzo): i mesi di Aprile, Maggio e Giugno non sono stati liquidati e saranno chiusi." + Confirm, "09"},
        {"the third quarter, nothing settled", quarter(3), nullptr, {},
         Asks + "la liquidazione iva non è mai stata stampata in definitivo): i mesi di Gennaio, Febbraio, Marzo, Aprile, Maggio e "
                "Giugno non sono stati liquidati e saranno chiusi." + Confirm,
         "09"},
        {"the second quarter, the first settled by an earlier version", quarter(2), nullptr, {10}, QString(), "06"},
        {"the first quarter", quarter(1), nullptr, {}, QString(), "03"},
        {"January", SettlementRequest(), nullptr, {}, QString(), "01"},
    };
    for (const auto& c : cases) {
        for (const int answer : {MessageResult::No, MessageResult::Yes}) {
            SCOPED_TRACE(std::string(c.what) + (answer == MessageResult::Yes ? ", Yes" : ", No"));
            SettlementBooks fresh;
            fresh.putBalances(c.balances);
            if (c.settled) {
                ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QLatin1String(c.settled)));
            }
            fresh.sale("09", "1", "00001", "02/09/2011", "01", 1000, 220);
            const QString settledBefore = settledUpTo();
            printer.printed.clear();
            boxes.shown.clear();
            boxes.answers.clear();
            boxes.queueAnswer(answer);
            const SettlementOutcome outcome = RunPeriodicSettlement(c.period, true, false);
            if (c.question.isEmpty()) {
                EXPECT_EQ(outcome, SettlementOutcome::Printed);
                EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
                EXPECT_EQ(settledUpTo(), QLatin1String(c.settledAfter));
                continue;
            }
            ASSERT_FALSE(boxes.shown.empty());
            EXPECT_EQ(boxes.shown[0].text, c.question);
            EXPECT_EQ(boxes.shown[0].style, 292);
            EXPECT_EQ(boxes.shown[0].title, QString());
            EXPECT_EQ(boxes.shown.size(), 1u);
            if (answer == MessageResult::No) {
                EXPECT_EQ(outcome, SettlementOutcome::Declined);
                EXPECT_TRUE(printer.printed.empty());
                EXPECT_EQ(settledUpTo(), settledBefore);
                EXPECT_EQ(SettlementBooks::balances(), c.balances);
            } else {
                EXPECT_EQ(outcome, SettlementOutcome::Printed);
                EXPECT_EQ(printer.printed.size(), 1u);
                EXPECT_EQ(settledUpTo(), QLatin1String(c.settledAfter));
            }
        }
    }
}

// A code no longer in the table is named once in a run, and the run goes on.
TEST_F(SettlementRun, ACodeMissingFromTheTableIsNamedOnce)
{
    books.purchase("04", "Q7", 10, 1);
    books.sale("04", "1", "00001", "01/04/2011", "Q7", 10, 1);
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), false, false), SettlementOutcome::Printed);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Il codice iva Q7 non risulta più registrato nella tabella iva.");
    EXPECT_EQ(boxes.shown[0].style, 48);
    EXPECT_EQ(boxes.shown[0].title, "Errore");
}

// The disk stops answering half-way through the registers: the failure is reported, nothing is
// printed that could pass for a whole settlement, and nothing is stored.
TEST_F(SettlementRun, AFailedReadPrintsAndStoresNothing)
{
    for (int n = 0; n < 2000; ++n) {
        books.purchase("05", "01", 100, 22);
        books.sale("05", "1", QString::number(10000 + n).toLatin1().constData(), "02/05/2011", "01", 100, 22);
    }
    books.putBalances({100});  // the first quarter settled: the run does not ask
    for (int failAt : {2, 10, 30}) {
        FaultyDisk disk;
        disk.failReads(failAt, SQLITE_IOERR_READ);
        boxes.shown.clear();
        EXPECT_EQ(RunPeriodicSettlement(quarter(2), true, false), SettlementOutcome::ReadFailed) << failAt;
        disk.failReads(0, SQLITE_OK);
        EXPECT_TRUE(printer.printed.empty()) << failAt;
        EXPECT_FALSE(boxes.shown.empty()) << failAt;
        EXPECT_EQ(SettlementBooks::balances()[1], 0);
    }
}

// The record is read afresh under its lock: a balance another copy stored meanwhile stays, and a
// record that can't be read is not written.
TEST_F(SettlementRun, StoringKeepsTheOtherElementsAsStoredNow)
{
    books.putBalances({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    EXPECT_TRUE(StoreDefinitiveBalance(5, -3.5));
    EXPECT_EQ(SettlementBooks::balances(), (std::array<double, 13>{1, 2, 3, 4, -3.5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(StoreDefinitiveBalance(13, 99));
    EXPECT_EQ(SettlementBooks::balances()[12], 99);

    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatBalanceArchive), 0, 3, h), 0);
    ASSERT_EQ(VmxDelete(h, QStringLiteral("1")), 0);
    VmxClose(h);
    EXPECT_FALSE(StoreDefinitiveBalance(5, 1));
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatBalanceArchive), 0, 3, h), 0);
    VatBalanceRecord record;
    QString indexKey, primaryKey;
    EXPECT_EQ(VmxGet(h, 0, ReadMode::Equal, QStringLiteral("1"), indexKey, primaryKey, record), ArchiveStatus::NotFound);
    VmxClose(h);
}

// A full disk as the balance is stored: reported, and the stored balances stay as they were.
TEST_F(SettlementRun, AFailedStoreKeepsTheBalancesAsTheyWere)
{
    secondQuarterGiving(40);
    FaultyDisk disk;
    disk.setFull(true);
    EXPECT_EQ(RunPeriodicSettlement(quarter(2), true, false), SettlementOutcome::NotStored);
    disk.setFull(false);
    EXPECT_EQ(printer.printed.size(), 1u);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.contains(QStringLiteral("Posizione:  1000"))) << boxes.shown.back().text.toStdString();
    EXPECT_EQ(SettlementBooks::balances(), (std::array<double, 13>{100}));
    EXPECT_EQ(settledUpTo(), QStringLiteral("none"));
}

// The page printed to PDF holds the page model's lines in the same columns.
TEST_F(SettlementRun, ThePdfHoldsThePageModelsLines)
{
    secondQuarterGiving(40);
    books.sale("05", "1", "00002", "03/05/2011", "E1", 300, 0);
    ASSERT_EQ(RunPeriodicSettlement(quarter(2), false, false), SettlementOutcome::Printed);
    const PageDocument& document = printer.printed.back();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("liquidazione.pdf"));
    ASSERT_TRUE(WriteDocumentPdf(document, path));
    const std::vector<QStringList> pages = PdfPages(path, PdfTextPitch(document));
    ASSERT_EQ(int(pages.size()), document.pageCount());
    // Trailing blanks do not show on paper.
    const auto shown = [](QStringList lines) {
        for (QString& line : lines)
            while (line.endsWith(u' '))
                line.chop(1);
        return WithoutBlankLines(lines).join(u'\n').toStdString();
    };
    for (int page = 1; page <= document.pageCount(); ++page)
        EXPECT_EQ(shown(pages[std::size_t(page - 1)]), shown(OnPaper(document, page))) << "page " << page;
}

} // namespace

namespace {

// Eight copies each store the balance of their own period a hundred times at once: every element
// ends at its writer's last value, none put back by another copy's older read.
TEST(SettlementCopies, EachPeriodKeepsItsWritersLastBalance)
{
    constexpr int Copies = 8;
    constexpr int Runs = 100;
    SettlementBooks books;
    std::vector<WorkerProcess> workers;
    for (int period = 1; period <= Copies; ++period)
        workers.push_back(StartWorkerProcess(QStringLiteral("balance-worker"),
                                             {QFile::encodeName(books.dir.path()), QByteArray::number(period), QByteArray::number(Runs)}));
    for (WorkerProcess& worker : workers) {
        const int end = FinishWorkerProcess(worker, [](const QByteArray&) {});
        EXPECT_EQ(end, 0) << WorkerEndText(worker, end);
    }
    const std::array<double, 13> balances = SettlementBooks::balances();
    for (int period = 1; period <= 13; ++period)
        EXPECT_EQ(balances[std::size_t(period - 1)], period <= Copies ? period * 1000 + Runs : 0) << period;
}

} // namespace
