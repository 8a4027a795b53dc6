/*
 * Writes both statements into one sheet, top to bottom. The heading sets m_row, and from there
 * each of the sides advances it before writing, so every position depends on what was written
 * earlier. Rows come from WalkBalanceSide and the closing figures from SideEnd, while the number
 * format is applied once at the end over the whole area.
 */
#include "balance/BalanceSheetFill.h"

#include "balance/BalanceSides.h"
#include "core/archives/ProgramArchives.h"
#include "core/sheet/SheetModel.h"

namespace {

// The units are ten-thousandths: 125000 units become 12.5.
double euros(FourDecimalAmount amount)
{
    return double(amount.units()) / 10000.0;
}

class BalanceSheetRows {
public:
    BalanceSheetRows(sheet::SheetModel& sheet, const BalanceSheetChoice& choice) : m_sheet(sheet), m_choice(choice) {}

    void fill(const BalanceStatements& statements)
    {
        heading();
        const BalanceSide* sides = BalanceSides(m_choice.fromJournal);
        // One object serves all the sides, so it is declared outside the loop.
        BalanceRowAccounts accounts;
        for (int index = 0; index < BalanceSideCount; ++index) {
            const BalanceSide& side = sides[index];
            const bool balanceSheet = side.statement == BalanceStatement::BalanceSheet;
            const std::vector<BalanceRow>& rows = balanceSheet ? statements.balanceSheet : statements.profitAndLoss;
            // Sides 0 and 2 open a statement and carry its title; the others only leave a blank
            // row. After the short heading m_row is 3, so the first title goes to row 4 and the
            // side's title to row 5.
            if (index == 0 || index == 2) {
                m_row += index == 0 ? 1 : 3;
                text(balanceSheet ? QStringLiteral("SITUAZIONE PATRIMONIALE") : QStringLiteral("PROFITTI E PERDITE"));
                ++m_row;
            } else {
                m_row += 2;
            }
            text(side.sheetTitle);
            WalkBalanceSide(side, rows, accounts, [&](const BalanceSideLine& line) {
                ++m_row;
                text(line.name);
                if (!line.contoHeading)
                    m_sheet.setCellNumber(m_row, 2, euros(line.amount));
            });
            const BalanceSideEnd end = SideEnd(side, TotalBalanceRows(rows));
            closingBorder();
            // Only a side that carries the result gets this extra row, with a second border under
            // it.
            if (end.result) {
                ++m_row;
                text(end.resultLabel + u' ');
                m_sheet.setCellNumber(m_row, 2, euros(*end.result));
                closingBorder();
            }
            ++m_row;
            text(QStringLiteral("Totale a pareggio   "));
            m_sheet.setCellNumber(m_row, 2, euros(end.total));
        }
        // Widens only the formatted area: if the last total is in row 40, the range ends at row 44
        // for the chart and at row 41 for the journal.
        if (!m_choice.fromJournal)
            m_row += 3;
        // The format acts on the selection, so the range has to be selected first.
        m_sheet.selectRange(1, 1, m_row + 1, 2);
        m_sheet.setSelectionNumberFormat(QStringLiteral("#.##0,00"));
    }

private:
    void text(const QString& value) { m_sheet.setCellText(m_row, 1, value); }

    void heading()
    {
        const CompanyRecord& company = CompanyArchive.Read;
        m_sheet.setCellText(1, 1, QStringLiteral("Data: ") + m_choice.printDate);
        m_sheet.setCellText(2, 1, company.Name);
        m_row = 3;
        if (m_choice.fullHeading) {
            m_sheet.setCellText(3, 1, company.Address);
            m_sheet.setCellText(4, 1, company.Town);
            m_sheet.setCellText(5, 1, QStringLiteral("P.IVA ") + company.VatNumber);
            m_row = 6;
        }
        if (m_choice.fromJournal) {
            // The period takes the first of the two rows and the second stays blank: row 4 after
            // the short heading, row 7 after the full one.
            m_row += 2;
            m_sheet.setCellText(m_row - 1, 1,
                                QStringLiteral("Periodo: dal ") + m_choice.from + QStringLiteral(" al ") + m_choice.to);
        }
    }

    // A border under the two cells of the row the next line takes.
    void closingBorder()
    {
        m_sheet.selectRange(m_row + 1, 1, m_row + 1, 2);
        m_sheet.setSelectionBorder(-1, -1, -1, 2, -1, 0, -1, 4, 4, 4, 4);
    }

    sheet::SheetModel& m_sheet;
    const BalanceSheetChoice& m_choice;
    int m_row = 0;  // the last row written
};

} // namespace

void FillBalanceSheet(sheet::SheetModel& sheet, const BalanceSheetChoice& choice, const BalanceStatements& statements)
{
    BalanceSheetRows(sheet, choice).fill(statements);
}
