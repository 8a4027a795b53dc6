#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// Text form of an archive, one line per record in primary-key order, used by the dump tool,
// the scenario runner and tests: the definition line, then "key | member | member ...".
namespace archive_dump {

// Plain decimal with "." and no exponent, as short as it reads back exactly.
QString formatNumber(double value);

// Fills `lines`; returns the status of the first archive call that failed (0 when all went well).
std::int16_t dump(const QString& archiveName, QStringList& lines);

} // namespace archive_dump
