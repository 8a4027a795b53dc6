/*
 * Turns what a look at the user's configuration folder found into Italian messages for the user,
 * and tells whether a file is really missing there. The texts come in layers: the home that holds
 * the folder, what stands at the folder's name, the entries inside it. An empty text means that
 * the layer has nothing to tell, and the functions below rely on that to go on to the next.
 * LeftAloneTexts gathers the causes in one list, ConfigFolderNotWritableText picks the first that
 * applies, and ConfigFileMissing uses the same texts as tests.
 */
#include "core/files/ConfigFolderLeftAlone.h"

#include "core/files/FaultOnTheWayText.h"
#include "core/files/ListedNames.h"
#include "core/files/UserFolderLook.h"
#include "core/files/ScratchFolders.h"
#include "core/files/UsersAlone.h"
#include "core/isam/RefusedWrites.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

using users_alone::AtFolderName;
using Home = UserFolderLook::Home;

// Gives paths one form, so that the result serves for comparing two of them as well as for
// display.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// The home could not be opened for a cause other than another user's link or a loop of links.
QString homeUnreachedText(const UserFolderLook& look)
{
    const QString home = shown(look.homePath());
    switch (look.error()) {
    case EACCES:
    case EPERM:
        return QStringLiteral("La cartella %1, che contiene la cartella di configurazione, non può essere aperta perché questo utente non "
                              "ha il permesso di accedervi.")
            .arg(home);
    default:
        return QStringLiteral("La cartella %1, che contiene la cartella di configurazione, non può essere aperta né creata perché %2.")
            .arg(home, RefusedWriteWhy(look.error(), true));
    }
}

// What stands at the name of the notes folder, "in-scrittura", when it is no folder of the user's
// alone: not followed, used or changed.
QString atTheNotesFolderText(AtFolderName found, const QString& folder)
{
    const QString inPlace = QStringLiteral("Al posto della cartella in-scrittura della cartella di configurazione %1 si trova ").arg(folder);
    // Each text also tells the way out, which differs by case: a link can simply be removed, but
    // another user's folder needs the administrator.
    switch (found) {
    case AtFolderName::Link:
        return inPlace + QStringLiteral("un collegamento: non è stato seguito né modificato. Rimuoverlo, e il programma rifarà la cartella.");
    case AtFolderName::AnotherUsersLink:
        return inPlace
            + QStringLiteral("un collegamento di un altro utente: non è stato seguito né modificato. Rimuoverlo, e il programma rifarà "
                             "la cartella.");
    case AtFolderName::AnotherUsers:
        return inPlace
            + QStringLiteral("una cartella di un altro utente: non è stata usata né modificata. Farla rimuovere dall'amministratore del "
                             "sistema, e il programma ne farà una nuova.");
    case AtFolderName::OpenToOthers:
        return inPlace
            + QStringLiteral("una cartella che altri utenti possono modificare: non è stata usata né modificata. Spostarla altrove, e il "
                             "programma ne farà una nuova.");
    case AtFolderName::NotAFolder:
        return inPlace
            + QStringLiteral("un file che non è una cartella: non è stato usato né modificato. Spostarlo altrove, e il programma rifarà la "
                             "cartella.");
    // These three are not told here: the text stays empty and LeftAloneTexts skips it. With no
    // default label, a compiler that checks switches can point out a newly added value.
    case AtFolderName::UsersOwn:
    case AtFolderName::Unmade:
    case AtFolderName::HoldsOthers:
        break;
    }
    return {};
}

// The folder is missing in a closed home and could not be made there (a home the system's
// administrator left, of the administrator's own): said at the start, as nothing can be saved.
QString unmadeText(const UserFolderLook& look)
{
    // No error, or a folder merely absent, is nothing to tell; ConfigFileMissing needs the empty
    // text here to call a file missing.
    if (look.error() == 0 || look.error() == ENOENT)
        return {};
    // The permission that was lacking is that of the home, so the home is named as the cause, not
    // the folder that could not be made.
    const bool refused = look.error() == EACCES || look.error() == EPERM;
    return QStringLiteral("La cartella di configurazione %1 non può essere creata perché %2: il programma non vi può salvare i propri file "
                          "(la ditta aperta all'uscita non sarà ricordata). Chiedere all'amministratore del sistema di rimediare.")
        .arg(shown(look.path()), refused ? QStringLiteral("questo utente non ha il permesso di scrivere nella cartella %1").arg(shown(look.homePath()))
                                         : RefusedWriteWhy(look.error(), true));
}

// What a walk to the configuration folder met on its way, as a box begins it, and that nothing
// there is used until it is put right.
QString unusedUntilPutRight(const QString& onTheWay)
{
    // Only the first letter is raised; the rest, paths included, must keep its case.
    return onTheWay.left(1).toUpper() + onTheWay.mid(1)
        + QStringLiteral(" Fino ad allora i file della cartella di configurazione non sono usati e il programma non vi salva i propri.");
}

} // namespace

QString HomeLeftAloneText(const UserFolderLook& look)
{
    const QString home = shown(look.homePath());
    switch (look.home()) {
    case Home::OpenToOthers:
        // One arg call fills each %1, so the path also ends up in the chmod command.
        return QStringLiteral("La cartella %1, che contiene la cartella di configurazione, può essere modificata da altri utenti: finché "
                              "lo è, il programma non crea, non modifica e non rimuove nulla nella cartella di configurazione e non vi "
                              "salva i propri file. Togliere agli altri utenti il permesso di modificarla (chmod go-w %1), o farlo "
                              "togliere dall'amministratore del sistema.")
            .arg(home);
    case Home::AnotherUsers:
        return QStringLiteral("La cartella %1, che contiene la cartella di configurazione, è di un altro utente: finché lo è, il programma "
                              "non crea, non modifica e non rimuove nulla nella cartella di configurazione e non vi salva i propri file. "
                              "Farla sostituire dall'amministratore del sistema con una cartella di questo utente.")
            .arg(home);
    case Home::AnotherUsersLink: {
        const QString notFollowed = QStringLiteral(": non è stato seguito, e quanto si trova dove porta non è stato né usato né "
                                                   "modificato. Rimuoverlo, o farlo rimuovere dall'amministratore del sistema.");
        // Both paths are put in the same form before they are compared. A link at the home itself
        // and one higher on the way get different sentences, the second naming the link.
        if (shown(look.linkOnTheWay()) == home)
            return QStringLiteral("Al posto della cartella %1, che contiene la cartella di configurazione, si trova un collegamento di "
                                  "un altro utente")
                       .arg(home)
                + notFollowed;
        // The two values go in by one arg call: in two calls, a "%2" within the first path would
        // be taken for a place to fill.
        return QStringLiteral("Sul percorso della cartella %1, che contiene la cartella di configurazione, si trova un collegamento di "
                              "un altro utente, %2")
                   .arg(home, shown(look.linkOnTheWay()))
            + notFollowed;
    }
    case Home::OnTheWay:
        return unusedUntilPutRight(FaultOnTheWayText(look.onTheWay(), look.homePath(), QStringLiteral("cartella di configurazione %1").arg(shown(look.path()))));
    case Home::TooManyLinks:
        return QStringLiteral("La cartella %1, che contiene la cartella di configurazione, non è stata raggiunta perché il suo percorso "
                              "passa per troppi collegamenti: i file della cartella di configurazione non sono stati usati.")
            .arg(home);
    case Home::Unreached:
        // Missing and not made: there is nothing to read there, and a save says why it failed.
        if (look.error() != 0 && look.error() != ENOENT)
            return homeUnreachedText(look);
        // An absent home stays without text here; ConfigFolderNotWritableText words it itself when
        // a save fails.
        break;
    case Home::Closed:
        break;
    }
    return {};
}

QString AtTheNameLeftAloneText(const UserFolderLook& look)
{
    const QString folder = shown(look.path());
    const QString notFollowed = QStringLiteral(": non è stato seguito, e quanto si trova dove porta non è stato né usato né modificato. ");
    switch (look.found()) {
    case AtFolderName::AnotherUsers:
        return QStringLiteral("La cartella di configurazione %1 è di un altro utente: i file che contiene non sono stati usati. "
                              "Farla rimuovere dall'amministratore del sistema.")
            .arg(folder);
    case AtFolderName::AnotherUsersLink:
        return QStringLiteral("Al posto della cartella di configurazione %1 si trova un collegamento di un altro utente").arg(folder)
            + notFollowed + QStringLiteral("Rimuoverlo, o farlo rimuovere dall'amministratore del sistema.");
    case AtFolderName::Link:
        // In a home open to others the home's text tells why no link there is followed.
        if (look.home() != Home::Closed)
            break;
        // The narrower causes come first: a fault on the way of the link, then a target folder
        // open to others. The general sentence about a link is left for when neither was found.
        if (look.linkWay().kind != own_files::FaultOnTheWay::Kind::None)
            return unusedUntilPutRight(FaultOnTheWayText(
                look.linkWay(), QString(), QStringLiteral("cartella di configurazione %1 (un collegamento di questo utente)").arg(folder)));
        if (!look.linkToOpenFolder().isEmpty())
            return QStringLiteral("Al posto della cartella di configurazione %1 si trova un collegamento alla cartella %2, che altri utenti "
                                  "possono modificare")
                       .arg(folder, shown(look.linkToOpenFolder()))
                + notFollowed + QStringLiteral("Togliere agli altri utenti il permesso di modificarla (chmod go-w %1).").arg(shown(look.linkToOpenFolder()));
        return QStringLiteral("Al posto della cartella di configurazione %1 si trova un collegamento").arg(folder) + notFollowed
            + QStringLiteral("Rimuoverlo, o mettere al suo posto la cartella a cui porta.");
    case AtFolderName::OpenToOthers:
        return QStringLiteral("La cartella di configurazione %1 può essere modificata da altri utenti: i file che contiene non sono stati "
                              "usati né modificati. Togliere agli altri utenti il permesso di modificarla, o farlo togliere "
                              "dall'amministratore del sistema.")
            .arg(folder);
    case AtFolderName::NotAFolder:
        return QStringLiteral("Al posto della cartella di configurazione %1 si trova un file che non è una cartella: non è stato usato. "
                              "Rimuoverlo, o farlo rimuovere dall'amministratore del sistema.")
            .arg(folder);
    // Unmade gives no text here because unmadeText tells it, with the error that stopped the
    // making.
    case AtFolderName::UsersOwn:
    case AtFolderName::Unmade:
    case AtFolderName::HoldsOthers:
        break;
    }
    return {};
}

// The order matters: the causes found by the look come first, because the sentence about a moved
// or removed folder fits only once they are ruled out.
QString ConfigFolderNotWritableText(const UserFolderLook& look)
{
    if (QString text = HomeLeftAloneText(look); !text.isEmpty())
        return text;
    if (QString text = AtTheNameLeftAloneText(look); !text.isEmpty())
        return text;
    if (look.folder() >= 0)
        return QStringLiteral("La cartella di configurazione %1 non è più quella trovata all'avvio del programma: è stata spostata o "
                              "rimossa. Riavviare il programma.")
            .arg(shown(look.path()));
    // Only an absent home, or one with no error noted, gets this far: HomeLeftAloneText has told
    // the other errors.
    if (look.home() == Home::Unreached)
        return homeUnreachedText(look);
    // Empty when the look noted no error or ENOENT, so a caller must be ready for no text.
    return unmadeText(look);
}

bool ConfigFileMissing(const UserFolderLook& look, const QString& name)
{
    // With no folder open, the file counts as missing only if no text explains the lack. A folder
    // that could not be made in a closed home because of EACCES gives false; one merely absent
    // gives true.
    if (look.folder() < 0)
        return HomeLeftAloneText(look).isEmpty() && AtTheNameLeftAloneText(look).isEmpty()
            && (look.home() != Home::Closed || unmadeText(look).isEmpty());
    struct stat st = {};
    // A link that leads nowhere counts as present, since it is not followed, and so does a file
    // that cannot be examined: only ENOENT means missing. errno is read straight after the failed
    // call, before another call can change it.
    return ::fstatat(look.folder(), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

QStringList LeftAloneTexts(const UserFolderLook& look, bool defaultData)
{
    const QString folder = shown(look.path());
    QStringList inside;
    scratch_folders::LeftAlone notes;
    // Without an open folder both lists stay empty, and only the causes outside the folder can be
    // told.
    if (look.folder() >= 0) {
        inside = users_alone::entriesNotUsersAlone(look.folder(), {QLatin1String(scratch_folders::NotesFolderName)});
        notes = scratch_folders::leftAloneIn(look.folder());
    }
    // Both lists share one message, but the tests for "rr" use `inside` alone, so a file of that
    // name among the notes' others does not bring up the sentence on the data directory.
    const QStringList others = inside + notes.others;
    // An "rr" already listed in `inside` is told there and not twice. The fstatat call makes sure
    // that the file exists before the text speaks of it.
    struct stat rr = {};
    const bool rrFoundOpen = look.foundOpenToOthers() && !inside.contains(QStringLiteral("rr"))
        && ::fstatat(look.folder(), "rr", &rr, AT_SYMLINK_NOFOLLOW) == 0;
    const QString home = HomeLeftAloneText(look);
    const QString atName = AtTheNameLeftAloneText(look);
    // The order of the rows is the order of the messages. A home that is open to others or another
    // user's leaves rrUnread false, while its other faults set it. A row with an empty text is
    // skipped, so its flag then has no effect.
    const struct {
        QString text;
        bool rrUnread;  // "rr" was not read for this cause: the data directory it may name is not used
    } causes[] = {
        {home, !home.isEmpty() && look.home() != Home::OpenToOthers && look.home() != Home::AnotherUsers},
        {atName, !atName.isEmpty()},
        {others.isEmpty() ? QString()
                          : QStringLiteral("Nella cartella di configurazione %1 si trovano file di un altro utente o che altri utenti "
                                           "possono modificare: %2. Non sono stati usati: rimuoverli, o farli rimuovere "
                                           "dall'amministratore del sistema.")
                                .arg(folder, ListedNames(others)),
         inside.contains(QStringLiteral("rr"))},
        {rrFoundOpen ? QStringLiteral("La cartella di configurazione %1 poteva essere modificata da altri utenti ed è stata chiusa a "
                                      "loro: il file rr che vi si trova non è stato usato, perché un altro utente potrebbe averlo scritto "
                                      "o messo lì. Dal prossimo avvio sarà usato: verificarne prima il contenuto.")
                           .arg(folder)
                     : QString(),
         true},
        {look.folder() < 0 && look.found() == AtFolderName::Unmade && look.home() == Home::Closed ? unmadeText(look) : QString(), false},
        {atTheNotesFolderText(notes.folder, folder), false},
        {notes.strays.isEmpty()
             ? QString()
             : QStringLiteral("Nella cartella di configurazione %1 si trovano, dove il programma tiene le note delle sue cartelle di "
                              "lavoro, file che non sono note del programma: %2. Non sono stati usati né modificati: spostarli altrove.")
                   .arg(folder, ListedNames(notes.strays)),
         false},
    };
    QStringList told;
    // Starting as already told when `defaultData` is false keeps the sentence on the default data
    // directory out of the whole list.
    bool defaultTold = !defaultData;
    for (const auto& cause : causes) {
        if (cause.text.isEmpty())
            continue;
        told << cause.text;
        if (cause.rrUnread && !defaultTold) {
            // Joined to the message of the cause itself, and only to the first such: if the home
            // and the folder's name both have a text with rrUnread set, the home's message carries
            // the sentence and the other does not.
            told.last() += QStringLiteral(" Si lavora sulla directory dei dati predefinita: se i dati sono in rete, indicarne di nuovo il "
                                          "percorso in Parametri di gestione.");
            defaultTold = true;
        }
    }
    return told;
}
