#pragma once

#include "core/records/TableRecords.h"

#include <QString>
#include <QStringList>
#include <optional>

// The payment terms of "cpag", shared by every company: each operation opens the archive and
// closes it again before it returns.

// Every term's description in description order. A read that fails ends the list.
QStringList PaymentTermDescriptions();

// The term with this description; a failed look-up is reported and gives none.
std::optional<PaymentTermsRecord> ReadPaymentTerm(const QString& description);

// Whether a term with this description is stored (not reported).
bool PaymentTermDescriptionTaken(const QString& description);

enum class PaymentTermInsertion { Stored, DescriptionTaken, Failed };

// Stores `term` under the lowest free key from "0001" to "2000". The key is chosen, the
// description checked again and the term written while the table's insertion lock is held, so two
// copies inserting at once never pick the same key nor store one description twice. A refused
// write (all keys in use) is reported and stores nothing.
PaymentTermInsertion InsertPaymentTerm(const PaymentTermsRecord& term);

// Deletes the term with this description; a description no longer stored deletes nothing. A
// failed deletion is reported.
void DeletePaymentTerm(const QString& description);
