#include "journal/SingleLineDeletion.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/PostingLock.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/messages/ShowMessage.h"
#include "journal/book/JournalBook.h"

namespace {

const ArchiveCallSite DeleteLine = CallSite(ArchiveOperation::Delete, ArchiveDefs::JournalArchive, 417);

LineDeletion askAndDelete(const QString& key)
{
    QString indexKey, primaryKey;
    if (VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, JournalArchive.Read) != ArchiveStatus::Ok)
        return LineDeletion::NotFound;
    // Kept at once: the shared buffer may be read into again, by another window, while the
    // questions wait. A line is never registered again under its key, nor its date changed.
    const JournalLineRecord line = JournalArchive.Read;
    if (ShowMessage(QStringLiteral("Viene cancellato solo una riga di registrazione di prima nota senza effettuare "
                                   "l'aggiornamento dei valori contabili del piano dei conti e senza annullare l'eventuale "
                                   "movimento iva. Cancellare la registrazione?"),
                    MessageStyle::QuestionNo, QStringLiteral("Attenzione - Confermare solo se si è sicuri dell'operazione richiesta"))
        != MessageResult::Yes)
        return LineDeletion::Declined;
    if (ShowMessage(QStringLiteral("Riconfermare la cancellazione ?"), MessageStyle::QuestionNo, QStringLiteral("Attenzione"))
        != MessageResult::Yes)
        return LineDeletion::Declined;
    // Under the posting lock, as every change of the journal: a line deleted while another copy
    // rebuilds the balances would be counted by that rebuild after it was gone. A failure after
    // two confirmations is told, never silent.
    const PostingLock lock;
    if (!lock.acquired()) {
        ReportArchiveError(DeleteLine);
        return LineDeletion::Failed;
    }
    // One unit with what the journal holds of a book an earlier version printed for good, noted
    // before its first change.
    const bool deleted = RunUnitOfWork(DeleteLine, [&] {
        return NoteEarlierJournalBook() && ArchiveCallOk(DeleteLine, VmxDelete(JournalArchive.Handle, key))
            && NoteJournalLineDeleted(key, line);
    });
    return deleted ? LineDeletion::Deleted : LineDeletion::Failed;
}

} // namespace

LineDeletion DeleteSingleJournalLine(const QString& key)
{
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return LineDeletion::Failed;
    const LineDeletion done = askAndDelete(key);
    CloseJournalArchive();
    return done;
}
