#pragma once

#include <QStringList>

// The 380 company codes in key order: a first letter of "ABCDEFGHILMNPQRSTUZ", then a second
// letter of "BCDEFGHILMNOPQRSTUVZ" ("AB", "AC" ... "AZ", "BB" ... "ZZ").
const QStringList& CompanyCodes();

// True for one of the 380 codes. A code read from the company list becomes part of archive and
// log names: any other text (a damaged or tampered list) must never reach a path.
bool IsCompanyCode(const QString& code);
