/*
 * Builds the journal listing and the control listing as fixed-width text, from a scan of the open
 * journal into a ReportSequence. Each print opens the journal, begins the report, lets ScanJournal
 * hand over one line at a time, closes the journal and finishes the report. The scan's callback
 * decides whether a line is passed over, printed or ends the scan; JournalEntryPrinter then adds
 * the account name and the rule between entries. The listing by date also sums as it goes and
 * gives its totals only after a whole scan. The column widths are shared by headings and lines, so
 * they must change together.
 */
#include "journal/JournalPrint.h"

#include "accounts/AccountNames.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportSequence.h"
#include "core/text/ColumnText.h"
#include "journal/EntryKinds.h"
#include "journal/JournalScan.h"

#include <QDate>

#include <algorithm>

namespace {

// The second heading of both prints: every heading ends where its column ends.
const QString AmountsHeading =
    QStringLiteral("  Descrizione movimento                Conto                                    Dare          Avere");

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite PrintAccount = CallSite(Read, ArchiveDefs::AccountArchive, 653);
constexpr ArchiveCallSite ControlAccount = CallSite(Read, ArchiveDefs::AccountArchive, 776);
// Reads of the journal that fail otherwise than at its end.
constexpr ArchiveCallSite PrintPosition = CallSite(Read, ArchiveDefs::JournalArchive, 1051);
constexpr ArchiveCallSite PrintRead = CallSite(Read, ArchiveDefs::JournalArchive, 1052);
constexpr ArchiveCallSite ControlPosition = CallSite(Read, ArchiveDefs::JournalArchive, 1061);
constexpr ArchiveCallSite ControlRead = CallSite(Read, ArchiveDefs::JournalArchive, 1062);
} // namespace site

// As wide as line B: 2 blanks, 37 for the description, 30 for the account and two amounts of 15
// make 99.
const QString Rule(99, u'-');
const QString LineAmountPattern = QStringLiteral("##,###,##0.00");
const QString TotalPattern = QStringLiteral("####,###,##0.00");

// Room of the columns of lines A and B.
constexpr int DocumentNumberRoom = 7;
// One place goes to the blank in front, so a protocol prints up to five digits and a document
// number, with its room of 7, up to six.
constexpr int ProtocolRoom = 6;
constexpr int DescriptionRoom = 37;
constexpr int AccountRoom = 30;
constexpr int AmountRoom = 15;
constexpr int ControlNumberRoom = 6;

// The digits of a stored number's numeric value ("000123" gives "123"; no digits give "0").
QStringView NumberValue(QStringView stored)
{
    const QStringView text = stored.trimmed();
    // Counting stops at the first character that is not a digit, so "0012/A" gives "12".
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit())
        ++end;
    // The last digit is never skipped, so "000" gives "0" and not an empty text.
    qsizetype first = 0;
    while (first + 1 < end && text[first] == u'0')
        ++first;
    // The result is a view into the caller's text, which must outlive it.
    return end == 0 ? QStringView(u"0") : text.mid(first, end - first);
}

// A stored number as the lines print it, its value with one blank before it, right-aligned in its
// column. One that does not fit fills its room with "*": a figure cut short would print another
// number.
void AppendNumberFigure(QString& text, QStringView stored, int room)
{
    const QStringView value = NumberValue(stored);
    // With a room of 7, "123456" fits after its blank, while "1234567" prints seven asterisks.
    if (value.size() + 1 > room) {
        text.resize(text.size() + room, u'*');
        return;
    }
    text.resize(text.size() + (room - value.size()), u' ');
    text += value;
}

// An amount of a line right-aligned in its column, blank when zero, "*" when it does not fit.
void AppendLineAmount(QString& text, double amount)
{
    const qsizetype start = text.size();
    if (amount != 0)
        AppendNumber(text, amount, LineAmountPattern, AmountRoom);
    if (text.size() - start > AmountRoom)
        text.truncate(start);
    // One resize covers three cases: a zero amount gets 15 blanks, an amount too long was cut back
    // to the start and gets 15 asterisks, and one that already fills its column is left as it is.
    text.resize(start + AmountRoom, amount == 0 ? u' ' : u'*');
}

QStringList PageHeading(const QString& title, const QString& heading1, const QString& heading2)
{
    return {Rule, title, CompanyArchive.Read.Name, Rule, heading1, heading2};
}

// The blanks around the name add up with it to 70 in both prints (27 + 10 + 33 and 22 + 20 + 28),
// which keeps the page number in the same column. A new title must keep that sum.
QString Title(const QString& today, int leading, const QString& name, int trailing, int page)
{
    return QStringLiteral("Data: ") + today + QString(leading, u' ') + name + QString(trailing, u' ') + QStringLiteral("Pag. ")
        + u' ' + QString::number(page);
}

QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QStringList Totals(bool allKinds, Money periodDebit, Money periodCredit, Money progressiveDebit, Money progressiveCredit)
{
    const QString debit = FormatAmount(periodDebit, TotalPattern);
    const QString credit = FormatAmount(periodCredit, TotalPattern);
    if (!allKinds)
        return {Rule, QStringLiteral("Totali periodo     "), QStringLiteral("Dare : ") + debit, QStringLiteral("Avere: ") + credit};
    // The blanks as long as the debit figure put the second caption above the second "Dare :": 19
    // characters plus the figure on the first line, 7 plus the figure plus 12 on the next.
    return {Rule, QStringLiteral("Totali periodo     ") + QString(debit.size(), u' ') + QStringLiteral("Totali progressivi "),
            QStringLiteral("Dare : ") + debit + QStringLiteral("            Dare : ") + FormatAmount(progressiveDebit, TotalPattern),
            QStringLiteral("Avere: ") + credit + QStringLiteral("            Avere: ") + FormatAmount(progressiveCredit, TotalPattern)};
}

} // namespace

void JournalEntryPrinter::print(const QString& lineA, const JournalLineRecord& line)
{
    // Only the line just before is compared, so an entry whose lines are not consecutive in the
    // scan gets a rule each time it comes up again.
    if (line.EntryNumber != m_lastEntry) {
        m_report.printLine(Rule);
        m_lastEntry = line.EntryNumber;
    }
    // Both lines go in as one item, so that a page break cannot part them.
    m_report.printItem({lineA, JournalPrintLineB(line, m_accounts.name(line.AccountCode))});
}

QString JournalPrintLineA(const JournalLineRecord& line, const QString& controlKey)
{
    QString text;
    text.reserve(ControlNumberRoom + 42);
    if (!controlKey.isEmpty()) {
        // The key has eight digits and the column six, so the leading two are dropped: "00001234"
        // prints as "001234".
        AppendRightAligned(text, QStringView(controlKey).right(ControlNumberRoom), ControlNumberRoom);
        text += u' ';
    }
    AppendYmdAsDate(text, line.RegistrationDate);
    AppendNumberFigure(text, line.DocumentNumber, DocumentNumberRoom);
    text += u' ';
    AppendYmdAsDate(text, line.DocumentDate);
    // A protocol that is blank, zero or without leading digits adds nothing to the line.
    if (NumberValue(line.VatProtocol) != QStringView(u"0"))
        AppendNumberFigure(text, line.VatProtocol, ProtocolRoom);
    return text;
}

QString JournalPrintLineB(const JournalLineRecord& line, const QString& accountName)
{
    QString text;
    text.reserve(2 + DescriptionRoom + AccountRoom + 2 * AmountRoom);
    text += QLatin1String("  ");
    AppendInColumn(text, line.Description, DescriptionRoom);
    AppendInColumn(text, accountName, AccountRoom);
    AppendLineAmount(text, line.Debit);
    AppendLineAmount(text, line.Credit);
    return text;
}

void PrintJournal(const JournalPrintChoices& choices)
{
    const bool allKinds = choices.kind == QLatin1String(AllEntryKinds);
    const QString fromKey = DateToYmd(choices.fromDate);
    const QString toKey = DateToYmd(choices.toDate);
    // Taken once, so that a print running past midnight keeps one date on all its pages. The
    // heading callback holds it by reference, so it must be declared before the report.
    const QString today = Today();
    ReportSequence report(choices.preview, [&](int page) {
        return PageHeading(Title(today, 27, QStringLiteral("PRIMA NOTA"), 33, page),
                           QStringLiteral("Data reg.    N. e data doc.   Prot."), AmountsHeading);
    }, Rule);
    OpenJournalArchive();
    // Kept at once, because later archive calls overwrite LastArchiveStatus.
    const bool opened = LastArchiveStatus == ArchiveStatus::Ok;  // a failed open is reported by it
    report.begin();
    Money periodDebit, periodCredit, progressiveDebit, progressiveCredit;
    // Reports are not held here: ScanJournal reads each line on its own, so a failed account read
    // may show its message during the scan. With ScanJournalInOneRead they would have to be held.
    JournalEntryPrinter printer(report, site::PrintAccount);
    // With every kind the scan starts at the year's first line, for the progressive totals.
    const bool whole = opened && ScanJournal(12, allKinds ? CurrentYear : fromKey, StartKey::Included, site::PrintPosition, site::PrintRead,
                                   [&](const QString&, const JournalLineRecord& line) {
        // The lines come in date order, so the first one past the end date closes the scan, which
        // still counts as whole.
        if (line.RegistrationDate > toKey)
            return false;
        if (!allKinds && line.EntryKind != choices.kind)
            return true;
        const Money debit = Money::fromDouble(line.Debit);
        const Money credit = Money::fromDouble(line.Credit);
        // Added before the check of the start date. With a period from 01/03, a January debit of
        // 100 and a March debit of 50 give 150 progressive and 50 for the period.
        progressiveDebit += debit;
        progressiveCredit += credit;
        if (line.RegistrationDate < fromKey)
            return true;
        printer.print(JournalPrintLineA(line), line);
        periodDebit += debit;
        periodCredit += credit;
        return true;
    });
    CloseJournalArchive();
    report.finish(whole ? Totals(allKinds, periodDebit, periodCredit, progressiveDebit, progressiveCredit) : QStringList{});
}

void PrintJournalControl(const QString& fromNumber, bool preview)
{
    const QString today = Today();
    ReportSequence report(preview, [&](int page) {
        return PageHeading(Title(today, 22, QStringLiteral("CONTROLLO PRIMA NOTA"), 28, page),
                           QStringLiteral("N.    Data reg.    N. e data doc.   Prot."), AmountsHeading);
    }, Rule);
    OpenJournalArchive();
    const bool opened = LastArchiveStatus == ArchiveStatus::Ok;
    report.begin();
    // The line before the typed number, so that the scan starts at the first line not below it.
    const QString digits = NumberValue(fromNumber).toString();
    // The scan excludes its start key, so 1234 starts after "00001233", and 0 and 1 both start
    // after "00000000". More than eight digits become "99999999", which also keeps toInt within
    // its range.
    const QString startKey = digits.size() > 8 ? QString(8, u'9') : EightDigitKey(std::max(digits.toInt() - 1, 0));
    JournalEntryPrinter printer(report, site::ControlAccount);
    const auto printLine = [&](const QString& key, const JournalLineRecord& line) {
        // Lines come in number order, not date order, so one from an earlier year is passed over
        // without ending the scan.
        if (line.RegistrationDate.left(4) < CurrentYear)
            return true;
        printer.print(JournalPrintLineA(line, key), line);
        return true;
    };
    if (opened)
        ScanJournal(0, startKey, StartKey::Excluded, site::ControlPosition, site::ControlRead, printLine);
    CloseJournalArchive();
    report.finish({});
}
