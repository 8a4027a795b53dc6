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

// The texts of the boxes, one for each cause, so that each reads whole in the program's box;
// `defaultData` when the start works on the default data directory, which the text of the cause
// that left "rr" unread says.
QStringList leftAloneTexts(const ConfigFolderLook& look, bool defaultData)
{
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(look.path()));
    users_alone::NotUsersAlone inside;
    scratch_folders::LeftAlone notes;
    if (look.folder() >= 0) {
        inside = users_alone::entriesNotUsersAlone(look.folder(), {QLatin1String(scratch_folders::NotesFolderName)});
        notes = scratch_folders::leftAloneIn(look.folder());
    }
    const QStringList others = inside.others + notes.others;
    // "rr" unread: the data directory it may name is not used.
    const QString home = HomeLeftAloneText(look);
    const bool homeRefused = !home.isEmpty() && look.home() != ConfigFolderLook::Home::OpenToOthers;
    const QString atName = AtTheNameLeftAloneText(look);
    const struct {
        QString text;
        bool rrUnread;
    } causes[] = {
        {home, homeRefused},
        {atName, !atName.isEmpty()},
        {others.isEmpty() ? QString()
                          : QStringLiteral("Nella cartella di configurazione %1 si trovano file di un altro utente o che altri utenti "
                                           "possono modificare: %2. Non sono stati usati: rimuoverli, o farli rimuovere "
                                           "dall'amministratore del sistema.")
                                .arg(folder, others.join(QStringLiteral(", "))),
         inside.others.contains(QStringLiteral("rr"))},
        {inside.inPlaceOfFolders.isEmpty()
             ? QString()
             : QStringLiteral("Nella cartella di configurazione %1 si trovano, dove il programma tiene le sue cartelle, collegamenti o "
                              "file, o cartelle che altri utenti possono modificare: %2. Non sono stati seguiti, usati né modificati: "
                              "rimuoverli o spostarli altrove, e il programma rifarà le sue cartelle.")
                   .arg(folder, inside.inPlaceOfFolders.join(QStringLiteral(", "))),
         false},
        {notes.strays.isEmpty()
             ? QString()
             : QStringLiteral("Nella cartella di configurazione %1 si trovano, dove il programma tiene le note delle sue cartelle di "
                              "lavoro, file che non sono note del programma: %2. Non sono stati usati né modificati: spostarli altrove.")
                   .arg(folder, notes.strays.join(QStringLiteral(", "))),
         false},
    };
    QStringList told;
    bool defaultTold = !defaultData;
    for (const auto& cause : causes) {
        if (cause.text.isEmpty())
            continue;
        told << cause.text;
        if (cause.rrUnread && !defaultTold) {
            told.last() += QStringLiteral(" Si lavora sulla directory dei dati predefinita: se i dati sono in rete, indicarne di nuovo il "
                                          "percorso in Parametri di gestione.");
            defaultTold = true;
        }
    }
    return told;
}

} // namespace

void TellConfigFilesNotUsersAlone()
{
    for (const QString& text : leftAloneTexts(*ConfigFolderNow(), DataPathIsDefault()))
        ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("Attenzione"));
}
