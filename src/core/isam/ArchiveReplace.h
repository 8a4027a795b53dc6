#pragma once

#include <QString>
#include <cstdint>

// Puts the records of the closed archive `from` in place of those of the closed archive `to`, which
// has the same definition, in one step: `to` is at every moment its old self or the new one, whole.
// `from` is gone afterwards. 0, or the status of the failure with `to` as it was.
std::int16_t VmxReplaceRecords(const QString& from, const QString& to);
