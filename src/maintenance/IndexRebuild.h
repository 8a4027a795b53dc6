#pragma once

#include "core/archives/ArchiveCatalog.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

// The index rebuild of the archives of the chosen company and year, of the company and of the
// common archives, one archive after the other, each giving one line of the run's list.

// One archive of the run, in the order of the run: its map is rebuilt first unless `mapFirst` is off.
struct RebuiltArchive {
    const ArchiveDefinition& archive;
    bool mapFirst;
};
const std::vector<RebuiltArchive>& ArchivesRebuilt();

// The repair calls, replaceable so that a test can script their statuses and texts.
struct RepairCalls {
    std::function<std::int16_t(const QString& dataFile)> makeMap;
    std::function<std::int16_t(const QString& dataFile, QString& text)> rebuild;
};
RepairCalls EngineRepairCalls();

// The data file the repair calls take: the archive's name followed by ".isd".
QString RepairDataFile(const ArchiveDefinition& archive);

// Rebuilds the indexes of `dataFile` and gives its line; the errors it counts are added to `errors`.
// A rebuild answering 1 or 4 is followed by a map rebuild and a second rebuild, which stands.
QString RebuildArchiveIndexes(const QString& dataFile, bool mapFirst, const RepairCalls& calls, int& errors);

// Rebuilds every archive of ArchivesRebuilt in order, handing each line to `addLine` as soon as
// its archive is done and telling `progress` the archive in work and how far the run is (0-100).
// An archive the program makes only on first use (the diary) and never made is passed over.
// Returns the errors counted.
int RebuildAllIndexes(const RepairCalls& calls, const std::function<void(const QString& line)>& addLine,
                      const std::function<void(const QString& dataFile, int percent)>& progress);

// The whole rebuild of the index-rebuild window, run only while no other copy of the program
// works on the data directory (otherwise it says so and returns -1): the archives the window needs
// made, the archives kept open closed, every archive rebuilt, the chart copied, the closing box,
// the kept archives opened again, the log line, the fixed accounts restored. Returns the errors.
int RunIndexRebuild(const RepairCalls& calls, const std::function<void(const QString& line)>& addLine,
                    const std::function<void(const QString& dataFile, int percent)>& progress);
