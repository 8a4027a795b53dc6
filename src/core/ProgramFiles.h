#pragma once

#include <QByteArray>
#include <QString>

#include "core/files/UsersAlone.h"

class QFile;

// Where the program's files lie, as on any Linux desktop:
// - the books of a one-workstation install in the user's data folder for the program
//   ($XDG_DATA_HOME/Zelpa6-Vestoria/, by default ~/.local/share/Zelpa6-Vestoria/);
// - the small per-user files "rr" and "www" in the user's configuration folder for the program
//   ($XDG_CONFIG_HOME/Zelpa6-Vestoria/, by default ~/.config/Zelpa6-Vestoria/);
// - what is installed with the program (the help) beside the executable, which is only read.
// The folders are looked up at each call, so a test that points the XDG variables elsewhere
// moves them; the two user folders are created when missing.

// The default data directory, ending in "/".
QString DefaultDataFolder();

// The user's configuration folder for the program, ending in "/": the user's alone (see
// users_alone), made so when missing and closed to others again where an earlier version left it
// open to them.
QString ConfigFolder();

// The configuration folder open for reading, made as ConfigFolder makes it, when a folder of the
// user's stands at its name: the folder itself, never what a link there leads to, reached from
// the folder above through links of the user's or the system's only. -1 otherwise, nothing there
// touched, `found` (when given) telling what stands at its name.
int OpenConfigFolder(users_alone::AtFolderName* found = nullptr);

// The full path of the per-user file `name` ("rr", "www").
QString ConfigFilePath(const QString& name);

// Opens for reading the per-user file `name`: false, nothing read, when it is missing or not the
// user's alone (another user's, or one another user may write, or reached through another user's
// link), or the configuration folder is not the user's, as nothing there is acted on then.
bool OpenConfigFile(QFile& file, const QString& name);

// Replaces the per-user file `name` whole with `bytes`, open to the user alone, in the folder that
// OpenConfigFolder opens; what stands at the name, a link included, goes unread. False (errno set)
// when it cannot be written, or no folder of the user's stands at the configuration folder's name.
bool ReplaceConfigFile(const QString& name, const QByteArray& bytes);

// Writes "www": the company that the company choice preselects at the next start.
void RememberLastCompany(const QString& name);

// The full path of the installed file `name`.
QString InstalledFilePath(const QString& name);
