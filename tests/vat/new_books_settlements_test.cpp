// Books this version creates record their settlements for good from their first day: a balance
// typed by hand closes nothing in them, as it would in books an earlier version settled, and only
// a settlement stored for good closes months.
#include "company/CompanyChoice.h"
#include "company/CompanyListRebuild.h"
#include "company/NewCompany.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "core/dates/Today.h"
#include "core/entry/ClosedVatPeriods.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"
#include "vat/PeriodicSettlement.h"
#include "vat/VatBalanceStore.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// "Rossi srl" made for 2011 as the new company window makes it, and chosen; today is in December,
// when an earlier version's February balance would stand for the second quarter.
class NewBooksSettlements : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int m = 1; m <= 12; ++m)
            MonthNames[m] = QString::fromUtf8(ItalianMonthNames[m - 1]);
        RebuildCompanyList();
        ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("dataz")), 0, 3, CompanyArchive.Handle), 0);
        ASSERT_EQ(CreateNewCompany({QStringLiteral("Rossi srl"), {}, {}, {}, QStringLiteral("2011")}), NewCompanyOutcome::Created);
        ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Rossi srl"), QStringLiteral("2011")));
        FixToday(QDate(2011, 12, 16));
    }
    void TearDown() override
    {
        FixToday(QDate());
        for (ArchiveHandle* handle : {&CompanyArchive.Handle, &AccountArchive.Handle, &CounterArchive.Handle, &YearStatusArchive.Handle}) {
            if (*handle)
                VmxClose(*handle);
            *handle = 0;
        }
        CompanyCode.clear();
        CurrentYear.clear();
    }

    static bool salesMonthOpen(const char* month)
    {
        return VatMonthOpen(VatRegisterKind::Sales, QStringLiteral("1"), QLatin1String(month));
    }

    TempDataDir dir;
    ScriptedMessagePresenter boxes;
};

// February's balance typed in the balance change window: every month stays open. A monthly March
// settlement stored for good then closes January to March, not the second quarter.
TEST_F(NewBooksSettlements, ABalanceTypedByHandClosesNothing)
{
    EXPECT_EQ(ChosenCompany::counterText(QStringLiteral("liqiva")), QString());
    SettlementRequest february;
    february.month = 2;
    ASSERT_TRUE(ChangePeriodBalance(february, 150));
    for (const char* month : {"01", "02", "03", "06", "07"})
        EXPECT_TRUE(salesMonthOpen(month)) << month;
    EXPECT_TRUE(boxes.shown.empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(LastMonthSettledForGood(), 0);

    ASSERT_TRUE(StoreSettlementForGood(3, 40, 3));
    EXPECT_EQ(ChosenCompany::counterText(QStringLiteral("liqiva")), QStringLiteral("03"));
    EXPECT_TRUE(salesMonthOpen("04"));
    EXPECT_FALSE(salesMonthOpen("02"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di Marzo: il mese di "
                                                  "Febbraio è chiuso. Inserire una data di registrazione in un periodo aperto."));
}

} // namespace
