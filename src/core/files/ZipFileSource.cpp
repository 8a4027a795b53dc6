/*
 * Feeds a plain file to libzip through a callback. FileZipSource opens the file once to check it
 * and note its state, closes it, and hands a FileSource to the library, which from then on drives
 * sourceCall: open, read, seek or tell, close and at last free. OpenZipToRead builds an archive on
 * such a source.
 */
#include "core/files/ZipFileSource.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What one source carries from call to call. A negative fd tells stateOf to answer from seen, and
// ZIP_SOURCE_FREE that nothing is left to close.
struct FileSource {
    QString path;
    own_files::Reached reached;
    struct stat seen = {};  // as it was looked at when the source was made
    int fd = -1;            // open while the library reads it
    zip_error_t error = {};
};

// Keeps the error in the source, where ZIP_SOURCE_ERROR fetches it, and gives the -1 by which the
// library learns of a failure.
zip_int64_t failure(FileSource& source, int zipError, int systemError)
{
    zip_error_set(&source.error, zipError, systemError);
    return -1;
}

// The file as it is now, when open; else as it was looked at.
bool stateOf(FileSource& source, struct stat& st)
{
    if (source.fd < 0) {
        st = source.seen;
        return true;
    }
    return ::fstat(source.fd, &st) == 0;
}

int openSource(const QString& path, own_files::Reached reached)
{
    return reached == own_files::Reached::Own ? own_files::openOwnForReading(path) : own_files::openForReading(path);
}

zip_int64_t sourceCall(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    FileSource& source = *static_cast<FileSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        source.fd = openSource(source.path, source.reached);
        return source.fd < 0 ? failure(source, ZIP_ER_OPEN, errno) : 0;
    case ZIP_SOURCE_READ:
        for (;;) {
            // Capped so that the count read fits in the signed result. Fewer bytes than asked for
            // is no error, and 0 is the end of the file.
            const ssize_t got = ::read(source.fd, data, size_t(std::min<zip_uint64_t>(length, SSIZE_MAX)));
            if (got >= 0)
                return got;
            // A signal that came before any byte is no failure: the read is tried again.
            if (errno != EINTR)
                return failure(source, ZIP_ER_READ, errno);
        }
    case ZIP_SOURCE_CLOSE:
        ::close(source.fd);
        // Without this ZIP_SOURCE_FREE would close the same number again, by then perhaps another
        // file's.
        source.fd = -1;
        return 0;
    case ZIP_SOURCE_SEEK: {
        struct stat st = {};
        const off_t at = ::lseek(source.fd, 0, SEEK_CUR);
        if (at < 0 || !stateOf(source, st))
            return failure(source, ZIP_ER_SEEK, errno);
        // data holds the offset and what it counts from; the helper refuses a place outside the
        // file and sets the error itself. At 100 in a file of 1000 bytes, -30 from SEEK_CUR gives
        // 70.
        const zip_int64_t to = zip_source_seek_compute_offset(zip_uint64_t(at), zip_uint64_t(st.st_size), data, length, &source.error);
        if (to < 0)
            return -1;
        return ::lseek(source.fd, off_t(to), SEEK_SET) < 0 ? failure(source, ZIP_ER_SEEK, errno) : 0;
    }
    case ZIP_SOURCE_TELL: {
        const off_t at = ::lseek(source.fd, 0, SEEK_CUR);
        return at < 0 ? failure(source, ZIP_ER_TELL, errno) : zip_int64_t(at);
    }
    case ZIP_SOURCE_STAT: {
        struct stat st = {};
        if (length < sizeof(zip_stat_t) || !stateOf(source, st))
            return failure(source, length < sizeof(zip_stat_t) ? ZIP_ER_INVAL : ZIP_ER_READ, errno);
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        stat->size = zip_uint64_t(st.st_size);
        stat->mtime = st.st_mtime;
        stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        struct stat st = {};
        if (length < sizeof(zip_file_attributes_t) || !stateOf(source, st))
            return failure(source, length < sizeof(zip_file_attributes_t) ? ZIP_ER_INVAL : ZIP_ER_READ, errno);
        // As the library's own file sources give them: the Unix mode, and read-only for DOS.
        auto* attributes = static_cast<zip_file_attributes_t*>(data);
        zip_file_attributes_init(attributes);
        attributes->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES;
        attributes->host_system = ZIP_OPSYS_UNIX;
        // The mode fills the upper 16 bits and DOS read-only is bit 0: a plain file of mode 0444
        // (0100444 with its type) gives 0x81240001.
        attributes->external_file_attributes = (zip_uint32_t(st.st_mode) << 16) | ((st.st_mode & S_IWUSR) ? 0 : 1);
        return sizeof(zip_file_attributes_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_FREE:
        if (source.fd >= 0)
            ::close(source.fd);
        zip_error_fini(&source.error);
        delete &source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The library goes by this list; seek and tell must be in it for an archive to be opened
        // from the source. The -1 ends the arguments.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_GET_FILE_ATTRIBUTES, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_SUPPORTS, -1);
    default:
        return failure(source, ZIP_ER_OPNOTSUPP, 0);
    }
}

} // namespace

zip_source_t* FileZipSource(const QString& path, own_files::Reached reached, zip_error_t* error)
{
    auto* source = new FileSource{path, reached};
    const int fd = openSource(path, reached);
    if (fd < 0 || ::fstat(fd, &source->seen) != 0) {
        // Set before the close below, which may change errno.
        zip_error_set(error, ZIP_ER_OPEN, errno);
        if (fd >= 0)
            ::close(fd);
        delete source;
        return nullptr;
    }
    ::close(fd);
    zip_error_init(&source->error);
    zip_source_t* made = zip_source_function_create(sourceCall, source, error);
    if (!made) {
        // No source was made, so no ZIP_SOURCE_FREE will come to delete the state.
        zip_error_fini(&source->error);
        delete source;
    }
    return made;
}

zip_t* OpenZipToRead(const QString& path, int flags)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = FileZipSource(path, own_files::Reached::AsNamed, &error);
    zip_t* zip = source ? zip_open_from_source(source, flags, &error) : nullptr;
    // An opened archive owns its source; after a failed open it is still the caller's to free.
    if (source && !zip)
        zip_source_free(source);
    zip_error_fini(&error);
    return zip;
}
