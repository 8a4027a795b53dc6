#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/files/ScratchFolders.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

class QFile;

// The files and folders the program keeps for itself in a folder that other users can write, the
// shared data directory above all. No call follows a link standing at the last name of the path it
// is given, nor, below the data directory, anywhere on the way to it: a link planted there by
// anyone who can write the folder never makes the program remove, empty, move, create or write
// anything outside it. A link found where the program's own file or folder belongs is removed as a
// link and the program's own made in its place. The data directory itself is followed as the user
// named it (it may be a link), as are the folders of a path outside it, and a path the user chose
// (see `Reached`).
namespace own_files {

// True when anything stands at `path`, a link (even one leading nowhere) included.
bool present(const QString& path);
// The names of the plain files (no link, folder, pipe, device or socket) in the folder `folder`,
// opened as openFolder does (the data directory from the folder held), in no order; none when it
// cannot be read.
QStringList plainFilesIn(const QString& folder);
// Every name in the folder `folder` but "." and "..", whatever stands there (a link too), opened as
// openFolder does (the data directory from the folder held), in no order; none when it cannot be
// read.
QStringList namesIn(const QString& folder);
// True when a file or folder stands at `path`, or where a link there leads (as QFileInfo::exists
// tells), the way to its folder reached as every call here reaches it.
bool leadsSomewhere(const QString& path);
// True when `path` is a folder itself, not a link to one.
bool isFolder(const QString& path);
// True when `path` is a link.
bool isLink(const QString& path);
// The names in the open folder `fd` but "." and ".."; false (errno set) when it cannot be read.
bool namesIn(int fd, std::vector<std::string>& names);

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

// True when the open folder `folder` is closed to every other user (the user's own data folder, and
// each folder the program makes in it): what the program makes there is made closed to them too,
// files 0600 and folders 0700, whatever the umask, so that nothing in it stands open to others the
// day the folder is widened. A folder open to a group (an office's shared folder) keeps its rules.
bool keepsMadeClosed(int folder);
// The modes to ask for what is made in the open folder `folder`, `asked` (0666 for a file, 0777 for
// a folder) elsewhere, the umask or the folder's default access list then applied (see
// keepsMadeClosed).
mode_t modeMadeIn(int folder, mode_t asked);

// Opens the program's own file `path` for writing (O_WRONLY | O_CREAT, with `flags` such as
// O_APPEND or O_TRUNC added): a link, or anything but a plain file of one name, standing there is
// removed first and a new file made in its place. The descriptor, or -1 with errno set.
int openForWriting(const QString& path, int flags = 0);
// Appends `bytes` to the program's own file `path`, made when missing.
bool append(const QString& path, const QByteArray& bytes);

// How a path given to a call that writes a whole file is reached.
enum class Reached {
    // The program's own name: below the data directory no link on the way to it is followed.
    Own,
    // A path the user chose in a window, or the user's own configuration file: followed as named,
    // as a save helper follows it, but through links this user or the system owns only: a link
    // another user made, on the way or at the last name, refuses the path (EACCES) wherever it
    // stands, so that nothing is written where that user chose. At the last name, where it lies
    // in the data directory (named below it, or told by its folder's real path), a link of the
    // user's or the system's is replaced, never followed. An existing file the user cannot write
    // is not replaced (EACCES).
    AsNamed,
    // The user's own file in the user's private configuration folder, held open by the caller
    // (`replaceWholeIn`; named by a path, it is reached as `AsNamed`): made open to the user alone
    // (0600), whatever modes stood there; the user's own file that the user may not write is
    // replaced all the same.
    UsersAlone,
};

// Replaces the file `path` with `bytes` as one piece, as `Replacement` does. On failure what
// stood there stays as it was.
bool replaceWhole(const QString& path, const QByteArray& bytes, Reached reached = Reached::Own);
// The same for the file `name` of the open folder `folder` (which stays open), whose path is
// `folderPath`: the folder held is the one written, whatever its path leads to meanwhile, and
// whatever stands at the name, a link included, is replaced, never followed.
bool replaceWholeIn(int folder, const QString& folderPath, const QString& name, const QByteArray& bytes, Reached reached);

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
// elsewhere. On a file system that keeps no Unix modes (SMB without Unix extensions, FAT, NTFS),
// or shows this process's files with another owner (NFS that squashes owners), a new folder that
// is empty and as much this process's own as the file system can tell will do. Removed with what
// it holds when it goes, unless kept. Each is a scratch folder of a write, noted in the user's list
// of them, the note locked while the folder lives, so that one a killed copy left is removed at the
// next start (see ScratchFolders).
class PrivateFolder {
public:
    PrivateFolder(const QString& in, const QString& prefix);
    // Made in the open folder `parent` (taken over; -1 with errno set when it could not be
    // opened), whose path is `parentPath`.
    PrivateFolder(int parent, const QString& parentPath, const QString& prefix);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // False (errno set) when no such folder could be made.
    bool isValid() const { return m_fd >= 0; }
    // The folder, and the folder `in` it was made in (open for reading, so that both can be made
    // durable).
    int descriptor() const { return m_fd; }
    int parentDescriptor() const { return m_parent; }
    // Its path, for the files made in it: through its descriptor where the system allows that.
    QString path() const;
    // It stays when this goes: another takes it over (a swap's journal names what it holds).
    void keep();
    // Removes it with what it holds; true when it is gone.
    bool remove();

private:
    QString m_parentPath;
    QString m_name;
    scratch_folders::Note m_note;
    int m_parent = -1;
    int m_fd = -1;
    bool m_kept = false;
};

struct Destination;

// A file a library writes by name (a workbook, a zip) together with scratch files of its own: it
// is made in a private folder beside its final name, where nobody else can put a link, and renamed
// into place once complete. No link standing at the final name, or swapped in at any moment at a
// scratch name, leads the write elsewhere. The final name is reached as `reached` says; with
// `usersAlone` the file is made open to the user alone (0600), wherever it is put (a backup, which
// holds every book).
class WrittenAside {
public:
    explicit WrittenAside(const QString& target, Reached reached = Reached::Own, bool usersAlone = false);
    // The file `name` of the open folder `folder` (which stays open), whose path is `folderPath`.
    WrittenAside(int folder, const QString& folderPath, const QString& name, Reached reached);

    // False (errno set) when the file cannot be written there.
    bool isValid() const { return m_aside.isValid(); }
    // Where the library writes the file, and the private folder for its scratch files.
    QString path() const;
    QString folderPath() const { return m_aside.path(); }
    // Makes the file at `path()` and opens it for writing; -1 (errno set, as left by the
    // construction when no private folder was made) when it cannot.
    int newFile();
    // Puts the plain file written at `path()` in place of the final name, made durable with the
    // permissions of the plain file it replaces, or those of any new file of the user's there.
    // False (errno set), with what stood at the final name left as it was, when no plain file was
    // written or it cannot be moved.
    bool commit();

private:
    explicit WrittenAside(const Destination& destination);

    QByteArray m_name;
    PrivateFolder m_aside;
    bool m_usersAlone = false;
};

// The new content of a whole file: written through the descriptor of a new file made in a private
// folder beside its final name (see `WrittenAside`), made durable and renamed over the final
// name once complete, which replaces a link standing there. It keeps the permissions of the plain
// file it replaces. Until then, and whatever fails, what stands at the final name stays as it
// was; the new file goes with this unless put in place.
class Replacement {
public:
    explicit Replacement(const QString& path, Reached reached = Reached::Own);
    // The file `name` of the open folder `folder` (which stays open), whose path is `folderPath`.
    Replacement(int folder, const QString& folderPath, const QString& name, Reached reached);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // False (errno set) when no new file could be made.
    bool isOpen() const { return m_fd >= 0; }
    int descriptor() const { return m_fd; }
    // Puts the file written through the descriptor in place, and closes it; false (errno set)
    // when it cannot.
    bool commit();

private:
    WrittenAside m_aside;
    int m_fd = -1;
};

// Opens `name` in the open folder `folder` (or the path `name` with AT_FDCWD) with `flags`
// without ever waiting on it: anything but a plain file (a pipe with no writer, a device, a
// socket) is refused (-1, errno ENXIO), as is a folder (EISDIR) unless `folders`. The descriptor
// then waits as usual, unless `flags` asked for O_NONBLOCK; -1 with errno set when it cannot.
int openWithoutWaiting(int folder, const char* name, int flags, mode_t mode = 0, bool folders = false);
// Opens the file `path` for reading so.
int openForReading(const QString& path);
// Opens `file` for reading on the plain file `path` so; false (errno set) when it cannot.
bool openForReading(QFile& file, const QString& path);
// The whole content of the plain file `path`, read so; false (errno set) when it cannot be read.
bool readWhole(const QString& path, QByteArray& bytes);
// Looks at what stands at the program's own name `path`, never following a link there (nor, below
// the data directory, on the way): false (errno set, ENOENT when nothing stands there) when it
// cannot be told.
bool lookAt(const QString& path, struct stat& st);
// True when `path` is a plain file itself (not a link, folder, pipe, device or socket).
bool isPlainFile(const QString& path);

// Opens the program's own file or folder `path` as a library asks to (SQLite's calls, with their
// `flags` and `mode`), without waiting: below the data directory, named as the user named it or by
// its real path, no link on the way or at the name is followed. Elsewhere the path is followed
// as named.
int openOwnPath(const char* path, int flags, mode_t mode);
// Opens the program's own plain file `path` for reading so, without waiting.
int openOwnForReading(const QString& path);
// Opens the program's own existing plain file `path` so, with `flags`, without waiting.
int openOwnFile(const QString& path, int flags);
// Removes the file `path` as a library asks to, below the data directory without following a
// link on the way; the result and errno of unlink(2).
int removeOwnPath(const char* path);
// Looks at the file `path` as a library asks to (stat(2), or lstat(2) unless `followLink`): below
// the data directory without following a link on the way to its folder; the result and errno of
// the call.
int lookAtOwnPath(const char* path, struct stat* st, bool followLink);
// Tells whether the file `path` may be reached as access(2) does, below the data directory without
// following a link on the way or at the name; the result and errno of access(2).
int mayReachOwnPath(const char* path, int mode);
// Removes what stands at `path` when it is neither a plain file of one name nor a folder (a link,
// a second name of another file, a pipe, a device or a socket: a leftover at a name where the
// program makes its own file), looked at through the folder's descriptor just before it is
// removed.
void removeUnlessPlain(const QString& path);

// Holds the data directory the start checked, open as `fd` (taken over; -1 lets go of the one
// held), for the whole run, for the data directory `named` (as DataPath names it, ending in "/"):
// while DataPath names it, every call here that reaches a path below the data directory (named
// so, or by the folder's real path then) begins from the folder held, never from its path again,
// so that a folder on the way renamed, or swapped for a link, meanwhile leads nothing elsewhere.
void holdDataFolder(int fd, const QString& named);
// True when `path` names a file below the data directory held, as DataPath names it, with no "."
// or ".." on the way: a library may take it as it is, and every call here reaches it from the
// folder held.
bool isBelowHeldDataFolder(const char* path);

// The path through which the open file or folder `fd` is reached whatever is done to its name
// meanwhile ("/proc/self/fd/N"), or `named` where the system has no such paths.
QString descriptorPath(int fd, const QString& named);

// Opens the folder `path` for reading: the data directory and folders elsewhere as named, a folder
// below the data directory without following a link on the way. -1 (errno set) when it cannot.
int openFolder(const QString& path);
// Opens for reading the folder `path` the user chose (a restore's destination), as a path the user
// chose is followed (see `Reached::AsNamed`): through links this user or the system owns only, a
// link another user made on the way or at its own name refusing it (EACCES). Every later step
// works on the folder held so. -1 (errno set) when it cannot be opened. With `Made`, each folder
// missing on the way is made, open to the user alone, in the folder reached before it: nothing is
// made where another user's link leads.
enum class MissingFolders { Left, Made };
int openChosenFolder(const QString& path, MissingFolders missing = MissingFolders::Left);
// What a walk to a folder of the user's met on its way that another user can change, or that is
// no folder (see openUsersFolder).
struct FaultOnTheWay {
    enum class Kind { None, OpenToOthers, AnotherUsers, NotAFolder, AnotherUsersLink };
    Kind kind = Kind::None;
    QString folder;         // its path, as walked (for AnotherUsersLink, the link's)
    bool usersOwn = false;  // the user's own: the user may put it right
};
// Opens for reading the folder `path` as openChosenFolder(path, MissingFolders::Made) does, walked
// from the root, and from the home down only through folders no other user can change (as a
// careful login checks a home; the home is $HOME on a path below it, otherwise the first folder on
// the path that is not the system's, and the folders above it are the administrator's): each is the user's
// or the system's, and no other user may write it, unless it is sticky (each
// user then renames and removes only what is theirs). Another user could otherwise rename a folder
// on the way aside and put one of theirs, or a link, at its name. -1 (errno set) when it cannot,
// `fault` telling what stood on the way, when that is why. The folder reached itself is left to
// the caller to judge.
int openUsersFolder(const QString& path, FaultOnTheWay& fault);
// Opens for reading the folder where the user's own link `name` in the open folder `folder`, whose
// path is `folderPath`, leads, walked as openUsersFolder walks (a link to a full path from the
// root) but making nothing: each folder on the link's way the user's or the system's and closed to
// others, each link on it the user's or the system's. -1 (errno set; EACCES for a link at `name`
// that is not the user's) when it cannot, `fault` telling what stood on the way, when that is why.
// The folder reached itself is left to the caller to judge.
int openUsersLink(int folder, const QString& folderPath, const QString& name, FaultOnTheWay& fault);
// Opens the folder whose real path is `path` for reading, without following any link on the way:
// -1 (errno set, ELOOP or ENOTDIR at a link) when it cannot.
int openRealFolder(const QByteArray& path);
// Removes the open folder `fd`, named `name` in the open folder `parent`, with what it holds: its
// content through the descriptor, and the name only while it still names that folder.
bool removeOpenFolder(int parent, const QString& name, int fd);

} // namespace own_files
