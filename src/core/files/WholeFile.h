#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at `path` with `content` as one piece: the new content is written beside it
// and takes the old file's place only once all of it has reached the disk. On any failure (a full
// disk, no rights) the old file stays as it was and the result is false.
bool ReplaceFileWhole(const QString& path, const QByteArray& content);
