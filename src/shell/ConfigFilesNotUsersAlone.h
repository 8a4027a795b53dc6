#pragma once

// Tells the user, at the start, of what in the configuration folder, at its name, or in the folder
// that holds it, is not the user's alone and so is left alone, as the look the run holds (see
// HoldConfigFolder) found it: a box for each cause, naming what it left alone (a home other users
// may write or reach through a link of theirs; a link or another user's folder at the folder's
// name; a file another user owns or may write, such as "rr", "www" or a note of a scratch folder;
// a link, a file or a folder open to others where the program keeps a folder of its own; what lies
// among the notes and is none of them). The box of the cause that left "rr" unread says that the
// default data directory is used, when it is. Nothing when everything there is the user's.
void TellConfigFilesNotUsersAlone();
