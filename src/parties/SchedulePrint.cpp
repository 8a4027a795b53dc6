/*
 * Prints the listed items of one schedule between two due dates, with a page heading and a closing
 * total. PrintSchedule opens the report, scans the archive once in due-date order, and for each
 * listed item prints a line and adds its amount. The status the scan ends with then decides
 * whether the total is printed or an error reported, and the report is finished either way.
 */
#include "parties/SchedulePrint.h"

#include "accounts/AccountNames.h"
#include "core/dates/DateForms.h"
#include "core/dates/Today.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportSequence.h"
#include "parties/ScheduleColumns.h"

namespace {

// Where a scan cut short by a failed read is reported: 1807 "sd", 1808 "st", 1809 "sf".
ArchiveCallSite failedScan(ScheduleKind kind)
{
    // The number is built from the enumerator's value, 1807 for value 0 and 1809 for value 2, so
    // reordering ScheduleKind would change what is reported.
    return {ArchiveOperation::Read, ScheduleArchiveNumber(kind), 1807 + static_cast<int>(kind)};
}

QString title(ScheduleKind kind)
{
    switch (kind) {
    case ScheduleKind::CustomerBankReceipt:
        return QStringLiteral("SCADENZARIO CLIENTI RICEVUTE BANCARIE");
    case ScheduleKind::Supplier:
        return QStringLiteral("SCADENZARIO FORNITORI");
    case ScheduleKind::CustomerRemittance:
        break;
    }
    return QStringLiteral("SCADENZARIO CLIENTI RIMESSE DIRETTE");
}

QString heading(ScheduleKind kind)
{
    const QString name = kind == ScheduleKind::Supplier ? QStringLiteral("Fornitore") : QStringLiteral("Cliente");
    // The name is padded to 37 here, one more than in the on-screen list, because the printed line
    // has two spaces between the date and the name.
    return QStringLiteral(" N. e data fatt.   ") + name.leftJustified(37) + QStringLiteral("Importo  Scadenza ");
}

} // namespace

QString SchedulePrintLine(ScheduleKind kind, const ScheduleItem& item, const QString& name)
{
    QString line = ReferenceColumn(item.reference, 6) + u' ' + DateColumn(item.documentDate) + QStringLiteral("  ")
                 + TextColumn(name, 30) + AmountColumn(item.amount, 14) + QStringLiteral("  ") + DateColumn(item.dueDate);
    if (kind == ScheduleKind::Supplier)
        line += u' ' + item.paymentKind.left(2);
    return line;
}

void PrintSchedule(const SchedulePrintChoices& choices)
{
    const QString rule(85, QChar(0x00AF));
    // Read once before the first page, so a print that runs past midnight bears the same date on
    // every page.
    const QString date = Today().toString(QStringLiteral("dd/MM/yyyy"));
    const QString company = CompanyArchive.Read.Name;
    const QString gap(choices.kind == ScheduleKind::Supplier ? 20 : 15, u' ');
    const auto pageHeading = [&](int page) {
        return QStringList{rule,
                           QStringLiteral("Data: ") + date + QString(10, u' ') + title(choices.kind) + gap
                               + QStringLiteral("Pag. ") + u' ' + QString::number(page),
                           company, rule, heading(choices.kind)};
    };
    const QString from = DateToYmd(choices.fromDate);
    // Both limits are turned into year-month-day text, whose alphabetical order is date order:
    // "20240201" sorts after "20240131", while "01/02/2024" would sort before "31/01/2024".
    const QString to = DateToYmd(choices.toDate);
    ReportSequence report(choices.preview, pageHeading, rule);
    report.begin();
    Money total;
    AccountNames names;
    // Items come in due-date order: the first one due after the range ends the print.
    const std::int16_t end = ScanByDueDate(choices.kind, from, [&](const ScheduleItem& item) {
        if (item.dueDate > to)
            return false;
        // Unlisted items are passed over without ending the scan, and they stay out of the total
        // too, so the total is the sum of the printed lines.
        if (ScheduleItemListed(choices.kind, item)) {
            report.printItem({SchedulePrintLine(choices.kind, item, names.name(item.account))});
            total += Money::fromDouble(item.amount);
        }
        return true;
    });
    // A print cut short by a failed read is reported and ends without its total.
    QStringList totals;
    if (end == ArchiveStatus::Ok || end == ArchiveStatus::NotFound)
        totals << QStringLiteral("Totale importo: ") + FormatAmount(total, QStringLiteral("###,###,##0.00"));
    else
        ArchiveCall(failedScan(choices.kind), end);
    report.finish(totals, ReportSequence::Totals::AfterClosingRule);
}
