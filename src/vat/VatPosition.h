#pragma once

#include "core/money/Money.h"
#include "vat/PeriodicSettlement.h"

#include <optional>

// The VAT position of a month or a quarter as shown on screen: read afresh at each call, nothing
// printed or stored. Every figure is summed line by line in cents.
struct VatPosition {
    Money previousBalance;  // positive a credit
    Money purchaseVat;      // lines whose code is wholly deductible
    Money salesVat;         // lines of invoices without deferred VAT, plus the deferred VAT collected
    Money deferredCollectedVat;
    Money takingsVat;
    Money balance;  // positive a credit
};

// The position of the month or quarter of `period` (its span, month and quarter only). Every
// register of the year counts. A purchase line whose code the VAT table lacks adds nothing.
// None when an archive did not open or a read failed before the end of a register (reported once):
// figures of part of a register must not pass for the period's.
std::optional<VatPosition> ComputeVatPosition(const SettlementRequest& period);
