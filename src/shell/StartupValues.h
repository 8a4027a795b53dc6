#pragma once

#include <QString>

// Values the start-up sets once for the whole run; the shell and the windows of later subsystems
// read them here.
inline QString CurrentUser;        // "amministratore"
inline QString OsVersionName;      // the system's name as the program knows it
inline QString OsBuildText;        // the system's build, as text
inline QString OsServicePackText;  // the system's release description
inline QString HelpFilePath;       // the program's help beside the executable
inline double LireEuroRate = 0;    // lire per euro
inline int EuroMode = 0;           // 1: amounts in euro with two decimals
