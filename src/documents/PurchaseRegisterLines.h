#pragma once

#include "core/isam/StatusReport.h"
#include "documents/SalesRegisterLines.h"

#include <QString>

struct PurchaseDraft;

// The lines a purchase document keeps in the purchase VAT register "ia", one per VAT-code group,
// under the key register digit and five-digit protocol (member 11) by which a register hands out
// each protocol once.

// Whether the open register holds a line under `key`. A look-up that fails otherwise than by
// finding nothing is reported at `failure` and counts as holding one.
bool PurchaseRegisterHolds(const QString& key, const ArchiveCallSite& failure);

// The same with the register opened for the look-up and closed after it, as the protocol field
// checks its number when it is left; the look-up is not reported.
bool PurchaseProtocolRegistered(const QString& key);

// Appends the draft's register lines to the open register for the supplier `supplierCode`, each
// under the next "ia" value (a taken key moves on). The caller holds the posting lock. False at
// the first line not written (reported).
bool AppendPurchaseRegisterLines(const PurchaseDraft& draft, const QString& supplierCode, const RegisterLinePositions& positions);

// The lines of the open register under `key` as the code groups they were written from, amounts
// as the register keeps them; the reads are not reported.
std::vector<VatCodeGroup> PurchaseRegisterGroups(const QString& key);

// Deletes every line of the open register under `key`. False at the first deletion that failed
// (reported).
bool RemovePurchaseRegisterLines(const QString& key, const RegisterLinePositions& positions);
