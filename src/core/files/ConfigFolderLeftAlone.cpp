#include "core/files/ConfigFolderLeftAlone.h"

#include "core/files/ConfigFolderLook.h"
#include "core/isam/RefusedWrites.h"

#include <QDir>

#include <cerrno>

namespace {

using users_alone::AtFolderName;
using Home = ConfigFolderLook::Home;

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace

QString HomeLeftAloneText(const ConfigFolderLook& look)
{
    const QString home = shown(look.homePath());
    switch (look.home()) {
    case Home::OpenToOthers:
        return QStringLiteral("La cartella %1, che contiene la cartella di configurazione, può essere modificata da altri utenti: finché "
                              "lo è, il programma non crea, non modifica e non rimuove nulla nella cartella di configurazione e non vi "
                              "salva i propri file. Togliere agli altri utenti il permesso di modificarla, o farlo togliere "
                              "dall'amministratore del sistema.")
            .arg(home);
    case Home::AnotherUsersLink: {
        const QString notFollowed = QStringLiteral(": non è stato seguito, e quanto si trova dove porta non è stato né usato né "
                                                   "modificato. Rimuoverlo, o farlo rimuovere dall'amministratore del sistema.");
        if (shown(look.linkOnTheWay()) == home)
            return QStringLiteral("Al posto della cartella %1, che contiene la cartella di configurazione, si trova un collegamento di "
                                  "un altro utente")
                       .arg(home)
                + notFollowed;
        return QStringLiteral("Sul percorso della cartella %1, che contiene la cartella di configurazione, si trova un collegamento di "
                              "un altro utente, %2")
                   .arg(home, shown(look.linkOnTheWay()))
            + notFollowed;
    }
    case Home::TooManyLinks:
        return QStringLiteral("La cartella %1, che contiene la cartella di configurazione, non è stata raggiunta perché il suo percorso "
                              "passa per troppi collegamenti: i file della cartella di configurazione non sono stati usati.")
            .arg(home);
    case Home::Closed:
    case Home::Unreached:
        break;
    }
    return {};
}

QString AtTheNameLeftAloneText(const ConfigFolderLook& look)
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
        return QStringLiteral("Al posto della cartella di configurazione %1 si trova un collegamento").arg(folder) + notFollowed
            + QStringLiteral("Rimuoverlo, o mettere al suo posto la cartella a cui porta.");
    case AtFolderName::NotAFolder:
        return QStringLiteral("Al posto della cartella di configurazione %1 si trova un file che non è una cartella: non è stato usato. "
                              "Rimuoverlo, o farlo rimuovere dall'amministratore del sistema.")
            .arg(folder);
    case AtFolderName::UsersOwn:
    case AtFolderName::OpenToOthers:
    case AtFolderName::Unmade:
        break;
    }
    return {};
}

QString ConfigFolderNotWritableText(const ConfigFolderLook& look)
{
    if (QString text = HomeLeftAloneText(look); !text.isEmpty())
        return text;
    if (QString text = AtTheNameLeftAloneText(look); !text.isEmpty())
        return text;
    if (look.folder() >= 0)
        return QStringLiteral("La cartella di configurazione %1 non è più quella trovata all'avvio del programma: è stata spostata o "
                              "rimossa. Riavviare il programma.")
            .arg(shown(look.path()));
    const bool refused = look.error() == EACCES || look.error() == EPERM;
    if (look.home() == Home::Unreached && refused)
        return QStringLiteral("La cartella %1, che contiene la cartella di configurazione, non può essere aperta perché questo utente non "
                              "ha il permesso di accedervi.")
            .arg(shown(look.homePath()));
    if (look.home() == Home::Unreached)
        return QStringLiteral("La cartella %1, che contiene la cartella di configurazione, non può essere aperta né creata perché %2.")
            .arg(shown(look.homePath()), RefusedWriteWhy(look.error(), true));
    return QStringLiteral("La cartella di configurazione %1 non può essere creata perché %2.")
        .arg(shown(look.path()), refused ? QStringLiteral("questo utente non ha il permesso di scrivere nella cartella %1").arg(shown(look.homePath()))
                                         : RefusedWriteWhy(look.error(), true));
}
