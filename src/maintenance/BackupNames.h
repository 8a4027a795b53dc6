#pragma once

#include <QString>

// The name of a backup file, typed or proposed: it becomes a file name in the chosen folder.

// True when `name` holds none of the characters a backup name may not hold: ".", the double
// quote, "*", "?", "<", ">", "/", "|", "\" and control characters.
bool BackupNameAllowed(const QString& name);

// `text` without the characters BackupNameAllowed refuses (a company name such as "Rossi S.r.l."
// gives a name that can be used as it is).
QString WithoutRefusedCharacters(const QString& text);

// The one-line backup date file's content: the date and a line end.
QByteArray BackupDateLine(const QString& date);
