#pragma once

#include <QString>
#include <optional>

// The user's file "rr" names the data directory of this workstation: "mono", or an empty line,
// for the default one; otherwise the data directory on a server, ending in "/".

// The data directory named in "rr", when it names one (its first field neither empty nor "mono").
std::optional<QString> ServerDataFolderFromRr();

// The data directory named by "rr": the server's, otherwise the default data directory in the
// user's data folder.
QString DataPathFromRr();

// True when the data directory is the default one (a one-workstation install).
bool DataPathIsDefault();

// Replaces "rr" whole with one line: "mono", or the server's data folder, as the user's alone. The
// old file stays until the new one is complete; false (errno set, `why` when given holding the
// sentence that tells the cause) when it cannot be written.
bool SaveRr(const QString& field, QString* why = nullptr);

// On a server the user names the program itself, whose folder holds the data: its file name.
extern const char* const ServerProgramFileName;

// The server program's path shown for a data folder; the folder gets its "/" when it lacks one.
QString ServerProgramPathOf(const QString& folder);

// True when `path` names the server program (its file name compared without regard to case).
bool IsServerProgramPath(const QString& path);

// The folder of a server program's path, up to and including its last "/".
QString ServerFolderOf(const QString& programPath);
