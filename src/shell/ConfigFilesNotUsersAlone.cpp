#include "shell/ConfigFilesNotUsersAlone.h"

#include "core/ProgramFiles.h"
#include "core/files/ScratchFolders.h"
#include "core/files/UsersAlone.h"
#include "core/messages/ShowMessage.h"

#include <unistd.h>

namespace {

using users_alone::AtFolderName;

// What stands at the folder's own name in its place, left alone; empty for nothing to tell.
QString atTheFolderName(AtFolderName found, const QString& folder)
{
    const QString notFollowed = QStringLiteral(": non è stato seguito, e quanto si trova dove porta non è stato né usato né modificato. "
                                               "Rimuoverlo, o farlo rimuovere dall'amministratore del sistema.");
    switch (found) {
    case AtFolderName::AnotherUsers:
        return QStringLiteral("La cartella di configurazione %1 è di un altro utente: i file che contiene non sono stati usati. "
                              "Farla rimuovere dall'amministratore del sistema.")
            .arg(folder);
    case AtFolderName::AnotherUsersLink:
        return QStringLiteral("Al posto della cartella di configurazione %1 si trova un collegamento di un altro utente").arg(folder)
            + notFollowed;
    case AtFolderName::Link:
        return QStringLiteral("Al posto della cartella di configurazione %1 si trova un collegamento").arg(folder) + notFollowed;
    case AtFolderName::NotAFolder:
        return QStringLiteral("Al posto della cartella di configurazione %1 si trova un file che non è una cartella: non è stato usato. "
                              "Rimuoverlo, o farlo rimuovere dall'amministratore del sistema.")
            .arg(folder);
    case AtFolderName::UsersOwn:
    case AtFolderName::Unmade:
        break;
    }
    return {};
}

} // namespace

QString ConfigFilesNotUsersAloneText()
{
    const QString folder = ConfigFolder();
    AtFolderName found = AtFolderName::Unmade;
    const int opened = OpenConfigFolder(&found);
    const users_alone::NotUsersAlone inside =
        opened >= 0 ? users_alone::entriesNotUsersAlone(opened, {QLatin1String(scratch_folders::NotesFolderName)}) : users_alone::NotUsersAlone();
    if (opened >= 0)
        ::close(opened);
    const QString atName = atTheFolderName(found, folder);
    QStringList told;
    if (!atName.isEmpty())
        told << atName;
    if (!inside.others.isEmpty())
        told << QStringLiteral("Nella cartella di configurazione %1 si trovano file di un altro utente o che altri utenti possono "
                               "modificare: %2. Non sono stati usati: rimuoverli, o farli rimuovere dall'amministratore del sistema.")
                    .arg(folder, inside.others.join(QStringLiteral(", ")));
    if (!inside.inPlaceOfFolders.isEmpty())
        told << QStringLiteral("Nella cartella di configurazione %1 si trovano, dove il programma tiene le sue cartelle, collegamenti o "
                               "file: %2. Non sono stati seguiti né usati: rimuoverli, e il programma rifarà le sue cartelle.")
                    .arg(folder, inside.inPlaceOfFolders.join(QStringLiteral(", ")));
    // "rr" unread: the data directory it may name is not used.
    if (!atName.isEmpty() || inside.others.contains(QStringLiteral("rr")))
        told << QStringLiteral("Si lavora sulla directory dei dati predefinita: se i dati sono in rete, indicarne di nuovo il percorso in "
                               "Parametri di gestione.");
    return told.join(u' ');
}

void TellConfigFilesNotUsersAlone()
{
    const QString text = ConfigFilesNotUsersAloneText();
    if (!text.isEmpty())
        ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("Attenzione"));
}
