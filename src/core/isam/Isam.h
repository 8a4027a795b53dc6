#pragma once

#include "core/isam/ArchiveStatus.h"
#include "core/isam/Record.h"

#include <QString>
#include <cstdint>

// The archive library: indexed record files with one primary key and secondary indexes, shared
// by several copies of the program. Every call returns a status (see ArchiveStatus).
//
// Read modes of VmxGet: 1 looks a key up (and positions there, also on a miss: before the first
// greater key), 2 reads the next entry, 4 the previous one. Each handle keeps its own position
// in every index. Write modes of VmxPut: 0 inserts or replaces, 1 inserts only, 2 replaces.
using ArchiveHandle = int;

namespace ReadMode {
constexpr int Equal = 1;
constexpr int Next = 2;
constexpr int Previous = 4;
} // namespace ReadMode

namespace WriteMode {
constexpr int Write = 0;
constexpr int Insert = 1;
constexpr int Replace = 2;
} // namespace WriteMode

std::int16_t VmxCreate(const QString& name, int keyLength, int reserved1, int reserved2, int reserved3,
                       const QString& fieldSpec);
std::int16_t VmxOpen(const QString& name, int reserved, int access, ArchiveHandle& handle);
std::int16_t VmxClose(ArchiveHandle& handle);
std::int16_t VmxGet(ArchiveHandle handle, int index, int mode, const QString& key, QString& indexKey,
                    QString& primaryKey, Record& record);
std::int16_t VmxPut(ArchiveHandle handle, const QString& primaryKey, const Record& record, int mode);
std::int16_t VmxDelete(ArchiveHandle handle, const QString& primaryKey);
std::int16_t VmxLock(ArchiveHandle handle, const QString& primaryKey);
std::int16_t VmxUnlock(ArchiveHandle handle, const QString& primaryKey);
// Repeats VmxLock while another copy of the program holds the key, as every caller of a lock
// does; returns 0 when granted, or the status of a lock call that failed for another reason.
std::int16_t WaitForRecordLock(ArchiveHandle handle, const QString& primaryKey);
std::int16_t VmxFlush(ArchiveHandle handle);
std::int16_t VmxBOF(ArchiveHandle handle, int index);
std::int16_t VmxKill(const QString& name);

// Repair calls: both rebuild the indexes of the archive whose data file is `dataFileName`
// (the archive name followed by ".isd", in any case). VTRebuild answers "-EOF-," in `text`.
std::int16_t VTMakeMap(const QString& dataFileName, int reserved, int& result);
std::int16_t VTRebuild(const QString& dataFileName, QString& text, int reserved, int& result1, int& result2);

// The definition of an open archive (for tools that read any archive).
const FieldSpec* ArchiveFieldSpec(ArchiveHandle handle);
int ArchiveKeyLength(ArchiveHandle handle);
