#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// An archive named N is the files N.ISM (definition), N.ISD (records and indexes) and N.ISF
// (record locks). The last component of the name is stored in capitals, so that names that
// differ only in case are the same archive.
namespace archive_files {

extern const char* const DefinitionExt;  // ".ISM"
extern const char* const DataExt;        // ".ISD"
extern const char* const LockExt;        // ".ISF"

// The archive name with its last component folded to capitals (no extension).
QString canonicalName(const QString& name);
// The full path of one of the three files of the archive.
QString filePath(const QString& name, const char* ext);
bool exists(const QString& name);
// True while the archive's records file N.ISD is there: such an archive is installed, even when it
// lost its definition or lock file, and must never be made anew over its records.
bool dataExists(const QString& name);

struct Definition {
    int keyLength = 0;
    QString fieldSpec;
};

// Reads N.ISM; empty when missing or unreadable.
std::optional<Definition> readDefinition(const QString& name);
bool writeDefinition(const QString& name, const Definition& definition);

// Moves the closed archive `from`, which no unit of work holds, to the name `to`, whose records
// file must not exist (2 otherwise): each file is made durable first, then the definition and lock
// files move, the records file last, so that `to` opens as missing until it is whole. Returns 0 or
// the status of the failure; syncFolderOf(`to`) then makes the new names durable.
std::int16_t move(const QString& from, const QString& to);
// Puts the records of the closed archive `from` in place of those of the closed archive `to`, of
// the same definition, by one rename of its records file made durable first: `to` is at every
// moment either its old self or the new one, whole. `from` is then removed. Returns 0 or the
// status of the failure (14 for another definition), `to` then left as it was.
std::int16_t replaceRecords(const QString& from, const QString& to);
// Makes the names in the folder of the archive `name` durable, after files were moved into it.
std::int16_t syncFolderOf(const QString& name);

} // namespace archive_files
