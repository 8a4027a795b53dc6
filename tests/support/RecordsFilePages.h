#pragma once

#include <QByteArray>
#include <QString>
#include <utility>

// Reaching into an archive's records file the way damage on disk would.

// The page size and the first page of the b-tree `object` (a table or an index) in the file.
std::pair<int, int> RecordsFilePageOf(const QString& dataPath, const char* object);
// Another program changes bytes of the file as a commit would: the change counter moves, so
// every copy of the program reads the file afresh.
bool OverwriteRecordsFile(const QString& dataPath, qint64 at, const QByteArray& bytes);
