/*
 * Turns a stored scheme into a column of figures on a sheet. WriteSchemeColumn reads the scheme
 * row by row, has SumRowItems add up the row's accounts and puts the formula, if there is one,
 * over that amount. The previous year's column takes its formulas through PreviousYearFormula and
 * relies on the descriptions already in column A, so the current year has to be written first.
 */
#include "balance/SchemeEvaluation.h"

#include "core/messages/ShowMessage.h"
#include "core/money/SettlementMoney.h"
#include "core/records/AccountRecord.h"
#include "core/sheet/Formula.h"
#include "core/sheet/SheetModel.h"

#include <cstdlib>

FourDecimalAmount SumRowItems(ArchiveHandle chart, const PeriodAmounts& amounts, const CustomBalanceSchemeRecord& row,
                              int rowNumber, bool wholeEuros, SchemeYear year)
{
    qint64 total = 0;
    AccountRecord account;
    QString indexKey, primaryKey;
    for (std::size_t element = 1; element < row.Items.size(); ++element) {
        const std::optional<SchemeItem> item = ParseSchemeItem(row.Items[element]);
        if (!item)
            continue;
        // The chart is read just to learn whether the account exists; the record itself goes
        // unused, since the figure comes from `amounts`.
        if (VmxGet(chart, 0, ReadMode::Equal, item->code, indexKey, primaryKey, account) != ArchiveStatus::Ok) {
            Beep();
            const QString text = year == SchemeYear::Current
                                   ? QStringLiteral("Una voce inserita non risulta registrata nel piano dei conti. Posizione:")
                                   : QStringLiteral("Una voce inserita non risulta registrata nel piano dei conti (anno precedente). Posizione:");
            ShowMessage(text + u' ' + QString::number(rowNumber), MessageStyle::Exclamation, QString());
            continue;
        }
        // With amounts of -300 under "+" and 120 under "-", the row totals 300 - 120 = 180.
        const qint64 size = std::llabs(amounts.of(item->code).units());
        if (item->sign == u'+')
            total += size;
        else if (item->sign == u'-')
            total -= size;
    }
    // Half up to whole euros: 10,5 gives 11, -10,5 gives -10, -10,6 gives -11.
    const FourDecimalAmount sum = FourDecimalAmount::fromUnits(total);
    // Rounding once, on the sum, matters: 10,4 + 10,4 gives 20,8 and so 21, where rounding item by
    // item would give 20.
    return wholeEuros ? WholeEurosHalfUp(sum) : sum;
}

QString PreviousYearFormula(const QString& formula)
{
    std::optional<sheet::Formula> parsed = sheet::Formula::parse(formula);
    if (!parsed)
        return formula;
    parsed->moveColumnReferences(2, 3);
    return parsed->text();
}

std::vector<bool> WriteSchemeColumn(sheet::SheetModel& sheet, ArchiveHandle schemes, ArchiveHandle chart,
                                    const PeriodAmounts& amounts, const QString& name, SchemeYear year, bool wholeEuros)
{
    std::vector<bool> formulaRows(SchemeRowCount + 1, false);
    const int column = year == SchemeYear::Current ? 2 : 3;
    CustomBalanceSchemeRecord record;
    QString indexKey, primaryKey;
    for (int row = 1; row <= SchemeRowCount; ++row) {
        if (VmxGet(schemes, 0, ReadMode::Equal, SchemeRowKey(row, name), indexKey, primaryKey, record) != ArchiveStatus::Ok)
            continue;
        if (year == SchemeYear::Current)
            sheet.setCellText(row, 1, record.Description);
        const QString formula = year == SchemeYear::Current ? record.Formula : PreviousYearFormula(record.Formula);
        // Rows with a formula are summed too: the sum is what remains if the sheet refuses the
        // formula, and messages about unknown accounts appear for them as well.
        const FourDecimalAmount total = SumRowItems(chart, amounts, record, row, wholeEuros, year);
        if (sheet.cellText(row, 1).isEmpty())
            sheet.setCellText(row, column, QString());
        else
            sheet.setCellNumber(row, column, FourDecimalToDouble(total));
        // A formula takes the amount's place; one the sheet refuses leaves the amount.
        if (!formula.isEmpty())
            sheet.setCellFormula(row, column, formula);
        // The flag follows the stored record, so it is set even where the sheet refused the
        // formula.
        formulaRows[std::size_t(row)] = !record.Formula.isEmpty();
    }
    return formulaRows;
}
