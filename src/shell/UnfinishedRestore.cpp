#include "shell/UnfinishedRestore.h"

#include "core/RunValues.h"
#include "core/archives/FileSwap.h"
#include "core/files/AccountNames.h"
#include "core/archives/ProgramRunLock.h"
#include "core/isam/ArchiveStatus.h"

#include <unistd.h>

namespace {

QString unfinishedText(uid_t owner, bool finishingElsewhere)
{
    if (owner != ::geteuid()) {
        const QString name = AccountName(owner);
        return QStringLiteral("Il ripristino archivi avviato dall'utente %1 è stato interrotto prima di essere completato: gli "
                              "archivi sono in parte ripristinati e non possono essere aperti. Per completare il ripristino "
                              "l'utente %1, o l'amministratore del sistema, deve avviare il programma.")
            .arg(name);
    }
    if (finishingElsewhere)
        return QStringLiteral("Ripristino archivi in corso su un'altra postazione");
    return QStringLiteral("Il ripristino archivi interrotto non può essere completato: gli archivi sono in parte ripristinati e "
                          "non possono essere aperti. Verificare che la directory dei dati sia accessibile in scrittura e "
                          "avviare di nuovo il programma.");
}

} // namespace

QString FinishUnfinishedRestore()
{
    LeftFileSwaps left = LookAtLeftFileSwaps(DataPath);
    // Another copy holding the lock is starting too, and finishes what it can; a lock file this
    // account may only read lets it finish nothing.
    bool finishingElsewhere = false;
    if (left.finishable) {
        const std::int16_t alone = program_run_lock::takeAlone(DataPath);
        if (alone == ArchiveStatus::Ok) {
            FinishLeftFileSwaps(DataPath);
            program_run_lock::share();
            left = LookAtLeftFileSwaps(DataPath);
        }
        finishingElsewhere = alone == ArchiveStatus::Locked;
    }
    if (left.unfinished.isEmpty())
        return {};
    // The copy ends: no other is kept from finishing the restore meanwhile.
    program_run_lock::leave();
    return unfinishedText(left.unfinished.first(), finishingElsewhere);
}
