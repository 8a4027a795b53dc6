#pragma once

#include "vat/ManualVatLine.h"

#include <QString>
#include <optional>
#include <vector>

// Deleting by hand the register lines of one document of the chosen company and year, with the
// deferred-VAT record of a sales invoice, or a deferred-VAT record alone.

// The document: the register and its kind (purchases by protocol, sales by number and date,
// takings by number).
struct RegisterDocument {
    ManualRegister kind = ManualRegister::Purchases;
    QString vatRegister;  // as typed
    qint64 number = 0;
    QString date{};       // sales: the invoice date "dd/mm/yyyy"
};

// What was found of it: the keys of its lines, and the key of the invoice's deferred-VAT record.
struct FoundDocument {
    std::vector<QString> lineKeys;
    std::optional<QString> deferredKey;
};

// The deferred-VAT key of a sales invoice: register, five-digit number and "yyyymmdd" joined.
QString DeferredVatInvoiceKey(const QString& vatRegister, qint64 number, const QString& date);

// The lines of the document (and for a sales invoice its deferred-VAT record). Nothing when a
// read failed otherwise than by reaching the end (reported).
std::optional<FoundDocument> FindRegisterDocument(const RegisterDocument& document);

// Whether the document found may be deleted: none of its lines, nor the collection of the invoice's
// deferred-VAT record, stands in a month closed for good or being closed (said when one does). For
// before the question; the deletion checks again under the posting lock.
bool RegisterDocumentDeletable(const RegisterDocument& document, const FoundDocument& found);

// Deletes exactly the lines found that still match, with the record found, under the posting lock
// in one unit of work: a line another copy wrote since is left. False when nothing was deleted
// (reported).
bool DeleteRegisterDocument(const RegisterDocument& document, const FoundDocument& found);

// The primary key of the first deferred-VAT record under `invoiceKey`, none when there is none;
// false when the look-up failed (reported).
bool FindDeferredVatRecord(const QString& invoiceKey, std::optional<QString>& primaryKey);

// Whether that record may be deleted: neither its collection nor the invoice's lines stand in a
// month closed for good or being closed (said when one does). For before the question; the
// deletion checks again under the posting lock.
bool DeferredVatRecordDeletable(const QString& invoiceKey, const QString& primaryKey);

// Deletes that record when it is still the invoice's, under the posting lock in one unit of work,
// unless its collection or the invoice's lines stand in a month closed for good (said). False when
// nothing was deleted (reported).
bool DeleteDeferredVatRecord(const QString& invoiceKey, const QString& primaryKey);
