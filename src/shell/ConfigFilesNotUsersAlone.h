#pragma once

// Tells the user, at the start, of what in the configuration folder, at its name, or in the folder
// that holds it, is not the user's alone and so is left alone, as the look the run holds (see
// HoldConfigFolder) found it: a box for each cause (see LeftAloneTexts), the one of the cause that
// left "rr" unread saying that the default data directory is used, when it is. Nothing when
// everything there is the user's alone.
void TellConfigFilesNotUsersAlone();
