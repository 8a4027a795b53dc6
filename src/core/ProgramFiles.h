#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class UserFolderLook;
class QFile;

// Where the program's files lie, as on any Linux desktop:
// - the books of a one-workstation install in the user's data folder for the program
//   ($XDG_DATA_HOME/Zelpa6-Vestoria/, by default ~/.local/share/Zelpa6-Vestoria/);
// - the small per-user files "rr" and "www" in the user's configuration folder for the program
//   ($XDG_CONFIG_HOME/Zelpa6-Vestoria/, by default ~/.config/Zelpa6-Vestoria/);
// - what is installed with the program (the help) beside the executable, which is only read.
// The folders are looked up at each call, so a test that points the XDG variables elsewhere
// moves them (the configuration folder the run holds included); the two user folders are made
// when missing by the looks at them (see UserFolderLook), never by their paths.

// The default data directory, ending in "/"; nothing there is looked at.
QString DefaultDataFolder();
// Looks at the default data directory as the start does before it works there: made (0700, with
// the folders above it that are missing) when missing, and usable only as UserFolderLook::mayChange
// says.
std::unique_ptr<const UserFolderLook> LookAtDataFolder();

// The configuration folder's path, ending in "/"; nothing there is looked at.
QString ConfigFolderPath();

// Looks at the configuration folder once for the whole run, as the start does before it reads
// "rr": what the start reads, tells and cleans up there, and every file the run reads or saves
// there later, is of that very folder.
void HoldConfigFolder();
// The look the run holds at the configuration folder; a fresh look when none is held for the
// configuration folder's path as it is now, by this account (a tool, or a test pointing the XDG
// variables elsewhere).
std::shared_ptr<const UserFolderLook> ConfigFolderNow();

// The full path of the per-user file `name` ("rr", "www").
QString ConfigFilePath(const QString& name);

// Opens for reading the per-user file `name`: false, nothing read, when it is missing or not the
// user's alone (another user's, or one another user may write, or reached through another user's
// link), or no folder of the user's stands at the configuration folder's name, as nothing there
// is acted on then; "rr" also when the start found the folder open to others (another user may
// have put it there).
bool OpenConfigFile(QFile& file, const QString& name);

// Replaces the per-user file `name` whole with `bytes`, open to the user alone, in the folder that
// ConfigFolderNow holds; what stands at the name, a link included, goes unread. False (errno set,
// and `why`, when given, holding the sentence that tells the cause) when it cannot be written,
// or the run may change nothing in the configuration folder (see UserFolderLook::mayChange).
bool ReplaceConfigFile(const QString& name, const QByteArray& bytes, QString* why = nullptr);

// Writes "www": the company that the company choice preselects at the next start.
void RememberLastCompany(const QString& name);

// The full path of the installed file `name`.
QString InstalledFilePath(const QString& name);
