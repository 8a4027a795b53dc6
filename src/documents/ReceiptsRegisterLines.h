#pragma once

#include "core/isam/StatusReport.h"
#include "documents/SalesRegisterLines.h"

#include <QString>

// The lines takings keep in the takings VAT register "ic", one per VAT-code group, under the key
// register digit and five-digit takings number (member 10) by which a register hands out each
// number once.

inline const QString TakingsAlreadyRegisteredText = QStringLiteral("Documento già registrato");

// Whether the open register holds a line under `key`. A look-up that fails otherwise than by
// finding nothing is reported at `failure` and counts as holding one.
bool ReceiptsRegisterHolds(const QString& key, const ArchiveCallSite& failure);

// The same with the register opened for the look-up and closed after it, as the number field
// checks its number when it is left; the look-up is not reported.
bool TakingsNumberRegistered(const QString& key);

// Appends the draft's register lines to the open register, each under the next "ic" value (a
// taken key moves on), month and date from the document date. The caller holds the posting lock.
// False at the first line not written (reported).
bool AppendReceiptsRegisterLines(const DocumentDraft& draft, const RegisterLinePositions& positions);

// The lines of the open register under `key` as code groups, amounts as the register keeps them;
// the reads are not reported.
std::vector<VatCodeGroup> ReceiptsRegisterGroups(const QString& key);

// Deletes every line of the open register under `key`, whichever entry or hand wrote it. False at
// the first deletion that failed (reported).
bool RemoveReceiptsRegisterLines(const QString& key, const RegisterLinePositions& positions);
