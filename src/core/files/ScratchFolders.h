#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "core/files/UsersAlone.h"

// The user's list of the scratch folders the program's writes make beside what they write (a
// workbook's, a zip's, a whole file's, a backup's copies of the books, a restore's staging
// folder), in the user's configuration folder: one note for each, made and locked before the
// folder is made, and held locked by the write until the folder is gone. The lock is a record
// lock on the note itself (let go by the system when the process dies, seen by every machine that
// shares the configuration folder), so a live write is told from a dead one wherever it runs. A
// copy killed while it writes leaves the folder and its note; the next start of the program by
// the same user removes the folder, wherever the user chose to write.
namespace scratch_folders {

// The folder of the notes in the user's configuration folder: used only when a folder of the
// user's stands at its name, never through a link (see users_alone).
extern const char* const NotesFolderName;

// The note of one scratch folder, locked while this holds it.
class Note {
public:
    Note() = default;
    // A new note, locked; none (isHeld() false) when it cannot be made: the write goes on unnoted.
    static Note take();
    // Lets go of the lock: the note stays, as one a killed copy leaves, for the next start.
    ~Note();
    Note(Note&& other) noexcept;
    Note& operator=(Note&& other) noexcept;
    Note(const Note&) = delete;
    Note& operator=(const Note&) = delete;

    bool isHeld() const { return m_fd >= 0; }
    // Writes down the scratch folder about to be made under the name `name` in the open folder
    // `parent` (whose path is `parentPath`): the real path of that folder and the name. A copy
    // killed before `record` leaves a folder that is still empty, and only an empty one is removed.
    void plan(int parent, const QString& parentPath, const QByteArray& name);
    // Writes down the file system's numbers of the scratch folder `folder` just made as planned,
    // which the cleanup checks before it removes anything.
    void record(int folder);
    // Removes the note, then lets go of its lock: its folder is gone, or taken over by another.
    void forget();

private:
    void letGo();

    int m_folder = -1;  // the folder of the notes, held while the note is
    QByteArray m_name;
    QByteArray m_planned;
    int m_fd = -1;
};

// Removes each folder a note names whose write is dead (nobody holds the note's lock), while
// holding that lock: only the folder the note recorded (the same file system numbers, reached by
// its real path without following any link), this user's own and open to this user alone (the
// set-group-id bit a shared folder hands down to the folders made in it aside); of a
// note that recorded none, only such a folder that is empty. A note whose write is under way is
// kept; a dead one is then dropped, and so is one not in the exact layout of a note, whose
// content is never acted on. Only the program's own notes are looked at or removed: a plain file
// of the user's alone, named as a note is named, empty or beginning as a note does; anything else
// in the notes folder stays as it is. Nothing is done when the run may change nothing in the
// configuration folder, or no folder of the user's alone stands at the notes folder's name.
void removeDead();

// What stands at the name of the notes folder in the configuration folder open as `configFolder`,
// and what it holds that is none of the program's notes, and so is left alone, by its path below
// the configuration folder ("in-scrittura/..."), in order: what another user owns or may write,
// and apart the user's own files, links and folders. Nothing is listed when no folder of the
// user's alone stands at its name.
struct LeftAlone {
    users_alone::AtFolderName folder = users_alone::AtFolderName::Unmade;
    QStringList others;
    QStringList strays;
};
LeftAlone leftAloneIn(int configFolder);

} // namespace scratch_folders
