#pragma once

#include "core/archives/ArchiveCatalog.h"

#include <QStringList>

// The years, ascending, whose archive `archive` (of company and year scope) of the company `code`
// has its records file in the data directory: every year a company has made, whatever its number.
QStringList YearsOnDisk(const ArchiveDefinition& archive, const QString& code);
