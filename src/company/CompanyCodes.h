#pragma once

#include <QStringList>

// The 380 company codes in key order: a first letter of "ABCDEFGHILMNPQRSTUZ", then a second
// letter of "BCDEFGHILMNOPQRSTUVZ" ("AB", "AC" ... "AZ", "BB" ... "ZZ").
const QStringList& CompanyCodes();
