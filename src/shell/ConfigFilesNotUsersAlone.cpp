#include "shell/ConfigFilesNotUsersAlone.h"

#include "core/ProgramFiles.h"
#include "core/files/ConfigFolderLeftAlone.h"
#include "core/files/ConfigFolderLook.h"
#include "core/files/ScratchFolders.h"
#include "core/files/UsersAlone.h"
#include "core/messages/ShowMessage.h"
#include "shell/DataDirectory.h"

#include <QDir>

namespace {

// The text of the box, empty for nothing to tell; `defaultData` when the start works on the
// default data directory.
QString leftAloneText(const ConfigFolderLook& look, bool defaultData)
{
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(look.path()));
    const QString home = HomeLeftAloneText(look);
    const QString atName = AtTheNameLeftAloneText(look);
    users_alone::NotUsersAlone inside;
    scratch_folders::LeftAlone notes;
    if (look.folder() >= 0) {
        inside = users_alone::entriesNotUsersAlone(look.folder(), {QLatin1String(scratch_folders::NotesFolderName)});
        notes = scratch_folders::leftAloneIn(look.folder());
    }
    QStringList told;
    for (const QString& text : {home, atName})
        if (!text.isEmpty())
            told << text;
    if (const QStringList others = inside.others + notes.others; !others.isEmpty())
        told << QStringLiteral("Nella cartella di configurazione %1 si trovano file di un altro utente o che altri utenti possono "
                               "modificare: %2. Non sono stati usati: rimuoverli, o farli rimuovere dall'amministratore del sistema.")
                    .arg(folder, others.join(QStringLiteral(", ")));
    if (!inside.inPlaceOfFolders.isEmpty())
        told << QStringLiteral("Nella cartella di configurazione %1 si trovano, dove il programma tiene le sue cartelle, collegamenti o "
                               "file, o cartelle che altri utenti possono modificare: %2. Non sono stati seguiti, usati né modificati: "
                               "rimuoverli o spostarli altrove, e il programma rifarà le sue cartelle.")
                    .arg(folder, inside.inPlaceOfFolders.join(QStringLiteral(", ")));
    if (!notes.strays.isEmpty())
        told << QStringLiteral("Nella cartella di configurazione %1 si trovano, dove il programma tiene le note delle sue cartelle di "
                               "lavoro, file che non sono note del programma: %2. Non sono stati usati né modificati: spostarli altrove.")
                    .arg(folder, notes.strays.join(QStringLiteral(", ")));
    // "rr" unread: the data directory it may name is not used.
    const bool rrUnread = !home.isEmpty() && look.home() != ConfigFolderLook::Home::OpenToOthers;
    if (defaultData && (rrUnread || !atName.isEmpty() || inside.others.contains(QStringLiteral("rr"))))
        told << QStringLiteral("Si lavora sulla directory dei dati predefinita: se i dati sono in rete, indicarne di nuovo il percorso in "
                               "Parametri di gestione.");
    return told.join(u' ');
}

} // namespace

void TellConfigFilesNotUsersAlone()
{
    const QString text = leftAloneText(*ConfigFolderNow(), DataPathIsDefault());
    if (!text.isEmpty())
        ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("Attenzione"));
}
