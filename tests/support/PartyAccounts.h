#pragma once

#include "core/archives/ProgramArchives.h"

#include <QString>

// Writes a customer ("c") or supplier ("f") into the open chart with the members the chart's
// searches read; returns the write's status.
inline std::int16_t PutPartyAccount(const QString& code, const QString& type, const QString& name, const QString& address,
                                    const QString& town, const QString& nameLine2 = {})
{
    AccountRecord record;
    record.Name = name;
    record.NameLine2 = nameLine2;
    record.Address = address;
    record.Town = town;
    record.Level = type;
    record.TypeTaggedName = type + name;
    return VmxPut(AccountArchive.Handle, code, record, WriteMode::Write);
}
