#pragma once

#include "core/counters/Counters.h"
#include "core/money/Money.h"

#include <QString>

// The records of the deferred-VAT archive "is" (one per company, holding every year): one per
// sales invoice whose VAT becomes chargeable at its collection, pending until the collection
// stamps its collection date. The archive must be open (KeepArchiveOpen), before the posting lock
// for the calls that write.

// The invoice a record stands for: its register, number and document date together tell it from
// the invoices of other years.
struct DeferredVatInvoice {
    QString vatRegister;
    QString number;        // five digits
    QString documentDate;  // "yyyymmdd"
    bool operator==(const DeferredVatInvoice&) const = default;
};

// What a deferred-VAT invoice records: the sums of its rows and its total.
struct DeferredVatRequest {
    DeferredVatInvoice invoice;
    Money taxable;
    Money vat;
    Money total;
    bool operator==(const DeferredVatRequest&) const = default;
};

// Where a posting reports the archive's calls.
struct DeferredVatPositions {
    CounterPositions counter;  // "is" advanced for the record
    int insert = 0;
    int remove = 0;
};

inline const QString DeferredVatCollectedText =
    QStringLiteral("L'incasso della fattura è già registrato: annullarlo prima di revisionare la fattura");

// Appends the pending record of `request` for the customer `customerCode`, under the next "is"
// value (a key another year took moves on). The caller holds the posting lock. False when it was
// not written (reported).
bool AppendDeferredVat(const DeferredVatRequest& request, const QString& customerCode, const DeferredVatPositions& positions);

// Whether a record of `invoice` carries a collection date.
bool DeferredVatCollected(const DeferredVatInvoice& invoice);

// Deletes every record of `invoice`, collected or not: the caller refused collected ones first.
// False at the first deletion that failed (reported).
bool RemoveDeferredVatRecords(const DeferredVatInvoice& invoice, const DeferredVatPositions& positions);
