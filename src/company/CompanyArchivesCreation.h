#pragma once

#include "core/archives/ArchiveCatalog.h"

#include <QString>
#include <functional>

// Creates in `folder` (ending in "/") every archive of the new company `code` and of its first year
// `year`, under the names they bear in the data directory, writes the year status, the VAT balances,
// the fixed accounts and the starting counters, and copies the template of the custom balance
// schemes over the company's new scheme archive. Every archive call is reported; the first that
// fails ends the building (false). `built` runs after each archive is made and filled.
bool BuildCompanyArchives(const QString& folder, const QString& code, const QString& year,
                          const std::function<void()>& built);

// The name the archive of the company and year bears in `folder`.
QString ArchiveNameIn(const QString& folder, const ArchiveDefinition& archive, const QString& code, const QString& year);
