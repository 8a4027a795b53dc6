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

// A document as a due date, a journal line, a deferred-VAT record or a row typed in a collection
// names it: the party's code, the number as held or typed (compared by its value: a supplier's
// typed by hand without the zeros a posting puts before it), the register digit of a customer's
// document where the path knows it, and the document date "yyyymmdd".
struct DocumentIdentity {
    QString party;
    QString number;
    std::optional<QString> vatRegister;  // none: not known here (a number typed in a row, the journal's open item)
    QString documentDate;
};

// The document a due date of `kind` names by its reference: a customer's the register digit and
// the number in the last five characters, a supplier's the number in the last six.
DocumentIdentity DueDateIdentity(ScheduleKind kind, const QString& party, const QString& reference, const QString& documentDate);

// The document a journal line names by its number and date: with `withRegister` (a customer's
// document line) its register too.
DocumentIdentity JournalLineIdentity(const JournalLineRecord& line, bool withRegister);

// The deferred-VAT invoice a record of the deferred-VAT archive is of.
DocumentIdentity DeferredVatIdentity(const DeferredVatRecord& record);

// The document the open item `reference` of the journal names (the party, the date and the
// six-digit number; no register).
DocumentIdentity OpenItemIdentity(const QString& reference);

// Whether `a` and `b` name one document of `kind`: the same party, number by its value and date,
// and, for a customer's document, the same register unless either side does not know it.
bool SameDocument(ScheduleKind kind, const DocumentIdentity& a, const DocumentIdentity& b);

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
