#pragma once

#include "core/money/Money.h"
#include "lists/AnnualListRow.h"

#include <array>

// The summary of both yearly lists: the number of rows and, for every amount cell, the sum of the
// cells' values over the rows, in list order, in four-decimal fixed point.
struct ListSummary {
    int customerCount = 0;
    std::array<FourDecimalAmount, 5> customerSums{};  // Taxable, its VAT, NonTaxable, Exempt, VatNotShown
    int supplierCount = 0;
    std::array<FourDecimalAmount, 6> supplierSums{};  // Taxable, its VAT, VatIncluded, NonTaxable, Exempt, VatNotShown

    friend bool operator==(const ListSummary&, const ListSummary&) = default;
};

// Recounts both lists; every change of a list is followed by it. A cell's value is the number its
// text starts with (LeadingNumberValue): "abc" and "" count 0.
ListSummary RefreshListSummary(const AnnualList& customers, const AnnualList& suppliers);

// The VAT numbers (cell 1) that stand on more than one row, each behind a blank, once for every row
// holding it, in list order; rows without a VAT number take no part. Empty when none is repeated.
QString DuplicateVatNumbers(const AnnualList& list);
