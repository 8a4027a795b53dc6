#pragma once

#include <QString>

class ConfigFolderLook;

// What the user is told of a configuration folder, or its home, that a look (see
// ConfigFolderLook) found standing otherwise than as the user's alone, and so left alone: one
// text each, empty when there is nothing to tell.

// The home: open to other users' writes (nothing made, changed or saved in the folder this run),
// or not reached through a link another user made, or through too many links.
QString HomeLeftAloneText(const ConfigFolderLook& look);

// What stands at the folder's own name, when it is no folder of the user's: a link (not
// followed), another user's folder, a file.
QString AtTheNameLeftAloneText(const ConfigFolderLook& look);

// Why no file can be saved in the configuration folder now, when the look may change nothing
// there: the texts above, or the folder was moved since the look, or could not be made.
QString ConfigFolderNotWritableText(const ConfigFolderLook& look);
