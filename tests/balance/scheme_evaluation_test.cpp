// A custom balance scheme evaluated over a chart: the row totals and the installed scheme
// "Bilancio sintetico" whose difference rows subtract.
#include "balance/SchemeEvaluation.h"
#include "company/WholeCompanyCreation.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/InstalledArchives.h"
#include "core/sheet/SheetModel.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

namespace {

class SchemeEvaluation : public ::testing::Test {
protected:
    // A new company "AD" for 2026, with the installed scheme and its fixed accounts, and the
    // period amounts of its four mastri (debit minus credit).
    void SetUp() override
    {
        ASSERT_EQ(InstallMissingGlobalArchives(), 0);
        ASSERT_TRUE(CreateCompanyArchives(QStringLiteral("AD"), QStringLiteral("2026")));
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive, "AD", "2026"), 0, 3, chart), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CustomBalanceSchemeArchive, "AD", "2026"), 0, 3, schemes), 0);
        setPeriodAmount("00001", 1000.25);  // Crediti
        setPeriodAmount("00002", -600.10);  // Debiti
        setPeriodAmount("00003", -900.00);  // Ricavi
        setPeriodAmount("00004", 700.50);   // Costi
    }
    void TearDown() override
    {
        VmxClose(chart);
        VmxClose(schemes);
    }

    void setPeriodAmount(const char* code, double amount)
    {
        amounts.add(QLatin1String(code), FourDecimalAmount::fromDouble(amount));
    }

    static CustomBalanceSchemeRecord row(std::initializer_list<const char*> items)
    {
        CustomBalanceSchemeRecord record;
        std::size_t element = 1;
        for (const char* item : items)
            record.Items[element++] = QString::fromLatin1(item);
        return record;
    }

    TempDataDir dir;
    ScriptedMessagePresenter messages;
    ArchiveHandle chart = 0;
    PeriodAmounts amounts;
    ArchiveHandle schemes = 0;
};

// The installed scheme on the new company: each amount row shows its mastro's size, and each
// difference row the difference its caption names.
TEST_F(SchemeEvaluation, TheInstalledSchemesDifferenceRowsSubtract)
{
    sheet::SheetModel sheet;
    WriteSchemeColumn(sheet, schemes, chart, amounts, QStringLiteral("Bilancio sintetico"), SchemeYear::Current, false);

    const struct {
        int row;
        const char* description;
        double amount;
    } rows[] = {
        {2, "Crediti", 1000.25},
        {3, "Debiti", 600.10},
        {4, "Differenza tra crediti e debiti", 400.15},
        {7, "Ricavi", 900.00},
        {8, "Costi", 700.50},
        {9, "Risultato d'esercizio", 199.50},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(sheet.cellText(r.row, 1), QString::fromUtf8(r.description)) << r.row;
        const sheet::CellValue value = sheet.cellValue(r.row, 2);
        ASSERT_EQ(value.kind, sheet::CellValue::Kind::Number) << r.row;
        EXPECT_NEAR(value.number, r.amount, 1e-9) << r.row;
    }
    EXPECT_NEAR(sheet.cellValue(4, 2).number, sheet.cellValue(2, 2).number - sheet.cellValue(3, 2).number, 1e-9);
    EXPECT_NEAR(sheet.cellValue(9, 2).number, sheet.cellValue(7, 2).number - sheet.cellValue(8, 2).number, 1e-9);
    EXPECT_EQ(sheet.cellFormula(4, 2), QStringLiteral("B2-B3"));
    // Headings: a description and no amount.
    EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("STATO PATRIMONIALE"));
    EXPECT_EQ(sheet.cellValue(5, 2).kind, sheet::CellValue::Kind::Empty);
    EXPECT_TRUE(messages.shown.empty());
}

// Items add or subtract the size of the period amount whatever its side; whole euros round half
// up; an account the chart lacks is left out with a message naming the row.
TEST_F(SchemeEvaluation, RowTotals)
{
    const struct {
        CustomBalanceSchemeRecord record;
        bool wholeEuros;
        qint64 units;
    } cases[] = {
        {row({"+00002"}), false, 6001000},
        {row({"+00001", "-00002"}), false, 4001500},
        {row({"-00001", "+00004", "*00003", ""}), false, -2997500},
        {row({"+00004"}), true, 7010000},                 // 700,50 gives 701
        {row({"-00004"}), true, -7000000},                // -700,50 gives -700
        {row({"-00001", "+00002"}), true, -4000000},      // -400,15 gives -400
    };
    for (const auto& c : cases)
        EXPECT_EQ(SumRowItems(chart, amounts, c.record, 1, c.wholeEuros).units(), c.units);
    EXPECT_TRUE(messages.shown.empty());

    EXPECT_EQ(SumRowItems(chart, amounts, row({"+00001", "+99999"}), 12, false, SchemeYear::Previous).units(), 10002500);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Una voce inserita non risulta registrata nel piano dei conti (anno precedente). Posizione: 12"));
}

} // namespace
