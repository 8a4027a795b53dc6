#pragma once

#include <QString>

// What the start tells the user of the configuration folder when something there, or at its name,
// is not the user's alone and so is left alone: one text naming it (a link or another user's
// folder at the folder's name; a file another user owns or may write, such as "rr", "www" or a
// note of a scratch folder; a link or a file where the program keeps a folder of its own) and,
// when "rr" is not read, that the default data directory is used. Empty when everything there is
// the user's.
QString ConfigFilesNotUsersAloneText();

// Shows that text, when there is one, in one box.
void TellConfigFilesNotUsersAlone();
