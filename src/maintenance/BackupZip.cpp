#include "maintenance/BackupZip.h"

#include "core/archives/ArchiveCatalog.h"
#include "core/counters/PostingLock.h"
#include "core/files/OwnFiles.h"
#include "core/files/ZipFileSource.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/Isam.h"
#include "core/isam/WholeArchives.h"

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <memory>

namespace {

using namespace backup_zip;

int codeOfArchiveStatus(std::int16_t status)
{
    if (status == ArchiveStatus::Missing)
        return CannotOpen;
    if (status == ArchiveStatus::DiskFull)
        return CannotWrite;
    return CannotRead;
}

int codeOfZipError(zip_t* zip, int& err)
{
    // A full disk fails whichever write or seek meets it first: it is the zip that cannot be written.
    const int system = zip_error_code_system(zip_get_error(zip));
    err = zip_error_system_type(zip_get_error(zip)) == ZIP_ET_SYS ? system : 0;
    if (err == ENOSPC || err == EDQUOT || err == EFBIG)
        return CannotWrite;
    switch (zip_error_code_zip(zip_get_error(zip))) {
    case ZIP_ER_OPEN:
    case ZIP_ER_NOENT: return CannotOpen;
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_CRC:
    case ZIP_ER_INCONS: return CannotRead;
    default: return CannotWrite;
    }
}

// Copies the records files of the set into `scratch`, each company year's under its posting lock;
// the copies are named by their place in the set. A records file that cannot be read is named in
// `unread`.
int copyRecords(const std::vector<BackupFile>& files, const QString& scratch, QStringList& sources, QString& unread)
{
    std::unique_ptr<PostingLock> held;
    ArchiveHandle counters = 0;
    PackedYear heldYear;
    auto letGo = [&] {
        held.reset();
        if (counters)
            VmxClose(counters);
        heldYear = {};
    };
    int code = Done;
    for (std::size_t i = 0; i < files.size() && code == Done; ++i) {
        const BackupFile& f = files[i];
        if (!f.records) {
            sources << f.path;
            continue;
        }
        const PackedYear owner{f.companyCode, f.year};
        if (!(owner == heldYear)) {
            letGo();
            if (!owner.companyCode.isEmpty()) {
                heldYear = owner;
                // Without the year's counters nobody posts in it: there is nothing to hold off.
                if (VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive, owner.companyCode, owner.year), 0, 3, counters) == 0)
                    held = std::make_unique<PostingLock>(QString(), counters);
            }
        }
        const QString copy = scratch + u'/' + QString::number(i) + QStringLiteral(".isd");
        const QString name = f.path.left(f.path.size() - 4);
        const std::int16_t status = VmxCopyRecords(name, copy);
        if (status != ArchiveStatus::Ok)
            code = codeOfArchiveStatus(status);
        if (status != ArchiveStatus::Ok && code != CannotWrite)
            unread = f.path;
        sources << copy;
    }
    letGo();
    return code;
}

struct ProgressState {
    const std::function<void(int)>* report;
    int last = -1;
    void at(int percent)
    {
        if (*report && percent != last) {
            last = percent;
            (*report)(percent);
        }
    }
};

void onZipProgress(zip_t*, double done, void* state)
{
    // Writing the zip is the bulk of the work; reading it back the last tenth.
    static_cast<ProgressState*>(state)->at(int(done * 90));
}

// `err` is the system's error of a zip that could not be written, 0 when it gave none.
int writeZip(const std::vector<BackupFile>& files, const QStringList& sources, const QString& path, ProgressState& progress,
             int& err)
{
    int error = 0;
    err = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        err = error == ZIP_ER_OPEN || error == ZIP_ER_TMPOPEN || error == ZIP_ER_WRITE ? errno : 0;
        return CannotWrite;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        // Sources are read as the zip is closed, each opened only while it is read: one that cannot
        // be opened, or that is no plain file (a pipe would keep the backup waiting), is told apart
        // now.
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = FileZipSource(sources[qsizetype(i)], own_files::Reached::Own, &error);
        const int failed = zip_error_code_zip(&error);
        zip_error_fini(&error);
        if (!source) {
            zip_discard(zip);
            return failed == ZIP_ER_OPEN ? CannotOpen : CannotWrite;
        }
        const QByteArray entry = BackupEntryName(files[i].path).toUtf8();
        const zip_int64_t added = zip_file_add(zip, entry.constData(), source, ZIP_FL_ENC_UTF_8);
        if (added < 0) {
            zip_source_free(source);
            zip_discard(zip);
            return CannotWrite;
        }
        // Deflate at zlib's own default level, as the zip program packs: the library's would be the
        // slowest level, three times the time for a few bytes less.
        zip_set_file_compression(zip, zip_uint64_t(added), ZIP_CM_DEFLATE, 6);
    }
    zip_register_progress_callback_with_state(zip, 0.01, onZipProgress, nullptr, &progress);
    if (zip_close(zip) != 0) {
        const int code = codeOfZipError(zip, err);
        zip_discard(zip);
        return code;
    }
    return Done;
}

} // namespace

bool ZipReadsBack(const QString& path, const QStringList& entries)
{
    zip_t* zip = OpenZipToRead(path, ZIP_CHECKCONS | ZIP_RDONLY);
    if (!zip)
        return false;
    bool sound = zip_get_num_entries(zip, 0) == zip_int64_t(entries.size());
    std::vector<char> buffer(1 << 16);
    for (zip_uint64_t i = 0; sound && i < zip_uint64_t(entries.size()); ++i) {
        const char* name = zip_get_name(zip, i, ZIP_FL_ENC_RAW);
        sound = name && QString::fromUtf8(name) == entries[qsizetype(i)];
        zip_file_t* entry = sound ? zip_fopen_index(zip, i, 0) : nullptr;
        sound = entry != nullptr;
        // The library compares the checksum as the last byte is read.
        zip_int64_t got = 0;
        while (sound && (got = zip_fread(entry, buffer.data(), buffer.size())) > 0) {
        }
        if (entry) {
            sound = sound && got == 0;
            sound = zip_fclose(entry) == 0 && sound;
        }
    }
    zip_discard(zip);
    return sound;
}

int WriteBackupZip(const std::vector<BackupFile>& files, const QString& zipPath, const QString& scratchFolder,
                   const std::function<void(int)>& progress, own_files::Reached reached, BackupWriteRefusal* refusal)
{
    const auto refused = [&](const QString& path, bool folder, int err) {
        if (refusal)
            *refusal = {path, folder, err};
        return CannotWrite;
    };
    ProgressState state{&progress};
    state.at(0);
    // A zip without entries is never written: there is nothing to back up.
    if (files.empty())
        return CannotOpen;
    // The copies of the books go to a folder of this user's own, which nobody who can write the
    // data directory can swap for a link while the backup runs.
    own_files::makeFolder(scratchFolder);
    own_files::PrivateFolder scratch(scratchFolder, QStringLiteral("backup-"));
    if (!scratch.isValid())
        return refused(scratchFolder, true, errno);
    QStringList sources;
    QString unread;
    int code = copyRecords(files, scratch.path(), sources, unread);
    if (code == CannotWrite)
        return refused(scratchFolder, true, ENOSPC);
    if (code != Done && refusal && !unread.isEmpty())
        *refusal = {unread, false, 0, true};
    if (code != Done)
        return code;
    // The library writes the zip, and its own scratch file, by name: in a private folder beside
    // it, put in its place once read back whole, open to the user alone as the books it holds.
    const QString target = QFileInfo(zipPath).absoluteFilePath();
    own_files::WrittenAside zip(target, reached, true);
    if (!zip.isValid())
        return refused(target, false, errno);
    const QString partial = zip.path();
    int err = 0;
    code = writeZip(files, sources, partial, state, err);
    if (code == CannotWrite)
        return refused(target, false, err);
    if (code != Done)
        return code;
    QStringList entries;
    for (const BackupFile& f : files)
        entries << BackupEntryName(f.path);
    if (!ZipReadsBack(partial, entries))
        return refused(target, false, 0);
    if (!zip.commit())
        return refused(target, false, errno);
    state.at(100);
    return Done;
}
