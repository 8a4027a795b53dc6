#include "balance/SchemeEvaluation.h"

#include "core/messages/ShowMessage.h"
#include "core/money/SettlementMoney.h"
#include "core/records/AccountRecord.h"
#include "core/sheet/SheetModel.h"

#include <cmath>

namespace {

constexpr int SchemeRows = 999;

} // namespace

QString SchemeRowKey(int row, const QString& name)
{
    return QStringLiteral("%1").arg(row, 3, 10, QChar(u'0')) + name.trimmed();
}

FourDecimalAmount SumRowItems(ArchiveHandle chart, const CustomBalanceSchemeRecord& row, int rowNumber,
                              bool wholeEuros, SchemeYear year)
{
    qint64 total = 0;
    for (std::size_t element = 1; element < row.Items.size(); ++element) {
        const QString& item = row.Items[element];
        const QString code = item.right(5).trimmed();
        if (code.isEmpty())
            continue;
        AccountRecord account;
        QString indexKey, primaryKey;
        if (VmxGet(chart, 0, ReadMode::Equal, code, indexKey, primaryKey, account) != ArchiveStatus::Ok) {
            Beep();
            const QString text = year == SchemeYear::Current
                                   ? QStringLiteral("Una voce inserita non risulta registrata nel piano dei conti. Posizione:")
                                   : QStringLiteral("Una voce inserita non risulta registrata nel piano dei conti (anno precedente). Posizione:");
            ShowMessage(text + u' ' + QString::number(rowNumber), MessageStyle::Exclamation, QString());
            continue;
        }
        const qint64 size = FourDecimalAmount::fromDouble(std::fabs(account.SchemeWorkAmount)).units();
        if (item.startsWith(u'+'))
            total += size;
        else if (item.startsWith(u'-'))
            total -= size;
    }
    // Half up to whole euros: 10,5 gives 11, -10,5 gives -10, -10,6 gives -11.
    const FourDecimalAmount sum = FourDecimalAmount::fromUnits(total);
    return wholeEuros ? WholeEurosHalfUp(sum) : sum;
}

void WriteSchemeColumn(sheet::SheetModel& sheet, ArchiveHandle schemes, ArchiveHandle chart, const QString& name,
                       SchemeYear year, bool wholeEuros)
{
    const int column = year == SchemeYear::Current ? 2 : 3;
    for (int row = 1; row <= SchemeRows; ++row) {
        CustomBalanceSchemeRecord record;
        QString indexKey, primaryKey;
        if (VmxGet(schemes, 0, ReadMode::Equal, SchemeRowKey(row, name), indexKey, primaryKey, record) != ArchiveStatus::Ok)
            continue;
        if (year == SchemeYear::Current)
            sheet.setCellText(row, 1, record.Description);
        const QString formula = year == SchemeYear::Current ? record.Formula : QString(record.Formula).replace(u'B', u'C');
        const FourDecimalAmount total = SumRowItems(chart, record, row, wholeEuros, year);
        if (!formula.isEmpty())
            sheet.setCellFormula(row, column, formula);
        else if (sheet.cellText(row, 1).isEmpty())
            sheet.setCellText(row, column, QString());
        else
            sheet.setCellNumber(row, column, FourDecimalToDouble(total));
    }
}
