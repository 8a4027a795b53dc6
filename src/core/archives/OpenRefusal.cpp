/*
 * Works out, after an archive failed to open, whether what stands at its file names explains it,
 * and puts that into an Italian sentence with a remedy. The records file is looked at first, and
 * only when it is a regular file with nothing visibly wrong does the check pass to the definition
 * file. An empty result means no cause was found, so the caller must report the failure by other
 * means.
 */
#include "core/archives/OpenRefusal.h"

#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveFiles.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The first bytes of every records file the engine makes.
constexpr char RecordsFileHeader[] = "SQLite format 3";

// Readable also stands for "no cause found here": failures that tell nothing about the content end
// in it.
enum class Content { Readable, Unreadable, Empty, NoArchive };

Content contentOf(const QString& path)
{
    const int fd = own_files::openOwnForReading(path);
    // Only a refused permission is a cause worth naming; with another error the text stays silent
    // rather than blame the content.
    if (fd < 0)
        return errno == EACCES || errno == EPERM ? Content::Unreadable : Content::Readable;
    // The array includes the closing zero, so 16 bytes are compared: the 15 characters and the
    // zero that ends the SQLite header.
    char head[sizeof RecordsFileHeader] = {};
    ssize_t got = 0;
    do
        got = ::read(fd, head, sizeof head);
    while (got < 0 && errno == EINTR);
    ::close(fd);
    if (got == 0)
        return Content::Empty;
    // A file shorter than 16 bytes fails the length test and counts as NoArchive, while a failed
    // read (got below 0) falls back to Readable.
    if (got == ssize_t(sizeof head) && std::memcmp(head, RecordsFileHeader, sizeof head) == 0)
        return Content::Readable;
    return got < 0 ? Content::Readable : Content::NoArchive;
}

// What stands at the name in place of the records file, and how it is moved away; feminine nouns
// take "la".
struct InPlace {
    const char* what;
    bool feminine;
};

InPlace inPlaceOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return {"una cartella", true};
    if (S_ISFIFO(mode))
        return {"una pipe", true};
    if (S_ISLNK(mode))
        return {"un collegamento, che non è stato seguito", false};
    return {"un file speciale", false};
}

} // namespace

QString OpenRefusedText(const QString& archiveName, const QString& shownName, bool madeWhenMissing)
{
    // The records file first; then the definition, which is made again only when nothing stands
    // at its name.
    QString path = archive_files::filePath(archiveName, archive_files::DataExt);
    struct stat st = {};
    if (!own_files::lookAt(path, st))
        return {};
    // Past this block, `path` and `st` describe either a faulty records file or a definition name
    // taken by something that is not a regular file.
    if (S_ISREG(st.st_mode) && contentOf(path) == Content::Readable) {
        path = archive_files::filePath(archiveName, archive_files::DefinitionExt);
        if (!own_files::lookAt(path, st) || S_ISREG(st.st_mode))
            return {};
    }
    const QString file = QDir::toNativeSeparators(path);
    const bool others = st.st_uid != ::geteuid();
    const QString head = shownName.isEmpty() ? QStringLiteral("Un archivio non può essere aperto: ")
                                             : QStringLiteral("L'archivio \"%1\" non può essere aperto: ").arg(shownName);
    const QString afterwards = madeWhenMissing ? QStringLiteral(", e il programma rifarà l'archivio.")
                                               : QStringLiteral(", e ripristinare l'archivio da un backup.");
    // Only its maker, or the system's administrator, may move another account's entry away.
    const auto moved = [&](bool feminine) {
        // The pronoun is joined to the verb: "Spostarla altrove" for a folder, "Spostarlo altrove"
        // for a file.
        const QString it = feminine ? QStringLiteral("la") : QStringLiteral("lo");
        return (others ? QStringLiteral("Far%1 rimuovere da chi l'ha creat%2, o dall'amministratore del sistema")
                             .arg(it, feminine ? QStringLiteral("a") : QStringLiteral("o"))
                       : QStringLiteral("Spostar%1 altrove").arg(it))
            + afterwards;
    };
    const QString whose = others ? QStringLiteral(" di un altro utente") : QString();
    if (!S_ISREG(st.st_mode)) {
        const InPlace in = inPlaceOf(st.st_mode);
        QString what = QString::fromUtf8(in.what);
        // The remark on a link not followed comes after whose it is.
        const qsizetype comma = what.indexOf(u',');
        // With another owner, "un collegamento, che non è stato seguito" becomes "un collegamento
        // di un altro utente, che non è stato seguito".
        what = comma < 0 ? what + whose : what.left(comma) + whose + what.mid(comma);
        return head + QStringLiteral("al posto del suo file \"%1\" si trova %2. ").arg(file, what) + moved(in.feminine);
    }
    const QString named = QStringLiteral("il suo file \"%1\"").arg(file) + (others ? QStringLiteral(", di un altro utente,") : QString());
    // Only the records file gets this far, since a regular definition file has already returned.
    // It is read a second time, so it may have become readable meanwhile.
    switch (contentOf(path)) {
    case Content::Readable: return {};
    case Content::Unreadable:
        return head
            + QStringLiteral("questo utente non ha il permesso di leggere il suo file \"%1\". Chiedere a chi lo ha creato di consentirne "
                             "la lettura e la modifica agli utenti del gruppo.")
                  .arg(file);
    case Content::Empty: return head + named + QStringLiteral(" è vuoto e non contiene l'archivio. ") + moved(false);
    case Content::NoArchive: return head + named + QStringLiteral(" non contiene un archivio del programma. ") + moved(false);
    }
    return {};
}
