#pragma once

#include "core/records/ParameterRecord.h"

#include <cstdint>

// The one record of the open parameters archive, read into `record` or written from it; the
// status of the call, for the caller to report at its own position.
std::int16_t GetParameterRecord(ParameterRecord& record);
std::int16_t PutParameterRecord(const ParameterRecord& record);
