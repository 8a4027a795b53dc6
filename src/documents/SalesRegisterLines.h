#pragma once

#include "core/counters/Counters.h"
#include "core/isam/StatusReport.h"
#include "documents/DocumentDraft.h"

#include <QString>

// The lines a sales document keeps in the sales VAT register "iv", one per VAT-code group, under
// the key register digit and five-digit number (member 10) that refuses a number twice in a
// register of the year.

inline const QString InvoiceAlreadyRegisteredText = QStringLiteral("Fattura già registrata");

// Where a posting reports the register's calls.
struct RegisterLinePositions {
    CounterPositions counter;  // "iv" advanced for each line
    int insert = 0;
    int firstDelete = 0;       // removal: the first line deleted, then the others
    int nextDelete = 0;
};

// Whether the open register holds a line under `registerKey`. A look-up that fails otherwise than
// by finding nothing is reported at `failure` and counts as holding one, so nothing is posted on it.
bool SalesRegisterHolds(const QString& registerKey, const ArchiveCallSite& failure);

// The same with the register opened for the look-up and closed after it, as a window checks a
// number when its field is left; the look-up is not reported.
bool SalesInvoiceRegistered(const QString& registerKey);

// Appends the draft's register lines to the open register for the customer `customerCode`, each
// under the next "iv" value (a taken key moves on). The caller holds the posting lock. False at
// the first line not written (reported).
bool AppendSalesRegisterLines(const DocumentDraft& draft, const QString& customerCode, const RegisterLinePositions& positions);

// The lines of the open register under `registerKey` as the code groups they were written from,
// amounts as the register keeps them; the reads are not reported.
std::vector<VatCodeGroup> SalesRegisterGroups(const QString& registerKey);

// Deletes every line of the open register under `registerKey`. False at the first deletion that
// failed (reported).
bool RemoveSalesRegisterLines(const QString& registerKey, const RegisterLinePositions& positions);
