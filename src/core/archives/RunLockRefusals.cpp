#include "core/archives/RunLockRefusals.h"

#include "core/archives/ProgramRunLock.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/RefusedWrites.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace {

const QString LockFileName = QStringLiteral("programma.lck");

QString why(int err)
{
    switch (err) {
    case EROFS: return QStringLiteral("il disco è in sola lettura");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("lo spazio sul disco è esaurito");
    default: return QStringLiteral("il sistema ha dato l'errore %1").arg(err);
    }
}

} // namespace

QString RunLockNotHeldText(const QString& dataPath, int err)
{
    struct stat st = {};
    if (::stat(QFile::encodeName(dataPath).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {};
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(dataPath));
    const QString what = QStringLiteral("che ogni postazione tiene aperto mentre lavora sugli archivi, perché nessun ripristino li "
                                        "sostituisca intanto");
    const bool present = ::lstat(QFile::encodeName(program_run_lock::filePath(dataPath)).constData(), &st) == 0;
    if (!present && errno != ENOENT)
        return {};
    const bool refused = err == EACCES || err == EPERM;
    if (present && refused)
        return QStringLiteral("Il programma non può essere avviato: questo utente non ha il permesso di aprire il file \"%1\" della "
                              "cartella dei dati %2, %3. Chiedere a chi lo ha creato di consentirne la lettura e la modifica agli utenti "
                              "del gruppo.")
            .arg(LockFileName, folder, what);
    if (present)
        return QStringLiteral("Il programma non può essere avviato: il file \"%1\" della cartella dei dati %2, %3, non può essere "
                              "aperto perché %4.")
            .arg(LockFileName, folder, what, why(err));
    return QStringLiteral("Il programma non può essere avviato: nella cartella dei dati %1 manca il file \"%2\", %3, e %4.")
        .arg(folder, LockFileName, what,
             refused ? QStringLiteral("questo utente non ha il permesso di crearlo")
                     : QStringLiteral("non può essere creato perché ") + why(err));
}

QString AloneRefusedText(std::int16_t status, const QString& notDone, const QString& inUse)
{
    if (status == ArchiveStatus::Locked && !inUse.isEmpty())
        return inUse;
    if (status == ArchiveStatus::Locked)
        return QStringLiteral("Il programma è in uso su un'altra postazione: chiuderlo prima di effettuare l'operazione richiesta");
    const NotSavedOnRefusal notSaved(notDone);
    if (status == ArchiveStatus::ReadOnly || status == ArchiveStatus::DiskFull)
        return RefusedFileWriteText(LockFileName, status);
    return QStringLiteral("%1: il file \"%2\" della cartella dei dati non può essere bloccato (stato %3).")
        .arg(notDone, LockFileName)
        .arg(status);
}
