#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <optional>

// Rows and columns of a sheet count from 1, as the control's callers address them.
namespace sheet {

constexpr int MaxRows = 1048576;
constexpr int MaxColumns = 16384;

inline bool validRow(int row) { return row >= 1 && row <= MaxRows; }
inline bool validColumn(int col) { return col >= 1 && col <= MaxColumns; }
inline bool validCell(int row, int col) { return validRow(row) && validColumn(col); }

// One ordering key per cell, rows first, so that a sorted container walks the sheet row by row.
inline quint64 cellKey(int row, int col) { return (quint64(quint32(row)) << 15) | quint32(col); }
inline int keyRow(quint64 key) { return int(key >> 15); }
inline int keyColumn(quint64 key) { return int(key & 0x7FFF); }

// "A" for 1, "Z" for 26, "AA" for 27 ... "XFD" for 16384.
QString columnLetters(int col);
// The column of letters in any case; nullopt for an empty text, other characters or past XFD.
std::optional<int> columnFromLetters(const QString& letters);

// A rectangle of cells, corners included.
struct CellRange {
    int row1 = 1;
    int col1 = 1;
    int row2 = 1;
    int col2 = 1;

    bool contains(int row, int col) const { return row >= row1 && row <= row2 && col >= col1 && col <= col2; }
    bool operator==(const CellRange&) const = default;
};

// "B2", or "B2:D9" for more than one cell.
QString rangeReference(const CellRange& range);

} // namespace sheet

Q_DECLARE_METATYPE(sheet::CellRange)
