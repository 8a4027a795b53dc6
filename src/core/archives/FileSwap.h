#pragma once

#include "core/files/OwnFiles.h"

#include <QString>
#include <QList>
#include <QStringList>

#include <sys/types.h>

// Files that take the place of others in one folder together (a restore's archives): all of them,
// or none, also when the program dies on the way. The new files are made in a staging folder
// beside them; before the first rename a journal there names them, and it is removed only once
// every file is in place and each replaced one, kept in the staging folder meanwhile, is gone. A
// swap that a dead copy of the program left behind its journal is finished by the next swap into
// the folder or the next start (FinishLeftFileSwaps).
// The folder may be shared with other users: the staging folder is reached only through the
// descriptor opened when it was made, and nothing in it, nor at the names of the folder, is
// reached through a link. A link standing where a staging folder or anything in one belongs is
// removed as a link. The staging folder is its user's alone, but the folder of the replaced files
// is made in it just before the journal, so that other users, who see how many folders it holds,
// tell a swap that may be left unfinished from one stopped before it touched anything.
class FileSwap {
public:
    // Makes the staging folder in the open folder `folder` (taken over), whose path is `path`;
    // check isValid(). A staging folder that a killed copy left before its journal is removed at
    // the next start (a scratch folder of the user's, see ScratchFolders).
    FileSwap(int folder, const QString& path);

    bool isValid() const { return m_valid; }
    // Where the new file `name` is to be made, and left durable, before putInPlace: a name that
    // leads into the staging folder made here, wherever it has been moved since.
    QString stagedPath(const QString& name) const;
    // Puts the new files `names` in place of the files of the folder under those names, in this
    // order: true when all are in place; false when one could not be, every file then as before.
    bool putInPlace(const QStringList& names);

private:
    own_files::PrivateFolder m_staging;
    bool m_valid = false;
};

// What dead copies of the program left of their swaps into a folder, as this user finds it.
struct LeftFileSwaps {
    // Something this user may finish or remove: a staging folder this user can open, or a link.
    bool finishable = false;
    // The accounts whose swaps may be unfinished, some files of the folder new and others not
    // yet: the journal is there, or may be, as far as this user can tell. A swap stopped before
    // its journal had touched nothing and is not among them.
    QList<uid_t> unfinished;
};
LeftFileSwaps LookAtLeftFileSwaps(int folder);
LeftFileSwaps LookAtLeftFileSwaps(const QString& folder);
// Finishes every swap into the open folder `folder` that a dead copy of the program left: one
// whose journal was written is completed (its new files were whole), or, when a file cannot be put
// in place, rolled back; the staging folders are removed, and links at their names removed as
// links. No other copy may be swapping files into the folder.
void FinishLeftFileSwaps(int folder);
// The same in the folder `folder`, the data directory or a folder in it.
void FinishLeftFileSwaps(const QString& folder);
