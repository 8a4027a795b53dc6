// Months of the VAT books closed for good: by the sales or purchases register printed for good, or
// by a settlement stored for good; and the settlement's mark that closes them.
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/isam/UnitOfWork.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>
#include <utility>

namespace {

class ClosedVatPeriods : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int month = 1; month <= 12; ++month)
            MonthNames[month] = QString::fromUtf8(ItalianMonthNames[month - 1]);
        for (int n = 1; n <= 9; ++n) {
            ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regiv%1").arg(n), 0));
            ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regia%1").arg(n), 0));
        }
    }

    // The texts shown with their titles, each beeped first; both emptied.
    QStringList take()
    {
        QStringList texts;
        for (const auto& box : boxes.shown)
            texts << box.text + u'|' + box.title;
        EXPECT_EQ(std::exchange(boxes.beeps, 0), int(texts.size()));
        boxes.shown.clear();
        return texts;
    }

    static QString settledMonth()
    {
        QString indexKey, primaryKey;
        CounterRecord read;
        if (VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, QStringLiteral("liqiva"), indexKey, primaryKey, read) != 0)
            return QStringLiteral("none");
        return read.Text;
    }

    TempDataDir dir;
    ChosenCompany chosen;
    ScriptedMessagePresenter boxes;
};

TEST_F(ClosedVatPeriods, AMonthUpToTheRegisterPrintedOrTheSettlementStoredIsRefusedWithOneMessageNamingIt)
{
    ASSERT_TRUE(ChosenCompany::putCounter("regia1", 0, "03"));
    ASSERT_TRUE(ChosenCompany::putCounter("regiv2", 0, "12"));
    ASSERT_TRUE(ChosenCompany::putCounter("regiv9", 0, "01"));
    ASSERT_TRUE(ChosenCompany::putCounter("regia5", 0, "13"));  // damaged: names no month
    ASSERT_TRUE(ChosenCompany::putCounter("liqiva", 0, "02"));
    const QString askDate = QStringLiteral(" è chiuso. Inserire una data di registrazione in un periodo aperto.|Errore");
    const QString purchases1 = QStringLiteral("Il registro iva acquisti 1 è stato stampato in definitiva al mese di Marzo: il mese di ");
    const QString settled = QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di Febbraio: il mese di ");
    using enum VatRegisterKind;
    const struct {
        VatRegisterKind kind;
        const char* vatRegister;
        const char* month;
        QString refusal;  // empty: open
    } cases[] = {
        {Purchases, "1", "03", purchases1 + "Marzo" + askDate},
        {Purchases, "1", "01", purchases1 + "Gennaio" + askDate},  // the register before the settlement
        {Purchases, "1", "04", {}},
        {Purchases, "2", "03", {}},  // another register, after the settlement
        {Purchases, "2", "02", settled + "Febbraio" + askDate},
        {Purchases, "5", "05", {}},
        {Sales, "2", "12", QStringLiteral("Il registro iva vendite 2 è stato stampato in definitiva al mese di Dicembre: il mese di Dicembre")
                               + askDate},
        {Sales, "9", "02", settled + "Febbraio" + askDate},  // the register after its month, the settlement closes it
        {Sales, "9", "03", {}},
        {Sales, "1", "01", settled + "Gennaio" + askDate},  // no register printed, the settlement closes it
        {Takings, "1", "02", settled + "Febbraio" + askDate},
        {Takings, "1", "03", {}},
        {DeferredCollections, "", "01", settled + "Gennaio" + askDate},
        {DeferredCollections, "", "12", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.vatRegister) + " " + c.month);
        EXPECT_EQ(VatMonthOpen(c.kind, QLatin1String(c.vatRegister), QLatin1String(c.month)), c.refusal.isEmpty());
        EXPECT_EQ(take(), c.refusal.isEmpty() ? QStringList{} : QStringList{c.refusal});
    }

    EXPECT_FALSE(VatMonthOpen(Sales, QStringLiteral("2"), QStringLiteral("06"), ClosedMonthUse::Cancellation));
    EXPECT_EQ(take(), QStringList{QStringLiteral("Il registro iva vendite 2 è stato stampato in definitiva al mese di Dicembre: il mese di "
                                                 "Giugno è chiuso. Le registrazioni di un periodo chiuso non possono essere annullate.|Errore")});
}

// Before any settlement stored for good nothing is closed by it; each one closes up to its last
// month, and an earlier one stored again never opens the later months.
TEST_F(ClosedVatPeriods, TheSettlementMarkOnlyMovesOn)
{
    EXPECT_EQ(settledMonth(), QStringLiteral("none"));
    EXPECT_TRUE(VatMonthOpen(VatRegisterKind::Takings, QStringLiteral("1"), QStringLiteral("01")));
    const struct {
        int lastMonth;
        const char* stored;
    } steps[] = {{3, "03"}, {2, "03"}, {3, "03"}, {12, "12"}, {6, "12"}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.lastMonth);
        EXPECT_TRUE(RunUnitOfWork(CallSite(ArchiveOperation::Write, ArchiveDefs::CounterArchive, 1), [&] {
            return RecordVatSettledUpTo(step.lastMonth, VatBalanceRecord());
        }));
        EXPECT_EQ(settledMonth(), QLatin1String(step.stored));
    }
    EXPECT_FALSE(VatMonthOpen(VatRegisterKind::Takings, QStringLiteral("1"), QStringLiteral("12")));
    EXPECT_EQ(take().size(), 1);
}

// A counter that cannot be read refuses: nothing is registered on a state nobody knows.
TEST_F(ClosedVatPeriods, ACounterThatCannotBeReadIsReportedAndRefuses)
{
    ASSERT_EQ(VmxClose(CounterArchive.Handle), 0);
    EXPECT_FALSE(VatMonthOpen(VatRegisterKind::Purchases, QStringLiteral("1"), QStringLiteral("05")));
    // Reported through the archive-error path, as every failed read is.
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.startsWith(QStringLiteral("Errore: "))) << boxes.shown.back().text.toStdString();
    EXPECT_TRUE(boxes.shown.back().text.contains(QStringLiteral("Posizione:  57"))) << boxes.shown.back().text.toStdString();
}

} // namespace
