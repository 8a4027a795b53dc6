/*
 * Produces the list of customers or suppliers, on paper or in a sheet, with the columns the user
 * ticked. A single table of columns drives the headings, widths, lines and totals, which keeps
 * them aligned whatever is ticked. Both outputs take their accounts from scanListed, so they hold
 * the same ones in the same order. The print adds up the balances as it goes and closes with their
 * total; the sheet gets the rows alone.
 */
#include "parties/PartyList.h"

#include "accounts/ChartScan.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/Today.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportSequence.h"
#include "core/sheet/SheetModel.h"

#include <functional>

namespace {

// The box number, not the place in the table, tells which tick belongs to a column: "e-mail" is
// box 13 but comes before "Condizioni pagamento", box 10. Reordering the table therefore moves
// columns in the output without changing the boxes.
struct Column {
    int box;                  // the index of its box
    const char* caption;      // of the box
    const char* printHeading;
    int printWidth;
    // Differs from printWidth only for the balance, which counts 14 but prints 16.
    int countedWidth;
    const char* sheetHeading;
    // Tested wherever a value is output, to tell the text columns from the balance, which is a
    // number and needs its own formatting.
    QString AccountRecord::*member;  // none: the balance
};

// In the order of the columns in the print and in the sheet.
const Column Columns[] = {
    {0, "Ragione sociale", "Ragione sociale", 31, 31, "Ragione sociale", &AccountRecord::Name},
    {1, "2° rigo ragione sociale", "", 31, 31, "", &AccountRecord::NameLine2},
    {2, "Indirizzo", "Indirizzo", 31, 31, "Indirizzo", &AccountRecord::Address},
    {3, "CAP", "CAP", 6, 6, "CAP", &AccountRecord::PostalCode},
    {4, "Città", "Città", 26, 26, "Città", &AccountRecord::Town},
    {5, "Provincia", "", 3, 3, "Prov.", &AccountRecord::Province},
    {6, "Partita iva", "P. iva", 12, 12, "P. iva", &AccountRecord::VatNumber},
    {7, "Codice fiscale", "Codice fiscale", 17, 17, "Codice fiscale", &AccountRecord::TaxCode},
    {8, "Telefono", "Telefono", 25, 25, "Telefono", &AccountRecord::Telephone},
    {9, "Fax", "Fax", 25, 25, "Fax", &AccountRecord::Fax},
    {12, "Cellulare", "Cellulare", 25, 25, "Cellulare", &AccountRecord::MobilePhone},
    {13, "e-mail", "e-mail", 25, 25, "e-mail", &AccountRecord::Email},
    {10, "Condizioni pagamento", "Pagamento", 31, 31, "Pagamento", &AccountRecord::PaymentTerms},
    {11, "Saldo contabile", "          Saldo ", 16, 14, "Saldo", nullptr},
};

// The page heading spaces out the page number with the width less 56, so this floor leaves at
// least 14 blanks there.
constexpr int MinimumWidth = 70;
constexpr int BalanceWidth = 15;
const QChar Macron(0x00AF);
const QString AmountPattern = QStringLiteral("###,###,##0.00");

QString cell(const QString& text, int width)
{
    // Cut first and then padded, so the result has exactly `width` characters. A text that fills
    // the width leaves no blank before the next column.
    return text.left(width).leftJustified(width);
}

// A balance right-aligned in 15 characters and a blank. One that needs 16 takes the blank; a longer
// one does not fit and shows as marks, never as a figure cut short.
QString balanceCell(double balance)
{
    // All three results are 16 characters long, the printWidth of the balance, so the line keeps
    // its length. A figure of 8 characters gets seven blanks before it and one after.
    const QString shown = FormatNumber(balance, AmountPattern);
    if (shown.size() <= BalanceWidth)
        return shown.rightJustified(BalanceWidth) + u' ';
    if (shown.size() == BalanceWidth + 1)
        return shown;
    return QString(BalanceWidth, u'#') + u' ';
}

QString title(PartyKind kind)
{
    return kind == PartyKind::Customer ? QStringLiteral("STAMPA CLIENTI") : QStringLiteral("STAMPA FORNITORI");
}

// Every account of the chart in name order whose type is the list's and that the filter keeps.
void scanListed(PartyKind kind, bool nonZeroOnly, const std::function<void(const AccountRecord&)>& listed)
{
    // The match is exact, so accounts of type "ag", which the supplier schedule accepts, are not
    // in the suppliers' list.
    const QString level = TraitsOf(kind).level;
    ScanChart(1, QString(), [&](const QString&, const AccountRecord& account) {
        if (account.Level == level && !(nonZeroOnly && account.ClosingBalance == 0))
            listed(account);
        // True for the accounts passed over as well, so that one of them does not end the scan.
        return true;
    });
}

// The sum of one width of the ticked columns.
int tickedWidth(const ListColumns& columns, int Column::*width)
{
    // The width to add up is passed as a pointer to member, so the counted and the printed sum
    // share this loop. With name, town and balance ticked they are 31 + 26 + 14 = 71 and 31 + 26 +
    // 16 = 73.
    int sum = 0;
    for (const Column& column : Columns) {
        if (columns[std::size_t(column.box)])
            sum += column.*width;
    }
    return sum;
}

} // namespace

QString ListColumnCaption(int index)
{
    for (const Column& column : Columns) {
        if (column.box == index)
            return QString::fromUtf8(column.caption);
    }
    // No column has this box number.
    return {};
}

int CountedListWidth(const ListColumns& columns)
{
    return tickedWidth(columns, &Column::countedWidth);
}

int PrintedListWidth(const ListColumns& columns)
{
    return tickedWidth(columns, &Column::printWidth);
}

QString PartyListHeadingLine(const ListColumns& columns)
{
    QString line;
    for (const Column& column : Columns) {
        // An empty heading is padded too: the second name line and the province print none, but
        // still take their 31 and 3 characters.
        if (columns[std::size_t(column.box)])
            line += cell(QString::fromUtf8(column.printHeading), column.printWidth);
    }
    return line;
}

QString PartyListLine(const ListColumns& columns, const AccountRecord& account)
{
    QString line;
    for (const Column& column : Columns) {
        if (!columns[std::size_t(column.box)])
            continue;
        // The member pointer picks the field out of the account; the balance goes through
        // balanceCell, so it is not cut like a text.
        line += column.member ? cell(account.*column.member, column.printWidth) : balanceCell(account.ClosingBalance);
    }
    return line;
}

void PrintPartyList(PartyKind kind, const PartyListChoices& choices)
{
    // The rules run under every column printed: the balance prints wider than it counts.
    const int width = std::max(PrintedListWidth(choices.columns), MinimumWidth);
    const QString rule(width, Macron);
    const QString date = Today().toString(QStringLiteral("dd/MM/yyyy"));
    const QString heading = PartyListHeadingLine(choices.columns);
    const QString company = CompanyArchive.Read.Name;
    const auto pageHeading = [&](int page) {
        // For customers on page 1 at width 70 this is 6 + 10 + 18 + 14 characters, 14 blanks and
        // "Pag. 1", 68 in all. Later pages have two blanks more before the title.
        const QString titleLine = QStringLiteral("Data: ") + date + QString(page == 1 ? 18 : 20, u' ') + title(kind)
                                + QString(width - 56, u' ') + QStringLiteral("Pag. ") + QString::number(page);
        return QStringList{rule, titleLine, company, rule, heading};
    };
    ReportSequence report(choices.preview, pageHeading, rule);
    report.begin();
    Money total;
    scanListed(kind, choices.nonZeroOnly, [&](const AccountRecord& account) {
        // Added up even when the balance column is not ticked; the total is then simply not shown.
        total += Money::fromDouble(account.ClosingBalance);
        report.printItem({PartyListLine(choices.columns, account)});
    });
    QString totals;
    for (const Column& column : Columns) {
        // Blanks as wide as each text column bring the total under the balances. With no balance
        // ticked the line is all blanks.
        if (choices.columns[std::size_t(column.box)])
            totals += column.member ? QString(column.printWidth, u' ') : balanceCell(total.toDouble());
    }
    report.finish({totals}, ReportSequence::Totals::AfterClosingRule);
}

int FillPartyListSheet(PartyKind kind, const PartyListChoices& choices, sheet::SheetModel& sheet)
{
    int col = 0;
    for (const Column& column : Columns) {
        // The number goes up only for ticked columns, so the sheet has no gaps. Headings are in
        // row 2 and accounts start in row 3.
        if (choices.columns[std::size_t(column.box)])
            sheet.setCellText(2, ++col, QString::fromUtf8(column.sheetHeading));
    }
    const int columns = col;
    int row = 2;
    scanListed(kind, choices.nonZeroOnly, [&](const AccountRecord& account) {
        ++row;
        int c = 0;
        for (const Column& column : Columns) {
            if (!choices.columns[std::size_t(column.box)])
                continue;
            // Counted as in the heading loop, so each value falls under its own heading.
            ++c;
            if (column.member)
                sheet.setCellText(row, c, account.*column.member);
            else
                sheet.setCellNumber(row, c, account.ClosingBalance);
        }
    });
    // Reaches one row and one column past the data: ten accounts in three columns select rows 3 to
    // 13 and columns 1 to 4. With no accounts, row is still 2 and the range is row 3 alone, not a
    // reversed one.
    sheet.selectRange(3, 1, row + 1, columns + 1);
    sheet.setSelectionNumberFormat(QStringLiteral("#.##0,00"));
    // The last row filled, not a count: 2 when no account was listed.
    return row;
}
