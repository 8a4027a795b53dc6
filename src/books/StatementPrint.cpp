/*
 * Prints the statement of one account. The name is resolved to a code, the open items are read
 * with that code, and the rows of the chosen view go one by one through a ReportSequence, which
 * asks for the heading of each page by its number. The lookup leaves the account's record in the
 * shared AccountArchive buffer, from which the holder's name and the closing figures come. Both
 * refusals return before the report begins, so neither starts a document.
 */
#include "books/StatementPrint.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportSequence.h"
#include "journal/JournalListLayouts.h"

#include <QDate>

namespace {

const QString Rule(87, QChar(0x00AF));
const QString FigurePattern = QStringLiteral("####,###,##0.00");
// The statement breaks its pages at a length of its own, whatever the settings say.
constexpr int StatementLinesPerPage = 65;

// The pattern is 15 characters long, like the width passed, and the four labels used below are 14
// each, so the amounts start in the same column.
QString Figure(const QString& label, double value)
{
    QString text = label;
    AppendNumber(text, value, FigurePattern, 15);
    return text;
}

} // namespace

StatementPrintResult PrintStatement(const QString& accountName, StatementView view, bool preview)
{
    QString code;
    if (FindAccountByName(accountName, code) != ArchiveStatus::Ok)
        return StatementPrintResult::NameNotFound;
    // Copied by value because the archive's buffer is shared: a later account read would change
    // the heading and the closing figures.
    const AccountRecord account = AccountArchive.Read;
    const AccountOpenItems items = ReadOpenItems(code);
    if (!items.whole)
        return StatementPrintResult::Failed;
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QString holder = account.Level == QLatin1String("c") ? QStringLiteral("Cliente: ") : QStringLiteral("Fornitore: ");
    // The heading captures the locals by reference. They are declared before the report and so
    // outlive it; keep that order.
    ReportSequence report(preview, [&](int page) {
        return QStringList{Rule,
                           QStringLiteral("Data: ") + today + QString(20, u' ') + QStringLiteral("ESTRATTO CONTO  ") + QString(26, u' ')
                               + QStringLiteral("Pag. ") + QString::number(page),
                           CompanyArchive.Read.Name,
                           holder + account.Name,
                           Rule,
                           QStringLiteral("  N. e data doc.   Descrizione movimento                         Dare         Avere"),
                           QStringLiteral(" ")};
    }, Rule);
    report.setLinesPerPage(StatementLinesPerPage);
    // The blank lines before the open items are not counted: the paper may end first.
    report.keepPagesOnThePaper();
    report.begin();
    for (const JournalListRow& row : StatementRows(items, view)) {
        if (!row.separator)
            report.printItem({OpenItemRowText(row)});
        // The history counts the blank line before each item among the page's lines.
        else if (view == StatementView::History)
            report.printLine(QStringLiteral(" "));
        else
            report.printUncountedLine(QStringLiteral(" "));
    }
    report.finish({Rule, Figure(QStringLiteral("Saldo iniz. : "), account.OpeningBalance),
                   Figure(QStringLiteral("Prog. dare  : "), account.ProgressiveDebit),
                   Figure(QStringLiteral("Prog. Avere : "), account.ProgressiveCredit),
                   Figure(QStringLiteral("Saldo Finale: "), account.ClosingBalance)});
    return StatementPrintResult::Printed;
}
