#pragma once

// Tells the user, at the start, of what in the configuration folder is not the user's alone (a
// file another user owns or may write, such as "rr", "www" or a note of a scratch folder) and so is
// not acted on: one box naming each, and, when "rr" is among them, that the default data directory
// is used. Nothing when everything there is the user's.
void TellConfigFilesNotUsersAlone();
