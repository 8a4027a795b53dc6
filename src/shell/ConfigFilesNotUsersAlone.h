#pragma once

// Tells the user, at the start, of what in the configuration folder, at its name, or in the folder
// that holds it, is not the user's alone and so is left alone, as the look the run holds (see
// HoldConfigFolder) found it: a box for each cause (see LeftAloneTexts), the one of the cause that
// left "rr" unread saying that the default data directory is used, when it is. Nothing when
// everything there is the user's alone. When the start stops at the data folder for the very cause
// that left the configuration folder alone (a folder on the way to both, as the user's home, that
// other users can change, or another user's link there), as `stoppedStart` found it, that cause
// is told once, by the start's own box.
class UserFolderLook;
void TellConfigFilesNotUsersAlone(const UserFolderLook* stoppedStart = nullptr);
