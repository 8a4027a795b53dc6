#include "journal/JournalPrint.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportSequence.h"
#include "journal/EntryKinds.h"
#include "journal/JournalScan.h"

#include <QDate>

#include <algorithm>

namespace {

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

const QString Rule(99, u'-');
const QString LineAmountPattern = QStringLiteral("##,###,##0.00");
const QString TotalPattern = QStringLiteral("####,###,##0.00");

// Room of the columns of lines A and B.
constexpr int DocumentNumberRoom = 7;
constexpr int ProtocolRoom = 6;
constexpr int DescriptionRoom = 37;
constexpr int AccountRoom = 30;
constexpr int AmountRoom = 15;
constexpr int ControlNumberRoom = 6;

// A text in its column: padded with blanks, a longer one cut, so that the next column starts in place.
QString InColumn(const QString& text, int room)
{
    return text.leftJustified(room, u' ', true);
}

// A figure right-aligned in its column. One that does not fit fills its room with "*": a figure
// cut short would print another number.
QString FigureInColumn(const QString& text, int room)
{
    return text.size() > room ? QString(room, u'*') : text.rightJustified(room);
}

// The digits of a stored number's numeric value ("000123" gives "123"; no digits give "0").
QString NumberValue(const QString& stored)
{
    const QString text = stored.trimmed();
    qsizetype end = 0;
    while (end < text.size() && text[end].isDigit())
        ++end;
    qsizetype first = 0;
    while (first + 1 < end && text[first] == u'0')
        ++first;
    return end == 0 ? QStringLiteral("0") : text.mid(first, end - first);
}

// A stored number as the lines print it: its value with one blank before it.
QString NumberValueText(const QString& stored)
{
    return u' ' + NumberValue(stored);
}

QString LineAmount(double amount)
{
    return amount == 0 ? QString(AmountRoom, u' ') : FigureInColumn(FormatNumber(amount, LineAmountPattern), AmountRoom);
}

// Line A: registration date, document number, document date and the protocol when there is one.
QString LineA(const JournalLineRecord& line)
{
    QString text = YmdToDate(line.RegistrationDate) + FigureInColumn(NumberValueText(line.DocumentNumber), DocumentNumberRoom)
        + u' ' + YmdToDate(line.DocumentDate);
    const QString protocol = NumberValueText(line.VatProtocol);
    if (protocol != QLatin1String(" 0"))
        text += FigureInColumn(protocol, ProtocolRoom);
    return text;
}

// Line B: description, account name, debit and credit.
QString LineB(const JournalLineRecord& line, const QString& accountName)
{
    return QStringLiteral("  ") + InColumn(line.Description, DescriptionRoom) + InColumn(accountName, AccountRoom)
        + LineAmount(line.Debit) + LineAmount(line.Credit);
}

// The name of the line's account; empty when the chart lacks it (the read is reported).
QString AccountName(const QString& code, const ArchiveCallSite& where)
{
    AccountArchive.Read.Name.clear();
    QString indexKey, primaryKey;
    ArchiveCall(where, VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, AccountArchive.Read));
    return AccountArchive.Read.Name;
}

QStringList PageHeading(const QString& title, const QString& heading1, const QString& heading2)
{
    return {Rule, title, CompanyArchive.Read.Name, Rule, heading1, heading2};
}

QString Title(const QString& today, int leading, const QString& name, int trailing, int page)
{
    return QStringLiteral("Data: ") + today + QString(leading, u' ') + name + QString(trailing, u' ') + QStringLiteral("Pag. ")
        + u' ' + QString::number(page);
}

QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Prints a journal line: a rule when a new entry begins, lines A and B, then the page break.
class EntryPrinter {
public:
    explicit EntryPrinter(ReportSequence& report) : m_report(report) {}

    void print(const QString& lineA, const JournalLineRecord& line, const ArchiveCallSite& accountRead)
    {
        if (line.EntryNumber != m_lastEntry) {
            m_report.printLine(Rule);
            m_lastEntry = line.EntryNumber;
        }
        m_report.printItem({lineA, LineB(line, AccountName(line.AccountCode, accountRead))});
    }

private:
    ReportSequence& m_report;
    QString m_lastEntry = QStringLiteral("0");
};

QStringList Totals(bool allKinds, Money periodDebit, Money periodCredit, Money progressiveDebit, Money progressiveCredit)
{
    const QString debit = FormatAmount(periodDebit, TotalPattern);
    const QString credit = FormatAmount(periodCredit, TotalPattern);
    if (!allKinds)
        return {Rule, QStringLiteral("Totali periodo     "), QStringLiteral("Dare : ") + debit, QStringLiteral("Avere: ") + credit};
    return {Rule, QStringLiteral("Totali periodo     ") + QString(debit.size(), u' ') + QStringLiteral("Totali progressivi "),
            QStringLiteral("Dare : ") + debit + QStringLiteral("            Dare : ") + FormatAmount(progressiveDebit, TotalPattern),
            QStringLiteral("Avere: ") + credit + QStringLiteral("            Avere: ") + FormatAmount(progressiveCredit, TotalPattern)};
}

} // namespace

void PrintJournal(const JournalPrintChoices& choices)
{
    const bool allKinds = choices.kind == QLatin1String(AllEntryKinds);
    const QString fromKey = DateToYmd(choices.fromDate);
    const QString toKey = DateToYmd(choices.toDate);
    const QString today = Today();
    ReportSequence report(choices.preview, [&](int page) {
        return PageHeading(Title(today, 27, QStringLiteral("PRIMA NOTA"), 33, page),
                           QStringLiteral("Data reg.    N. e data doc.   Prot."),
                           QStringLiteral("  Descrizione movimento                Conto                                    Dare          Avere"));
    }, Rule);
    OpenJournalArchive();
    const bool opened = LastArchiveStatus == ArchiveStatus::Ok;  // a failed open is reported by it
    report.begin();
    Money periodDebit, periodCredit, progressiveDebit, progressiveCredit;
    EntryPrinter printer(report);
    // With every kind the scan starts at the year's first line, for the progressive totals.
    const bool whole = opened && ScanJournal(12, allKinds ? CurrentYear : fromKey, StartKey::Included, site::PrintPosition, site::PrintRead,
                                   [&](const QString&, const JournalLineRecord& line) {
        if (line.RegistrationDate > toKey)
            return false;
        if (!allKinds && line.EntryKind != choices.kind)
            return true;
        const Money debit = Money::fromDouble(line.Debit);
        const Money credit = Money::fromDouble(line.Credit);
        progressiveDebit += debit;
        progressiveCredit += credit;
        if (line.RegistrationDate < fromKey)
            return true;
        printer.print(LineA(line), line, site::PrintAccount);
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
                           QStringLiteral("N.    Data reg.    N. e data doc.   Prot."),
                           QStringLiteral("  Descrizione movimento                Conto                                    Dare         Avere"));
    }, Rule);
    OpenJournalArchive();
    const bool opened = LastArchiveStatus == ArchiveStatus::Ok;
    report.begin();
    // The line before the typed number, so that the scan starts at the first line not below it.
    const QString digits = NumberValue(fromNumber);
    const QString startKey = digits.size() > 8 ? QString(8, u'9') : EightDigitKey(std::max(digits.toInt() - 1, 0));
    EntryPrinter printer(report);
    const auto printLine = [&](const QString& key, const JournalLineRecord& line) {
        if (line.RegistrationDate.left(4) < CurrentYear)
            return true;
        printer.print(key.right(ControlNumberRoom).rightJustified(ControlNumberRoom) + u' ' + LineA(line), line, site::ControlAccount);
        return true;
    };
    if (opened)
        ScanJournal(0, startKey, StartKey::Excluded, site::ControlPosition, site::ControlRead, printLine);
    CloseJournalArchive();
    report.finish({});
}
