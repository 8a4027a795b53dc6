#pragma once

#include <QString>

// Why an archive whose records file is there cannot be opened, as what stands at the name of that
// file or of its definition file shows it: a folder, a pipe or another special file, a link, a file this account may not read,
// an empty file or one that holds no archive; whose it is when not this account's. The text names
// the archive (`shownName`, its name in status reports, or else the file alone), the file and
// what to do: an archive the program makes when missing (`madeWhenMissing`) is made again once
// the name is free, any other is restored from a backup. Empty when nothing there tells the cause
// (a records file damaged inside), which the status report then tells as ever.
QString OpenRefusedText(const QString& archiveName, const QString& shownName, bool madeWhenMissing);
