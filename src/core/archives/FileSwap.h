#pragma once

#include "core/files/OwnFiles.h"

#include <QString>
#include <QStringList>

// Files that take the place of others in one folder together (a restore's archives): all of them,
// or none, also when the program dies on the way. The new files are made in a staging folder
// beside them; before the first rename a journal there names them, and it is removed only once
// every file is in place and each replaced one, kept in the staging folder meanwhile, is gone. A
// swap that a dead copy of the program left behind its journal is finished by the next swap into
// the folder or the next start (FinishLeftFileSwaps).
// The folder may be shared with other users: the staging folder is reached only through the
// descriptor opened when it was made, and nothing in it, nor at the names of the folder, is
// reached through a link. A link standing where a staging folder or anything in one belongs is
// removed as a link.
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

// True when a swap into `folder` was left unfinished, or its staging folder stayed (or a link
// stands at a staging folder's name).
bool FileSwapsLeft(const QString& folder);
// Finishes every swap into the open folder `folder` that a dead copy of the program left: one
// whose journal was written is completed (its new files were whole), or, when a file cannot be put
// in place, rolled back; the staging folders are removed, and links at their names removed as
// links. No other copy may be swapping files into the folder.
void FinishLeftFileSwaps(int folder);
// The same in the folder `folder`, the data directory or a folder in it.
void FinishLeftFileSwaps(const QString& folder);
