#pragma once

#include <QString>
#include <QStringList>
#include "core/isam/Record.h"
#include <cstdint>
#include <functional>

// Text form of an archive, one line per record in primary-key order, used by the dump tool,
// the scenario runner and tests: the definition line, then "key | member | member ...".
namespace archive_dump {

// Plain decimal with "." and no exponent, as short as it reads back exactly.
QString formatNumber(double value);

// Hands each line to `printLine` as the scan reaches it; returns the status of the first archive call
// that failed, 0 when the scan reached the end of the archive.
std::int16_t dump(const QString& archiveName, const std::function<void(const QString&)>& printLine);
// The same into `lines`.
std::int16_t dump(const QString& archiveName, QStringList& lines);

// The definition line of an archive as the dump begins with it.
QString definitionLine(int keyLength, const FieldSpec& spec);
// Reads a record line as the dump prints it back into `key` and `record` (whose members are set
// all anew); false when the line does not hold one value for each member of the record, and
// one element for each element of an array.
bool parseRecordLine(const QString& line, QString& key, DynamicRecord& record);

} // namespace archive_dump
