#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <sys/stat.h>

class QFile;

// The user's configuration folder and what the program keeps there ("rr", "www", the notes of the
// scratch folders) are the user's alone: the folder open to the user only, every file the program
// writes there open to the user only, and nothing there acted on that another user owns or may
// write. A folder an earlier version left open to the user's group let the group's other accounts
// put files of their own there, or write into the user's; a folder above it open to the group let
// them put a link, or a folder of theirs, at its very name. So each folder is reached through the
// descriptor of the folder above it, never through a link standing at its name, whoever made it,
// and only a folder of the user's own is used, closed to others or read.
namespace users_alone {

// True when another user may write the file or folder `st` tells of: others may, or its group may
// and that group is not the user's own private group (see IsPrivateGroupOf), which the systems
// that give each account one leave open to its writes under their umask 002.
bool othersMayWrite(const struct stat& st);

// True when the file or folder `st` tells of is the user's alone: the user's own, and no other user
// may write it.
bool isUsersAlone(const struct stat& st);

// What stands at the name of a folder the program keeps for the user alone.
enum class AtFolderName {
    UsersOwn,          // a folder of the user's: used
    Unmade,            // nothing, and no folder could be made there
    Link,              // a link the user made: not followed
    AnotherUsersLink,  // a link another user made: not followed
    AnotherUsers,      // another user's folder: not used
    OpenToOthers,      // a folder of the user's that other users may write, who may have put it there: not used
    NotAFolder,        // a file, a pipe, a device: not used
    HoldsOthers,       // a folder of the user's found open to others, holding what another user may have put there: not used
};

// Opens for reading the folder standing at the name `name` of the open folder `parent`, making
// or changing nothing: the folder itself, never what a link there leads to. A folder of the
// user's is opened, `found` UsersOwn, or OpenToOthers when other users may write it; -1 when
// anything else stands there, `found` telling what.
int openOwnFolder(int parent, const char* name, AtFolderName& found);

// How a folder of the user's that other users may write is taken where the program keeps its own.
enum class IfOthersMayWrite {
    Close,  // closed to them and used: only the user could have put it there (an earlier version left it open)
    Refuse, // left as it is and not used: another user may have moved it there
    // closed to them and used only when everything in it, in every folder in it, is the user's own
    // plain file of one name or folder, never a link: each file then made 0600 and each folder
    // 0700 (an earlier version left the books open to the group); otherwise left as it is, not
    // used, `found` HoldsOthers and what stands in the way told
    CloseWhenAllOwn,
};

// Opens for reading the user's private folder `name` in the open folder `parent`, made (0700)
// when missing: the folder standing at the name itself, never what a link there leads to. A
// folder of the user's that stands there open to others is closed to them, through its
// descriptor, unless other users may write it and `others` says to refuse it. -1 when no folder
// is used, `found` telling what stands there; nothing of it is touched. `closed`, when given, is
// set true when the folder used was found open to others and closed to them; `strangers`, when
// given, gets the paths below the folder of what kept it from being closed (HoldsOthers).
int openPrivateFolder(int parent, const QByteArray& name, AtFolderName& found, IfOthersMayWrite others, bool* closed = nullptr,
                      QStringList* strangers = nullptr);

// Opens for reading the file `name` of the user's private folder, open as `folder`, whose path is
// `folderPath`: false, and nothing opened, when it is missing, or is no plain file the user's
// alone. A link at the name is followed only when the user made it and the folder is the user's
// alone (nobody else can have put it there, nor swap it meanwhile), and it is what it leads to
// that counts.
bool openForReading(QFile& file, int folder, const QString& folderPath, const QString& name);

// What the user's private folder, open as `folder`, holds that is not the user's alone, by name,
// in order, nothing in it changed and no folder in it entered: each entry another user owns or
// may write (a link of the user's by what it leads to). The names of `keptFolders` (folders the
// program keeps there, which are told of by what stands at their names) are passed over.
QStringList entriesNotUsersAlone(int folder, const QStringList& keptFolders);

} // namespace users_alone
