/*
 * Gathers the balance from the source chosen and prints it, each side starting on a new page.
 * BalanceSheetPages walks the sides and sends lines to ReportSequence, which calls back pageTop
 * for the top of each page. That callback reads m_side and m_titleDue, so both must be set before
 * a page is started. Gathering and printing can also be called separately, with the statements
 * passed between them.
 */
#include "balance/BalanceSheetPrint.h"

#include "balance/BalanceSides.h"
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportSequence.h"
#include "core/print/SheetNumberLine.h"

namespace {

const QString FrameRule(95, QChar(0xAF));
// As wide as an amount line: 30 characters of label and 15 of figure.
const QString TotalRule(45, QChar(0xAF));
const QString AmountPattern = QStringLiteral("####,###,##0.00");

// The label padded to 30 characters and the amount right-aligned in 15; a zero amount shows no
// figure. Nothing is cut: a longer name or figure runs on.
QString amountLine(const QString& label, FourDecimalAmount amount)
{
    // A label of 5 characters gets 25 blanks after it and a figure of 8 gets 7 before it, which
    // makes 45 in all.
    const QString figure = amount.isZero() ? QString() : FormatFourDecimalAmount(amount, AmountPattern);
    return label.leftJustified(30) + figure.rightJustified(15);
}

class BalanceSheetPages {
public:
    // The callback holds this object's address, so the object must not be copied or moved while
    // the report is in use.
    explicit BalanceSheetPages(const BalanceSheetChoice& choice)
        : m_choice(choice), m_report(choice.preview, [this](int page) { return pageTop(page); }, FrameRule)
    {
    }

    void print(const BalanceStatements& statements)
    {
        const BalanceSide* sides = BalanceSides(m_choice.fromJournal);
        for (int side = 0; side < BalanceSideCount; ++side) {
            // Set before the page is started, because pageTop takes the heading and the side's
            // title from it.
            m_side = &sides[side];
            const std::vector<BalanceRow>& rows = m_side->statement == BalanceStatement::BalanceSheet
                                                      ? statements.balanceSheet
                                                      : statements.profitAndLoss;
            // The title belongs only to the page started here. The flag is cleared right after, so
            // pages begun while the rows are printed repeat the heading without it.
            m_titleDue = true;
            if (side == 0)
                m_report.begin();
            else
                m_report.newPage();
            m_titleDue = false;
            printSide(rows);
        }
        m_report.finish({}, ReportSequence::Totals::WithoutClosingRule);
    }

private:
    QStringList pageTop(int page) const
    {
        const bool balanceSheet = m_side->statement == BalanceStatement::BalanceSheet;
        const QString date = QStringLiteral("Data: ") + m_choice.printDate;
        const QString pageText = QStringLiteral("Pag. ") + QString::number(page);
        // Ends with the bracket that the journal headings below open.
        const QString range = m_choice.from + u'-' + m_choice.to + u')';
        QString heading;
        // Numbered sheets show neither the page number nor the period here; their number goes on
        // the company line instead.
        if (m_choice.numberedSheets)
            heading = date + QString(20, u' ') + (balanceSheet ? QStringLiteral("SITUAZIONE PATRIMONIALE")
                                                               : QStringLiteral("PROFITTI E PERDITE"));
        else if (m_choice.fromJournal && balanceSheet)
            heading = date + QString(10, u' ') + QStringLiteral("SITUAZIONE PATRIMONIALE (") + range + QString(15, u' ') + pageText;
        else if (m_choice.fromJournal)
            heading = date + QString(14, u' ') + QStringLiteral("PROFITTI E PERDITE (") + range + QString(16, u' ') + pageText;
        else if (balanceSheet)
            heading = date + QString(20, u' ') + QStringLiteral("SITUAZIONE PATRIMONIALE") + QString(29, u' ') + pageText;
        else
            heading = date + QString(25, u' ') + QStringLiteral("PROFITTI E PERDITE") + QString(29, u' ') + pageText;

        const CompanyRecord& company = CompanyArchive.Read;
        QStringList lines{FrameRule, heading};
        if (m_choice.numberedSheets)
            lines += SheetNumberLine(company.Name, m_choice.sheetWithYear ? 87 : 92, m_choice.firstSheet + page - 1,
                                     CurrentYear, m_choice.sheetWithYear);
        else
            lines += company.Name;
        if (m_choice.fullHeading)
            lines += {company.Address, company.Town, QStringLiteral("P.IVA ") + company.VatNumber};
        lines += {FrameRule, QStringLiteral(" ")};
        if (m_titleDue)
            lines += m_side->printTitle;
        return lines;
    }

    void printSide(const std::vector<BalanceRow>& rows)
    {
        // Conto headings go through printLine and accounts through printItem as a one-line item.
        // m_accounts is shared by all the sides of the print.
        WalkBalanceSide(*m_side, rows, m_accounts, [&](const BalanceSideLine& line) {
            if (line.contoHeading)
                m_report.printLine(line.name);
            else
                m_report.printItem({amountLine(line.name, line.amount)});
        });
        // The closing lines stand past the page's length when they must: no break among them.
        const BalanceSideEnd end = SideEnd(*m_side, TotalBalanceRows(rows));
        m_report.printUncountedLine(TotalRule);
        if (end.result) {
            m_report.printUncountedLine(amountLine(end.resultLabel, *end.result));
            m_report.printUncountedLine(TotalRule);
        }
        m_report.printUncountedLine(amountLine(BalancingTotalLabel, end.total));
    }

    const BalanceSheetChoice& m_choice;
    ReportSequence m_report;
    const BalanceSide* m_side = nullptr;
    bool m_titleDue = false;
    BalanceRowAccounts m_accounts;
};

} // namespace

std::optional<BalanceStatements> GatherBalance(const BalanceSheetChoice& choice)
{
    if (!choice.fromJournal)
        return GatherChartBalance();
    // The dates are turned into yyyymmdd, the form the journal lines are compared in. The last
    // four characters of CurrentYear narrow the period further: lines of another year are left out
    // even if the dates take them in.
    return GatherJournalBalance(DateToYmd(choice.from), DateToYmd(choice.to), CurrentYear.right(4));
}

void PrintBalanceStatements(const BalanceSheetChoice& choice, const BalanceStatements& statements)
{
    // The temporary lives until the end of this statement, so its callback stays valid for the
    // whole print.
    BalanceSheetPages(choice).print(statements);
}

// Everything is read before the first page is begun, so false means that nothing was printed.
bool PrintBalanceSheet(const BalanceSheetChoice& choice)
{
    const std::optional<BalanceStatements> statements = GatherBalance(choice);
    if (!statements)
        return false;
    PrintBalanceStatements(choice, *statements);
    return true;
}
