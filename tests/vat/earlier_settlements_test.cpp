// Books an earlier version settled for good: it kept only each period's balance in its element of
// the year's VAT balances, and no counter "liqiva". The months those balances close take nothing,
// as months this version settled; the first settlement this version stores carries them on.
#include "SettlementBooks.h"

#include "core/dates/Today.h"
#include "core/entry/ClosedVatPeriods.h"
#include "support/ScriptedMessages.h"
#include "vat/VatBalanceStore.h"

#include <QDate>

namespace {

class EarlierSettlements : public ::testing::Test {
protected:
    void TearDown() override { FixToday(QDate()); }

    // The first month of 2011 a sales invoice of register 1 may be registered in; 13 for none.
    int firstOpenMonth()
    {
        for (int month = 1; month <= 12; ++month) {
            if (VatMonthOpen(VatRegisterKind::Sales, QStringLiteral("1"), QStringLiteral("%1").arg(month, 2, 10, QChar(u'0'))))
                return month;
        }
        return 13;
    }
    static QString settledCounter() { return ChosenCompany::counterText(QStringLiteral("liqiva")); }

    SettlementBooks books;
    ScriptedMessagePresenter boxes;
};

// Which months the stored balances close, as of which day: a balance that is not zero closes its
// period; elements 1 to 4 are quarters once a month has passed after the quarter, months before.
TEST_F(EarlierSettlements, TheStoredBalancesTellWhichMonthsWereSettled)
{
    const struct Case {
        const char* what;
        std::array<double, 13> balances;
        QDate today;
        int firstOpen;
    } cases[] = {
        {"a first quarter's credit, in December", {198}, QDate(2011, 12, 16), 4},
        {"the same on the last day of April: January", {198}, QDate(2011, 4, 30), 2},
        {"the same from 1 May", {198}, QDate(2011, 5, 1), 4},
        {"monthly, February's debit paid (0), up to July", {150, 0, 40, 12, 5, 1, 7}, QDate(2011, 8, 16), 8},
        {"a small debit of the fourth quarter, next February", {0, 0, 0, -12.5}, QDate(2012, 2, 1), 13},
        {"element 4 before the fourth quarter is over: April", {0, 0, 0, 30}, QDate(2011, 12, 16), 5},
        {"nothing stored", {}, QDate(2011, 12, 16), 1},
        {"the previous year's credit alone", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 500}, QDate(2011, 12, 16), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettlementBooks::putBalances(c.balances);
        FixToday(c.today);
        EXPECT_EQ(firstOpenMonth(), c.firstOpen);
    }
    SettlementBooks::putBalances({198});
    FixToday(QDate(2011, 12, 16));
    boxes.shown.clear();
    EXPECT_FALSE(VatMonthOpen(VatRegisterKind::Takings, QString(), QStringLiteral("03")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di Marzo: il mese di Marzo "
                                                  "è chiuso. Inserire una data di registrazione in un periodo aperto."));
}

// Once this version keeps the counter, it alone tells; a year without balances has nothing settled.
TEST_F(EarlierSettlements, TheCounterOnceKeptTellsAlone)
{
    FixToday(QDate(2011, 12, 16));
    SettlementBooks::putBalances({198});
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("02")));
    EXPECT_EQ(firstOpenMonth(), 3);

    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatBalanceArchive), 0, 3, h), 0);
    ASSERT_EQ(VmxDelete(h, QStringLiteral("1")), 0);
    VmxClose(h);
    ASSERT_EQ(VmxDelete(CounterArchive.Handle, QStringLiteral("liqiva")), 0);
    EXPECT_EQ(firstOpenMonth(), 1);
}

// The first settlement stored for good carries on in the counter what the earlier version's
// closed, also when it settles an earlier period; later ones move it on as before.
TEST_F(EarlierSettlements, TheFirstSettlementStoredCarriesTheEarlierOnesOn)
{
    FixToday(QDate(2011, 12, 16));
    SettlementBooks::putBalances({10, 0, 0, 0, 25});  // monthly, January and May
    ASSERT_TRUE(StoreSettlementForGood(2, -3, 2));
    EXPECT_EQ(settledCounter(), QStringLiteral("05"));
    EXPECT_EQ(SettlementBooks::balances()[1], -3);
    ASSERT_TRUE(StoreSettlementForGood(6, 4, 6));
    EXPECT_EQ(settledCounter(), QStringLiteral("06"));
    EXPECT_EQ(firstOpenMonth(), 7);
}

} // namespace
