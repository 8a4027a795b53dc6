#pragma once

#include <QSet>
#include <QString>
#include <functional>

// A new company and its first year appear whole or not at all.
//
// CreateCompanyArchives builds every archive of the company `code` and the year `year` in a
// folder of the data directory of its own ("nuova-azienda-" code "-" year), beside a note that the
// creation is under way; moves them into place, the year status last (the company choice offers a
// year by it); and then, in one unit of work, runs `commit` (the company's record, written last)
// and removes the note. The folder goes last. A failure anywhere is reported once, undoes what was
// moved into place and returns false: neither the company nor its year exists then.
//
// Every creation holds the CreationGuard until its folder is gone. A copy of the program that dies
// on the way leaves the folder. CleanUpInterruptedCreations, run at the next start and before the
// next creation, looks at its note: a creation whose commit ran loses only the folder; any other
// has its archives removed from their place, which were all its own, since a code is given out
// only while no archive of it lies on disk.
//
// `step` runs after the note is written, after each archive is built, after each one is moved
// into place and after the commit.
bool CreateCompanyArchives(const QString& code, const QString& year, const std::function<bool()>& commit = {},
                           const std::function<void()>& step = {});

// A company made from another's archives the same way: `build` copies into `folder` (under the
// names ArchiveNameIn gives) those of the company's and the year's archives it has, calling
// `built` after each; an archive of the set it leaves out is not made.
bool CreateCompanyArchivesFrom(const QString& code, const QString& year,
                               const std::function<bool(const QString& folder, const std::function<void()>& built)>& build,
                               const std::function<bool()>& commit = {}, const std::function<void()>& step = {});

// A further year of an existing company, made the same way in a folder of its own ("nuovo-anno-"
// code "-" year): `build` makes and fills every archive of the year in `folder` (under the names
// ArchiveNameIn gives), calling `built` after each; they are then moved into place, the year status
// last, and the note is removed. The caller holds a CreationGuard and has made sure that no archive
// of that year lies in place, so that a cleanup after a copy died removes only what this made.
// False after a failure, reported once: nothing of the year is left in place.
bool CreateYearArchives(const QString& code, const QString& year,
                        const std::function<bool(const QString& folder, const std::function<void()>& built)>& build,
                        const std::function<void()>& step = {});

// Finishes the creations cut short by a copy of the program that died (see above), under the
// CreationGuard, which it takes only when a creation's folder is there. A folder whose note cannot
// be read is left as it is, and its code with it.
void CleanUpInterruptedCreations();

// Codes whose archives lie in the data directory, whatever the company list says: any archive of
// the company or of any year, or a creation left unfinished. Creating a company over them would
// erase its records.
QSet<QString> CodesWithArchivesOnDisk();
