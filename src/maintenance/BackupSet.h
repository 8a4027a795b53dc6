#pragma once

#include <QString>
#include <vector>

// What a backup packs: one company's year, with its own archives, and the common archives when
// asked; or every archive and log of the data directory.
struct BackupChoice {
    QString companyCode;
    QString year;
    bool commonArchives = true;
    bool everything = false;
};

// One file of a backup set.
struct BackupFile {
    QString path;         // full path in the data directory
    QString companyCode;  // the company and year whose postings the file holds; empty for none
    QString year;
    bool records = false;  // an archive's records file, copied through the archive engine
};

// A company's year a backup set packs.
struct PackedYear {
    QString companyCode;
    QString year;
    bool operator==(const PackedYear&) const = default;
};

// The files of the data directory `dataPath` (ending in "/") the choice packs, in the order of
// the set; names are matched without regard to case. The year's archives, its backup date file and
// its log come first, then the company's own archives, then the seven common archives. An
// archive's definition and lock files come only with its records file.
std::vector<BackupFile> GatherBackupSet(const QString& dataPath, const BackupChoice& choice);

// The company years whose postings the set holds, in the order of the set.
std::vector<PackedYear> PackedYears(const std::vector<BackupFile>& files);

// True for the name of a file of the kinds a backup set packs: an archive's file or a log (any
// "*.I??", as the backup of the whole data directory gathers them) or a year's backup date file
// ("BK.DAT" after letters and digits); matched without regard to case. The program's lock and work
// files are of none of these kinds.
bool IsBackupFileName(const QString& file);

// The name of a file's entry in the backup: its full path without the leading "/".
QString BackupEntryName(const QString& path);
