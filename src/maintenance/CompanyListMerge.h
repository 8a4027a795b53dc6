#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>

// The companies whose own archives or year archives are among the archive files `files` (names
// without folder, any case).
QSet<QString> CompaniesOfArchiveFiles(const QStringList& files);

// Makes the closed company list `restored`, about to take the place of the closed list `local`,
// the local list with the entries of `companies` as `restored` holds them: every other company
// keeps its local entry, and one that the local list lacks stays out. With no local list,
// `restored` stays whole. Returns 0, or the status of the failure with `restored` as it was.
std::int16_t KeepOtherCompanies(const QString& restored, const QString& local, const QSet<QString>& companies);
