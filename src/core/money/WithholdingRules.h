#pragma once

#include "core/money/Money.h"

// The withholding tax on a fee and what is left to pay, as the withholding registration computes
// them and every withholding report shows them.

// The withholding on `subject` at `ratePercent`: x = subject × rate / 100 taken exactly from the
// decimal figures of both (up to four decimals each), brought to ten-thousandths with halves to the
// even digit; then Int((x + 0,005) × 100) / 100 on that value, so that half a cent and more rounds
// up (0,05 at 10 % is 0,01; 0,04 at 10 % is 0).
Money WithholdingAmount(double subject, double ratePercent);

// The amount paid to the payee: not subject + subject − withholding, to the cent.
Money WithholdingAmountPaid(Money subject, Money notSubject, Money withholding);
