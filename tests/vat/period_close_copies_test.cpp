// Two copies of the program on one data directory: one closes March for good (the definitive
// settlement of the first quarter, the definitive March print of sales register 1) while the other
// registers invoices or manual lines dated in March, or cancels them. What the other copy committed
// before the close read its figures is in them; what it asks while the close runs is refused at
// once; the stored settlement and the pages printed hold exactly the lines the month has.
#include "SettlementBooks.h"
#include "documents/PurchaseFixture.h"
#include "documents/TakingsFixture.h"

#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "core/entry/VatMonthsClosing.h"
#include "core/money/NumberFormat.h"
#include "core/print/PrinterPort.h"
#include "support/KilledCopies.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"
#include "vat/RegisterPrint.h"
#include "vat/SettlementRun.h"
#include "vat/VatBalanceStore.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

#include <csignal>
#include <sched.h>
#include <set>

namespace {

const QString Busy = QStringLiteral("è in stampa definitiva su un'altra postazione: il mese di Marzo è chiuso.");



// What a copy registering or cancelling said of each request.
struct Requests {
    std::set<int> committed, refused;
    QStringList messages;
    int end = -1;
};

// What a closing copy sent to the printer, and how its run ended.
struct Close {
    QStringList printed;
    QStringList boxes;  // every box, in order
    QString message;
    int outcome = -1;
    int end = -1;
};

class PeriodCloseCopies : public PurchaseFixture {
public:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        TakingsFixture::putTakingsBooks();
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatBalanceArchive), ArchiveDefs::VatBalanceArchive), 0);
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatBalanceArchive), 0, 3, h), 0);
        EXPECT_EQ(VmxPut(h, QStringLiteral("1"), VatBalanceRecord(), WriteMode::Write), 0);
        VmxClose(h);
        for (int month = 1; month <= 12; ++month)
            MonthNames[month] = QString::fromUtf8(ItalianMonthNames[month - 1]);
        // As a new company's counters are made.
        for (const char* counter : {"regiv1", "regia1"})
            ASSERT_TRUE(ChosenCompany::putCounter(QLatin1String(counter), 0));
    }

    WorkerProcess start(const QList<QByteArray>& arguments) const
    {
        return StartWorkerProcess(QStringLiteral("period-worker"), QList<QByteArray>{QFile::encodeName(books.dir.path())} + arguments);
    }

    // Registers (or cancels) requests `first` .. `first + count - 1` in another copy, to its end.
    Requests request(const QByteArray& kind, int first, int count, const QList<QByteArray>& options = {}) const
    {
        WorkerProcess worker = start(QList<QByteArray>{kind, QByteArray::number(first), QByteArray::number(count)} + options);
        return finishRequests(worker);
    }
protected:
    // What the copy said of each request, to its end, after what `said` holds already.
    static Requests finishRequests(WorkerProcess& worker, Requests said = {})
    {
        said.end = FinishWorkerProcess(worker, [&](const QByteArray& line) { hear(said, line); });
        EXPECT_EQ(said.end, 0) << WorkerEndText(worker, said.end);
        return said;
    }
    static void hear(Requests& said, const QByteArray& line)
    {
        if (line.startsWith("P "))
            said.committed.insert(line.mid(2).toInt());
        else if (line.startsWith("X "))
            said.refused.insert(line.mid(2).toInt());
        else if (line.startsWith("M "))
            said.messages << QString::fromUtf8(line.mid(2));
    }
    static Close finishClose(WorkerProcess& worker)
    {
        Close close;
        close.end = FinishWorkerProcess(worker, [&](const QByteArray& line) {
            if (line.startsWith("T "))
                close.printed << QString::fromUtf8(line.mid(2));
            else if (line.startsWith("B "))
                close.boxes << QString::fromUtf8(line.mid(2));
            else if (line.startsWith("M "))
                close.message = QString::fromUtf8(line.mid(2));
            else if (line.startsWith("O "))
                close.outcome = line.mid(2).toInt();
        });
        return close;
    }

    // The closing copy started while `poster` is stopped holding the posting lock; once the close
    // holds March, and so can only be waiting for that lock, the posting goes on.
    WorkerProcess closeWhileThePostingWaits(const QList<QByteArray>& closeArguments, const QString& closingCounter,
                                            const WorkerProcess& poster) const
    {
        WorkerProcess closer = start(closeArguments);
        while (!WorkerEnded(closer) && VatMonthClosingElsewhere(closingCounter, 3) != true)
            sched_yield();
        kill(poster.pid, SIGCONT);
        return closer;
    }

    // The closing copy started, stopped at its printer dialog with the months held.
    WorkerProcess closeStoppedAtThePrinter(const QList<QByteArray>& close) const
    {
        WorkerProcess closer = start(close + QList<QByteArray>{"stop"});
        EXPECT_TRUE(WaitForWorkerStop(closer)) << "the closing copy never reached its printer";
        return closer;
    }

    // The VAT of the sales lines of register 1 dated from `firstMonth` to March, and their document numbers.
    static std::pair<Money, std::set<int>> salesOfTheQuarter(int firstMonth = 1)
    {
        Money vat;
        std::set<int> numbers;
        ArchiveHandle h = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::SalesVatRegister), 0, 3, h), 0);
        SalesVatRecord line;
        QString indexKey, key;
        VmxBOF(h, 0);
        while (VmxGet(h, 0, ReadMode::Next, QString(), indexKey, key, line) == 0) {
            if (line.Month.toInt() >= firstMonth && line.Month.toInt() <= 3) {
                vat += Money::fromDouble(line.VatAmount);
                numbers.insert(line.DocumentNumber.toInt());
            }
        }
        VmxClose(h);
        return {vat, numbers};
    }

    // This copy's definitive settlement of the first quarter (a debit of any size is carried), its
    // pages taken by the printer.
    static SettlementOutcome settleFirstQuarterHere()
    {
        ScriptedPrinter printer;
        printer.dialogAnswers.push_back(true);
        WidgetTestApp app;  // this copy lays its pages out
        SettlementRequest quarter;
        quarter.span = SettlementSpan::Quarter;
        quarter.quarter = 1;
        quarter.minimumDebit = 1e9;
        return RunPeriodicSettlement(quarter, true, false);
    }

    static QString counterText(const char* name) { return ChosenCompany::counterText(QLatin1String(name)).trimmed(); }
    // A line of sales register 1 dated in February, of no amount.
    static void putAFebruarySalesLine()
    {
        SalesVatRecord february;
        february.Month = QStringLiteral("02");
        february.DocumentNumber = QStringLiteral("00090");
        february.VatRegister = QStringLiteral("1");
        february.VatCode = QStringLiteral("01");
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::SalesVatRegister), 0, 3, h), 0);
        ASSERT_EQ(VmxPut(h, QStringLiteral("FEBRUARY"), february, WriteMode::Insert), 0);
        VmxClose(h);
    }
    // Every row of the VAT code table, as installed, so that a settlement reads no slot in error.
    static void putEveryVatCodeRow()
    {
        for (int slot = 0; slot < 25; ++slot) {
            const QString key = slot == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(slot, 2, 10, QChar(u'0'));
            QString indexKey, primaryKey;
            VatCodeRecord row;
            if (VmxGet(VatCodeArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, row) != 0) {
                ASSERT_EQ(VmxPut(VatCodeArchive.Handle, key, VatCodeRecord(), WriteMode::Insert), 0);
            }
        }
    }
    // The settlement printed and stored for good hold the VAT of the quarter's sales lines as
    // they stand now (no purchases: the balance is that debit).
    static void expectSettlementOfTheLines(const Close& close)
    {
        EXPECT_EQ(close.outcome, int(SettlementOutcome::Printed));
        const Money vat = salesOfTheQuarter().first;
        EXPECT_THAT(close.printed, ::testing::Contains(QStringLiteral("Iva vendite:       ") + FormatAmount(vat, QStringLiteral("###,###,##0.00")).rightJustified(15)));
        EXPECT_EQ(Money::fromDouble(-SettlementBooks::balances()[0]), vat);
        EXPECT_EQ(counterText("liqiva"), QStringLiteral("03"));
    }
    // The March pages of register 1 printed for good list exactly the invoices March holds.
    static void expectRegisterOfTheLines(const Close& close)
    {
        EXPECT_EQ(close.outcome, int(DefinitiveRun::Recorded));
        static const QRegularExpression detail(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} +(\\d+) \\d\\d/\\d\\d/\\d{4}"));
        std::set<int> printed;
        for (const QString& line : close.printed) {
            const QRegularExpressionMatch number = detail.match(line);
            if (number.hasMatch())
                printed.insert(number.captured(1).toInt());
        }
        EXPECT_EQ(printed, salesOfTheQuarter(3).second);
        EXPECT_EQ(counterText("regiv1"), QStringLiteral("03"));
    }

    Close questionLeftOpenWhileMarchTakesAnInvoice(const QList<QByteArray>& closeArguments, bool confirmed, int number) const;
    void aRefusalItCausesDoesNotStopTheClose(const QList<QByteArray>& closeArguments, const QString& closingCounter,
                                             const QString& closing, const QString& closed);
    void givenUpItLetsTheMonthGoBeforeItsBox(const QList<QByteArray>& closeArguments);
    void refusedWhileTheCloseWaitsForThePrinter(const QList<QByteArray>& closeArguments, const QString& closing, const QString& closed);
    void postingUnderWayIsInTheClose(const QList<QByteArray>& closeArguments, const QString& closingCounter);
    static void expectCloseOfTheLines(const QList<QByteArray>& closeArguments, const Close& close);
};

const QList<QByteArray> SettleFirstQuarter{"settle", "1"};
const QList<QByteArray> PrintMarchSalesRegister{"register", "sales", "3"};

const QString AskDate = QStringLiteral(" Inserire una data di registrazione in un periodo aperto.");
const QString NoCancelling = QStringLiteral(" Le registrazioni di un periodo chiuso non possono essere annullate.");

void PeriodCloseCopies::expectCloseOfTheLines(const QList<QByteArray>& closeArguments, const Close& close)
{
    if (closeArguments == SettleFirstQuarter)
        expectSettlementOfTheLines(close);
    else
        expectRegisterOfTheLines(close);
}

// Three invoices and six manual lines of March are committed; the close starts and waits at its
// printer; the other copy's invoices, manual lines and cancellations are each refused at once with
// the message of the month being closed (`closing`); the close then holds exactly the lines
// committed before it, and afterwards March is closed for good (`closed`).
void PeriodCloseCopies::refusedWhileTheCloseWaitsForThePrinter(const QList<QByteArray>& closeArguments, const QString& closing,
                                                               const QString& closed)
{
    ASSERT_EQ(request("invoice", 1, 3).committed.size(), 3u);
    ASSERT_EQ(request("manual", 101, 6).committed.size(), 6u);

    WorkerProcess closer = closeStoppedAtThePrinter(closeArguments);
    for (const char* kind : {"invoice", "manual", "cancel"}) {
        SCOPED_TRACE(kind);
        const bool cancels = std::strcmp(kind, "cancel") == 0;
        const Requests said = request(kind, std::strcmp(kind, "invoice") == 0 ? 4 : 101, 3);
        EXPECT_THAT(said.committed, ::testing::IsEmpty());
        EXPECT_EQ(said.refused.size(), 3u);
        EXPECT_THAT(said.messages, ::testing::Each(closing + Busy + (cancels ? NoCancelling : AskDate)));
    }
    kill(closer.pid, SIGCONT);
    const Close close = finishClose(closer);
    ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    expectCloseOfTheLines(closeArguments, close);
    const Requests after = request("invoice", 4, 1);
    EXPECT_THAT(after.refused, ::testing::ElementsAre(4));
    EXPECT_THAT(after.messages, ::testing::ElementsAre(closed + QStringLiteral(": il mese di Marzo è chiuso.") + AskDate));
}

TEST_F(PeriodCloseCopies, WhatAnotherCopyAsksWhileTheSettlementWaitsForThePrinterIsRefused)
{
    refusedWhileTheCloseWaitsForThePrinter(SettleFirstQuarter, QStringLiteral("La liquidazione iva "),
                                           QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di Marzo"));
}

TEST_F(PeriodCloseCopies, WhatAnotherCopyAsksWhileTheRegisterWaitsForThePrinterIsRefused)
{
    refusedWhileTheCloseWaitsForThePrinter(PrintMarchSalesRegister, QStringLiteral("Il registro iva vendite 1 "),
                                           QStringLiteral("Il registro iva vendite 1 è stato stampato in definitiva al mese di Marzo"));
}

// A posting another copy has under way as the close begins (past its check of the month, held up
// before its commit) is waited for, and is in the close's figures.
void PeriodCloseCopies::postingUnderWayIsInTheClose(const QList<QByteArray>& closeArguments, const QString& closingCounter)
{
    ASSERT_EQ(request("invoice", 1, 2).committed.size(), 2u);
    WorkerProcess poster = start({"invoice", "3", "1", "1"});
    ASSERT_TRUE(WaitForWorkerStop(poster)) << "the posting copy never reached its first write";
    WorkerProcess closer = closeWhileThePostingWaits(closeArguments, closingCounter, poster);
    EXPECT_THAT(finishRequests(poster).committed, ::testing::ElementsAre(3));
    const Close close = finishClose(closer);
    ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    expectCloseOfTheLines(closeArguments, close);
    EXPECT_EQ(salesOfTheQuarter().second, (std::set<int>{1, 2, 3}));
}

TEST_F(PeriodCloseCopies, APostingUnderWayWhenTheSettlementBeginsIsInIt)
{
    postingUnderWayIsInTheClose(SettleFirstQuarter, QStringLiteral("liqiva"));
}

TEST_F(PeriodCloseCopies, APostingUnderWayWhenTheRegisterPrintBeginsIsInIt)
{
    postingUnderWayIsInTheClose(PrintMarchSalesRegister, QStringLiteral("regiv1"));
}

// A posting that holds its lock as the close takes March, and only then finds March being closed,
// is refused with its box after it let the lock go: the close, waiting for that lock, ends done
// while the box is still open. The next request finds March closed.
void PeriodCloseCopies::aRefusalItCausesDoesNotStopTheClose(const QList<QByteArray>& closeArguments, const QString& closingCounter,
                                                            const QString& closing, const QString& closed)
{
    ASSERT_EQ(request("invoice", 1, 2).committed.size(), 2u);
    WorkerProcess poster = start({"invoice", "3", "2", "held"});
    ASSERT_TRUE(WaitForWorkerStop(poster)) << "the posting copy never took its lock";
    WorkerProcess closer = closeWhileThePostingWaits(closeArguments, closingCounter, poster);
    const Close close = finishClose(closer);
    ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    expectCloseOfTheLines(closeArguments, close);
    EXPECT_TRUE(WaitForWorkerStop(poster)) << "the refusal's box was not open";
    kill(poster.pid, SIGCONT);
    const Requests said = finishRequests(poster);
    EXPECT_THAT(said.committed, ::testing::IsEmpty());
    EXPECT_THAT(said.refused, ::testing::ElementsAre(3, 4));
    EXPECT_THAT(said.messages, ::testing::ElementsAre(closing + Busy + AskDate, closed + QStringLiteral(": il mese di Marzo è chiuso.") + AskDate));
}

TEST_F(PeriodCloseCopies, ARefusalTheSettlementCausesDoesNotMakeItGiveUp)
{
    aRefusalItCausesDoesNotStopTheClose(SettleFirstQuarter, QStringLiteral("liqiva"), QStringLiteral("La liquidazione iva "),
                                        QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di Marzo"));
}

TEST_F(PeriodCloseCopies, ARefusalTheRegisterPrintCausesDoesNotMakeItGiveUp)
{
    aRefusalItCausesDoesNotStopTheClose(PrintMarchSalesRegister, QStringLiteral("regiv1"), QStringLiteral("Il registro iva vendite 1 "),
                                        QStringLiteral("Il registro iva vendite 1 è stato stampato in definitiva al mese di Marzo"));
}

// The other copy registers March invoices one after another while the close runs, its user taking
// a while over each box, until one is refused: the close always ends done, with exactly the lines
// March has, and every request is in it or refused.
class PeriodCloseWhileTheUserReads : public PeriodCloseCopies, public ::testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(PeriodCloseWhileTheUserReads, EveryCloseEndsDone)
{
    const QList<QByteArray> closeArguments = std::get<0>(GetParam()) ? SettleFirstQuarter : PrintMarchSalesRegister;
    WorkerProcess poster = start({"invoice", "1", "5000", "read", "100", "until-refused"});
    // The close begins while the other copy is posting.
    Requests said;
    while (said.committed.empty() && !WorkerEnded(poster)) {
        ReadWorkerLines(poster, [&](const QByteArray& line) { hear(said, line); }, false);
        sched_yield();
    }
    WorkerProcess closer = start(closeArguments);
    const Close close = finishClose(closer);
    ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    said = finishRequests(poster, said);
    ASSERT_EQ(said.refused.size(), 1u);
    EXPECT_EQ(int(said.committed.size()) + 1, *said.refused.begin());
    expectCloseOfTheLines(closeArguments, close);
}

INSTANTIATE_TEST_SUITE_P(Rounds, PeriodCloseWhileTheUserReads, ::testing::Combine(::testing::Bool(), ::testing::Range(0, 3)));

// The close started with its question left open, whose user answers Yes or No: meanwhile the other
// copy's March invoice `number` is taken, nothing being held.
Close PeriodCloseCopies::questionLeftOpenWhileMarchTakesAnInvoice(const QList<QByteArray>& closeArguments, bool confirmed,
                                                                  int number) const
{
    const QByteArray question = closeArguments == SettleFirstQuarter ? "Risulta già registrato il saldo iva"
                                                                     : "La stampa richiesta non è il seguito";
    WorkerProcess closer = start(closeArguments + QList<QByteArray>{confirmed ? "reads" : "declines", question});
    EXPECT_TRUE(WaitForWorkerStop(closer)) << "the closing copy never asked its question";
    const Requests said = request("invoice", number, 1);
    EXPECT_THAT(said.committed, ::testing::ElementsAre(number)) << said.messages.join(u'\n').toStdString();
    kill(closer.pid, SIGCONT);
    Close close = finishClose(closer);
    EXPECT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    return close;
}

const QList<QByteArray> PrintTheJournalBookToMarch{"book", "5"};

// Prints that ask whether to go on, each left open while the other copy registers in March: the
// register not the sequel of its last print (a February line between), the settlement replacing a
// stored balance, the journal book numbered from another line. Answered No, nothing is printed or
// recorded; answered Yes, the print holds March and reads it afresh: its pages, or its settlement,
// hold the invoice registered while the question was open.
class PrintQuestionLeftOpen : public PeriodCloseCopies, public ::testing::WithParamInterface<QList<QByteArray>> {};

TEST_P(PrintQuestionLeftOpen, NoOtherCopyIsKeptOutOfMarchWhileItsUserDecides)
{
    const QList<QByteArray>& closeArguments = GetParam();
    ASSERT_EQ(request("invoice", 1, 2).committed.size(), 2u);
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regiv1"), 0, QStringLiteral("01")));
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0));
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("giornale"), 0));
    putAFebruarySalesLine();
    SettlementBooks::putBalances({50});

    const Close declined = questionLeftOpenWhileMarchTakesAnInvoice(closeArguments, false, 3);
    EXPECT_EQ(declined.outcome, closeArguments == SettleFirstQuarter ? int(SettlementOutcome::Declined) : int(DefinitiveRun::Declined));
    EXPECT_THAT(declined.printed, ::testing::IsEmpty());
    EXPECT_EQ(counterText("regiv1"), QStringLiteral("01"));
    EXPECT_EQ(counterText("liqiva"), QString());
    EXPECT_EQ(ChosenCompany::counterValue(QStringLiteral("giornale")), 0);
    EXPECT_EQ(SettlementBooks::balances()[0], 50);

    const Close close = questionLeftOpenWhileMarchTakesAnInvoice(closeArguments, true, 4);
    if (closeArguments != PrintTheJournalBookToMarch) {
        expectCloseOfTheLines(closeArguments, close);
        return;
    }
    EXPECT_EQ(close.outcome, int(DefinitiveRun::Recorded));
    static const QRegularExpression detail(QStringLiteral("^\\d{7} 15/03/2011 +(\\d+) 15/03/2011"));
    std::set<int> documents;
    for (const QString& line : close.printed) {
        const QRegularExpressionMatch match = detail.match(line);
        if (match.hasMatch())
            documents.insert(match.captured(1).toInt());
    }
    EXPECT_EQ(documents, (std::set<int>{1, 2, 3, 4}));
    EXPECT_EQ(counterText("giornale"), QStringLiteral("20110331"));
}

INSTANTIATE_TEST_SUITE_P(Prints, PrintQuestionLeftOpen, ::testing::Values(PrintMarchSalesRegister, SettleFirstQuarter, PrintTheJournalBookToMarch),
                         [](const ::testing::TestParamInfo<QList<QByteArray>>& info) { return info.param[0].toStdString(); });

// A box that refuses the other copy's request, and decides nothing, is open while that copy's user
// reads it: meanwhile the settlement of the quarter and the March print of the purchases register
// end done. The box comes once that copy has let its posting lock go, so neither close takes it for
// a posting waiting for its answer.
struct RefusalRead {
    const char* name;
    QList<QByteArray> request;  // the other copy's, after invoices 1 and 2 were registered
    bool marchClosedInSales;    // sales register 1 printed for good to March first
    QString refusal;            // the box, or its beginning when the entry's number follows
    QString afterNumber;        // what follows that number, if any
};

void PrintTo(const RefusalRead& row, std::ostream* os)
{
    *os << row.name;
}

class ACloseWhileAnotherCopysUserReadsARefusal : public PeriodCloseCopies, public ::testing::WithParamInterface<RefusalRead> {};

TEST_P(ACloseWhileAnotherCopysUserReadsARefusal, EndsDone)
{
    const RefusalRead& row = GetParam();
    ASSERT_EQ(request("invoice", 1, 2).committed.size(), 2u);
    if (row.marchClosedInSales) {
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regiv1"), 0, QStringLiteral("03")));
    }
    WorkerProcess poster = start(row.request + QList<QByteArray>{"reads", row.refusal.toUtf8()});
    ASSERT_TRUE(WaitForWorkerStop(poster)) << "the posting copy never showed its refusal";
    for (const QList<QByteArray>& closeArguments : {SettleFirstQuarter, QList<QByteArray>{"register", "purchases", "3"}}) {
        SCOPED_TRACE(closeArguments.join(' ').toStdString());
        WorkerProcess closer = start(closeArguments);
        const Close close = finishClose(closer);
        ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
        if (closeArguments == SettleFirstQuarter)
            expectSettlementOfTheLines(close);
        else
            EXPECT_EQ(close.outcome, int(DefinitiveRun::Recorded)) << close.message.toStdString();
    }
    EXPECT_EQ(counterText("regia1"), QStringLiteral("03"));
    kill(poster.pid, SIGCONT);
    const Requests said = finishRequests(poster);
    EXPECT_THAT(said.committed, ::testing::IsEmpty());
    EXPECT_THAT(said.refused, ::testing::ElementsAre(row.request[1].toInt()));
    const QString shown = QRegularExpression::escape(row.refusal)
        + (row.afterNumber.isEmpty() ? QString() : QStringLiteral("\\d+") + QRegularExpression::escape(row.afterNumber));
    EXPECT_THAT(said.messages, ::testing::ElementsAre(::testing::Truly([&](const QString& message) {
        return QRegularExpression(QRegularExpression::anchoredPattern(shown)).match(message).hasMatch();
    }))) << said.messages.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, ACloseWhileAnotherCopysUserReadsARefusal,
    ::testing::Values(
        RefusalRead{"MonthClosedForGood", {"invoice", "3", "1"}, true,
                    QStringLiteral("Il registro iva vendite 1 è stato stampato in definitiva al mese di Marzo: il mese di Marzo è chiuso.")
                        + AskDate,
                    QString()},
        RefusalRead{"NumberAlreadyRegistered", {"invoice", "2", "1"}, false, QStringLiteral("Fattura già registrata"), QString()},
        RefusalRead{"AccountNoLongerInTheChart", {"unknown-account", "3", "1"}, false,
                    QStringLiteral("Un conto (Merci cessate) non risulta più registrato nel piano dei conti"), QString()},
        RefusalRead{"EntryRemovedSinceLoaded", {"revise", "3", "1"}, false, QStringLiteral("Il movimento n. "),
                    QStringLiteral(" è stato modificato o eliminato da un'altra postazione dopo che è stato aperto: nulla è stato "
                                   "registrato. Riaprire il movimento per vederlo com'è ora.")},
        RefusalRead{"InvoiceCollectedSinceLoaded", {"collected", "3", "1"}, false,
                    QStringLiteral("L'incasso della fattura è già registrato: annullarlo prima di revisionare la fattura"), QString()}),
    [](const ::testing::TestParamInfo<RefusalRead>& info) { return std::string(info.param.name); });

// A close given up at its printer dialog lets March go before it says so: while its box is still
// open, the other copy's invoice of March is taken.
void PeriodCloseCopies::givenUpItLetsTheMonthGoBeforeItsBox(const QList<QByteArray>& closeArguments)
{
    WorkerProcess closer = start(closeArguments + QList<QByteArray>{"giveup"});
    ASSERT_TRUE(WaitForWorkerStop(closer)) << "the closing copy never said it gave up";
    EXPECT_THAT(request("invoice", 1, 1).committed, ::testing::ElementsAre(1));
    kill(closer.pid, SIGCONT);
    const Close close = finishClose(closer);
    ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    EXPECT_EQ(close.outcome, closeArguments == SettleFirstQuarter ? int(SettlementOutcome::NotPrinted) : int(DefinitiveRun::NotRecorded));
    EXPECT_EQ(close.message, QStringLiteral("Stampa non eseguita: la stampa definitiva non è stata registrata."));
    EXPECT_THAT(close.printed, ::testing::IsEmpty());
    EXPECT_EQ(counterText("liqiva"), QStringLiteral("none"));
    EXPECT_EQ(counterText("regiv1"), QString());
}

TEST_F(PeriodCloseCopies, ASettlementGivenUpLetsMarchGoBeforeItsBox)
{
    givenUpItLetsTheMonthGoBeforeItsBox(SettleFirstQuarter);
}

TEST_F(PeriodCloseCopies, ARegisterPrintGivenUpLetsMarchGoBeforeItsBox)
{
    givenUpItLetsTheMonthGoBeforeItsBox(PrintMarchSalesRegister);
}

// The warnings of a register's pages (here a jump in the invoice numbers) come before the months
// are held: the other copy's March invoice is taken while the user reads one, and the print holds
// it; the same warning does not come again once the months are let go.
TEST_F(PeriodCloseCopies, ARegisterPrintsWarningKeepsNoOtherCopyOutOfMarch)
{
    ASSERT_EQ(request("invoice", 1, 2).committed.size(), 2u);
    ASSERT_EQ(request("invoice", 5, 1).committed.size(), 1u);
    WorkerProcess closer = start(PrintMarchSalesRegister + QList<QByteArray>{"reads", "Salto fattura"});
    ASSERT_TRUE(WaitForWorkerStop(closer)) << "the closing copy never showed its warning";
    EXPECT_THAT(request("invoice", 6, 1).committed, ::testing::ElementsAre(6));
    kill(closer.pid, SIGCONT);
    const Close close = finishClose(closer);
    ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    EXPECT_EQ(close.outcome, int(DefinitiveRun::Recorded));
    EXPECT_TRUE(close.message.startsWith(QStringLiteral("Salto fattura dal numero:"))) << close.message.toStdString();
    expectRegisterOfTheLines(close);
}

// A close that does not end leaves March open: killed as it waits for its printer, or given up
// at the printer dialog in this copy; the other copy's requests then go through.
TEST_F(PeriodCloseCopies, ACloseThatDoesNotEndLeavesTheMonthOpen)
{
    for (const QList<QByteArray>& closeArguments : {SettleFirstQuarter, PrintMarchSalesRegister}) {
        WorkerProcess closer = closeStoppedAtThePrinter(closeArguments);
        kill(closer.pid, SIGKILL);
        const Close killed = finishClose(closer);
        EXPECT_EQ(killed.end, 128 + SIGKILL) << killed.outcome << " " << WorkerEndText(closer, killed.end);
    }
    EXPECT_THAT(request("invoice", 1, 1).committed, ::testing::ElementsAre(1));
    EXPECT_EQ(counterText("liqiva"), QStringLiteral("none"));
    EXPECT_EQ(counterText("regiv1"), QString());

    // This copy's settlement given up at its printer: the other copy is refused until then.
    class GivingUp : public PrinterPort {
    public:
        explicit GivingUp(const PeriodCloseCopies& test) : m_test(test) { SetPrinterPort(this); }
        ~GivingUp() override { SetPrinterPort(nullptr); }
        bool choosePrinter() override { return giveUp(); }
        bool print(const PageDocument&) override { return giveUp(); }
        std::set<int> refusedMeanwhile;

    private:
        bool giveUp()
        {
            refusedMeanwhile = m_test.request("manual", 101, 1).refused;
            return false;
        }
        const PeriodCloseCopies& m_test;
    } printer(*this);
    WidgetTestApp app;  // this copy lays its pages out
    SettlementRequest quarter;
    quarter.span = SettlementSpan::Quarter;
    quarter.quarter = 1;
    EXPECT_EQ(RunPeriodicSettlement(quarter, true, false), SettlementOutcome::NotPrinted);
    EXPECT_THAT(printer.refusedMeanwhile, ::testing::ElementsAre(101));
    EXPECT_THAT(request("manual", 102, 1).committed, ::testing::ElementsAre(102));
    EXPECT_EQ(counterText("liqiva"), QStringLiteral("none"));
}

// A line of March on a code since taken off the VAT table: the settlement names the code with March
// let go, so that the other copy's invoice of March is taken while the box is open, then holds March
// again and reads it afresh: the invoice is in the balance stored.
TEST_F(PeriodCloseCopies, ASettlementNamesACodeNoLongerInTheTableWithMarchLetGo)
{
    SalesVatRecord line;  // the settlement reads the month, the code and the amounts
    line.Month = QStringLiteral("03");
    line.TaxableAmount = 10;
    line.VatCode = QStringLiteral("Q7");
    line.VatAmount = 1;
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::SalesVatRegister), 0, 3, h), 0);
    ASSERT_EQ(VmxPut(h, QStringLiteral("Q7LINE"), line, WriteMode::Insert), 0);
    VmxClose(h);

    std::set<int> takenMeanwhile;
    int named = 0;
    boxes.whileShown = [&] {
        if (MessageBoxText.startsWith(QStringLiteral("Il codice iva Q7 "))) {
            ++named;
            takenMeanwhile = request("invoice", 1, 1).committed;
        }
    };
    EXPECT_EQ(settleFirstQuarterHere(), SettlementOutcome::Printed);
    EXPECT_EQ(named, 1);
    EXPECT_THAT(takenMeanwhile, ::testing::ElementsAre(1));
    EXPECT_EQ(Money::fromDouble(-SettlementBooks::balances()[0]), salesOfTheQuarter().first - Money::fromCents(100));
    EXPECT_EQ(counterText("liqiva"), QStringLiteral("03"));
}

// The question before a stored balance is replaced is asked with March let go. The balance it
// would replace, changed by another copy while it is open, makes it asked again once March is held
// again, saying what changed; asked again, the other copy's March invoice is taken meanwhile, and
// the settlement stored holds it.
TEST_F(PeriodCloseCopies, ASettlementAsksAgainWhenTheBalanceItReplacesChanged)
{
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0));
    SettlementBooks::putBalances({50});
    putEveryVatCodeRow();
    QStringList asked;
    std::set<int> takenMeanwhile;
    boxes.whileShown = [&] {
        asked << MessageBoxText;
        if (asked.size() == 1)
            SettlementBooks::putBalances({60});
        else
            takenMeanwhile = request("invoice", 1, 1).committed;
    };
    boxes.queueAnswer(MessageResult::Yes);
    boxes.queueAnswer(MessageResult::Yes);
    EXPECT_EQ(settleFirstQuarterHere(), SettlementOutcome::Printed);
    EXPECT_EQ(asked, (QStringList{SettlementReplaceQuestion,
                                  QStringLiteral("Il saldo iva del 1° trimestre è stato nel frattempo modificato da un'altra postazione: era "
                                                 "un credito di 50,00, ora è un credito di 60,00. Registrare il nuovo saldo?")}));
    EXPECT_THAT(takenMeanwhile, ::testing::ElementsAre(1));
    EXPECT_EQ(Money::fromDouble(-SettlementBooks::balances()[0]), salesOfTheQuarter().first);
    EXPECT_EQ(counterText("liqiva"), QStringLiteral("03"));
}

// A definitive settlement of March in books an earlier version settled (no "liqiva": the stored
// balances tell what was settled). March's element, or April's, holds a balance, and March's is
// another than March gives: the settlement asks before it replaces it, and its user leaves the
// question open while this copy changes a stored balance as the balance change window does.
// Answered Yes, the settlement holds March again and checks again everything it asked about: the
// months never settled, asked about when the change leaves January and February never settled;
// March's balance, which it replaces, stored or changed, asked about in words that say so; a
// later month or the previous year's credit, which it leaves as they are, asks nothing again.
struct BalanceChangedMeanwhile {
    const char* name;
    int member;  // 1..12 a period, 13 the previous year's credit
    double value;
    QStringList askedAfter;  // what the settlement asks after the Yes
    const char* settledTo = "03";  // what "liqiva" records after it: a later month stored counts as settled
    std::array<double, 13> before{0, 0, 30};  // the balances when the settlement starts
};

void PrintTo(const BalanceChangedMeanwhile& row, std::ostream* os)
{
    *os << row.name;
}

class ASettlementQuestionLeftOpen : public PeriodCloseCopies, public ::testing::WithParamInterface<BalanceChangedMeanwhile> {};

TEST_P(ASettlementQuestionLeftOpen, AsksAgainExactlyWhereWhatItAskedAboutChanged)
{
    const BalanceChangedMeanwhile& row = GetParam();
    ASSERT_EQ(request("invoice", 1, 2).committed.size(), 2u);
    SettlementBooks::putBalances(row.before);
    putEveryVatCodeRow();
    WorkerProcess closer = start({"settle-month", "3", "reads", SettlementReplaceQuestion.toUtf8()});
    ASSERT_TRUE(WaitForWorkerStop(closer)) << "the settlement never asked its question";
    if (row.member == 13) {
        ASSERT_TRUE(StorePreviousYearCredit(row.value));
    } else {
        SettlementRequest period;
        period.month = row.member;
        ASSERT_TRUE(ChangePeriodBalance(period, row.value));
    }
    kill(closer.pid, SIGCONT);
    const Close close = finishClose(closer);
    ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    EXPECT_EQ(close.boxes, QStringList{SettlementReplaceQuestion} + row.askedAfter) << close.boxes.join(u'\n').toStdString();
    EXPECT_EQ(close.outcome, int(SettlementOutcome::Printed));
    // March holds the debit of its lines; every other balance stays as this copy left it.
    std::array<double, 13> stored = SettlementBooks::balances();
    EXPECT_EQ(Money::fromDouble(-stored[2]), salesOfTheQuarter(3).first);
    std::array<double, 13> others = row.before;
    others[std::size_t(row.member - 1)] = row.value;
    stored[2] = others[2] = 0;
    EXPECT_EQ(stored, others);
    EXPECT_EQ(counterText("liqiva"), QLatin1String(row.settledTo));
}

INSTANTIATE_TEST_SUITE_P(
    Balances, ASettlementQuestionLeftOpen,
    ::testing::Values(
        BalanceChangedMeanwhile{"MarchClearedJanuaryAndFebruaryNeverSettled", 3, 0,
                                {QStringLiteral("La liquidazione richiesta non è il seguito dell'ultima liquidazione definitiva (la "
                                                "liquidazione iva non è mai stata stampata in definitivo): i mesi di Gennaio e Febbraio "
                                                "non sono stati liquidati e saranno chiusi. Confermare la stampa definitiva?")}},
        BalanceChangedMeanwhile{"MarchChanged", 3, 45,
                                {QStringLiteral("Il saldo iva del mese di Marzo è stato nel frattempo modificato da un'altra postazione: "
                                                "era un credito di 30,00, ora è un credito di 45,00. Registrare il nuovo saldo?")}},
        BalanceChangedMeanwhile{"MarchStored", 3, -45,
                                {QStringLiteral("Il saldo iva del mese di Marzo è stato nel frattempo registrato da un'altra postazione: "
                                                "è un debito di 45,00. Registrare il nuovo saldo?")},
                                "04", {0, 0, 0, 20}},
        BalanceChangedMeanwhile{"ALaterMonth", 5, 70, {}, "05"},
        BalanceChangedMeanwhile{"ALaterMonthItAskedAbout", 4, 25, {}, "04", {0, 0, 30, 20}},
        BalanceChangedMeanwhile{"ThePreviousYearsCredit", 13, 100, {}}),
    [](const ::testing::TestParamInfo<BalanceChangedMeanwhile>& info) { return std::string(info.param.name); });

// A close that leaves a month out for good, its question left open while the other copy registers:
// the definitive settlement of March with February never settled, the definitive March print of
// sales register 1 with a February line never printed. A line dated in February, which the close
// would leave out unseen, makes it ask again once it holds the months, saying so; a line of March,
// which it takes in, asks nothing again.
struct LinesMeanwhile {
    const char* name;
    QList<QByteArray> close;
    QString question;        // what the close asks first
    QList<QByteArray> other;  // what the other copy registers while it is open
    QString askedAgain;      // empty: nothing
};

void PrintTo(const LinesMeanwhile& row, std::ostream* os)
{
    *os << row.name;
}

class AMonthLeftOutWhileItsQuestionIsOpen : public PeriodCloseCopies, public ::testing::WithParamInterface<LinesMeanwhile> {};

TEST_P(AMonthLeftOutWhileItsQuestionIsOpen, IsAskedAboutAgainWhenItGainedLines)
{
    const LinesMeanwhile& row = GetParam();
    ASSERT_EQ(request("invoice", 1, 2).committed.size(), 2u);
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("01")));
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regiv1"), 0, QStringLiteral("01")));
    putAFebruarySalesLine();
    putEveryVatCodeRow();

    WorkerProcess closer = start(row.close + QList<QByteArray>{"reads", row.question.toUtf8()});
    ASSERT_TRUE(WaitForWorkerStop(closer)) << "the closing copy never asked its question";
    const Requests said = request(row.other[0], row.other[1].toInt(), 1, row.other.mid(2));
    EXPECT_EQ(said.committed.size(), 1u) << said.messages.join(u'\n').toStdString();
    kill(closer.pid, SIGCONT);
    const Close close = finishClose(closer);
    ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    QStringList asked;
    for (const QString& box : close.boxes) {
        if (box.endsWith(QStringLiteral("Confermare la stampa definitiva?")))
            asked << box;
    }
    EXPECT_EQ(asked, QStringList{row.question} + (row.askedAgain.isEmpty() ? QStringList() : QStringList{row.askedAgain}))
        << close.boxes.join(u'\n').toStdString();
    if (row.close[0] == "register") {
        expectRegisterOfTheLines(close);
        return;
    }
    EXPECT_EQ(close.outcome, int(SettlementOutcome::Printed));
    EXPECT_EQ(Money::fromDouble(-SettlementBooks::balances()[2]), salesOfTheQuarter(3).first);
    EXPECT_EQ(counterText("liqiva"), QStringLiteral("03"));
}

const QString FebruaryNeverSettled = QStringLiteral(
    "La liquidazione richiesta non è il seguito dell'ultima liquidazione definitiva (mese di Gennaio): il mese di Febbraio non è stato "
    "liquidato e sarà chiuso. Confermare la stampa definitiva?");
const QString FebruaryNeverPrinted =
    QStringLiteral("La stampa richiesta non è il seguito dell'ultima stampa definitiva (mese di Gennaio). Confermare la stampa definitiva?");

INSTANTIATE_TEST_SUITE_P(
    Closes, AMonthLeftOutWhileItsQuestionIsOpen,
    ::testing::Values(
        LinesMeanwhile{"SettlementFebruaryTakings", {"settle-month", "3"}, FebruaryNeverSettled, {"takings", "1", "dated", "15/02/2011"},
                       QStringLiteral("Nel frattempo sono state effettuate registrazioni iva nel mese di Febbraio, che non è stato liquidato "
                                      "e sarà chiuso. Confermare la stampa definitiva?")},
        LinesMeanwhile{"SettlementMarchInvoice", {"settle-month", "3"}, FebruaryNeverSettled, {"invoice", "3"}, QString()},
        LinesMeanwhile{"RegisterFebruaryInvoice", {"register", "sales", "3"}, FebruaryNeverPrinted, {"invoice", "3", "dated", "15/02/2011"},
                       QStringLiteral("Nel frattempo sono state effettuate registrazioni nel mese di Febbraio, che non è stato stampato in "
                                      "definitivo e sarà chiuso. Confermare la stampa definitiva?")},
        LinesMeanwhile{"RegisterMarchInvoice", {"register", "sales", "3"}, FebruaryNeverPrinted, {"invoice", "3"}, QString()}),
    [](const ::testing::TestParamInfo<LinesMeanwhile>& info) { return std::string(info.param.name); });

// A balance typed by hand in another copy while the definitive settlement of March holds its months
// (here at its printer dialog), March's or the previous year's credit, is refused at once with the
// settlement's message: the settlement stores its own balance with nothing asked and nothing lost,
// and once it has ended the balance is taken.
class ABalanceTypedWhileTheSettlementPrints : public PeriodCloseCopies, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(ABalanceTypedWhileTheSettlementPrints, IsRefusedAtOnce)
{
    const auto& [kind, member] = GetParam();
    ASSERT_EQ(request("invoice", 1, 2).committed.size(), 2u);
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("02")));
    putEveryVatCodeRow();
    WorkerProcess closer = closeStoppedAtThePrinter({"settle-month", "3"});
    const Requests typed = request(kind, 45, 1);
    EXPECT_THAT(typed.committed, ::testing::IsEmpty());
    EXPECT_THAT(typed.refused, ::testing::ElementsAre(45));
    EXPECT_THAT(typed.messages, ::testing::ElementsAre(QStringLiteral("La liquidazione iva è in stampa definitiva su un'altra postazione")));
    kill(closer.pid, SIGCONT);
    const Close close = finishClose(closer);
    ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    EXPECT_THAT(close.boxes, ::testing::IsEmpty());
    EXPECT_EQ(close.outcome, int(SettlementOutcome::Printed));
    std::array<double, 13> stored = SettlementBooks::balances();
    EXPECT_EQ(Money::fromDouble(-stored[2]), salesOfTheQuarter(3).first);
    EXPECT_NE(stored[std::size_t(member - 1)], 45);

    EXPECT_THAT(request(kind, 46, 1).committed, ::testing::ElementsAre(46));
    EXPECT_EQ(SettlementBooks::balances()[std::size_t(member - 1)], 46);
}

INSTANTIATE_TEST_SUITE_P(Balances, ABalanceTypedWhileTheSettlementPrints,
                         ::testing::Values(std::pair{"balance", 3}, std::pair{"credit", 13}),
                         [](const ::testing::TestParamInfo<std::pair<const char*, int>>& info) { return std::string(info.param.first); });

// Killed at each of its writes in turn, the close leaves March open with nothing stored, until the
// run that gets through has stored the settlement of the lines and closed March with it.
TEST_F(PeriodCloseCopies, AKilledCloseLeavesTheMonthOpenOrClosedWithItsSettlement)
{
    ASSERT_EQ(request("invoice", 1, 3).committed.size(), 3u);
    for (const QList<QByteArray>& closeArguments : {SettleFirstQuarter, PrintMarchSalesRegister}) {
        SCOPED_TRACE(closeArguments.join(' ').toStdString());
        KillAtEachWriteUntilThrough([&](int step) { return start(closeArguments + QList<QByteArray>{QByteArray::number(step)}); },
                                    [] { return records(ArchiveDefs::CounterArchive) + records(ArchiveDefs::VatBalanceArchive); });
    }
    EXPECT_EQ(counterText("liqiva"), QStringLiteral("03"));
    EXPECT_EQ(Money::fromDouble(-SettlementBooks::balances()[0]), salesOfTheQuarter().first);
    EXPECT_EQ(counterText("regiv1"), QStringLiteral("03"));
    EXPECT_THAT(request("invoice", 4, 1).refused, ::testing::ElementsAre(4));
}

// The settlement of the second quarter, the first never settled, asked and confirmed: killed at
// each of its writes in turn, it leaves every month open with nothing stored, until the run that
// gets through has closed the first half of the year with its balance.
TEST_F(PeriodCloseCopies, AKilledSettlementClosingMonthsNeverSettledLeavesThemOpenOrClosedWithIt)
{
    ASSERT_EQ(request("invoice", 1, 3).committed.size(), 3u);
    KillAtEachWriteUntilThrough([&](int step) { return start({"settle", "2", QByteArray::number(step)}); },
                                [] { return records(ArchiveDefs::CounterArchive) + records(ArchiveDefs::VatBalanceArchive); });
    EXPECT_EQ(counterText("liqiva"), QStringLiteral("06"));
    EXPECT_THAT(request("invoice", 4, 1).refused, ::testing::ElementsAre(4));
}

// The close and the other copies' requests at the same time, with no pause: each request is in
// the close or refused, and the stored settlement or the pages hold exactly the lines March has.
class PeriodCloseRounds : public PeriodCloseCopies, public ::testing::WithParamInterface<std::tuple<bool, int>> {};

TEST_P(PeriodCloseRounds, EveryRequestIsInTheCloseOrRefused)
{
    const QList<QByteArray> closeArguments = std::get<0>(GetParam()) ? SettleFirstQuarter : PrintMarchSalesRegister;
    ASSERT_EQ(request("manual", 201, 30).committed.size(), 30u);
    std::vector<WorkerProcess> requesters{start({"invoice", "1", "40"}), start({"manual", "101", "40"}), start({"cancel", "201", "30"})};
    WorkerProcess closer = start(closeArguments);
    for (WorkerProcess& requester : requesters) {
        const Requests said = finishRequests(requester);
        EXPECT_EQ(said.committed.size() + said.refused.size(), requester.pid == requesters.back().pid ? 30u : 40u);
    }
    const Close close = finishClose(closer);
    ASSERT_EQ(close.end, 0) << WorkerEndText(closer, close.end);
    expectCloseOfTheLines(closeArguments, close);
}

INSTANTIATE_TEST_SUITE_P(Rounds, PeriodCloseRounds, ::testing::Combine(::testing::Bool(), ::testing::Range(0, 4)));

} // namespace
