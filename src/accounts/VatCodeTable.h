#pragma once

#include <QString>
#include <array>

// The table of VAT codes shared by every company: 25 slots keyed "0", "01" ... "24" in the global
// archive "civa", each with a code typed by the user (blank for a free slot), a rate, whether its
// VAT is not deductible, and a description.
inline constexpr int VatCodeSlots = 25;

struct VatCodeRow {
    QString code;
    double rate = 0;
    bool nonDeductible = false;  // stored as 100, deductible as 0
    QString description;
};
using VatCodeRows = std::array<VatCodeRow, VatCodeSlots>;

QString VatCodeSlotKey(int slot);

// Reads the 25 slots, each read reported at `firstPosition` + slot. A slot with a blank code, or
// one that could not be read, gives an empty row.
VatCodeRows ReadVatCodeTable(int firstPosition);
// The same, each slot's read reported at its own position.
VatCodeRows ReadVatCodeTable(const std::array<int, VatCodeSlots>& positions);

// The refusal of a table in which a code stands more than once, compared in upper case and
// untrimmed: the first such code in slot order, as typed, with how many times; empty when the
// codes are all different. Blank codes are never reported.
QString DuplicateVatCodeText(const VatCodeRows& rows);

// Writes all 25 slots, codes exactly as typed, as one unit of work: another copy of the program
// saving at the same time leaves either table whole, never a mix. A failed write is reported and
// nothing is kept; returns whether the table was written.
bool SaveVatCodeTable(const VatCodeRows& rows);
