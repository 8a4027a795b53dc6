#include "core/files/ScratchFolders.h"

#include "core/ProgramFiles.h"
#include "core/files/UserFolderLook.h"
#include "core/files/OwnFiles.h"
#include "core/files/UsersAlone.h"

#include <QByteArrayList>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace scratch_folders {

const char* const NotesFolderName = "in-scrittura";

namespace {

// The first line of every note: a file that does not begin so is no note of this program's.
const QByteArray Heading = "cartella di lavoro 1";
// A note names two paths, hex-encoded, and two numbers: longer is no note.
constexpr qsizetype LongestNote = 4 * PATH_MAX + 256;

// The folder of the notes open, the user's alone, in the configuration folder the user's alone,
// when the run may change things there (see UserFolderLook); -1 when it cannot be made, or
// anything but a folder of the user's alone stands at its name (a link, another user's folder, a
// folder of the user's that others may write and so may have moved there): no note is then
// written nor read, nothing there is touched, and the start says so.
int openNotesFolder()
{
    const std::shared_ptr<const UserFolderLook> config = ConfigFolderNow();
    if (!config->mayChange())
        return -1;
    users_alone::AtFolderName found;
    return users_alone::openPrivateFolder(config->folder(), NotesFolderName, found, users_alone::IfOthersMayWrite::Refuse);
}

// True for a name a note is given: a random 64-bit number in base 36.
bool isNoteName(const char* name)
{
    const std::string_view text(name);
    return !text.empty() && text.size() <= 13
        && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); });
}

// True for the text of a note of this program's: empty (taken, nothing planned yet), the heading
// line whole or cut short as a killed write leaves it, or a note in an earlier version's layout
// (the machine, the real path of the folder that holds the scratch folder, its name).
bool isNoteText(const QByteArray& text)
{
    const QByteArray line = Heading + '\n';
    if (line.startsWith(text) || text.startsWith(line))
        return true;
    const QByteArrayList lines = text.split('\n');
    return lines.size() == 4 && !lines[0].isEmpty() && lines[1].startsWith('/') && !lines[2].isEmpty() && lines[3].isEmpty();
}

// Locks the whole note `fd` for its open file, never waiting: held until every descriptor of that
// open file is closed (the process dies), whichever process or machine asks.
bool lockNote(int fd)
{
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    while (::fcntl(fd, F_OFD_SETLK, &whole) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// What a note says; the numbers only once the folder was made.
struct Noted {
    QByteArray parent;  // the real path of the folder that holds the scratch folder
    QByteArray name;    // the scratch folder's name there
    std::optional<std::pair<dev_t, ino_t>> numbers;
};

// A folder's numbers not yet known.
const QByteArray Unknown = "-";

bool isHex(const QByteArray& text)
{
    return !text.isEmpty() && text.size() % 2 == 0
        && std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isNumber(const QByteArray& text, qulonglong& number)
{
    bool ok = false;
    number = text.toULongLong(&ok, 10);
    return ok && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The note's content, in the one layout a note is written in; none for anything else.
std::optional<Noted> readNoted(const QByteArray& text)
{
    if (text.size() > LongestNote)
        return std::nullopt;
    const QByteArrayList lines = text.split('\n');
    qulonglong device = 0, inode = 0;
    if (lines.size() != 6 || lines[0] != Heading || !isHex(lines[1]) || !isHex(lines[2]) || !lines[5].isEmpty())
        return std::nullopt;
    Noted noted{QByteArray::fromHex(lines[1]), QByteArray::fromHex(lines[2]), std::nullopt};
    if (isNumber(lines[3], device) && isNumber(lines[4], inode))
        noted.numbers = std::pair{dev_t(device), ino_t(inode)};
    else if (lines[3] != Unknown || lines[4] != Unknown)
        return std::nullopt;
    const bool oneName = noted.name != "." && noted.name != ".." && !noted.name.contains('/');
    if (!noted.parent.startsWith('/') || noted.parent.contains('\0') || noted.name.contains('\0') || !oneName)
        return std::nullopt;
    return noted;
}

bool readAll(int fd, QByteArray& text)
{
    text.resize(LongestNote + 1);
    qsizetype got = 0;
    while (got < text.size()) {
        const ssize_t read = ::pread(fd, text.data() + got, size_t(text.size() - got), off_t(got));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return false;
        if (read == 0)
            break;
        got += read;
    }
    text.truncate(got);
    return true;
}

// The modes of a scratch folder as a save makes it: open to the user alone, and set-group-id
// where its folder hands that bit down (a folder an office's accounts share), which says nothing
// of who may reach it.
bool madePrivate(mode_t mode)
{
    return (mode & 07777 & ~mode_t(S_ISGID)) == 0700;
}

enum class Found { Gone, Unknown };

// Removes the scratch folder a dead write's note names when it is that very folder, as
// `removeDead` says. Gone when nothing of it is left to remove (or what stands there is not it).
Found removeIfDead(const Noted& noted)
{
    const int parent = own_files::openRealFolder(noted.parent);
    if (parent < 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == EXDEV || errno == EACCES ? Found::Gone : Found::Unknown;
    const int fd = ::openat(parent, noted.name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    Found found = Found::Unknown;
    struct stat st = {};
    if (fd < 0)
        found = errno == ENOENT || errno == ENOTDIR || errno == ELOOP || errno == EACCES || errno == EPERM ? Found::Gone : Found::Unknown;
    else if (::fstat(fd, &st) != 0)
        found = Found::Unknown;
    else if (st.st_uid != ::geteuid() || !madePrivate(st.st_mode)
             || (noted.numbers && (st.st_dev != noted.numbers->first || st.st_ino != noted.numbers->second)))
        found = Found::Gone;  // not the folder noted: left to whoever put it there
    else if (!noted.numbers)
        found = ::unlinkat(parent, noted.name.constData(), AT_REMOVEDIR) == 0 || errno != EBUSY ? Found::Gone : Found::Unknown;
    else if (own_files::removeOpenFolder(parent, QFile::decodeName(noted.name), fd))
        found = Found::Gone;
    if (fd >= 0)
        ::close(fd);
    ::close(parent);
    return found;
}

} // namespace

Note Note::take()
{
    Note note;
    const int list = openNotesFolder();
    if (list < 0)
        return note;
    // Locked before it has a name where it can be seen, where the file system makes unnamed files;
    // elsewhere a start that took the empty note first drops it, and another one will do.
    const int unnamed = ::openat(list, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    bool locked = unnamed >= 0 && lockNote(unnamed);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QByteArray name = QByteArray::number(QRandomGenerator::system()->generate64(), 36);
        if (locked) {
            const QByteArray held = QFile::encodeName(own_files::descriptorPath(unnamed, QString()));
            if (::linkat(AT_FDCWD, held.constData(), list, name.constData(), AT_SYMLINK_FOLLOW) == 0) {
                note.m_fd = unnamed;
                note.m_name = name;
                break;
            }
            if (errno == EEXIST)
                continue;
            locked = false;
        }
        const int fd = ::openat(list, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        struct stat st = {};
        if (lockNote(fd) && ::fstat(fd, &st) == 0 && st.st_nlink > 0) {
            note.m_fd = fd;
            note.m_name = name;
            break;
        }
        ::close(fd);
    }
    if (unnamed >= 0 && note.m_fd != unnamed)
        ::close(unnamed);
    if (note.m_fd >= 0)
        note.m_folder = list;
    else
        ::close(list);
    return note;
}

Note::~Note()
{
    letGo();
}

Note::Note(Note&& other) noexcept
    : m_folder(other.m_folder), m_name(std::move(other.m_name)), m_planned(std::move(other.m_planned)), m_fd(other.m_fd)
{
    other.m_folder = -1;
    other.m_fd = -1;
}

Note& Note::operator=(Note&& other) noexcept
{
    if (this != &other) {
        letGo();
        m_folder = other.m_folder;
        m_name = std::move(other.m_name);
        m_planned = std::move(other.m_planned);
        m_fd = other.m_fd;
        other.m_folder = -1;
        other.m_fd = -1;
    }
    return *this;
}

void Note::plan(int parent, const QString& parentPath, const QByteArray& name)
{
    char real[PATH_MAX];
    // Left empty when the folder cannot be told: the next start then drops the note unread.
    if (m_fd < 0 || !::realpath(QFile::encodeName(own_files::descriptorPath(parent, parentPath)).constData(), real))
        return;
    m_planned = Heading + '\n' + QByteArray(real).toHex() + '\n' + name.toHex() + '\n';
    const QByteArray text = m_planned + Unknown + '\n' + Unknown + '\n';
    ::pwrite(m_fd, text.constData(), size_t(text.size()), 0);
}

void Note::record(int folder)
{
    struct stat st = {};
    if (m_fd < 0 || m_planned.isEmpty() || ::fstat(folder, &st) != 0)
        return;
    // Longer than the plan it writes over.
    const QByteArray text = m_planned + QByteArray::number(qulonglong(st.st_dev)) + '\n' + QByteArray::number(qulonglong(st.st_ino)) + '\n';
    ::pwrite(m_fd, text.constData(), size_t(text.size()), 0);
}

void Note::forget()
{
    if (m_fd >= 0)
        ::unlinkat(m_folder, m_name.constData(), 0);
    letGo();
}

void Note::letGo()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (m_folder >= 0)
        ::close(m_folder);
    m_fd = -1;
    m_folder = -1;
}

void removeDead()
{
    const int folder = openNotesFolder();
    std::vector<std::string> names;
    if (folder >= 0 && !own_files::namesIn(folder, names))
        names.clear();
    for (const std::string& entry : names) {
        const char* name = entry.c_str();
        // Only a note of this program's is ever removed: anything else there stays as it is, as
        // the start tells the user (see leftAloneIn).
        if (!isNoteName(name))
            continue;
        const int fd = own_files::openWithoutWaiting(folder, name, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A note whose lock is held is a write under way; one forgotten meanwhile is its write's end.
        struct stat st = {};
        QByteArray text;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && users_alone::isUsersAlone(st) && lockNote(fd) && ::fstat(fd, &st) == 0
            && st.st_nlink > 0 && readAll(fd, text) && isNoteText(text)) {
            const std::optional<Noted> noted = readNoted(text);
            if (!noted || removeIfDead(*noted) == Found::Gone)
                ::unlinkat(folder, name, 0);
        }
        ::close(fd);
    }
    if (folder >= 0)
        ::close(folder);
}

LeftAlone leftAloneIn(int configFolder)
{
    LeftAlone left;
    const int folder = users_alone::openOwnFolder(configFolder, NotesFolderName, left.folder);
    std::vector<std::string> names;
    if (folder >= 0 && left.folder == users_alone::AtFolderName::UsersOwn && own_files::namesIn(folder, names))
        std::sort(names.begin(), names.end());
    else
        names.clear();
    for (const std::string& entry : names) {
        const char* name = entry.c_str();
        const QString shown = QLatin1String(NotesFolderName) + u'/' + QFile::decodeName(name);
        struct stat st = {};
        if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (st.st_uid != ::geteuid() || (!S_ISLNK(st.st_mode) && !users_alone::isUsersAlone(st))) {
            left.others << shown;
            continue;
        }
        const int fd = S_ISREG(st.st_mode) && isNoteName(name) ? own_files::openWithoutWaiting(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
        QByteArray text;
        if (fd < 0 || !readAll(fd, text) || !isNoteText(text))
            left.strays << shown;
        if (fd >= 0)
            ::close(fd);
    }
    if (folder >= 0)
        ::close(folder);
    return left;
}

} // namespace scratch_folders
