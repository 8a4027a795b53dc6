/*
 * Words one fault met on the way to a folder as the tail of a sentence that the caller has begun.
 * The place is described first, as the folder that holds the kept one or as one on its path, and
 * the kind of fault then picks the cause and the remedy.
 */
#include "core/files/FaultOnTheWayText.h"

#include <QDir>

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace

QString FaultOnTheWayText(const own_files::FaultOnTheWay& fault, const QString& home, const QString& kept)
{
    using Kind = own_files::FaultOnTheWay::Kind;
    // For a file or a link in the way, this is the path of that file or link itself, not of the
    // folder it stands in.
    const QString folder = shown(fault.folder);
    // Both sides are cleaned alike, so a trailing slash does not hide that they are one folder. An
    // empty `home` matches no real path, which gives the "sul percorso" wording.
    const QString where = folder == shown(home) ? QStringLiteral("che contiene la %1").arg(kept) : QStringLiteral("sul percorso della %1").arg(kept);
    switch (fault.kind) {
    case Kind::OpenToOthers:
        // The two halves are filled apart, each by its own arg, so the folder is given twice. When
        // the folder is not the user's own, only the administrator can run the chmod.
        return QStringLiteral("la cartella %1, %2, può essere modificata da altri utenti, che potrebbero mettere al posto delle cartelle che "
                              "contiene una cartella o un collegamento loro. ")
                   .arg(folder, where)
            + (fault.usersOwn ? QStringLiteral("Togliere agli altri utenti il permesso di modificarla (chmod go-w %1).")
                              : QStringLiteral("Chiedere all'amministratore del sistema di togliere agli altri utenti il permesso di modificarla "
                                               "(chmod go-w %1)."))
                  .arg(folder);
    case Kind::AnotherUsers:
        return QStringLiteral("la cartella %1, %2, è di un altro utente, che potrebbe mettere al posto delle cartelle che contiene una "
                              "cartella o un collegamento suo: non è stata usata. Farla sostituire dall'amministratore del sistema con una "
                              "cartella di questo utente.")
            .arg(folder, where);
    // Only the file's owner is sent to move it; otherwise the text asks for the administrator.
    case Kind::NotAFolder:
        return QStringLiteral("al posto della cartella %1, %2, si trova un file che non è una cartella: non è stato usato né modificato. ")
                   .arg(folder, where)
            + (fault.usersOwn ? QStringLiteral("Spostarlo altrove, e il programma farà la cartella.")
                              : QStringLiteral("È di un altro utente: farlo rimuovere dall'amministratore del sistema, e il programma farà "
                                               "la cartella."));
    case Kind::AnotherUsersLink:
        return QStringLiteral("il collegamento %1, %2, è di un altro utente: non è stato seguito, e dove porta non è stato né creato né "
                              "modificato nulla. Rimuoverlo, o farlo rimuovere dall'amministratore del sistema.")
            .arg(folder, where);
    // No fault gives an empty text, so callers look at the kind first where they have other words
    // to use.
    case Kind::None:
        break;
    }
    return {};
}
