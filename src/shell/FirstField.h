#pragma once

#include <QString>
#include <optional>

class QFile;

// The first field of a one-line settings file ("rr", "www", a backup date file): the text up to
// the first comma or the end of the first line; a field in double quotes is taken without them.
// Empty when the file is missing or can't be read.
std::optional<QString> ReadFirstField(const QString& path);
// The same from the file open for reading `file`.
std::optional<QString> ReadFirstField(QFile& file);

// The same rule applied to a line already read.
QString FirstFieldOf(const QString& line);
