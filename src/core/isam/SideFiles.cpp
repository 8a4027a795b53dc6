#include "core/isam/SideFiles.h"

#include "core/files/HeldFolderLooks.h"
#include "core/files/OwnFiles.h"
#include "core/isam/RefusedWrites.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace side_files {

namespace {

// The side file and the error it gave, and what stood there then: SQLite may remove it before
// the report (a write-ahead log it found useless), which then tells what stood there.
struct Note {
    QString path;
    int error = 0;
    bool seen = false;
    struct stat st = {};
};

Note noteOf(const QString& path, int err)
{
    Note made{path, err};
    made.seen = own_files::lookAt(path, made.st);
    return made;
}

Note& note()
{
    static Note held;
    return held;
}

const char* const Journal = "-journal";
const char* const Unused[] = {"-wal", "-shm"};

bool endsWith(const char* path, const char* suffix)
{
    const size_t length = std::strlen(path), tail = std::strlen(suffix);
    return length > tail && std::strcmp(path + length - tail, suffix) == 0;
}

bool isSideFile(const char* path)
{
    const char* name = std::strrchr(path, '/');
    name = name ? name + 1 : path;
    return endsWith(name, Journal) || endsWith(name, Unused[0]) || endsWith(name, Unused[1]) || std::strstr(name, "-mj");
}

// True when what stands at the side file `path` is not what the engine makes there.
bool foreign(const QString& path, bool journal)
{
    struct stat st = {};
    if (!own_files::lookAt(path, st))
        return false;
    if (!journal)
        return true;
    return !S_ISREG(st.st_mode) || !held_looks::mayWrite(path);
}

// What stands at the name, and whether the word for it is feminine.
struct InPlace {
    QString what;
    bool feminine = false;
};

InPlace inPlaceOf(const struct stat& st, bool others)
{
    const QString whose = others ? QStringLiteral(" di un altro utente") : QString();
    if (S_ISLNK(st.st_mode))
        return {QStringLiteral("un collegamento%1, che non è stato seguito").arg(whose), false};
    if (S_ISDIR(st.st_mode))
        return {QStringLiteral("una cartella%1").arg(whose), true};
    if (S_ISFIFO(st.st_mode))
        return {QStringLiteral("una pipe%1").arg(whose), true};
    if (!S_ISREG(st.st_mode))
        return {QStringLiteral("un file speciale%1").arg(whose), false};
    return {QStringLiteral("un file%1").arg(whose), false};
}

} // namespace

void noteRefused(const char* path, int err)
{
    if (!path || err == ENOENT || !isSideFile(path) || !note().path.isEmpty())
        return;
    note() = noteOf(QFile::decodeName(path), err);
}

namespace {

QString foreignBeside(const QString& records)
{
    if (foreign(records + QLatin1String(Journal), true))
        return records + QLatin1String(Journal);
    for (const char* unused : Unused) {
        if (foreign(records + QLatin1String(unused), false))
            return records + QLatin1String(unused);
    }
    return {};
}

} // namespace

bool lookBeside(const QString& records)
{
    if (noted())
        return true;
    const QString found = foreignBeside(records);
    if (!found.isEmpty())
        note() = noteOf(found, EACCES);
    return !found.isEmpty();
}


void lookAfterFailure(sqlite3* db)
{
    if (!db)
        return;
    for (int i = 0; const char* schema = sqlite3_db_name(db, i); ++i) {
        const char* file = sqlite3_db_filename(db, schema);
        if (file && *file && lookBeside(QFile::decodeName(file)))
            return;
    }
}

bool noted()
{
    return !note().path.isEmpty();
}

void forget()
{
    note() = {};
}

QString takeText()
{
    const Note refused = note();
    forget();
    if (refused.path.isEmpty())
        return {};
    const QString file = QDir::toNativeSeparators(refused.path);
    const QByteArray name = QFile::encodeName(refused.path);
    const bool unused = endsWith(name.constData(), Unused[0]) || endsWith(name.constData(), Unused[1]);
    const QString role = unused ? QStringLiteral("che il programma non crea e non usa accanto ai suoi archivi")
                                : QStringLiteral("che il programma crea accanto all'archivio per scriverlo");
    struct stat st = {};
    const bool there = own_files::lookAt(refused.path, st);
    if (!there && !refused.seen)
        return QStringLiteral("%1: il sistema non ha consentito di usare il file \"%2\", %3, perché %4. Ripetere l'operazione.")
            .arg(NotSavedText(), file, role, RefusedWriteWhy(refused.error, true));
    if (!there)
        st = refused.st;
    const bool others = st.st_uid != ::geteuid();
    const InPlace in = inPlaceOf(st, others);
    const QString stands = there ? QStringLiteral("si trova") : QStringLiteral("si trovava");
    QString where = unused ? QStringLiteral("al nome \"%1\", %2, %3 %4").arg(file, role, stands, in.what)
                           : QStringLiteral("al posto del file \"%1\", %2, %3 %4").arg(file, role, stands, in.what);
    if (S_ISREG(st.st_mode) && !unused)
        where += QStringLiteral(", che questo utente non ha il permesso di modificare");
    if (!there)
        return QStringLiteral("%1: %2, che ora non c'è più. Ripetere l'operazione.").arg(NotSavedText(), where);
    const QString it = in.feminine ? QStringLiteral("la") : QStringLiteral("lo");
    const QString moved = others ? QStringLiteral("Far%1 rimuovere da chi l'ha creat%2, o dall'amministratore del sistema")
                                       .arg(it, in.feminine ? QStringLiteral("a") : QStringLiteral("o"))
                                 : QStringLiteral("Spostar%1 altrove").arg(it);
    return QStringLiteral("%1: %2. %3, e ripetere l'operazione.").arg(NotSavedText(), where, moved);
}

} // namespace side_files
