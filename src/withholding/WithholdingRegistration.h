#pragma once

#include "core/money/Money.h"

#include <QString>
#include <cstdint>

// One fee paid to a supplier or agent on which withholding tax was applied, as typed.
struct WithholdingPayment {
    QString date;       // payment date "dd/mm/yyyy"
    QString payeeName;  // as in the chart
    Money subject;      // subject to withholding
    Money notSubject;
    double ratePercent = 0;
    Money withholding;
    Money paid;
    QString reason;     // the causale, at most 30 characters
};

// What a registration did: written under `number`; the name no longer a supplier's or agent's
// (nothing written); or an archive failure (reported once, nothing written, no number used).
enum class WithholdingRegistrationResult { Written, PayeeRefused, Failed };

// Writes the payment into the withholding-tax archive of the chosen company and year under the next
// value of the counter "mra", eight digits, while the counter's record lock keeps other copies of
// the program away; a key that already exists moves on to the next number. The counter and the
// record are written in one unit of work: a failure keeps neither. `number` (when given) gets the
// number written.
WithholdingRegistrationResult RegisterWithholdingPayment(const WithholdingPayment& payment, std::int32_t* number = nullptr);
