#pragma once

#include "core/records/VatRecords.h"
#include "journal/EntryDraft.h"

#include <QString>
#include <optional>
#include <vector>

// The collection of a sales invoice whose VAT is deferred until it is collected: one entry of
// kind "if", origin 2, with four lines (the counter-account debited and the customer credited with
// the invoice's total, the VAT moved from "00025" to "00012"), posted whole or not at all with the
// invoice's record stamped with the collection date and its open direct-remittance items settled.
// The chart and the counters must be open.

// One invoice still to be collected, as its list shows it: the register, the number, the date,
// the customer's name, the total and, in the last eight characters, the record's key.
struct PendingDeferredVatLine {
    QString key;
    QString text;
};

// The records without a collection date, in document-date order (index 3). A read that fails ends
// the list there.
std::vector<PendingDeferredVatLine> PendingDeferredVatInvoices();

// The record key a list line ends with.
QString DeferredVatKeyOfLine(const QString& line);

struct DeferredVatCollectionPositions {
    JournalPostingPositions journal;
    int recordRead = 0;   // the invoice's record read by its key
    int recordWrite = 0;  // its collection date stamped
    int itemRead = 0;     // the customer's items
    int itemWrite = 0;    // an item settled
};

// What the user typed.
struct DeferredVatCollectionInput {
    QString recordKey;
    QString registrationDate;  // "dd/mm/yyyy"
    QString description;
    QString counterAccount;    // the name of a sub-account
};

struct DeferredVatCollectionOutcome {
    std::optional<PostedEntry> posted;
    // Refused because another copy collected the invoice or removed its record since the list was
    // filled: the list is to be filled again.
    bool invoiceGone = false;
};

// The entry of a collection of the invoice `record`, whose customer is `customerName`.
EntryDraft MakeDeferredVatCollectionEntry(const DeferredVatRecord& record, const QString& customerName,
                                          const DeferredVatCollectionInput& input);

// Reads the record again under the posting lock (gone or already collected: refused with a
// message, nothing written), posts the entry and, in the same unit and each under its record lock,
// stamps the record and settles every open item of the customer in "sd" that is the invoice's
// (same register, number as a number and document date).
DeferredVatCollectionOutcome CollectDeferredVatInvoice(const DeferredVatCollectionInput& input,
                                                       const DeferredVatCollectionPositions& positions);

// The message of an invoice collected or removed by another copy after the list was filled.
QString DeferredVatInvoiceGoneText();
