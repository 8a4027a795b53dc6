#include "books/JournalBook.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "journal/JournalPrint.h"
#include "journal/JournalScan.h"

#include <QDate>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite Account = CallSite(Read, ArchiveDefs::AccountArchive, 773);
constexpr ArchiveCallSite ReadLineCounter = CallSite(Read, ArchiveDefs::CounterArchive, 775);
// Reads of the journal that fail otherwise than at its end.
constexpr ArchiveCallSite JournalPosition = CallSite(Read, ArchiveDefs::JournalArchive, 1071);
constexpr ArchiveCallSite JournalRead = CallSite(Read, ArchiveDefs::JournalArchive, 1072);
} // namespace site

const QString LineCounter = QStringLiteral("giornale");
const QString SheetCounter = QStringLiteral("paggiorn");
constexpr CounterPositions LineCounterPositions{775, 774};
constexpr CounterPositions SheetCounterPositions{775, 775};

const QString TotalPattern = QStringLiteral("####,###,##0.00");

// A stored date as the book shows it: "00/00/0000" when there is none.
QString shownDate(const QString& ymd)
{
    return YmdToDate(ymd.isEmpty() ? QStringLiteral("00000000") : ymd);
}

// True when the open journal holds a line registered after `afterYmd` (from the year's start when
// it is empty) and before `beforeYmd`. A read that fails is reported and counts as such a line, so
// that the run is never taken for a sequel it may not be.
bool linesRegisteredBetween(const QString& afterYmd, const QString& beforeYmd)
{
    bool found = false;
    const bool whole = ScanJournal(12, afterYmd.isEmpty() ? CurrentYear : afterYmd, StartKey::Included, site::JournalPosition,
                                   site::JournalRead, [&](const QString&, const JournalLineRecord& line) {
        if (line.RegistrationDate <= afterYmd)
            return true;
        found = line.RegistrationDate < beforeYmd;
        return false;
    });
    return found || !whole;
}

class JournalBookPrint {
public:
    // `opened`: the journal is open (a failed open was reported by it, and the book has no lines).
    JournalBookPrint(const JournalBookChoices& choices, bool opened)
        : m_choices(choices), m_opened(opened), m_fromKey(DateToYmd(choices.fromDate)), m_toKey(DateToYmd(choices.toDate)),
          m_frame(JournalBookLayout, choices.options, QStringLiteral("GIORNALE CONTABILITA'"),
                  {QStringLiteral("Numero  Data reg.    N. e data doc.   Prot."),
                   QStringLiteral("  Descrizione movimento                Conto                                    Dare          Avere")})
    {
    }

    // The question when the run does not follow on from the counters ("giornale", then "paggiorn"
    // with sheet numbers); empty when it does.
    QString sequenceQuestion(const std::vector<CounterRecord>& stored) const
    {
        const CounterRecord& lines = stored[0];
        const QString printedTo = lines.Text.trimmed();
        const bool sheets = m_choices.options.sheetNumbers;
        const bool followsOn = (printedTo.isEmpty() || m_fromKey > printedTo) && m_choices.firstLine == std::int64_t(lines.Value) + 1
            && (!sheets || m_choices.options.firstSheet == std::int64_t(stored[1].Value) + 1)
            && !linesRegisteredBetween(printedTo, m_fromKey);
        if (followsOn)
            return {};
        QString question = QStringLiteral("La stampa richiesta non è il seguito dell'ultima stampa definitiva (al ") + shownDate(printedTo)
            + QStringLiteral(", riga ") + QString::number(lines.Value);
        if (sheets)
            question += QStringLiteral(", foglio ") + QString::number(stored[1].Value);
        return question + QStringLiteral("). Confermare la stampa definitiva?");
    }

    // The book's pages, then their output; `written` takes the counters' new values.
    BookOutput print(std::vector<CounterRecord>& written)
    {
        m_frame.begin();
        Money debit, credit;
        std::int32_t number = m_choices.firstLine - 1;
        JournalEntryPrinter entries(m_frame.report(), site::Account);
        const bool whole = m_opened && ScanJournal(12, CurrentYear, StartKey::Included, site::JournalPosition, site::JournalRead,
                                       [&](const QString&, const JournalLineRecord& line) {
            if (line.RegistrationDate > m_toKey)
                return false;
            debit += Money::fromDouble(line.Debit);
            credit += Money::fromDouble(line.Credit);
            if (line.RegistrationDate < m_fromKey)
                return true;
            ++number;
            entries.print(numberedLineA(number, line), line);
            return true;
        });
        QStringList totals;
        if (whole) {
            m_frame.startTotals();
            totals = {QStringLiteral("Totali progressivi "), QStringLiteral("Dare : ") + FormatAmount(debit, TotalPattern),
                      QStringLiteral("Avere: ") + FormatAmount(credit, TotalPattern)};
        }
        const BookOutput output = m_frame.finish(totals, m_choices.definitive, whole);
        written.resize(m_choices.options.sheetNumbers ? 2 : 1);
        written[0].Value = number;
        written[0].Text = m_toKey;
        if (m_choices.options.sheetNumbers)
            written[1].Value = m_frame.sheet();
        return output;
    }

private:
    static QString numberedLineA(std::int32_t number, const JournalLineRecord& line)
    {
        return QStringLiteral("%1 ").arg(number, 7, 10, QChar(u'0')) + JournalPrintLineA(line);
    }

    const JournalBookChoices& m_choices;
    bool m_opened;
    QString m_fromKey;
    QString m_toKey;
    BookFrame m_frame;
};

} // namespace

std::optional<DefinitiveRun> PrintJournalBook(const JournalBookChoices& choices)
{
    OpenJournalArchive();
    const bool opened = LastArchiveStatus == ArchiveStatus::Ok;  // a failed open is reported by it
    JournalBookPrint book(choices, opened);
    std::optional<DefinitiveRun> run;
    if (!choices.definitive) {
        std::vector<CounterRecord> unused;
        book.print(unused);
    } else if (!opened) {
        ShowMessage(QStringLiteral("Stampa non eseguita: la stampa definitiva non è stata registrata."), MessageStyle::Information, QString());
        run = DefinitiveRun::NotRecorded;
    } else {
        std::vector<BookCounter> counters{{LineCounter, LineCounterPositions}};
        if (choices.options.sheetNumbers)
            counters.push_back({SheetCounter, SheetCounterPositions});
        run = PrintDefinitively({counters, [&](const std::vector<CounterRecord>& stored) { return book.sequenceQuestion(stored); },
                                 [&](std::vector<CounterRecord>& written) { return book.print(written); }});
    }
    CloseJournalArchive();
    return run;
}

JournalBookProgress ReadJournalBookProgress()
{
    JournalBookProgress progress;
    QString indexKey, primaryKey;
    CounterRecord counter;
    if (ArchiveCallOk(site::ReadLineCounter, VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, LineCounter, indexKey, primaryKey, counter))) {
        progress.printedTo = shownDate(counter.Text.trimmed());
        progress.nextLine = counter.Value + 1;
    } else {
        progress.printedTo = shownDate(QString());
    }
    LastArchiveStatus = VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, SheetCounter, indexKey, primaryKey, counter);
    if (LastArchiveStatus == ArchiveStatus::Ok)
        progress.nextSheet = counter.Value + 1;
    return progress;
}
