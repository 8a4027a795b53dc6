#pragma once

#include "core/records/AccountRecord.h"

#include <QString>

// Copies an account just written into the chart of the following year of the chosen company, under
// the same code, when that chart exists and holds neither the account's name nor its code. Nothing
// is reported: a following year that is not there yet simply gets the account when it is created.
// No counter of the following year is touched. True when the account was copied.
bool CopyNewAccountToNextYear(const QString& code, const AccountRecord& account);
