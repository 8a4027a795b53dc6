#pragma once

#include <QString>
#include <cstdint>

// Looks an account of the chosen chart up by its exact name (trailing blanks do not count) into
// the chart's read buffer; `code` takes its code. Returns the status, also kept in
// LastArchiveStatus, without reporting it: a name not in the chart is the caller's to handle.
std::int16_t FindAccountByName(const QString& name, QString& code);

// The same by code.
std::int16_t FindAccountByCode(const QString& code);
