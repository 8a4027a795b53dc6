#pragma once

#include <QString>
#include <QStringList>

class UserFolderLook;

// What the user is told of a configuration folder, or its home, that a look (see
// UserFolderLook) found standing otherwise than as the user's alone, and so left alone: one
// text each, empty when there is nothing to tell.

// The home: open to other users' writes (nothing made, changed or saved in the folder this run),
// or not reached (through a link another user made, through too many links, or for another cause
// than its absence).
QString HomeLeftAloneText(const UserFolderLook& look);

// What stands at the folder's own name, when it is no folder of the user's alone: a link (not
// followed), another user's folder, a folder other users may write, a file.
QString AtTheNameLeftAloneText(const UserFolderLook& look);

// Why no file can be saved in the configuration folder now, when the look may change nothing
// there: the texts above, or the folder was moved since the look, or could not be made.
QString ConfigFolderNotWritableText(const UserFolderLook& look);

// True when nothing stands at the name `name` in the configuration folder the look holds, or no
// folder is there for a cause the start does not tell (its home missing): "not found" is then the
// true word for it. A file left alone, or a folder not used, is told by the start with its cause.
bool ConfigFileMissing(const UserFolderLook& look, const QString& name);

// The texts of the start's boxes, one for each cause, so that each reads whole in the program's
// box of fixed height: the home, what stands at the folder's name, the files in it that another
// user owns or may write (such as "rr", "www" or a note of a scratch folder), what stands at the
// name of the notes folder, what lies among the notes and is none of them. `defaultData` when the
// start works on the default data directory: the text of the cause that left "rr" unread then
// says so. Nothing when everything there is the user's alone.
QStringList LeftAloneTexts(const UserFolderLook& look, bool defaultData);
