/*
 * Turns what a look at the data folder found into the Italian text of the box that stops the
 * program. DataFolderRefusedTexts asks homeText first, atTheNameText only when the home gives no
 * cause, and the look's mayChange only when neither does, so at most one text comes out. Both
 * helpers answer with an empty string when they have no cause to tell, and that is what passes
 * control on. Faults along a path, lists of names and system errors are worded by
 * FaultOnTheWayText, ListedNames and RefusedWriteWhy.
 */
#include "core/files/DataFolderLeftAlone.h"

#include "core/files/FaultOnTheWayText.h"
#include "core/files/ListedNames.h"
#include "core/files/UserFolderLook.h"
#include "core/isam/RefusedWrites.h"

#include <QDir>

#include <cerrno>

namespace {

using users_alone::AtFolderName;
using Home = UserFolderLook::Home;

// Cleaned before it is shown, so that "/srv/dati/" reads "/srv/dati"; homeText also compares two
// such results as text, which a trailing slash in one of them would upset.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

// Each text begins with this, so the words joined to it start in lower case.
const QString Stopped = QStringLiteral("Il programma non può essere avviato: ");

// The cause that lies in the home or on the way to it; empty for Closed alone, which is what lets
// DataFolderRefusedTexts go on to the folder's own name. The switch has no default, so that a
// compiler can point out a value of Home added later and not handled here.
QString homeText(const UserFolderLook& look)
{
    const QString home = shown(look.homePath());
    const QString data = shown(look.path());
    switch (look.home()) {
    case Home::OpenToOthers:
        // The call to arg binds before the +, so it fills the literal alone. Both paths go in with
        // one call: a folder whose name holds "%2" is then not taken for a place to fill, as it
        // would be by two calls in a row.
        return Stopped
            + QStringLiteral("la cartella %1, che contiene la cartella dei dati %2, può essere modificata da altri utenti, che potrebbero "
                             "mettere al posto della cartella dei dati una cartella o un collegamento loro. Togliere agli altri utenti il "
                             "permesso di modificarla (chmod go-w %1), o farlo togliere dall'amministratore del sistema.")
                  .arg(home, data);
    case Home::AnotherUsers:
        return Stopped
            + QStringLiteral("la cartella %1, che contiene la cartella dei dati %2, è di un altro utente. Farla sostituire "
                             "dall'amministratore del sistema con una cartella di questo utente.")
                  .arg(home, data);
    case Home::AnotherUsersLink:
        // The link may stand at the home itself or higher up. With the home "/srv/a/casa", a link
        // at "/srv/a/casa" gets this text, while one at "/srv/a" gets the next, which must name
        // the link as well, since the home's path alone would not show what to remove.
        if (shown(look.linkOnTheWay()) == home)
            return Stopped
                + QStringLiteral("al posto della cartella %1, che contiene la cartella dei dati %2, si trova un collegamento di un altro "
                                 "utente: non è stato seguito, e dove porta non è stato né creato né modificato nulla. Rimuoverlo, o "
                                 "farlo rimuovere dall'amministratore del sistema.")
                      .arg(home, data);
        return Stopped
            + QStringLiteral("sul percorso della cartella %1, che contiene la cartella dei dati %2, si trova un collegamento di un altro "
                             "utente, %3: non è stato seguito, e dove porta non è stato né creato né modificato nulla. Rimuoverlo, o "
                             "farlo rimuovere dall'amministratore del sistema.")
                  .arg(home, data, shown(look.linkOnTheWay()));
    case Home::OnTheWay:
        // FaultOnTheWayText puts "la" or "della" before the words for the folder kept, so they are
        // passed without an article.
        return Stopped + FaultOnTheWayText(look.onTheWay(), look.homePath(), QStringLiteral("cartella dei dati %1").arg(data));
    case Home::TooManyLinks:
        return Stopped
            + QStringLiteral("la cartella %1, che contiene la cartella dei dati %2, non è stata raggiunta perché il suo percorso passa per "
                             "troppi collegamenti.")
                  .arg(home, data);
    case Home::Unreached:
        // A refused permission is told in words that fit both opening and making the home; any
        // other error number is left to RefusedWriteWhy, whose words must read on after "perché".
        if (look.error() == EACCES || look.error() == EPERM)
            return Stopped
                + QStringLiteral("la cartella %1, che contiene la cartella dei dati %2, non può essere aperta né creata perché questo utente "
                                 "non ha il permesso di accedervi o di crearla.")
                      .arg(home, data);
        return Stopped
            + QStringLiteral("la cartella %1, che contiene la cartella dei dati %2, non può essere aperta né creata perché %3.")
                  .arg(home, data, RefusedWriteWhy(look.error(), true));
    case Home::Closed:
        break;
    }
    return {};
}

// The cause that stands at the data folder's own name. It is asked only once homeText came back
// empty, so a text here may take the home as closed to others; empty when the name gives no cause.
QString atTheNameText(const UserFolderLook& look)
{
    const QString data = shown(look.path());
    switch (look.found()) {
    case AtFolderName::AnotherUsers:
        return Stopped
            + QStringLiteral("la cartella dei dati %1 è di un altro utente: non è stata usata né modificata. Farla rimuovere "
                             "dall'amministratore del sistema, e il programma ne farà una nuova.")
                  .arg(data);
    case AtFolderName::AnotherUsersLink:
        return Stopped
            + QStringLiteral("al posto della cartella dei dati %1 si trova un collegamento di un altro utente: non è stato seguito, e "
                             "dove porta non è stato né creato né modificato nulla. Rimuoverlo, o farlo rimuovere dall'amministratore "
                             "del sistema.")
                  .arg(data);
    case AtFolderName::Link:
        // When the walk along the user's own link recorded a fault, that folder or link is named,
        // as it is what must be put right. The home is passed empty, so the fault is worded as
        // lying on the way to the data folder, not as the folder that contains it. With no fault
        // recorded, the text below speaks of the link as a whole.
        if (look.linkWay().kind != own_files::FaultOnTheWay::Kind::None)
            return Stopped
                + FaultOnTheWayText(look.linkWay(), QString(), QStringLiteral("cartella dei dati %1 (un collegamento di questo utente)").arg(data));
        return Stopped
            + QStringLiteral("al posto della cartella dei dati %1 si trova un collegamento che non porta a una cartella di questo utente "
                             "che altri utenti non possono modificare: non è stato seguito. Farlo portare a una tale cartella, o "
                             "rimuoverlo e mettere al suo posto la cartella dei dati.")
                  .arg(data);
    case AtFolderName::OpenToOthers:
        // In a home open to others, the home's text tells the cause; once it is closed, the
        // user's folder there is closed too, as only the user can then have put it there.
        if (look.home() != Home::Closed)
            break;
        return Stopped
            + QStringLiteral("la cartella dei dati %1 può essere modificata da altri utenti, che potrebbero avercela messa: non è stata "
                             "usata né modificata. Verificarne il contenuto e togliere agli altri utenti il permesso di modificarla "
                             "(chmod go-w %1).")
                  .arg(data);
    // ListedNames keeps the box short: with five such files, the first three are named and the
    // rest counted.
    case AtFolderName::HoldsOthers:
        return Stopped
            + QStringLiteral("la cartella dei dati %1, che una versione precedente lasciava modificabile da altri utenti, contiene file che "
                             "un altro utente può avervi messo o raggiungere con un nome suo: %2 (di un altro utente, un collegamento, o un "
                             "file con un secondo nome altrove). Non sono stati usati né modificati, e la cartella non è stata chiusa. "
                             "Verificarli e rimuoverli, o farli rimuovere dall'amministratore del sistema: al prossimo avvio la cartella "
                             "e i suoi file saranno chiusi agli altri utenti.")
                  .arg(data, ListedNames(look.strangers()));
    case AtFolderName::NotAFolder:
        return Stopped
            + QStringLiteral("al posto della cartella dei dati %1 si trova un file che non è una cartella: non è stato usato né "
                             "modificato. Spostarlo altrove, e il programma farà la cartella.")
                  .arg(data);
    // For a refused permission the text names the home, not the data folder, because making a
    // folder needs the right to write in the one that holds it.
    case AtFolderName::Unmade:
        // Not made in a home not reached, or left alone: the home's text tells why.
        if (look.folder() < 0 && look.home() == Home::Closed)
            return Stopped
                + QStringLiteral("la cartella dei dati %1 non può essere creata perché %2.")
                      .arg(data, look.error() == EACCES || look.error() == EPERM
                                     ? QStringLiteral("questo utente non ha il permesso di scrivere nella cartella %1").arg(shown(look.homePath()))
                                     : RefusedWriteWhy(look.error(), true));
        break;
    // No text from here, but the start is not yet cleared: DataFolderRefusedTexts still asks
    // mayChange.
    case AtFolderName::UsersOwn:
        break;
    }
    return {};
}

} // namespace

QStringList DataFolderRefusedTexts(const UserFolderLook& look)
{
    // A home that is not the user's alone is the cause of whatever stands at the name: one box.
    QStringList texts;
    // The else branches keep the list to one text: what stands at the name is not looked at once
    // the home has a cause.
    if (const QString home = homeText(look); !home.isEmpty())
        texts << home;
    else if (const QString atTheName = atTheNameText(look); !atTheName.isEmpty())
        texts << atTheName;
    // Asked last, and only with no cause found: after one of the texts above, a box saying that
    // the folder was moved would send the user after the wrong thing.
    if (texts.isEmpty() && !look.mayChange())
        texts << Stopped
                + QStringLiteral("la cartella dei dati %1 è stata spostata o rimossa mentre il programma si avviava. Riavviare il programma.")
                      .arg(shown(look.path()));
    return texts;
}
