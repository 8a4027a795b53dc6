#include "support/StoredParameters.h"

#include "core/isam/Isam.h"

ParameterRecord StoredParameterRecord(std::int16_t* status)
{
    ParameterRecord record;
    OpenParameterArchive();
    QString indexKey, primaryKey;
    const std::int16_t read = VmxGet(ParameterArchive.Handle, 0, ReadMode::Equal, QStringLiteral("1"), indexKey, primaryKey, record);
    CloseParameterArchive();
    if (status)
        *status = read;
    return record;
}

std::int16_t StoreParameterRecord(const ParameterRecord& record)
{
    OpenParameterArchive();
    const std::int16_t written = VmxPut(ParameterArchive.Handle, QStringLiteral("1"), record, WriteMode::Write);
    CloseParameterArchive();
    return written;
}
