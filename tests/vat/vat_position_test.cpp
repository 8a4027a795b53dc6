// The VAT position of a month or a quarter, and the balances typed by hand.
#include "SettlementBooks.h"

#include "support/FaultyDisk.h"
#include "support/ScriptedMessages.h"
#include "support/WorkerProcess.h"
#include "vat/VatBalanceStore.h"
#include "vat/VatPosition.h"

#include <QFile>
#include <QRegularExpression>

#include <set>
#include <sqlite3.h>

namespace {

SettlementRequest month(int m)
{
    SettlementRequest r;
    r.month = m;
    return r;
}

SettlementRequest quarter(int q, int m = 1)
{
    SettlementRequest r;
    r.span = SettlementSpan::Quarter;
    r.quarter = q;
    r.month = m;
    return r;
}

class VatPositionTest : public ::testing::Test {
protected:
    SettlementBooks books;
};

// Each period starts from the element before it, January and the first quarter from the
// previous year's credit.
TEST_F(VatPositionTest, ThePreviousBalanceIsTheElementBeforeThePeriod)
{
    books.putBalances({-250, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 0, 1300.5});
    const struct {
        SettlementRequest period;
        qint64 cents;
    } cases[] = {{month(1), 130050}, {month(2), -25000}, {month(3), 2000}, {quarter(1), 130050}, {quarter(3), 2000}, {quarter(4), 3000}};
    for (const auto& c : cases)
        EXPECT_EQ(ComputeVatPosition(c.period).value().previousBalance.cents(), c.cents);
}

// Purchases count when their code is wholly deductible (a code the table lacks adds nothing);
// sales of deferred-VAT invoices count when collected, whatever their year; takings by line.
TEST_F(VatPositionTest, EachFigureByItsOwnRule)
{
    books.purchase("05", "01", 1000, 220.01);
    books.purchase("05", "ND", 100, 22);
    books.purchase("05", "ZZ", 100, 50);
    books.purchase("05", "01", 100, 22, "2");
    books.purchase("06", "01", 100, 22);
    books.sale("05", "1", "00001", "02/05/2011", "01", 500, 110);
    books.sale("05", "2", "00001", "02/05/2011", "ND", 10, 2.2);  // any code
    books.sale("03", "1", "00002", "10/03/2011", "01", 1000, 220);
    books.deferred("100002" "20110310", "20110510", 1000, 220);  // collected in May
    books.deferred("100090" "20101120", "20110531", 100, 10);  // last year's
    books.deferred("100091" "20101120", "20110601", 100, 33);  // June
    books.takings("05", "01", 122, 22);
    books.takings("04", "10", 110, 10);

    const VatPosition may = ComputeVatPosition(month(5)).value();
    EXPECT_EQ(may.purchaseVat.cents(), 24201);
    EXPECT_EQ(may.deferredCollectedVat.cents(), 23000);
    EXPECT_EQ(may.salesVat.cents(), 11000 + 220 + 23000);
    EXPECT_EQ(may.takingsVat.cents(), 2200);
    EXPECT_EQ(may.balance.cents(), 24201 - 34220 - 2200);

    const VatPosition march = ComputeVatPosition(month(3)).value();
    EXPECT_EQ(march.salesVat.cents(), 0);

    // The quarter's months whatever month is chosen.
    const VatPosition second = ComputeVatPosition(quarter(2, 12)).value();
    EXPECT_EQ(second.purchaseVat.cents(), 24201 + 2200);
    EXPECT_EQ(second.deferredCollectedVat.cents(), 23000 + 3300);
    EXPECT_EQ(second.takingsVat.cents(), 3200);

    EXPECT_EQ(ComputeVatPosition(month(8)).value().balance.cents(), 0);
}

// The disk stops answering somewhere in the registers: whichever scan it stops in, the failure is
// reported once, at that scan's own position, and no figure is given that could pass for the
// period's.
TEST_F(VatPositionTest, AReadFailingInAnyScanGivesNoFigures)
{
    for (int n = 0; n < 400; ++n) {
        const QByteArray number = QByteArray::number(10000 + n);
        books.purchase("05", "01", 100, 22);
        books.sale("05", "1", number.constData(), "02/05/2011", "01", 100, 22);
        books.deferred(QByteArray("9" + number + "20110502").constData(), "20110510", 100, 22);
        books.takings("05", "01", 122, 22);
    }
    const VatPosition whole = ComputeVatPosition(month(5)).value();
    EXPECT_EQ(whole.takingsVat.cents(), 400 * 2200);
    const QRegularExpression position(QStringLiteral("Posizione:\\s+(\\d+)"));
    std::set<int> positions;
    for (int failAt = 3;; failAt += 5) {
        ASSERT_LT(failAt, 5000);
        ScriptedMessagePresenter boxes;
        std::optional<VatPosition> computed;
        {
            FaultyDisk disk;
            disk.failReads(failAt, SQLITE_IOERR_READ);
            computed = ComputeVatPosition(month(5));
            disk.failReads(0, SQLITE_OK);
        }
        if (computed) {
            // Past the last read: the figures are whole.
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(computed->balance, whole.balance);
            break;
        }
        // One report: a disk error's fixed box, then its one detail box naming the position.
        ASSERT_EQ(std::count_if(boxes.shown.begin(), boxes.shown.end(), [&](const auto& b) { return position.match(b.text).hasMatch(); }), 1)
            << failAt;
        const QRegularExpressionMatch match = position.match(boxes.shown.back().text);
        ASSERT_TRUE(match.hasMatch()) << boxes.shown.back().text.toStdString();
        positions.insert(match.captured(1).toInt());
    }
    for (const int scan : {1005, 1006, 1007, 1008})
        EXPECT_EQ(positions.count(scan), 1u) << scan;
}

// A period balance typed by hand goes to the month's or the quarter's element alone; the credit
// of the previous year to element 13.
TEST_F(VatPositionTest, HandTypedBalancesGoToTheirElement)
{
    books.putBalances({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
    EXPECT_TRUE(StorePreviousYearCredit(1500));
    EXPECT_TRUE(ChangePeriodBalance(quarter(2, 11), -80.5));
    EXPECT_TRUE(ChangePeriodBalance(month(12), 0));
    const std::array<double, 13> expected{1, -80.5, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1500};
    EXPECT_EQ(SettlementBooks::balances(), expected);
    EXPECT_EQ(ComputeVatPosition(month(1)).value().previousBalance.cents(), 150000);
    EXPECT_EQ(ComputeVatPosition(quarter(3)).value().previousBalance.cents(), -8050);
}

// The balances typed by hand in one copy while other copies store their periods' balances: every
// element holds the last value stored into it.
TEST_F(VatPositionTest, HandTypedBalancesLoseNoneOfOtherCopiesBalances)
{
    constexpr int Copies = 4;
    constexpr int Runs = 60;
    std::vector<WorkerProcess> workers;
    for (int period = 1; period <= Copies; ++period)
        workers.push_back(StartWorkerProcess(QStringLiteral("balance-worker"),
                                             {QFile::encodeName(books.dir.path()), QByteArray::number(period), QByteArray::number(Runs)}));
    for (int run = 1; run <= Runs; ++run) {
        ASSERT_TRUE(StorePreviousYearCredit(run));
        ASSERT_TRUE(ChangePeriodBalance(month(12), -run));
    }
    for (WorkerProcess& worker : workers) {
        const int end = FinishWorkerProcess(worker, [](const QByteArray&) {});
        EXPECT_EQ(end, 0) << WorkerEndText(worker, end);
    }
    const std::array<double, 13> balances = SettlementBooks::balances();
    for (int period = 1; period <= Copies; ++period)
        EXPECT_EQ(balances[std::size_t(period - 1)], period * 1000 + Runs) << period;
    EXPECT_EQ(balances[11], -Runs);
    EXPECT_EQ(balances[12], Runs);
}

} // namespace
