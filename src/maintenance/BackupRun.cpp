/*
 * Packs the chosen archives into a backup zip, records a backup made, and words its failures for
 * the user. RunBackup gathers the set under DataPath and hands back the zip writer's code.
 * RecordBackupDone is a separate step that RunBackup does not take itself; it gathers the set
 * again from the choice. BackupRefusedText looks at the refused path anew, so its text depends on
 * what stands there when it is called.
 */
#include "maintenance/BackupRun.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/StatusReport.h"
#include "maintenance/BackupNames.h"
#include "maintenance/BackupZip.h"
#include "maintenance/KeptOpenArchives.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

int RunBackup(const BackupChoice& choice, const QString& zipPath, const std::function<void(int)>& progress, own_files::Reached reached,
              BackupWriteRefusal* refusal)
{
    // The kept-open archives are closed for the time of the packing and opened again before the
    // code is returned, whether the zip was made or not.
    CloseKeptOpenArchives();
    const int code =
        WriteBackupZip(GatherBackupSet(DataPath, choice), zipPath, DataPath + QStringLiteral("Temp"), progress, reached, refusal);
    OpenKeptOpenArchivesAgain();
    return code;
}

// Each packed year gets its own date file, named from the year, the company code and "BK.DAT".
// DataPath is joined as it stands, so its closing separator must already be there.
void RecordBackupDone(const BackupChoice& choice, const QString& companyName, const QString& today)
{
    LogMessageText = QStringLiteral("Effettuato backup ") + companyName;
    WriteLogEntry();
    // The date of each year packed, so that the reminder at exit knows those books are saved.
    for (const PackedYear& y : PackedYears(GatherBackupSet(DataPath, choice)))
        own_files::replaceWhole(DataPath + y.year + y.companyCode + QStringLiteral("BK.DAT"), BackupDateLine(today));
}

namespace {

// True when a link another user made stands at `path`: the backup never follows one.
bool anotherUsersLinkAt(const QString& path)
{
    // A link owned by this user or by root does not count as another's.
    struct stat st = {};
    return own_files::lookAt(path, st) && S_ISLNK(st.st_mode) && st.st_uid != ::geteuid()
        && st.st_uid != 0;
}

// The advice for an error the user can do something about; for other errors it is empty and
// BackupRefusedText leaves the sentence out.
QString whatToDo(int err)
{
    switch (err) {
    case EROFS: return QStringLiteral("Scegliere per il backup una cartella su un altro disco.");
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return QStringLiteral("Liberare spazio sul disco, o scegliere per il backup una cartella su un altro disco.");
    case EACCES:
    case EPERM: return QStringLiteral("Scegliere per il backup una cartella in cui questo utente possa scrivere.");
    default: return {};
    }
}

// Why the archive file `path` of the set was not read, and what to do.
QString unreadText(const QString& path)
{
    // The link is tested before the owner, and whoever made it, since the advice differs: a link
    // is to be removed, a foreign file to be verified first. A path that cannot be looked at falls
    // through to the damaged archive text.
    struct stat st = {};
    const bool seen = own_files::lookAt(path, st);
    if (seen && S_ISLNK(st.st_mode))
        return QStringLiteral("al posto del file \"%1\" si trova un collegamento, che non è stato seguito. Rimuoverlo, o farlo rimuovere da "
                              "chi l'ha creato, e rifare il backup.")
            .arg(path);
    if (seen && st.st_uid != ::geteuid())
        return QStringLiteral("il file \"%1\" è di un altro utente, e non è stato letto come un archivio di questo utente. Verificarne la "
                              "provenienza e farlo sostituire o rimuovere dall'amministratore del sistema, poi rifare il backup.")
            .arg(path);
    return QStringLiteral("non è possibile leggere il file \"%1\": l'archivio potrebbe essere danneggiato. Verificarlo con la "
                          "ricostruzione degli archivi, poi rifare il backup.")
        .arg(path);
}

} // namespace

// The cases go from the most specific to the general. An archive not read and another user's link
// are told even when `err` is 0; after them, 0 means there is nothing to explain and the text is
// empty.
QString BackupRefusedText(const BackupWriteRefusal& refusal)
{
    const QString notMade = QStringLiteral("Il backup non è stato effettuato: ");
    if (refusal.unread)
        return notMade + unreadText(refusal.path);
    if (!refusal.folder && anotherUsersLinkAt(refusal.path))
        return notMade
            + QStringLiteral("al posto del file \"%1\" si trova un collegamento di un altro utente, che non è stato seguito né "
                             "modificato. Rimuoverlo, o scegliere per il backup un altro nome o un'altra cartella.")
                  .arg(refusal.path);
    if (refusal.err == 0)
        return {};
    // For a full disk (ENOSPC) and a file, the text names the file, gives the reason and a full
    // stop, then adds the advice to free space or change disk.
    const QString where = refusal.folder ? QStringLiteral("nella cartella \"%1\"") : QStringLiteral("il file \"%1\"");
    QString text = notMade + QStringLiteral("non è possibile scrivere ") + where.arg(refusal.path) + QStringLiteral(" perché ")
        + RefusedWriteWhy(refusal.err, true) + u'.';
    const QString todo = whatToDo(refusal.err);
    if (!todo.isEmpty())
        text += u' ' + todo;
    return text;
}

// `volume` counts only for code 0, the request for a disk: -1 asks for disk 1, 3 for disk 3. A
// code not listed gives an empty text.
QString BackupZipMessage(int code, int volume)
{
    switch (code) {
    case 0: return QStringLiteral("Inserire il disco numero ") + QString::number(volume == -1 ? 1 : volume);
    case 2: return QStringLiteral("Non è possibile aprire il file");
    case 3: return QStringLiteral("Non è possibile leggere il file");
    case 4: return QStringLiteral("Non è possibile scrivere il file");
    case 5:
        return QStringLiteral("L'unità di destinazione selezionata non è removibile (non usare l'opzione multivolume) "
                              "oppure l'unità non è valida");
    case 11: return QStringLiteral("Il backup è stato annullato");
    case 13: return QStringLiteral("Errore non identificato");
    default: return {};
    }
}
