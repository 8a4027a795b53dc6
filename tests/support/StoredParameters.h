#pragma once

#include "core/records/ParameterRecord.h"

#include <cstdint>

// The parameters record as stored (record "1" of the parameters archive), for tests that set it
// up or look at it. Each call opens and closes the parameters archive as the program does and
// leaves the program-wide read and write buffers as they were.
//
// The record as stored now; the status of the read in `status` when asked.
ParameterRecord StoredParameterRecord(std::int16_t* status = nullptr);
// Stores `record` as the parameters record; the status of the write.
std::int16_t StoreParameterRecord(const ParameterRecord& record);
