#pragma once

#include <QString>

// The code of the company named `name` in the company list (empty when none has that name), its
// look-up reported at `position`, or not reported at all for position 0; the company list's read
// record is the current company's again afterwards.
QString CurrentCompanyCode(const QString& name, int position = 0);

// Reads the current company's record back into the company list's read record: the close-down at
// exit takes the name it records from there.
void ReadCurrentCompanyBack();
