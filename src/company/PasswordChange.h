#pragma once

#include <QString>

// The password change of the chosen company (whose record is the company list's read record).

// True when the chosen company has no password, or `typed` is its password.
bool CurrentPasswordAccepted(const QString& typed);

// Stores the new password (empty, once both fields are trimmed, removes it) in the chosen company's
// record and in the read record. False, after a message, when the two fields differ or the
// password can't be stored; nothing is written then.
bool StoreNewCompanyPassword(const QString& newPassword, const QString& confirmation);
