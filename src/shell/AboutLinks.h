#pragma once

#include <QString>

// The maker's addresses for support requests and suggestions.
extern const char* const SupportMailAddress;
extern const char* const DevelopmentMailAddress;

// The mail links of the about window, subject and body percent-encoded so that they arrive whole:
// a support request telling the system this runs on, and a suggestion.
QString SupportRequestLink();
QString SuggestionLink();

// What the about window says of updates, which come from the system's package manager.
extern const char* const UpdatesText;
