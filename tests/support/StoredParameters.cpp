/*
 * Reads or writes the parameters record between opening and closing its archive, holding the
 * status in a local so that the caller gets that of the record call.
 */
#include "support/StoredParameters.h"

#include "core/records/ParameterRecordCalls.h"

ParameterRecord StoredParameterRecord(std::int16_t* status)
{
    ParameterRecord record;
    OpenParameterArchive();
    const std::int16_t read = GetParameterRecord(record);
    CloseParameterArchive();
    if (status)
        *status = read;
    return record;
}

std::int16_t StoreParameterRecord(const ParameterRecord& record)
{
    OpenParameterArchive();
    const std::int16_t written = PutParameterRecord(record);
    CloseParameterArchive();
    return written;
}
