#include "books/JournalBook.h"

#include "journal/book/JournalBook.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"
#include "journal/JournalPrint.h"

#include <QDate>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite Account = CallSite(Read, ArchiveDefs::AccountArchive, 773);
constexpr ArchiveCallSite ReadLineCounter = CallSite(Read, ArchiveDefs::CounterArchive, 775);
// A read of the journal that fails otherwise than at its end.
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

class JournalBookPrint {
public:
    // `opened`: the journal is open (a failed open was reported by it, and the book has no lines).
    JournalBookPrint(const JournalBookChoices& choices, bool opened)
        : m_choices(choices), m_opened(opened), m_toKey(DateToYmd(choices.toDate)),
          m_frame(JournalBookLayout, choices.options, QStringLiteral("GIORNALE CONTABILITA'"),
                  {QStringLiteral("Numero  Data reg.    N. e data doc.   Prot."),
                   QStringLiteral("  Descrizione movimento                Conto                                    Dare          Avere")})
    {
    }

    // The question when the run does not number on from the counters ("giornale", then "paggiorn"
    // with sheet numbers): a reprint, or a gap in the numbers; empty when it does. The counters
    // are kept for the print.
    QString sequenceQuestion(const std::vector<CounterRecord>& stored)
    {
        m_stored = stored;
        const CounterRecord& lines = stored[0];
        const bool sheets = m_choices.options.sheetNumbers;
        const bool followsOn = m_choices.firstLine == std::int64_t(lines.Value) + 1
            && (!sheets || m_choices.options.firstSheet == std::int64_t(stored[1].Value) + 1);
        if (followsOn)
            return {};
        QString question = QStringLiteral("La stampa richiesta non è il seguito dell'ultima stampa definitiva (al ")
            + shownDate(lines.Text.trimmed()) + QStringLiteral(", riga ") + QString::number(lines.Value);
        if (sheets)
            question += QStringLiteral(", foglio ") + QString::number(stored[1].Value);
        return question + QStringLiteral("). Confermare la stampa definitiva?");
    }

    // The book's pages, then their output; `written` takes the counters' new values. A trial
    // print reads the counters itself, so that it numbers as a definitive one would.
    BookOutput print(std::vector<CounterRecord>& written)
    {
        if (m_stored.empty())
            m_stored = {readLineCounter()};
        m_frame.begin();
        if (m_opened) {
            JournalEntryPrinter entries(m_frame.report(), site::Account);
            // The lines may come inside the journal's read, where no box may wait for the user.
            entries.holdReports();
            m_contents = ReadJournalBookContents(m_stored[0], m_toKey, m_choices.firstLine, site::JournalRead,
                                                 [&](const JournalLineRecord& line, std::int32_t number) {
                entries.print(numberedLineA(number, line), line);
            });
            entries.reportHeld();
            // A record the book can no longer be told by: reported as a failed read.
            if (m_contents.unreadable)
                ArchiveCallOk(*m_contents.unreadable, ArchiveStatus::IoError);
            m_toTell = PagesToTell(m_contents);
        }
        if (m_contents.refused) {
            const UntoldPrint& pages = *m_contents.refused;
            Beep();
            ShowMessage(QStringLiteral("Le pagine stampate in definitiva dalla versione precedente del programma (al %1, fino alla riga %2) "
                                       "non possono essere ristampate: le registrazioni fino a quella data non corrispondono più "
                                       "alle righe stampate.")
                            .arg(shownDate(pages.printedTo))
                            .arg(pages.lastLine),
                        MessageStyle::Exclamation, QStringLiteral("Errore"));
            return m_frame.withhold();
        }
        QStringList totals;
        if (m_contents.whole) {
            m_frame.startTotals();
            totals = {QStringLiteral("Totali progressivi "), QStringLiteral("Dare : ") + FormatAmount(m_contents.debit, TotalPattern),
                      QStringLiteral("Avere: ") + FormatAmount(m_contents.credit, TotalPattern)};
        }
        const BookOutput output = m_frame.finish(totals, m_choices.definitive, m_contents.whole);
        written = m_stored;
        written.resize(m_choices.options.sheetNumbers ? 2 : 1);
        if (!m_contents.reprint) {
            written[0].Value = m_contents.end.lastLine;
            written[0].Text = m_contents.end.printedTo;
            if (m_choices.options.sheetNumbers)
                written[1].Value = m_frame.sheet();
        }
        return output;
    }

    // The marks of the lines printed for good and the totals printed, in the unit of work of the
    // counters; a reprint changes nothing.
    bool recordLines() const { return m_contents.reprint || RecordJournalBookPrint(m_contents); }

    // Once the print was recorded: the pages an earlier version printed for good whose lines this
    // version took without a number, because its first book plainly lacks lines or no longer holds
    // its pages' lines, or a later print's lines could not be told, or that hold lines no longer in
    // the journal, each told once so that
    // the bookkeeper can look at them, and then recorded as told. Revised, such an entry is
    // registered anew and printed as a late line, its old lines leaving the totals.
    void tellUntoldPages() const
    {
        for (const UntoldPrint& pages : m_toTell)
            ShowMessage(untoldPagesText(pages), MessageStyle::Exclamation, QStringLiteral("ATTENZIONE"));
        RecordPagesTold(m_toTell);
    }

private:
    // The box that tells of `pages`: an earlier version's later print, or its first book with more
    // lines than it holds or lines no longer its own.
    QString untoldPagesText(const UntoldPrint& pages) const
    {
        const std::optional<EarlierJournalBook>& earlier = m_contents.earlier;
        const bool firstBook = earlier && pages.told() == EarlierBookPages(*earlier).told();
        const QString printed = shownDate(pages.printedTo);
        const QString lines = QString::number(pages.lastLine);
        QString text;
        if (firstBook)
            text = QStringLiteral("Il giornale di contabilità stampato in definitiva al ") + printed
                + QStringLiteral(" dalla versione precedente del programma termina alla riga ") + lines + QStringLiteral(", ");
        else
            text = QStringLiteral("Il giornale di contabilità è stato stampato in definitiva al ") + printed + QStringLiteral(", fino alla riga ")
                + lines + QStringLiteral(", da una versione precedente del programma dopo che questa versione vi aveva lavorato, ");
        const QString revised = QStringLiteral("Verificare le registrazioni; una registrazione rivista sarà stampata con la prossima "
                                               "stampa definitiva.");
        const QString missing = QStringLiteral("(righe mancanti: ") + QString::number(pages.missing)
            + QStringLiteral("): i totali progressivi riportati non comprendono gli importi delle righe mancanti. ");
        const QString taken = QString::number(pages.toTell);
        if (firstBook && earlier->lacksLines())
            return text + QStringLiteral("ma le registrazioni fino a quella data sono di ") + taken
                + QStringLiteral(" righe: le righe in più potrebbero non essere state stampate. ") + revised;
        // Pages holding lines no longer in the journal, with the lines taken as theirs, if any.
        if (pages.toTell == 0)
            return text + QStringLiteral("ma le registrazioni non contengono più tutte le righe di quella stampa ") + missing
                + QStringLiteral("Verificare le registrazioni.");
        const QString takenAsTheirs = firstBook
            ? QStringLiteral("ma le registrazioni fino a quella data non corrispondono più alle righe stampate: le ") + taken
                + QStringLiteral(" righe fino a quella data sono state prese come stampate da quella stampa")
            : QStringLiteral("e le registrazioni non corrispondono alle righe di quella stampa: le ") + taken
                + QStringLiteral(" righe fino a quella data non stampate da questa versione sono state prese come stampate da quella "
                                 "stampa");
        if (pages.missing > 0)
            return text + takenAsTheirs + QStringLiteral(", ma non sono tutte le righe di quella stampa ") + missing + revised;
        return text + takenAsTheirs
            + (firstBook ? QStringLiteral(", ma alcune righe di quella stampa potrebbero non essere più nelle registrazioni. ")
                         : QStringLiteral(". "))
            + revised;
    }

    static QString numberedLineA(std::int32_t number, const JournalLineRecord& line)
    {
        return QStringLiteral("%1 ").arg(number, 7, 10, QChar(u'0')) + JournalPrintLineA(line);
    }

    // The counter read for a trial print: a book never printed when it can't be read.
    static CounterRecord readLineCounter()
    {
        QString indexKey, primaryKey;
        CounterRecord counter;
        if (!ArchiveCallOk(site::ReadLineCounter, VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, LineCounter, indexKey, primaryKey, counter)))
            counter = CounterRecord{};
        return counter;
    }

    const JournalBookChoices& m_choices;
    bool m_opened;
    QString m_toKey;
    BookFrame m_frame;
    std::vector<CounterRecord> m_stored;
    JournalBookContents m_contents;
    std::vector<UntoldPrint> m_toTell;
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
                                 [&](std::vector<CounterRecord>& written) { return book.print(written); }},
                                [&] { return book.recordLines(); });
        if (run == DefinitiveRun::Recorded)
            book.tellUntoldPages();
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
