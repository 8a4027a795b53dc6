/*
 * Prints the chart of accounts, either in one pass by name or in two passes by mastro, one for
 * each nature. Each pass hands its accounts to a common step that filters them by level, lays out
 * the line and tests for a full page. ReportSequence carries the document through all passes and
 * calls back for the heading of each page. A pass that stops on an error is reported at its own
 * site, and the document is still finished.
 */
#include "accounts/ChartPrint.h"

#include "accounts/ChartScan.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportSequence.h"

#include <QDate>

namespace {

// Where a scan that stopped on a failed read is reported.
namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite NameScan = CallSite(Read, ArchiveDefs::AccountArchive, 4071);
constexpr ArchiveCallSite BalanceSheetScan = CallSite(Read, ArchiveDefs::AccountArchive, 4072);
constexpr ArchiveCallSite IncomeStatementScan = CallSite(Read, ArchiveDefs::AccountArchive, 4073);
} // namespace site

const QString AmountPattern = QStringLiteral("####,###,##0.00");

// What the print reads of each account: name, mastro, level, nature and the four amounts.
constexpr int PrintedMembers[] = {1, 6, 7, 8, 9, 10, 11, 12};

// 95 macrons.
QString ruleLine()
{
    return QString(95, QChar(0x00AF));
}

// The heading is rebuilt for each page, as only the page number changes within one print.
QStringList pageHeading(const QString& today, int page)
{
    return {ruleLine(),
            QStringLiteral("Data: ") + today + QString(24, u' ') + QStringLiteral("PIANO DEI CONTI") + QString(31, u' ')
                + QStringLiteral("Pag. ") + u' ' + QString::number(page),
            CompanyArchive.Read.Name,
            ruleLine(),
            QStringLiteral("Descrizione                          Saldo iniz.    Progr. dare   Progr. avere    Saldo finale")};
}

// Customers and suppliers ("c" and "f") depend on the choices; the other four levels are printed
// whatever was chosen, and an unknown level is left out.
bool selected(const QString& level, const ChartPrintChoices& choices)
{
    return level == QLatin1String("m") || level == QLatin1String("cc") || level == QLatin1String("s")
        || level == QLatin1String("ag") || (level == QLatin1String("c") && choices.customers)
        || (level == QLatin1String("f") && choices.suppliers);
}

// The account handed to the printing step: its line when the choices select it, then the page-break test.
void printAccount(ReportSequence& report, const AccountRecord& account, const ChartPrintChoices& choices)
{
    if (selected(account.Level, choices)) {
        report.printLine(ChartPrintLine(account.Level, account.Name, account.OpeningBalance, account.ProgressiveDebit,
                                        account.ProgressiveCredit, account.ClosingBalance, choices.byMastro));
    }
    // The test runs for accounts left out as well, not only after a printed line.
    report.breakPageIfFull();
}

void reportCutShort(std::int16_t status, const ArchiveCallSite& site)
{
    // NotFound is how a scan ends when the accounts run out; any other status means it stopped
    // early.
    if (status != ArchiveStatus::NotFound)
        ArchiveCall(site, status);
}

void printInNameOrder(ReportSequence& report, const ChartPrintChoices& choices)
{
    const std::int16_t end = ScanChart(1, QString(), [&](const QString&, const AccountRecord& account) {
        printAccount(report, account, choices);
        return true;
    }, PrintedMembers);
    reportCutShort(end, site::NameScan);
}

// One pass over the sort key for the accounts of one nature; a blank line opens each mastro.
void printNature(ReportSequence& report, const ChartPrintChoices& choices, const QString& nature, const ArchiveCallSite& site)
{
    // Starts as a value meant to match no mastro, so that the first one is also preceded by a
    // blank line.
    QString previousMastro = QStringLiteral("0");
    const std::int16_t end = ScanChart(18, QStringLiteral("0"), [&](const QString&, const AccountRecord& account) {
        // Accounts of the other nature are passed over before the mastro is compared, so they
        // neither open a group nor change previousMastro.
        if (account.Nature != nature)
            return true;
        // Relies on the sort key keeping a mastro's accounts together: mastro codes A, A, B give a
        // blank line before the first A and one before B. The line is printed even if the choices
        // then leave the account out.
        if (account.MastroCode != previousMastro) {
            report.printLine(QStringLiteral(" "));
            previousMastro = account.MastroCode;
        }
        printAccount(report, account, choices);
        return true;
    }, PrintedMembers);
    reportCutShort(end, site);
}

} // namespace

QString ChartPrintLine(const QString& level, const QString& name, double opening, double debit, double credit,
                       double balance, bool byMastro)
{
    QString line;
    line.reserve(96);
    // By mastro, the indent shows the level: none for a mastro, one blank for a conto, two for the
    // rest. In name order an asterisk marks the mastro and a blank the others, so names stay
    // aligned.
    if (!byMastro)
        line += level == QLatin1String("m") ? u'*' : u' ';
    else if (level == QLatin1String("cc"))
        line += u' ';
    else if (level != QLatin1String("m"))
        line += QLatin1String("  ");
    line += name;
    // Blanks fill each column; a longer text is never cut, so no figure is lost.
    const qsizetype nameWidth = byMastro ? 32 : 31;
    // A longer name is kept whole and pushes the amounts to the right.
    if (line.size() < nameWidth)
        line.resize(nameWidth, u' ');
    // The widths add up to 62, so a line takes 94 characters by mastro and 93 in name order when
    // nothing overflows its column.
    const struct {
        double value;
        int width;
    } amounts[] = {{opening, 16}, {debit, 15}, {credit, 15}, {balance, 16}};
    for (const auto& amount : amounts)
        AppendNumber(line, amount.value, AmountPattern, amount.width);
    return line;
}

void PrintChartOfAccounts(const ChartPrintChoices& choices)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The heading callback holds `today` by reference, so `today` must be declared first and
    // outlive the report.
    ReportSequence report(choices.preview, [&](int page) { return pageHeading(today, page); }, ruleLine());
    report.begin();
    if (!choices.byMastro) {
        printInNameOrder(report, choices);
    } else {
        // The chart is scanned once for each nature, which keeps all "p" accounts ahead of the "e"
        // ones whatever their order in the sort key.
        printNature(report, choices, QStringLiteral("p"), site::BalanceSheetScan);
        report.printUncountedLine(QStringLiteral(" "));
        printNature(report, choices, QStringLiteral("e"), site::IncomeStatementScan);
    }
    report.finish({});
}
