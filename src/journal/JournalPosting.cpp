#include "journal/JournalPosting.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/counters/NumberedAppends.h"
#include "core/counters/PostingLock.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "core/posting/AccountPosting.h"
#include "journal/book/JournalBook.h"

#include <algorithm>
#include <tuple>

namespace {

using namespace ArchiveOperation;

const QString JournalCounter = QStringLiteral("mc");

template <class R> bool sameMembers(const R& a, const R& b)
{
    return std::apply([&](auto... member) { return ((a.*member == b.*member) && ...); }, R::members());
}

// The document number as the journal keeps it: six digits, zeros in front.
QString SixDigitDocumentNumber(const QString& number)
{
    return number.size() >= 6 ? number : QStringLiteral("000000").left(6 - number.size()) + number;
}

// The journal and the typed rows stay open from one operation to the next, for the run of the
// copy: opening and closing them cost more than a posting's own reads. Each operation finds them
// still open on the company's and year's files as they are now (another copy may have made them
// anew), else opens them again; the unit of work checks the same of every file it reaches. The
// posting lock is taken once both are open, and let go after the unit ended.
void KeepPostingArchivesOpen()
{
    KeepArchiveOpen(ArchiveDefs::JournalArchive);
    if (LastArchiveStatus == ArchiveStatus::Ok)
        KeepArchiveOpen(ArchiveDefs::EntryRowArchive);
}

class PostingSession {
public:
    PostingSession(const JournalPostingPositions& positions, const QString& notSaved, const QString& registerCounter = QString())
        : m_registerCounter(registerCounter), m_lockSite(CallSite(Read, ArchiveDefs::CounterArchive, positions.entryNumberRead)),
          m_notSaved(notSaved)
    {
        KeepPostingArchivesOpen();
        if (LastArchiveStatus == ArchiveStatus::Ok)
            takeLock();
        if (!ready())
            keepStatus();
    }
    ~PostingSession()
    {
        m_lock.reset();
        if (m_failure)
            LastArchiveStatus = *m_failure;
    }
    bool ready() const { return m_lock && m_lock->acquired(); }
    // The operation failed or was refused: the status it ended with, not the status of the unlock
    // after it, is what LastArchiveStatus holds for the caller once the session ends.
    void keepStatus() { m_failure = LastArchiveStatus; }
    // Under the lock: `checks`, then the steps' question; what there is to ask is asked with the
    // lock let go, and both run again once it is taken again. True when the posting goes on, under
    // the lock; otherwise its status is kept.
    bool checked(const EntryPostingSteps& steps, const std::function<bool()>& checks)
    {
        HeldWork work;
        work.hold = [&] { return takeLock(); };
        work.letGo = [&] { m_lock.reset(); };
        work.check = [&] {
            WorkCheck found;
            found.refused = !checks();
            return found.refused || !steps.questionUnderLock ? found : steps.questionUnderLock();
        };
        if (AskOutsideHold(work, true) == WorkAsked::GoesOn)
            return true;
        keepStatus();
        return false;
    }
    // The end of the posting's hold on "mc", reported where the window reports it (after closing
    // the journal and the typed rows, in a window that closes them first: they stay open here).
    void release(int position)
    {
        if (!m_lock)
            return;
        m_lock->releaseJournalCounter();
        // Reported, as every entry window reports it, as operation 1 on archive 1.
        ReportArchiveError(ArchiveCallSite{1, 1, position});
    }

private:
    // A lock refused (a lock file this account may not write, the counters not open) ends the
    // posting before it began: reported where the posting would first read "mc".
    bool takeLock()
    {
        m_lock.emplace(m_registerCounter);
        if (!ready())
            ReportArchiveError(m_lockSite);
        return ready();
    }

    QString m_registerCounter;
    ArchiveCallSite m_lockSite;
    // What the posting loses when the system refuses one of its writes.
    NotSavedOnRefusal m_notSaved;
    std::optional<PostingLock> m_lock;
    std::optional<std::int16_t> m_failure;
};

// Every account of the entry by its name, under the lock: a name no longer in the chart (renamed
// or deleted since it was typed) refuses the entry before anything is written.
std::optional<std::vector<QString>> accountCodes(const EntryDraft& entry, const JournalPostingPositions& positions)
{
    std::vector<QString> codes;
    for (const EntryDraftLine& line : entry.lines) {
        if (!line.accountCode.isEmpty()) {
            codes.push_back(line.accountCode);
            continue;
        }
        AccountRecord account;
        QString indexKey, code;
        const std::int16_t status = VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, line.accountName, indexKey, code, account);
        if (status == ArchiveStatus::NotFound) {
            LastArchiveStatus = status;
            Beep();
            ShowMessage(AccountNoLongerRegisteredText(line.accountName), 48, QStringLiteral("Errore"));
            return std::nullopt;
        }
        if (!ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, positions.accountLookup), status))
            return std::nullopt;
        codes.push_back(code);
    }
    return codes;
}

// The line as it stands now is the line as loaded. The mark a definitive print of the journal book
// leaves in member 16 changes nothing of the entry: another copy may print the book meanwhile.
bool sameLine(JournalLineRecord loaded, JournalLineRecord now)
{
    loaded.Reserved16.clear();
    now.Reserved16.clear();
    return sameMembers(loaded, now);
}

// The entry's lines as they stand now are the lines it was loaded with.
bool sameLinesAsLoaded(const LoadedEntry& old)
{
    JournalLineRecord line;
    QString indexKey, key;
    std::int16_t status = VmxGet(JournalArchive.Handle, 8, ReadMode::Equal, old.entryNumber, indexKey, key, line);
    std::size_t n = 0;
    for (; status == ArchiveStatus::Ok && line.EntryNumber == old.entryNumber; ++n) {
        if (n >= old.lines.size() || old.lines[n].first != key || !sameLine(old.lines[n].second, line))
            return false;
        status = VmxGet(JournalArchive.Handle, 8, ReadMode::Next, QString(), indexKey, key, line);
    }
    return n == old.lines.size() && !old.lines.empty();
}

// Another copy of the program that changed or removed the entry since it was loaded wins: what
// this copy shows is no longer what it would take off the books.
bool stillAsLoaded(const LoadedEntry& old)
{
    if (sameLinesAsLoaded(old))
        return true;
    Beep();
    ShowMessage(QStringLiteral("Il movimento n. %1 è stato modificato o eliminato da un'altra postazione dopo che è stato "
                               "aperto: nulla è stato registrato. Riaprire il movimento per vederlo com'è ora.")
                    .arg(old.entryNumber),
                48, QStringLiteral("Errore"));
    return false;
}

JournalLineRecord& fillLine(const EntryDraft& entry, const EntryDraftLine& line, const QString& code, const QString& entryNumber)
{
    const QString registered = DateToYmd(entry.registrationDate);
    const QString documentDate = DateToYmd(entry.documentDate);
    const QString documentNumber = SixDigitDocumentNumber(entry.documentNumber);
    JournalLineRecord& record = JournalArchive.Write;
    record.clear();  // members 14 and 16 of a generic line stay empty, never a leftover
    record.RegistrationDate = registered;
    record.DocumentNumber = documentNumber;
    record.DocumentDate = documentDate;
    record.VatProtocol = entry.protocol;
    record.AccountCode = code;
    record.Debit = line.debit.toDouble();
    record.Credit = line.credit.toDouble();
    record.EntryNumber = entryNumber;
    // Without added words a line's own words follow the description directly (" (Iva ind.)").
    record.Description = entry.linesAddWords ? entry.description + u' ' + line.description : entry.description + line.description;
    record.OpenItemReference = line.withoutOpenItem    ? QString()
        : line.referredNumber.isEmpty()
        ? code + documentDate + documentNumber
        : code + DateToYmd(line.referredDate) + SixDigitDocumentNumber(line.referredNumber);
    record.AccountCardKey = code + registered;
    // A payment is kept in the journal book by the number its kind gives, a document numbered in its
    // register by its protocol.
    record.JournalBookKey = registered
        + (!entry.journalBookNumber.isEmpty() ? entry.journalBookNumber
           : entry.protocol.isEmpty()         ? documentNumber
                                              : u'0' + entry.protocol);
    record.EntryKind = entry.kind;
    record.VatRegister = entry.vatRegister;
    record.Origin = entry.origin;
    return record;
}

// The lines, each posted to the balances, then the typed rows, then the document's records.
bool writeEntry(const EntryDraft& entry, const std::vector<QString>& codes, const JournalPostingPositions& positions,
                const EntryPostingSteps& steps, PostedEntry& posted)
{
    posted = {};
    CounterRecord& counter = CounterArchive.Read;
    QString indexKey, primaryKey;
    if (!ArchiveCallOk(CallSite(Read, ArchiveDefs::CounterArchive, positions.entryNumberRead),
                       VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, JournalCounter, indexKey, primaryKey, counter)))
        return false;
    posted.entryNumber = QString::number(counter.Value + 1);

    const ArchiveCallSite lineInsert = CallSite(Write, ArchiveDefs::JournalArchive, positions.lineInsert);
    for (std::size_t i = 0; i < entry.lines.size(); ++i) {
        const EntryDraftLine& line = entry.lines[i];
        fillLine(entry, line, codes[i], posted.entryNumber);
        const std::int32_t number = AppendJournalLine(positions.lineCounter);
        ReportArchiveError(lineInsert);
        if (number == 0)
            return false;
        if (i == 0 && QString::number(number) != posted.entryNumber) {
            // A taken key moved the first line on: the entry is numbered after the line it starts
            // with, so that its number never names another entry's line.
            posted.entryNumber = QString::number(number);
            JournalArchive.Write.EntryNumber = posted.entryNumber;
            if (!ArchiveCallOk(lineInsert, VmxPut(JournalArchive.Handle, EightDigitKey(number), JournalArchive.Write,
                                                  WriteMode::Replace)))
                return false;
        }
        posted.lineKeys.push_back(EightDigitKey(number));
        if (!line.writtenNotPosted && !PostAmountsToAccountProgressives(codes[i], line.debit.toDouble(), line.credit.toDouble()))
            return false;
    }

    for (const EntryRowRecord& row : entry.rows) {
        EntryRowArchive.Write.assign(row);
        EntryRowArchive.Write.EntryNumber = posted.entryNumber;
        const std::int32_t number = AppendEntryRow(positions.rowCounter);
        ReportArchiveError(CallSite(Write, ArchiveDefs::EntryRowArchive, positions.rowInsert));
        if (number == 0)
            return false;
        posted.rowKeys.push_back(BlankLedKey(number));
    }
    return !steps.addRecords || steps.addRecords(posted);
}

ArchiveCallSite commitSite(const JournalPostingPositions& positions)
{
    return CallSite(Write, ArchiveDefs::JournalArchive, positions.commit);
}

// The old entry's lines reversed on the balances and deleted, after what its document added.
bool takeOffTheBooks(const LoadedEntry& old, const JournalPostingPositions& positions, const EntryPostingSteps& steps)
{
    if (steps.removeAddedRecords && !steps.removeAddedRecords(old))
        return false;
    return ReverseAndDeleteEntryLines(old.lines, ReversalPattern::EveryLine, positions) == 0;
}

// One line taken off the books: its account read, its amounts taken back when `takeBack`, the
// line deleted, and its deletion noted for the journal book.
bool reverseAndDeleteLine(const QString& key, const JournalLineRecord& line, bool takeBack, bool first,
                          const JournalPostingPositions& positions)
{
    QString indexKey, primaryKey;
    const ArchiveCallSite accountRead =
        CallSite(Read, ArchiveDefs::AccountArchive, first ? positions.firstAccountRead : positions.accountRead);
    const ArchiveCallSite lineDelete = CallSite(Delete, ArchiveDefs::JournalArchive, first ? positions.firstLineDelete : positions.lineDelete);
    return ArchiveCallOk(accountRead,
                         VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, line.AccountCode, indexKey, primaryKey, AccountArchive.Read))
        && (!takeBack
            || PostAmountsToAccountProgressives(line.AccountCode, -line.Debit, -line.Credit,
                                                first ? positions.firstReversal : positions.reversal))
        && ArchiveCallOk(lineDelete, VmxDelete(JournalArchive.Handle, key)) && NoteJournalLineDeleted(key, line);
}

// The lines of an entry by index 8 of "mc", in the order they were written; the status of the
// first lookup.
std::int16_t readEntryLines(const QString& entryNumber, std::vector<std::pair<QString, JournalLineRecord>>& lines)
{
    QString indexKey, key;
    JournalLineRecord& line = JournalArchive.Read;
    const std::int16_t found = VmxGet(JournalArchive.Handle, 8, ReadMode::Equal, entryNumber, indexKey, key, line);
    for (std::int16_t status = found; status == ArchiveStatus::Ok && line.EntryNumber == entryNumber;
         status = VmxGet(JournalArchive.Handle, 8, ReadMode::Next, QString(), indexKey, key, line))
        lines.emplace_back(key, line);
    return found;
}

} // namespace

QString EntryGoneSinceListedText(const QString& entryNumber)
{
    return QStringLiteral("Il movimento n. %1 è stato modificato o eliminato da un'altra postazione dopo che l'elenco è stato letto: "
                          "non può essere aperto. L'elenco dei movimenti viene aggiornato.")
        .arg(entryNumber);
}

QString AccountNoLongerRegisteredText(const QString& name)
{
    return QStringLiteral("Un conto (") + name + QStringLiteral(") non risulta più registrato nel piano dei conti");
}

std::optional<PostedEntry> PostJournalEntry(const EntryDraft& entry, const JournalPostingPositions& positions,
                                            const EntryPostingSteps& steps)
{
    PostingSession session(positions, QStringLiteral("La registrazione non è stata effettuata"), steps.registerCounter);
    if (!session.ready())
        return std::nullopt;
    // Lines made from balances depend on what the check sees: it comes first.
    EntryDraft madeUnderLock;
    const EntryDraft* toPost = &entry;
    std::optional<std::vector<QString>> codes;
    const bool checked = session.checked(steps, [&] {
        if (steps.linesUnderLock) {
            std::optional<std::vector<EntryDraftLine>> lines;
            if ((steps.checkUnderLock && !steps.checkUnderLock()) || !(lines = steps.linesUnderLock()))
                return false;
            madeUnderLock = entry;
            madeUnderLock.lines = std::move(*lines);
            toPost = &madeUnderLock;
        }
        codes = accountCodes(*toPost, positions);
        return codes && (steps.linesUnderLock || !steps.checkUnderLock || steps.checkUnderLock());
    });
    if (!checked)
        return std::nullopt;
    PostedEntry posted;
    const bool done = RunUnitOfWork(commitSite(positions), [&] {
        return NoteEarlierJournalBook() && writeEntry(*toPost, *codes, positions, steps, posted) && NoteJournalLinesRegistered();
    });
    if (!done)
        session.keepStatus();
    session.release(positions.unlock);
    if (!done)
        return std::nullopt;
    return posted;
}

namespace {

// True, after a beep and a message, when no line of `entry` carries an amount: confirmed in place
// of an entry, it would take that entry off the books and put nothing back. Removing an entry is
// what "&Elimina" asks for, never a confirmation.
bool EntryRegistersNothing(const EntryDraft& entry)
{
    const bool amount = std::ranges::any_of(entry.lines, [](const EntryDraftLine& line) {
        return !line.debit.isZero() || !line.credit.isZero();
    });
    if (amount)
        return false;
    Beep();
    ShowMessage(QStringLiteral("Non è stata inserita nessuna riga da registrare: il movimento resta com'era. Per eliminarlo "
                               "scegliere Elimina."),
                MessageStyle::Exclamation, QStringLiteral("Errore"));
    return true;
}

} // namespace

std::optional<PostedEntry> ReplaceJournalEntry(const LoadedEntry& old, const EntryDraft& corrected,
                                               const JournalPostingPositions& positions, const EntryPostingSteps& steps)
{
    if (EntryRegistersNothing(corrected))
        return std::nullopt;
    PostingSession session(positions, QStringLiteral("La variazione del movimento non è stata registrata"), steps.registerCounter);
    if (!session.ready())
        return std::nullopt;
    std::optional<std::vector<QString>> codes;
    const bool checked = session.checked(steps, [&] {
        codes = stillAsLoaded(old) ? accountCodes(corrected, positions) : std::nullopt;
        return codes && (!steps.checkUnderLock || steps.checkUnderLock());
    });
    if (!checked)
        return std::nullopt;
    PostedEntry posted;
    const bool done = RunUnitOfWork(commitSite(positions), [&] {
        return NoteEarlierJournalBook() && takeOffTheBooks(old, positions, steps) && writeEntry(corrected, *codes, positions, steps, posted)
            && NoteJournalLinesRegistered();
    });
    if (!done)
        session.keepStatus();
    session.release(positions.unlock);
    if (!done)
        return std::nullopt;
    return posted;
}

bool RemoveJournalEntry(const LoadedEntry& old, const JournalPostingPositions& positions, const EntryPostingSteps& steps)
{
    PostingSession session(positions, QStringLiteral("Il movimento non è stato eliminato"), steps.registerCounter);
    if (!session.ready())
        return false;
    if (!session.checked(steps, [&] { return stillAsLoaded(old) && (!steps.checkUnderLock || steps.checkUnderLock()); }))
        return false;
    const bool done = RunUnitOfWork(commitSite(positions), [&] { return NoteEarlierJournalBook() && takeOffTheBooks(old, positions, steps); });
    if (!done)
        session.keepStatus();
    session.release(positions.unlock);
    return done;
}

std::optional<LoadedEntry> LoadJournalEntry(const QString& entryNumber, const JournalPostingPositions& positions)
{
    KeepPostingArchivesOpen();
    LoadedEntry loaded;
    loaded.entryNumber = entryNumber;
    const std::int16_t found = readEntryLines(entryNumber, loaded.lines);
    if (found == ArchiveStatus::NotFound && JournalArchive.Handle != 0) {
        // Chosen from a list read before: another copy revised or removed it since.
        Beep();
        ShowMessage(EntryGoneSinceListedText(entryNumber), MessageStyle::Exclamation, QStringLiteral("Errore"));
        return std::nullopt;
    }
    ArchiveCall(CallSite(Read, ArchiveDefs::JournalArchive, positions.firstLineRead), found);
    QString indexKey, key;
    EntryRowRecord& row = EntryRowArchive.Read;
    std::int16_t status = VmxGet(EntryRowArchive.Handle, 1, ReadMode::Equal, entryNumber, indexKey, key, row);
    while (status == ArchiveStatus::Ok && row.EntryNumber == entryNumber) {
        loaded.rows.emplace_back(key, row);
        status = VmxGet(EntryRowArchive.Handle, 1, ReadMode::Next, QString(), indexKey, key, row);
    }
    if (loaded.lines.empty())
        return std::nullopt;
    return loaded;
}

int ReverseAndDeleteEntryLines(const std::vector<std::pair<QString, JournalLineRecord>>& lines, ReversalPattern pattern,
                               const JournalPostingPositions& positions)
{
    // Inside a posting's unit the first line that fails undoes the whole posting: no need to go on.
    const bool joined = VmxInWork();
    int kept = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool takeBack = pattern == ReversalPattern::EveryLine || i % 2 == 1;
        // Plain references: the fuzz build's clang cannot capture structured bindings in a lambda.
        const QString& key = lines[i].first;
        const JournalLineRecord& line = lines[i].second;
        if (RunUnitOfWork(commitSite(positions),
                          [&] { return NoteEarlierJournalBook() && reverseAndDeleteLine(key, line, takeBack, i == 0, positions); }))
            continue;
        ++kept;
        if (joined)
            return kept + int(lines.size() - i - 1);
    }
    return kept;
}

std::optional<CancelledEntry> CancelEntryInPlace(const QString& entryNumber, ReversalPattern pattern,
                                                 const JournalPostingPositions& positions,
                                                 const std::function<void(const CancelledEntry&)>& afterLines)
{
    PostingSession session(positions, QStringLiteral("L'annullamento non è stato effettuato"));
    if (!session.ready())
        return std::nullopt;
    CancelledEntry cancelled;
    std::vector<std::pair<QString, JournalLineRecord>> lines;
    readEntryLines(entryNumber, lines);
    if (!lines.empty())
        cancelled.firstLine = lines.front().second;
    cancelled.lineCount = int(lines.size());
    cancelled.linesKept = ReverseAndDeleteEntryLines(lines, pattern, positions);
    if (afterLines)
        afterLines(cancelled);
    session.release(positions.unlock);
    return cancelled;
}
