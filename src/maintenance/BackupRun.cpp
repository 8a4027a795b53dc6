#include "maintenance/BackupRun.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/isam/StatusReport.h"
#include "maintenance/BackupNames.h"
#include "maintenance/BackupZip.h"
#include "maintenance/KeptOpenArchives.h"

int RunBackup(const BackupChoice& choice, const QString& zipPath, const std::function<void(int)>& progress, own_files::Reached reached)
{
    CloseKeptOpenArchives();
    const int code = WriteBackupZip(GatherBackupSet(DataPath, choice), zipPath, DataPath + QStringLiteral("Temp"), progress, reached);
    OpenKeptOpenArchivesAgain();
    return code;
}

void RecordBackupDone(const BackupChoice& choice, const QString& companyName, const QString& today)
{
    LogMessageText = QStringLiteral("Effettuato backup ") + companyName;
    WriteLogEntry();
    // The date of each year packed, so that the reminder at exit knows those books are saved.
    for (const PackedYear& y : PackedYears(GatherBackupSet(DataPath, choice)))
        own_files::replaceWhole(DataPath + y.year + y.companyCode + QStringLiteral("BK.DAT"), BackupDateLine(today));
}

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
