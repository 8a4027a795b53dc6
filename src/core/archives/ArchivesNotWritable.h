#pragma once

#include <QString>
#include <QStringList>

// The books of the data directory that this account cannot change: the archives of the whole data
// directory and those of a company and year, each found by its records file, its lock file (every
// write first locks there) and the folder that must take its journal.
struct ArchivesNotWritable {
    // The disk of the data directory is mounted read-only: nothing there can be changed.
    bool readOnlyDisk = false;
    // The data directory itself may not be written (no journal can be made): nothing can be changed.
    bool folderRefused = false;
    // The archives, by their names in status reports (or their file names), that may not be written.
    QStringList archives;
    // Every archive found is among them.
    bool everyArchive = false;

    bool any() const { return readOnlyDisk || folderRefused || !archives.isEmpty(); }
};

ArchivesNotWritable FindArchivesNotWritable(const QString& companyCode, const QString& year);
