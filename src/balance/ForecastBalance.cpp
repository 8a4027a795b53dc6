/*
 * Lays out a balance that sets the journal amount of an account beside its stored forecast for one
 * month. The gathered statements go to a short-lived ForecastRows, which walks the four sides in
 * table order and closes each before starting the next. The row position runs on from side to
 * side, so these steps cannot be reordered. The budget archive stays open during the whole walk,
 * because account rows look up their forecasts as they are written.
 */
#include "balance/ForecastBalance.h"

#include "balance/BalanceSides.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/sheet/SheetModel.h"

namespace {

double euros(FourDecimalAmount amount)
{
    return amount.toDouble();
}

// Names go in column 1, amounts in 2, forecasts in 4 and differences in 5; column 3 is left empty
// as a gap.
class ForecastRows {
public:
    ForecastRows(sheet::SheetModel& sheet, int month) : m_sheet(sheet), m_month(month) {}

    void fill(const BalanceStatements& statements)
    {
        OpenBudgetArchive();
        const BalanceSide* sides = BalanceSides(true);
        BalanceRowAccounts accounts;
        for (int index = 0; index < BalanceSideCount; ++index) {
            const BalanceSide& side = sides[index];
            const bool balanceSheet = side.statement == BalanceStatement::BalanceSheet;
            const std::vector<BalanceRow>& rows = balanceSheet ? statements.balanceSheet : statements.profitAndLoss;
            // Sides 0 and 2 open a statement and write its title above their own; the other two
            // leave one blank row and write only the side title. If the assets close on row 20,
            // the liabilities' title is on row 22; if those close on row 40, the profit and loss
            // title is on 43 and the costs' title on 44.
            switch (index) {
            case 0:
                m_row = 1;
                text(QStringLiteral("SITUAZIONE PATRIMONIALE"));
                m_row = 2;
                text(QStringLiteral("ATTIVITA'"));
                m_sheet.setCellText(2, 4, QStringLiteral("Bil. Prev."));
                m_sheet.setCellText(2, 5, QStringLiteral("    +/-"));
                break;
            case 2:
                m_row += 3;
                text(QStringLiteral("PROFITTI E PERDITE"));
                ++m_row;
                text(QStringLiteral("COSTI"));
                break;
            default:
                m_row += 2;
                text(side.sheetTitle.trimmed());
                break;
            }
            // Started afresh for each side and summed over listed rows only: a forecast stored for
            // an account without a row here enters no total.
            FourDecimalAmount forecasts, differences;
            WalkBalanceSide(side, rows, accounts, [&](const BalanceSideLine& line) {
                ++m_row;
                text(line.name);
                if (line.contoHeading)
                    return;
                const FourDecimalAmount forecast = forecastOf(line.code);
                m_sheet.setCellNumber(m_row, 2, euros(line.amount));
                m_sheet.setCellNumber(m_row, 4, euros(forecast));
                m_sheet.setCellNumber(m_row, 5, euros(line.amount - forecast));
                forecasts += forecast;
                differences += line.amount - forecast;
            }, RollUpHeading::Never);
            // The totals cover the rows of the whole statement, not just this side's, since
            // SideEnd needs both debit and credit to find the result.
            close(side, TotalBalanceRows(rows), forecasts, differences);
        }
        CloseBudgetArchive();
        m_sheet.selectRange(1, 1, m_row + 1, 6);
        m_sheet.setSelectionNumberFormat(QStringLiteral("#.##0,00"));
        m_sheet.autoFitColumnWidths(1, 1, m_row, 6, true);
        m_sheet.setActiveCell(1, 1);
        m_sheet.selectRange(1, 1, 1, 1);
    }

private:
    void text(const QString& value) { m_sheet.setCellText(m_row, 1, value); }

    // A month out of range, an account without a record and a failed read all count as a forecast
    // of zero, without a report. An amount of 150 then shows a difference of 150. The month check
    // also keeps the array index within bounds.
    FourDecimalAmount forecastOf(const QString& code)
    {
        if (m_month < 1 || m_month > 12)
            return FourDecimalAmount();
        BudgetRecord budget;
        QString indexKey, primaryKey;
        LastArchiveStatus = VmxGet(BudgetArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, budget);
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return FourDecimalAmount();
        return FourDecimalAmount::fromDouble(budget.MonthlyBudget[std::size_t(m_month)]);
    }

    // Borders two adjoining cells, given the left one: column 1 covers name and amount, column 4
    // covers forecast and difference.
    void rule(int row, int column)
    {
        m_sheet.selectRange(row, column, row, column + 1);
        m_sheet.setSelectionBorder(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    }

    // The forecast totals share the first closing row with whatever stands there. After a last row
    // 10 they go on row 11; with a result, that row also carries the result, and the balancing
    // total follows on row 12 under a second rule. Without one, the balancing total itself is on
    // row 11.
    void close(const BalanceSide& side, const BalanceTotals& totals, FourDecimalAmount forecasts, FourDecimalAmount differences)
    {
        const int first = m_row + 1;
        rule(first, 1);
        rule(first, 4);
        m_sheet.setCellNumber(first, 4, euros(forecasts));
        m_sheet.setCellNumber(first, 5, euros(differences));
        const BalanceSideEnd end = SideEnd(side, totals);
        m_row = first;
        if (end.result) {
            text(end.resultLabel + u' ');
            m_sheet.setCellNumber(m_row, 2, euros(*end.result));
            rule(first + 1, 1);
            m_row = first + 1;
        }
        text(QStringLiteral("Totale a pareggio   "));
        m_sheet.setCellNumber(m_row, 2, euros(end.total));
    }

    sheet::SheetModel& m_sheet;
    int m_month;
    int m_row = 0;  // the last row written
};

} // namespace

std::optional<BalanceStatements> GatherForecastBalance(const QString& limitYmd)
{
    return GatherJournalBalance(QString(), limitYmd, CurrentYear.right(4));
}

void FillForecastBalance(sheet::SheetModel& sheet, const BalanceStatements& statements, int month)
{
    ForecastRows(sheet, month).fill(statements);
}
