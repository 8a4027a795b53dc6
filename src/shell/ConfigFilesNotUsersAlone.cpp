#include "shell/ConfigFilesNotUsersAlone.h"

#include "core/ProgramFiles.h"
#include "core/files/UsersAlone.h"
#include "core/messages/ShowMessage.h"

void TellConfigFilesNotUsersAlone()
{
    const QString folder = ConfigFolder();
    const QStringList found = users_alone::entriesNotUsersAlone(folder);
    if (found.isEmpty())
        return;
    QString text = found == QStringList{QStringLiteral(".")}
        ? QStringLiteral("La cartella di configurazione %1 è di un altro utente: i file che contiene non sono stati usati. "
                         "Farla rimuovere dall'amministratore del sistema.")
              .arg(folder)
        : QStringLiteral("Nella cartella di configurazione %1 si trovano file di un altro utente o che altri utenti possono "
                         "modificare: %2. Non sono stati usati: rimuoverli, o farli rimuovere dall'amministratore del sistema.")
              .arg(folder, found.join(QStringLiteral(", ")));
    if (found.contains(QStringLiteral(".")) || found.contains(QStringLiteral("rr")))
        text += QStringLiteral(" Si lavora sulla directory dei dati predefinita: se i dati sono in rete, indicarne di nuovo il "
                               "percorso in Parametri di gestione.");
    ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("Attenzione"));
}
