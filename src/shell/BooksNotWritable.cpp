/*
 * Turns what FindArchivesNotWritable reports into one sentence for the user and shows it with a
 * beep. The causes are tried from the widest to the narrowest: the disk, the whole folder, then
 * single archives by name, so a wide cause hides the narrower ones.
 */
#include "shell/BooksNotWritable.h"

#include "core/RunValues.h"
#include "core/archives/ArchivesNotWritable.h"
#include "core/messages/ShowMessage.h"

#include <QDir>
#include <QString>

namespace startup {

QString BooksNotWritableText(const QString& companyCode, const QString& year)
{
    const ArchivesNotWritable refused = FindArchivesNotWritable(companyCode, year);
    if (!refused.any())
        return {};
    // The folder comes from the run's DataPath, not from a parameter; cleaning drops the closing
    // slash, so "/srv/dati/" is shown as "/srv/dati".
    const QString folder = QDir::toNativeSeparators(QDir::cleanPath(DataPath));
    if (refused.readOnlyDisk)
        return QStringLiteral("La cartella dei dati %1 è su un disco in sola lettura: nessuna registrazione potrà essere salvata.")
            .arg(folder);
    const QString ask = QStringLiteral(" Chiedere a chi li ha creati di consentirne la modifica agli utenti del gruppo.");
    if (refused.folderRefused || refused.everyArchive)
        return QStringLiteral("Questo utente non ha il permesso di modificare gli archivi della cartella dei dati %1: nessuna "
                              "registrazione potrà essere salvata.")
                   .arg(folder)
            + ask;
    QStringList quoted;
    for (const QString& name : refused.archives)
        quoted << u'"' + name + u'"';
    // Singular wording for one archive. Name and folder go into a single arg call, so a "%2"
    // inside the name is not taken for a placeholder.
    if (quoted.size() == 1)
        return QStringLiteral("Questo utente non ha il permesso di modificare l'archivio %1 della cartella dei dati %2: quanto va "
                              "scritto in questo archivio non potrà essere salvato. Chiedere a chi lo ha creato di consentirne la "
                              "modifica agli utenti del gruppo.")
            .arg(quoted.constFirst(), folder);
    return QStringLiteral("Questo utente non ha il permesso di modificare gli archivi %1 della cartella dei dati %2: quanto va "
                          "scritto in questi archivi non potrà essere salvato.")
               .arg(quoted.join(QStringLiteral(", ")), folder)
        + ask;
}

void TellBooksNotWritable()
{
    // CompanyCode and CurrentYear must already hold the chosen books.
    const QString text = BooksNotWritableText(CompanyCode, CurrentYear);
    if (text.isEmpty())
        return;
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("Attenzione"));
}

} // namespace startup
