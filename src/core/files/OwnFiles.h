#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The files and folders the program keeps for itself in a folder that other users can write, the
// shared data directory above all. No call follows a link standing at the last name of the path it
// is given, nor, below the data directory, anywhere on the way to it: a link planted there by
// anyone who can write the folder never makes the program remove, empty, move, create or write
// anything outside it. A link found where the program's own file or folder belongs is removed as a
// link and the program's own made in its place. The data directory itself is followed as the user
// named it (it may be a link), as are the folders of a path outside it.
namespace own_files {

// True when anything stands at `path`, a link (even one leading nowhere) included.
bool present(const QString& path);
// True when `path` is a folder itself, not a link to one.
bool isFolder(const QString& path);
// True when `path` is a link.
bool isLink(const QString& path);

// Removes the file or link at `path`, never what a link leads to; true when nothing is there now.
bool removeFile(const QString& path);
// Removes what stands at `path`: a file or a link by itself, a folder with everything in it. Links
// met on the way are removed as links. True when nothing is there now.
bool removeAll(const QString& path);

// Makes sure a folder of its own stands at `path`: a link there is replaced by a new folder.
// False when it cannot be made (errno set), or a file stands at the name.
bool makeFolder(const QString& path);
// Makes a new folder at `path`, which must not be there yet: a link there is replaced, any other
// thing found there makes it fail with EEXIST.
bool makeNewFolder(const QString& path);

// Opens the program's own file `path` for writing (O_WRONLY | O_CREAT, with `flags` such as
// O_APPEND or O_TRUNC added): a link, or anything but a plain file of one name, standing there is
// removed first and a new file made in its place. The descriptor, or -1 with errno set.
int openForWriting(const QString& path, int flags = 0);
// Appends `bytes` to the program's own file `path`, made when missing.
bool append(const QString& path, const QByteArray& bytes);
// Replaces the program's own file `path` with `bytes` as one piece: they are written to a new
// file beside it, made durable and renamed over the name, which replaces a link standing there.
// On failure the old file stays as it was.
bool replaceWhole(const QString& path, const QByteArray& bytes);
// Copies the plain file `from` (a link there is not followed, and fails the copy) to the
// program's own file `to`, its first `bytes` only when that is not -1: what stands at `to` is
// removed first, then the new file written and made durable. A copy cut short leaves `to` missing
// or short: for files whose whole is told by another (a scratch copy, a staged file renamed into
// place once complete).
bool copyFile(const QString& from, const QString& to, qint64 bytes = -1);
// Renames the program's own file `from` to `to`, replacing what stands there (a link as a link).
bool moveFile(const QString& from, const QString& to);

// A folder of the program's own made in the folder `in` under a new name beginning with `prefix`:
// open to this user alone, reached only through its descriptor and removed through it, so that
// nobody who can write `in` can swap it for a link or a folder of theirs and lead its files
// elsewhere. Removed with what it holds when it goes, unless kept.
class PrivateFolder {
public:
    // `followed`: `in` is reached as named, links on the way included (a folder the user chose).
    PrivateFolder(const QString& in, const QString& prefix, bool followed = false);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    bool isValid() const { return m_fd >= 0; }
    // The folder, and the folder `in` it was made in (open for reading, so that both can be made
    // durable).
    int descriptor() const { return m_fd; }
    int parentDescriptor() const { return m_parent; }
    // Its path, for the files made in it: through its descriptor where the system allows that.
    QString path() const;
    // It stays when this goes: another takes it over (a swap's journal names what it holds).
    void keep() { m_kept = true; }
    // Removes it with what it holds; true when it is gone.
    bool remove();

private:
    QString m_parentPath;
    QString m_name;
    int m_parent = -1;
    int m_fd = -1;
    bool m_kept = false;
};

// A file a library writes by name (a workbook, an image, a PDF, a zip), or the program's own file
// written whole: it is made in a private folder beside its final name, where nobody else can put
// a link, and renamed into place once complete. No link standing at the final name, or swapped in
// at any moment at a scratch name, leads the write elsewhere; a link found at the final name is
// replaced by the file. The folder of the final name is reached as `PrivateFolder` reaches its
// folder, or, for a folder the user chose (the images folder), as named.
class WrittenAside {
public:
    enum class Folder { Own, AsNamed };
    explicit WrittenAside(const QString& target, Folder folder = Folder::Own);

    bool isValid() const { return m_aside.isValid(); }
    // Where the library writes the file, and the private folder for any scratch files of its own.
    QString path() const;
    QString folderPath() const { return m_aside.path(); }
    // Writes `bytes` at `path()` as a new file.
    bool write(const QByteArray& bytes);
    // Puts the file written at `path()` in place of the final name, made durable with `permissions`
    // (-1: those of the plain file it replaces, or of a new file). False, with what stood at the
    // final name left as it was, when no plain file was written or it cannot be moved.
    bool commit(int permissions = -1);

private:
    QByteArray m_name;
    PrivateFolder m_aside;
};

// Opens the file `path` for reading without ever waiting on it: a pipe, a device or a socket at
// the name is refused (-1, errno ENXIO), as is a folder. The descriptor, or -1 with errno set.
int openForReading(const QString& path);
// Opens `file` for reading on the plain file `path` so; false (errno set) when it cannot.
bool openForReading(QFile& file, const QString& path);
// The whole content of the plain file `path`, read so; false (errno set) when it cannot be read.
bool readWhole(const QString& path, QByteArray& bytes);
// True when `path` is a plain file itself (not a link, folder, pipe, device or socket).
bool isPlainFile(const QString& path);

// Opens the folder `path` for reading: the data directory and folders elsewhere as named, a folder
// below the data directory without following a link on the way. -1 (errno set) when it cannot.
int openFolder(const QString& path);
// Removes the open folder `fd`, named `name` in the open folder `parent`, with what it holds: its
// content through the descriptor, and the name only while it still names that folder.
bool removeOpenFolder(int parent, const QString& name, int fd);

} // namespace own_files
