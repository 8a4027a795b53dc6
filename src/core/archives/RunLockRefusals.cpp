/*
 * Turns failures to take the run lock, to enter the data folder or to get the lock alone into
 * Italian sentences for the user. RunLockNotHeldText starts from the step and error that join
 * recorded, and hands over to DataFolderNotOpenedText when permission on the folder is the real
 * cause. AloneRefusedText works from an archive status instead. The wording for less common errors
 * comes from RefusedWriteWhy.
 */
#include "core/archives/RunLockRefusals.h"

#include "core/archives/ProgramRunLock.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/RefusedWrites.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace {

// Must stay the name that program_run_lock::filePath appends to the data path, or the messages
// would point to another file.
const QString LockFileName = QStringLiteral("programma.lck");

} // namespace

// `failure` must have been filled by join. When another copy holds the lock alone, join returns
// Locked and leaves `failure` untouched, so that case has to be told from the status.
QString RunLockNotHeldText(const QString& dataPath, const program_run_lock::JoinFailure& failure)
{
    using Step = program_run_lock::JoinFailure::Step;
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(dataPath));
    const QString stopped = QStringLiteral("Il programma non può essere avviato: ");
    struct stat st = {};
    if (own_files::lookAtOwnPath(QFile::encodeName(dataPath).constData(), &st, true) != 0) {
        // A folder on the way that may not be entered hides the data directory: that is said, not
        // taken for a missing one.
        if (errno == EACCES || errno == EPERM)
            return DataFolderNotOpenedText(dataPath, errno);
        return {};
    }
    // An empty text leaves a data path that is missing or is not a folder to be explained by the
    // caller.
    if (!S_ISDIR(st.st_mode))
        return {};
    // Goes in after the file's name as a relative clause between commas, hence no capital and no
    // full stop.
    const QString what = QStringLiteral("che ogni postazione tiene aperto mentre lavora sugli archivi, perché nessun ripristino li "
                                        "sostituisca intanto");
    const bool refused = failure.error == EACCES || failure.error == EPERM;
    switch (failure.step) {
    // The folder itself could be looked at above, so a refusal here means that names inside it
    // cannot be reached. The recorded error is passed on, because errno may have changed since
    // join.
    case Step::Reach:
        if (refused)
            return DataFolderNotOpenedText(dataPath, failure.error);
        return stopped
            + QStringLiteral("il file \"%1\" della cartella dei dati %2, %3, non può essere raggiunto perché %4.")
                  .arg(LockFileName, folder, what, RefusedWriteWhy(failure.error, true));
    case Step::Make:
        // join tries to make the file whenever no regular file stands at the name, so a folder
        // there shows up as EISDIR in this step.
        if (failure.error == EISDIR)
            return stopped
                + QStringLiteral("al posto del file \"%1\" della cartella dei dati %2, %3, si trova una cartella. Spostarla altrove, o "
                                 "farla rimuovere da chi l'ha creata, e il programma rifarà il file.")
                      .arg(LockFileName, folder, what);
        // The last argument is a whole clause with its verb, so that both the refusal and the
        // other errors fit after "e".
        return stopped
            + QStringLiteral("nella cartella dei dati %1 manca il file \"%2\", %3, e %4.")
                  .arg(folder, LockFileName, what,
                       refused ? QStringLiteral("questo utente non ha il permesso di crearlo")
                               : QStringLiteral("non può essere creato perché ") + RefusedWriteWhy(failure.error, true));
    case Step::Open:
        if (refused)
            return stopped
                + QStringLiteral("questo utente non ha il permesso di aprire il file \"%1\" della cartella dei dati %2, %3. Chiedere a chi "
                                 "lo ha creato di consentirne la lettura e la modifica agli utenti del gruppo.")
                      .arg(LockFileName, folder, what);
        return stopped
            + QStringLiteral("il file \"%1\" della cartella dei dati %2, %3, non può essere aperto perché %4.")
                  .arg(LockFileName, folder, what, RefusedWriteWhy(failure.error, true));
    // ENOLCK gets its own words because it concerns the locking, not the file's content or
    // permissions.
    case Step::Lock:
        return stopped
            + QStringLiteral("il file \"%1\" della cartella dei dati %2, %3, non può essere bloccato perché %4.")
                  .arg(LockFileName, folder, what,
                       failure.error == ENOLCK ? QStringLiteral("il disco non consente di bloccare i file")
                                               : RefusedWriteWhy(failure.error, true));
    }
    return {};
}

QString DataFolderNotOpenedText(const QString& dataPath, int error)
{
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(dataPath));
    const QString stopped = QStringLiteral("Il programma non può essere avviato: ");
    struct stat st = {};
    switch (error) {
    case EACCES:
    // stat needs search permission on the folders along the path but none on the last one. If it
    // succeeds, the data folder itself is closed; if it fails, the obstacle may be higher up, and
    // the text names both possibilities.
    case EPERM:
        // Told apart only for the words: the folder itself, or one on its way that hides it.
        if (::stat(QFile::encodeName(dataPath).constData(), &st) == 0)
            return stopped
                + QStringLiteral("questo utente non ha il permesso di accedere alla cartella dei dati %1. Chiedere a chi l'ha creata di "
                                 "consentirne l'accesso agli utenti del gruppo.")
                      .arg(folder);
        return stopped
            + QStringLiteral("questo utente non ha il permesso di accedere alla cartella dei dati %1, o a una delle cartelle che la "
                             "contengono. Chiedere a chi le ha create di consentirne l'accesso agli utenti del gruppo.")
                  .arg(folder);
    case ENOENT:
        return stopped
            + QStringLiteral("la cartella dei dati %1, indicata in Parametri di gestione, non esiste o non è raggiungibile. Verificare che "
                             "il disco di rete sia collegato, o indicarne il percorso giusto in Parametri di gestione.")
                  .arg(folder);
    case ENOTDIR:
        return stopped
            + QStringLiteral("la cartella dei dati %1, indicata in Parametri di gestione, non è una cartella, o sul suo percorso si trova "
                             "un file che non è una cartella. Indicarne il percorso giusto in Parametri di gestione.")
                  .arg(folder);
    // The system gives up after following too many symbolic links, as when two links point to each
    // other.
    case ELOOP:
        return stopped
            + QStringLiteral("la cartella dei dati %1, indicata in Parametri di gestione, non è stata raggiunta perché il suo percorso "
                             "passa per troppi collegamenti.")
                  .arg(folder);
    default:
        return stopped
            + QStringLiteral("la cartella dei dati %1, indicata in Parametri di gestione, non può essere aperta perché %2.")
                  .arg(folder, RefusedWriteWhy(error, true));
    }
}

// The order of the tests matters: a lock held elsewhere is told first, in the caller's words
// `inUse` when given, then the refused writes, then the bare status number.
QString AloneRefusedText(std::int16_t status, const QString& notDone, const QString& inUse)
{
    if (status == ArchiveStatus::Locked && !inUse.isEmpty())
        return inUse;
    if (status == ArchiveStatus::Locked)
        return QStringLiteral("Il programma è in uso su un'altra postazione: chiuderlo prima di effettuare l'operazione richiesta");
    // Has to be a named object: it lives until the function returns, whereas a temporary would be
    // gone before RefusedFileWriteText runs.
    const NotSavedOnRefusal notSaved(notDone);
    if (status == ArchiveStatus::ReadOnly || status == ArchiveStatus::DiskFull)
        return RefusedFileWriteText(LockFileName, status);
    // The first arg call fills %1 and %2 together, the second puts the status in the remaining %3.
    // `notDone` must hold no such marker of its own, or the status could land there.
    return QStringLiteral("%1: il file \"%2\" della cartella dei dati non può essere bloccato (stato %3).")
        .arg(notDone, LockFileName)
        .arg(status);
}
