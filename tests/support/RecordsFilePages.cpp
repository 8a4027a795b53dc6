#include "support/RecordsFilePages.h"

#include <QFile>
#include <sqlite3.h>

std::pair<int, int> RecordsFilePageOf(const QString& dataPath, const char* object)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(dataPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    int pageSize = 0, root = 0;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT (SELECT page_size FROM pragma_page_size), rootpage FROM sqlite_master WHERE name = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, object, -1, SQLITE_STATIC);
    if (sqlite3_step(s) == SQLITE_ROW) {
        pageSize = sqlite3_column_int(s, 0);
        root = sqlite3_column_int(s, 1);
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return {pageSize, root};
}

bool OverwriteRecordsFile(const QString& dataPath, qint64 at, const QByteArray& bytes)
{
    QFile file(dataPath);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    file.seek(24);
    QByteArray counter = file.read(4);
    counter[3] = char(counter[3] + 1);
    file.seek(24);
    file.write(counter);
    file.seek(at);
    return file.write(bytes) == bytes.size();
}
