#pragma once

#include <QString>
#include <QStringList>

#include <sys/stat.h>

class QFile;

// The user's configuration folder and what the program keeps there ("rr", "www", the notes of the
// scratch folders) are the user's alone: the folder open to the user only, every file the program
// writes there open to the user only, and nothing there acted on that another user owns or may
// write. A folder an earlier version left open to the user's group let the group's other accounts
// put files of their own there, or write into the user's.
namespace users_alone {

// True when the file or folder `st` tells of is the user's alone: the user's own, and neither its
// group nor others may write it.
bool isUsersAlone(const struct stat& st);

// Makes the folder `path`, and any folder above it that is missing, open to the user alone; a
// folder of the user's that stands there open to others is closed to them. False when no folder
// of the user's stands there then.
bool makePrivateFolder(const QString& path);

// Opens for reading the file `path`, which lies in the user's private folder `folder`: false, and
// nothing opened, when it is missing or it or the folder is not the user's alone (a link is
// followed, and it is what the link leads to that counts).
bool openForReading(QFile& file, const QString& folder, const QString& path);

// What in the private folder `folder` is not the user's alone, by their paths below it, in order:
// each entry another user owns or may write (a link of the user's by what it leads to), and in the
// folders that are the user's alone, what they hold, those closed to others on the way. The folder
// itself, as ".", when it is not the user's own.
QStringList entriesNotUsersAlone(const QString& folder);

} // namespace users_alone
