#pragma once

#include <QString>

// Company passwords are kept only as a salted slow hash: the company list never holds the
// password or anything it could be turned back from. Both sides are compared trimmed, and upper
// and lower case differ.
constexpr int CompanyPasswordMaxLength = 15;

// The stored form of a password typed by the user; empty when the hash can't be made.
QString HashCompanyPassword(const QString& typed);

// True when `typed` is the password whose stored form is `stored`.
bool CompanyPasswordMatches(const QString& stored, const QString& typed);
