#pragma once

#include <QString>
#include <functional>

#include <sys/types.h>

// What a restore puts back and where.
struct RestoreRequest {
    QString zipPath;
    QString dataPath;         // the data directory, ending in "/"
    QString otherFolder;      // empty, or the data directory however spelled: back into the data directory; else every file straight into it
    bool withCompanyList = true;  // into the data directory: the backup's company list puts back its companies' entries
};

enum class RestoreResult {
    Done,     // every file of the backup's data folder is in place
    Refused,  // the zip cannot be read, or is not a backup set this program may put back, or the
              // destination is no folder it may write: nothing written
    Failed,   // a file could not be written or checked: everything is as it was before
};

// Why a restore was not made, where what held it back lies outside the backup set: the user is told.
struct RestoreHeldBack {
    enum class Cause {
        None,               // the set itself, or what the words of its result say
        UnfinishedRestore,  // a restore into the destination that a dead copy left, which `account` began
        NoRoom,             // the files do not fit in the destination's free space
        WriteRefused,       // the system refused a write where the files go, with `error` (errno): a full disk
                            // or quota, a read-only disk, no permission
    };
    Cause cause = Cause::None;
    uid_t account = 0;
    int error = 0;
};

// The words of a restore not made: "Il ripristino non è stato effettuato", followed by what held it
// back when `heldBack` tells it.
QString RestoreNotMadeText(const RestoreHeldBack& heldBack);

// Puts back the files of the backup's one data folder: the data directory's own path (a backup made
// here), or else the one folder that every entry lies in (a backup made with another data
// directory). A folder's own entry (as "zip -r" packs one for every folder on the way) is passed
// over. A set is refused whole, before anything is written, when its entries lie in several
// folders none of which is ours, or a restore into the destination that a dead copy left is one
// this user cannot finish, or one is not a plain file straight in its folder (a link, a
// folder holding data, an absolute name, "..", a "\" or a control character), or, in the folder
// put back, one is of a kind no backup packs (IsBackupFileName: never a lock or work file of the
// program), or an archive comes without its definition or without its records, or the files are
// too large for the free space; it fails, nothing written, when a folder stands where it puts a
// file. The files go to a staging folder beside their destination first, each checked against
// its checksum and its declared size (an entry inflating past it stops at once) and each archive
// by the archive engine (VmxCheckArchive: every record read as the program reads it, and an
// archive under a name of the catalogue declared as the catalogue declares it); then they take
// their places by renames, the replaced files kept until all are in place and put back on any
// failure (a swap of files whose journal lets the next restore or start finish it when the
// program dies on the way, see FileSwap). Into the data directory, once every file is checked,
// the company list's files are copied to "tmpdataz", which stays there. The set's own "tmpdataz",
// whole or not, is the scratch copy of an earlier restore: it is left out in every destination.
// With `withCompanyList` the backup's company list brings back the entries of the companies whose
// archives the set holds, every other company's entry staying as it is here (KeepOtherCompanies);
// without it the list is left out. No archive of the destination may be open while this runs, in
// this copy of the program or any other. The other folder is opened once as a path the user chose
// (a link another user made, on the way or at its name, refuses it) and every step works on the
// folder held so. `progress` hears each new whole percent. `heldBack`, when given, learns why a restore
// not made was held back, where something outside the set did.
RestoreResult RestoreBackup(const RestoreRequest& request, const std::function<void(int percent)>& progress = {},
                            RestoreHeldBack* heldBack = nullptr);

// Removes from the data directory what a restore killed while it copied the company list to
// "tmpdataz" leaves: the copy's records file half made and, unless all three of its files are
// there, what is left of the copy. Run at the start, while no restore runs in any copy.
void RemoveRestoreLeftovers();
