#include "maintenance/RestoreBackup.h"

#include "company/CompanyCodes.h"
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/FileSwap.h"
#include "core/files/AccountNames.h"
#include "core/files/OwnFiles.h"
#include "core/files/ZipFileSource.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/Isam.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/WholeArchives.h"
#include "maintenance/BackupSet.h"
#include "maintenance/CompanyListMerge.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

#include <zip.h>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

// The safety copy of the company list a restore into the data directory makes.
const QLatin1String CompanyListCopy("tmpdataz");

struct Entry {
    zip_uint64_t index = 0;
    QString folder;  // up to and with the last "/"
    QString file;    // the name after it
    zip_uint64_t size = 0;
    QString target;  // the file's name at the destination
};

bool isArchiveFile(const QString& file)
{
    return file.endsWith(QLatin1String(".ism"), Qt::CaseInsensitive) || file.endsWith(QLatin1String(".isd"), Qt::CaseInsensitive)
        || file.endsWith(QLatin1String(".isf"), Qt::CaseInsensitive);
}

bool hasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// The zip library reads a name not marked as UTF-8 in the old DOS code page, where control bytes are
// symbols: they are looked for in the name as stored.
bool hasControlByte(const char* raw)
{
    for (; raw && *raw; ++raw)
        if (static_cast<unsigned char>(*raw) < 0x20 || *raw == 0x7f)
            return true;
    return !raw;
}

// A name the restore may write: a plain relative path of plain components.
bool soundName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.endsWith(u'/') || name.contains(u'\\') || hasControlCharacter(name))
        return false;
    const QStringList parts = name.split(u'/');
    return std::none_of(parts.begin(), parts.end(), [](const QString& p) { return p.isEmpty() || p == u"." || p == u".."; });
}

// True when the entry's attributes give it the file type `type`, or none: a packer that leaves out
// the file-type bits still packs plain files and folders.
bool ofType(zip_t* zip, zip_uint64_t index, mode_t type)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(zip, index, 0, &system, &attributes) != 0)
        return false;
    if (system != ZIP_OPSYS_UNIX)
        return true;
    const mode_t stored = (attributes >> 16) & S_IFMT;
    return stored == 0 || stored == type;
}

// A folder's own entry, such as "zip -r" packs for every folder on the way to the files: nothing
// in it, and nothing to make for it.
bool plainFolder(zip_t* zip, zip_uint64_t index, const QString& name, zip_uint64_t size)
{
    return name.endsWith(u'/') && size == 0 && soundName(name.chopped(1)) && ofType(zip, index, S_IFDIR);
}

bool syncFile(const QString& path)
{
    const int fd = own_files::openForReading(path);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

// The name a file takes at the destination: an archive's files under the engine's names, any
// other file under the name of a file already there that differs only in case.
QString targetName(const QString& file, const QHash<QString, QString>& present)
{
    if (isArchiveFile(file)) {
        const QString base = file.left(file.size() - 4);
        return archive_files::canonicalName(base) + file.right(4).toUpper();
    }
    return present.value(file.toLower(), file);
}

// False when the entry cannot be put whole at `to`; `refused` then holds the error of a write the
// system refused there (0 for anything else). With `usersAlone` (a destination that keeps what is
// made in it closed, see own_files::keepsMadeClosed) the file is open to the user alone.
bool extract(zip_t* zip, const Entry& e, const QString& to, bool usersAlone, zip_uint64_t& done, zip_uint64_t total,
             const std::function<void(int)>& progress, int& lastPercent, int& refused)
{
    zip_file_t* in = zip_fopen_index(zip, e.index, 0);
    if (!in)
        return false;
    // Unbuffered, so that a write the system refuses tells why at once.
    QFile out(to);
    bool sound = out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
    const auto noteRefusal = [&refused] {
        if (ArchiveStatus::OfErrno(errno) == ArchiveStatus::ReadOnly || ArchiveStatus::OfErrno(errno) == ArchiveStatus::DiskFull)
            refused = errno;
    };
    if (!sound)
        noteRefusal();
    else if (usersAlone)
        ::fchmod(out.handle(), 0600);
    std::vector<char> buffer(1 << 16);
    zip_uint64_t written = 0;
    zip_int64_t got = 0;
    while (sound && (got = zip_fread(in, buffer.data(), buffer.size())) > 0) {
        // An entry that inflates past its declared size is not what the set says: stop at once,
        // before it fills the disk.
        if (written + zip_uint64_t(got) > e.size) {
            sound = false;
            break;
        }
        sound = out.write(buffer.data(), got) == got;
        if (!sound)
            noteRefusal();
        written += zip_uint64_t(got);
        done += zip_uint64_t(got);
        const int percent = total ? int(done * 90 / total) : 90;
        if (progress && percent != lastPercent)
            progress(lastPercent = percent);
    }
    // A wrong checksum shows as a failed read at the end of the entry.
    sound = sound && got == 0 && written == e.size;
    sound = zip_fclose(in) == 0 && sound;
    if (sound && ::fsync(out.handle()) != 0) {
        sound = false;
        noteRefusal();
    }
    out.close();
    return sound;
}

bool namedAs(const QString& file, QLatin1String archive)
{
    return file.left(file.lastIndexOf(u'.')).compare(archive, Qt::CaseInsensitive) == 0;
}

// The safety copy of the company list is a restore's own scratch copy, whole or cut short by a
// kill: never put back, into the data directory (where the restore makes it anew) or elsewhere.
bool isCompanyListCopy(const QString& file)
{
    return namedAs(file, CompanyListCopy);
}

// Into the data directory without `withCompanyList`, the company list stays ours.
bool leftOutOfData(const QString& file, bool withCompanyList)
{
    return namedAs(file, QLatin1String(ArchiveDefs::CompanyArchive.Prefix)) && !withCompanyList;
}

// True when the open folder `folder` is the folder `path`, however spelled: a trailing "/" or none,
// a link, a relative path.
bool sameFolder(int folder, const QString& path)
{
    struct stat first = {}, second = {};
    return ::fstat(folder, &first) == 0 && own_files::lookAtOwnPath(QFile::encodeName(path).constData(), &second, true) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// The folder a restore writes, open: the data directory, or the other folder the user chose,
// opened once as a path the user chose (no other user's link followed on the way or at its
// name) and held, so that every step works on that folder whatever is done to its path meanwhile.
class Destination {
public:
    explicit Destination(const RestoreRequest& request)
    {
        if (!request.otherFolder.isEmpty()) {
            m_fd = own_files::openChosenFolder(request.otherFolder);
            m_path = request.otherFolder;
            // The data directory named as the other folder is the data directory.
            if (m_fd >= 0 && sameFolder(m_fd, request.dataPath)) {
                ::close(m_fd);
                m_fd = -1;
            } else {
                m_path = m_path.endsWith(u'/') ? m_path : m_path + u'/';
                return;
            }
        }
        m_intoData = true;
        m_path = request.dataPath.endsWith(u'/') ? request.dataPath : request.dataPath + u'/';
        m_fd = own_files::openFolder(m_path);
    }
    ~Destination()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Destination(const Destination&) = delete;
    Destination& operator=(const Destination&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    bool intoData() const { return m_intoData; }
    // The folder as named, ending in "/": for the names of the archives open in it.
    const QString& path() const { return m_path; }

    // The names of the files in it.
    QStringList files() const { return QDir(own_files::descriptorPath(m_fd, m_path)).entryList(QDir::Files | QDir::Hidden); }
    bool holdsFolder(const QString& name) const
    {
        struct stat st = {};
        return ::fstatat(m_fd, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
    }
    bool hasRoomFor(zip_uint64_t bytes) const
    {
        struct statvfs room = {};
        return ::fstatvfs(m_fd, &room) != 0 || bytes <= zip_uint64_t(room.f_bavail) * zip_uint64_t(room.f_frsize);
    }

private:
    QString m_path;
    int m_fd = -1;
    bool m_intoData = false;
};

// Each archive comes with its definition and its records together: one without the other would
// pair with the file of another time already at the destination.
bool wholeArchives(const std::vector<Entry>& chosen)
{
    QHash<QString, int> parts;
    for (const Entry& e : chosen) {
        if (e.target.endsWith(QLatin1String(archive_files::DefinitionExt)))
            parts[e.target.chopped(4)] |= 1;
        else if (e.target.endsWith(QLatin1String(archive_files::DataExt)))
            parts[e.target.chopped(4)] |= 2;
    }
    return std::all_of(parts.cbegin(), parts.cend(), [](int p) { return p == 3; });
}

// The definition the catalogue gives the archive named `name`, when the program uses an archive of
// that name; none for any other name.
std::optional<archive_files::Definition> catalogueDefinition(const QString& name)
{
    const CatalogueName named = CatalogueArchiveNamed(name);
    if (!named.archive || (named.archive->Scope != ArchiveScope::Global && !IsCompanyCode(named.companyCode)))
        return std::nullopt;
    return archive_files::Definition{named.archive->KeyLength, QString::fromLatin1(named.archive->Spec)};
}

// The records file of the company list's safety copy while it is made.
QString freshCopyRecords(const QString& dataPath)
{
    return archive_files::filePath(dataPath + CompanyListCopy, archive_files::DataExt) + QStringLiteral(".new");
}

// Copies the company list of the data directory to "tmpdataz", its records through the engine.
// The old copy's records go first and the new ones come last: a copy cut short at any step lacks
// its records file, and the next start removes what is left of it (RemoveRestoreLeftovers).
void keepCompanyListCopy(const QString& dataPath)
{
    const QString list = dataPath + QLatin1String(ArchiveDefs::CompanyArchive.Prefix);
    const QString copy = dataPath + CompanyListCopy;
    const QString records = archive_files::filePath(copy, archive_files::DataExt);
    if (!own_files::removeFile(records))
        return;
    for (const char* ext : {archive_files::DefinitionExt, archive_files::LockExt})
        if (!own_files::copyFile(archive_files::filePath(list, ext), archive_files::filePath(copy, ext)))
            return;
    const QString fresh = freshCopyRecords(dataPath);
    own_files::removeFile(fresh);
    if (VmxCopyRecords(list, fresh) != ArchiveStatus::Ok || !syncFile(fresh) || !own_files::moveFile(fresh, records))
        own_files::removeFile(fresh);
}

} // namespace

QString RestoreNotMadeText(const RestoreHeldBack& heldBack)
{
    const QString notMade = QStringLiteral("Il ripristino non è stato effettuato");
    switch (heldBack.cause) {
    case RestoreHeldBack::Cause::None:
        break;
    case RestoreHeldBack::Cause::UnfinishedRestore:
        if (heldBack.account != ::geteuid())
            return notMade
                + QStringLiteral(": il ripristino archivi avviato dall'utente %1 in questa cartella è stato interrotto prima di essere "
                                 "completato, e solo l'utente %1, o l'amministratore del sistema, può completarlo.")
                      .arg(AccountName(heldBack.account));
        return notMade
            + QStringLiteral(": un ripristino archivi interrotto in questa cartella non può essere completato. Verificare che la cartella "
                             "sia accessibile in scrittura.");
    case RestoreHeldBack::Cause::NoRoom:
        return notMade + QStringLiteral(": lo spazio libero sul disco non basta per i file della copia di backup.");
    case RestoreHeldBack::Cause::WriteRefused:
        // Told by the error met where the files were written, which need not be the data directory.
        return notMade
            + QStringLiteral(": il sistema non ha consentito la scrittura negli archivi perché %1.").arg(RefusedWriteWhy(heldBack.error, false));
    }
    return notMade;
}

RestoreResult RestoreBackup(const RestoreRequest& request, const std::function<void(int)>& progress, RestoreHeldBack* heldBack)
{
    RestoreHeldBack untold;
    RestoreHeldBack& held = heldBack ? *heldBack : untold;
    held = {};

    zip_t* zip = OpenZipToRead(request.zipPath, ZIP_CHECKCONS | ZIP_RDONLY);
    if (!zip)
        return RestoreResult::Refused;
    struct Closer {
        zip_t* zip;
        ~Closer() { zip_discard(zip); }
    } closer{zip};

    // Every entry is looked at, also those of other folders: a set with one unsound name is not ours.
    std::vector<Entry> entries;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_NAME)
            || !(st.valid & ZIP_STAT_SIZE))
            return RestoreResult::Refused;
        const QString name = QString::fromUtf8(st.name);
        if (hasControlByte(zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW)))
            return RestoreResult::Refused;
        if (plainFolder(zip, zip_uint64_t(i), name, st.size))
            continue;
        if (!soundName(name) || !ofType(zip, zip_uint64_t(i), S_IFREG))
            return RestoreResult::Refused;
        const qsizetype slash = name.lastIndexOf(u'/');
        entries.push_back({zip_uint64_t(i), name.left(slash + 1), name.mid(slash + 1), st.size, {}});
    }
    const QString ours = BackupEntryName(request.dataPath) + u'/';
    QSet<QString> folders;
    for (const Entry& e : entries)
        folders.insert(e.folder);
    QString dataFolder;
    if (folders.contains(ours))
        dataFolder = ours;
    else if (folders.size() == 1)
        dataFolder = *folders.begin();
    else
        return RestoreResult::Refused;

    const Destination into(request);
    if (!into.isOpen())
        return RestoreResult::Refused;
    const bool intoData = into.intoData();
    const QString& destination = into.path();
    // A restore cut short by a dead copy of the program is finished before this one looks; one
    // this user cannot finish would finish over this one's files later.
    FinishLeftFileSwaps(into.descriptor());
    if (const LeftFileSwaps left = LookAtLeftFileSwaps(into.descriptor()); !left.unfinished.isEmpty()) {
        held = {RestoreHeldBack::Cause::UnfinishedRestore, left.unfinished.first(), 0};
        return RestoreResult::Refused;
    }
    QHash<QString, QString> present;
    for (const QString& name : into.files())
        present.insert(name.toLower(), name);

    std::vector<Entry> chosen;
    QSet<QString> targets;
    zip_uint64_t total = 0;
    for (Entry& e : entries) {
        if (e.folder != dataFolder)
            continue;
        // Only the files a backup packs: never a lock or work file of the program, nor one of the
        // restore's own.
        if (!IsBackupFileName(e.file))
            return RestoreResult::Refused;
        if (isCompanyListCopy(e.file) || (intoData && leftOutOfData(e.file, request.withCompanyList)))
            continue;
        e.target = targetName(e.file, present);
        // A folder where the set puts a file is not the restore's to replace, nor what it holds.
        if (into.holdsFolder(e.target))
            return RestoreResult::Failed;
        // Two entries for one file: which one would win is anybody's guess.
        if (targets.contains(e.target.toLower()))
            return RestoreResult::Refused;
        targets.insert(e.target.toLower());
        total += e.size;
        chosen.push_back(e);
    }
    if (chosen.empty() || !wholeArchives(chosen))
        return RestoreResult::Refused;
    if (!into.hasRoomFor(total)) {
        held.cause = RestoreHeldBack::Cause::NoRoom;
        return RestoreResult::Refused;
    }

    const auto refusedWith = [&held](int err) {
        const std::int16_t status = ArchiveStatus::OfErrno(err);
        if (status == ArchiveStatus::ReadOnly || status == ArchiveStatus::DiskFull)
            held = {RestoreHeldBack::Cause::WriteRefused, 0, err};
        return RestoreResult::Failed;
    };
    FileSwap swap(::dup(into.descriptor()), destination);
    if (!swap.isValid())
        return refusedWith(errno);

    int lastPercent = -1;
    zip_uint64_t done = 0;
    for (const Entry& e : chosen) {
        int refused = 0;
        if (!extract(zip, e, swap.stagedPath(e.target), own_files::keepsMadeClosed(into.descriptor()), done, total, progress, lastPercent,
                     refused))
            return refusedWith(refused);
    }
    QSet<QString> archives;
    for (const Entry& e : chosen)
        if (isArchiveFile(e.target))
            archives.insert(e.target.left(e.target.size() - 4));
    for (const QString& archive : std::as_const(archives)) {
        const QString staged = swap.stagedPath(archive);
        const auto expected = catalogueDefinition(archive);
        if (archive_files::dataExists(staged) && VmxCheckArchive(staged, expected ? &*expected : nullptr) != ArchiveStatus::Ok)
            return RestoreResult::Failed;
    }
    // The backup's company list puts back the entries of the companies it brings, and no other.
    const QString companyList = archive_files::canonicalName(QLatin1String(ArchiveDefs::CompanyArchive.Prefix));
    if (intoData && archives.contains(companyList)) {
        QStringList files;
        for (const Entry& e : chosen)
            files << e.target;
        if (KeepOtherCompanies(swap.stagedPath(companyList), destination + companyList, CompaniesOfArchiveFiles(files))
            != ArchiveStatus::Ok)
            return RestoreResult::Failed;
    }
    if (intoData)
        keepCompanyListCopy(request.dataPath);
    for (const QString& archive : std::as_const(archives))
        if (VmxLetGoOfFiles(destination + archive) != ArchiveStatus::Ok)
            return RestoreResult::Failed;

    // An archive's definition and lock file go before its records, which make it whole.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Entry& a, const Entry& b) {
        return !a.target.endsWith(QLatin1String(".ISD")) && b.target.endsWith(QLatin1String(".ISD"));
    });
    QStringList names;
    for (const Entry& e : chosen)
        names.append(e.target);
    if (!swap.putInPlace(names))
        return RestoreResult::Failed;
    for (const QString& archive : std::as_const(archives))
        VmxLetGoOfFiles(destination + archive);
    if (progress)
        progress(100);
    return RestoreResult::Done;
}

void RemoveRestoreLeftovers()
{
    own_files::removeFile(freshCopyRecords(DataPath));
    const QString copy = DataPath + CompanyListCopy;
    const char* const extensions[] = {archive_files::DataExt, archive_files::DefinitionExt, archive_files::LockExt};
    const bool whole = std::all_of(std::begin(extensions), std::end(extensions), [&](const char* ext) {
        const QString file = archive_files::filePath(copy, ext);
        return own_files::present(file) && !own_files::isLink(file);
    });
    if (!whole)
        for (const char* ext : extensions)
            own_files::removeFile(archive_files::filePath(copy, ext));
}
