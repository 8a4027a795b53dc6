#pragma once

#include "parties/ScheduleItems.h"

#include <QString>
#include <optional>
#include <vector>

// The open items of a customer ("sd") or supplier ("sf") as the collection and payment windows
// list them.

// The invoice number a due date names: the last five characters of a customer's reference (after
// the register digit), the last six of a supplier's, as a plain number without leading zeros.
QString ScheduleInvoiceNumber(ScheduleKind kind, const QString& reference);

// Whether two references of the schedule name one document as the collections and payments read
// them: the same invoice number by its value (a supplier's typed by hand without the zeros a
// posting puts before it) and, for a customer, the same register digit before it.
bool SameDocumentReference(ScheduleKind kind, const QString& a, const QString& b);

// One line of the list, 64 columns: the invoice number left-aligned in six, two blanks, the
// document date, a blank, the amount "##,###,##0.00" right-aligned in fourteen (too wide: "#"
// marks), three blanks, the due date, ten blanks and the item's key.
QString OpenItemListLine(ScheduleKind kind, const ScheduleItem& item);

// The account's open items, whatever the sign of their amount, in due-date order (the schedule's
// index on account and due date). The scan stops at a read that fails.
std::vector<ScheduleItem> OpenAccountItems(ScheduleKind kind, const QString& account);

// The item under `key`, read with the schedule opened for it and closed after it; nothing when
// it is not there or cannot be read (not reported).
std::optional<ScheduleItem> ScheduleItemByKey(ScheduleKind kind, const QString& key);
