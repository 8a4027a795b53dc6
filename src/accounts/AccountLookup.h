#pragma once

#include <QString>
#include <cstdint>

struct AccountRecord;

// Looks an account of the chosen chart up by its exact name (trailing blanks do not count) into
// the chart's read buffer; `code` takes its code. Returns the status, also kept in
// LastArchiveStatus, without reporting it: a name not in the chart is the caller's to handle.
std::int16_t FindAccountByName(const QString& name, QString& code);

// The same into `account`, a record of the caller's own, for a field's rule, which changes nothing:
// the chart's read buffer and LastArchiveStatus stay as they were.
std::int16_t FindAccountByName(const QString& name, QString& code, AccountRecord& account);

// The same by code.
std::int16_t FindAccountByCode(const QString& code);

// The name of the account `code`, by which a posting finds it; the code itself when the chart has
// no such account, which the posting then refuses as an account no longer registered.
QString AccountNameOrCode(const QString& code);
