#include "vat/VatCancellation.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/PostingLock.h"
#include "core/RunValues.h"
#include "core/dates/DateForms.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"

namespace {

using namespace ArchiveOperation;

// The reads and deletions are reported under the positions at which each archive reports its
// opening.
constexpr int PurchasesPosition = 23, SalesPosition = 25, TakingsPosition = 24, DeferredPosition = 9720;

QString fiveDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 5, 10, QChar(u'0'));
}

bool scanEnded(std::int16_t status)
{
    return status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex;
}

// One register of the three: its archive, the index of register and number joined, and whether a
// record is one of the document's lines.
template <class R>
struct Register {
    ArchiveSlot<R>& slot;
    const ArchiveDefinition& definition;
    int index;
    int position;
    bool (*matches)(const R&, const RegisterDocument&);
    VatRegisterKind kind;
};

bool purchaseMatches(const PurchaseVatRecord& r, const RegisterDocument& d)
{
    return r.VatRegister == d.vatRegister && r.Protocol == fiveDigits(d.number);
}
bool salesMatches(const SalesVatRecord& r, const RegisterDocument& d)
{
    return r.VatRegister == d.vatRegister && r.DocumentNumber == fiveDigits(d.number) && r.DocumentDate == d.date;
}
bool takingsMatches(const ReceiptsVatRecord& r, const RegisterDocument& d)
{
    return r.VatRegister == d.vatRegister && r.TakingsNumber == fiveDigits(d.number);
}

const Register<PurchaseVatRecord> Purchases{PurchaseVatRegister, ArchiveDefs::PurchaseVatRegister, 11, PurchasesPosition, purchaseMatches,
                                            VatRegisterKind::Purchases};
const Register<SalesVatRecord> Sales{SalesVatRegister, ArchiveDefs::SalesVatRegister, 10, SalesPosition, salesMatches, VatRegisterKind::Sales};
const Register<ReceiptsVatRecord> Takings{ReceiptsVatRegister, ArchiveDefs::ReceiptsVatRegister, 10, TakingsPosition, takingsMatches,
                                          VatRegisterKind::Takings};

// The keys of the document's lines, through the index of register and number.
template <class R>
std::optional<std::vector<QString>> lineKeys(const Register<R>& reg, const RegisterDocument& document)
{
    OpenArchive(reg.definition);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    std::vector<QString> keys;
    const QString joined = document.vatRegister + fiveDigits(document.number);
    QString indexKey, primaryKey;
    R& record = reg.slot.Read;
    std::int16_t status = VmxGet(reg.slot.Handle, reg.index, ReadMode::Equal, joined, indexKey, primaryKey, record);
    for (; status == ArchiveStatus::Ok && indexKey == joined;
         status = VmxGet(reg.slot.Handle, reg.index, ReadMode::Next, QString(), indexKey, primaryKey, record)) {
        if (reg.matches(record, document))
            keys.push_back(primaryKey);
    }
    const bool read = status == ArchiveStatus::Ok || scanEnded(status)
                      || ArchiveCallOk(CallSite(Read, reg.definition, reg.position), status);
    CloseArchive(reg.definition);
    if (!read)
        return std::nullopt;
    return keys;
}

// The first record under the invoice key, on the open deferred-VAT archive.
std::int16_t lookUpDeferred(const QString& invoiceKey, QString& primaryKey)
{
    QString indexKey;
    DeferredVatRecord& record = DeferredVatArchive.Read;
    const std::int16_t status = VmxGet(DeferredVatArchive.Handle, 1, ReadMode::Equal, invoiceKey, indexKey, primaryKey, record);
    if (status == ArchiveStatus::Ok && record.InvoiceKey != invoiceKey)
        return ArchiveStatus::NotFound;
    return status;
}

// Deletes the line under `key` when it is still one of the document's.
template <class R>
bool deleteLine(const Register<R>& reg, const RegisterDocument& document, const QString& key)
{
    QString indexKey, primaryKey;
    const std::int16_t status = VmxGet(reg.slot.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, reg.slot.Read);
    if (scanEnded(status) || (status == ArchiveStatus::Ok && !reg.matches(reg.slot.Read, document)))
        return true;  // gone or replaced meanwhile
    if (!ArchiveCallOk(CallSite(Read, reg.definition, reg.position), status))
        return false;
    return ArchiveCallOk(CallSite(Delete, reg.definition, reg.position), VmxDelete(reg.slot.Handle, key));
}

// The deferred-VAT record under `primaryKey`, deleted when it is still the invoice's.
bool deleteDeferred(const QString& invoiceKey, const QString& primaryKey)
{
    QString indexKey, found;
    const std::int16_t status = VmxGet(DeferredVatArchive.Handle, 0, ReadMode::Equal, primaryKey, indexKey, found, DeferredVatArchive.Read);
    if (scanEnded(status) || (status == ArchiveStatus::Ok && DeferredVatArchive.Read.InvoiceKey != invoiceKey))
        return true;
    const ArchiveCallSite site = CallSite(Delete, ArchiveDefs::DeferredVatArchive, DeferredPosition);
    return ArchiveCallOk(site, status) && ArchiveCallOk(site, VmxDelete(DeferredVatArchive.Handle, primaryKey));
}

// `work` under the posting lock in one unit of work, reported at `site`, once `allowed` (under the
// same lock, having said why not) lets it.
bool underLock(const ArchiveCallSite& site, const std::function<bool()>& allowed, const std::function<bool()>& work)
{
    const PostingLock lock;
    if (!lock.acquired()) {
        ReportArchiveError(site);
        return false;
    }
    return allowed() && RunUnitOfWork(site, work);
}

// A collection of the working year counted in a settlement stored for good keeps its record.
bool collectionOpen(const DeferredVatRecord& record)
{
    return !record.CollectionDate.startsWith(CurrentYear)
        || VatMonthOpen(VatRegisterKind::DeferredCollections, QString(), record.CollectionDate.mid(4, 2), ClosedMonthUse::Cancellation);
}

// The deferred-VAT record under `primaryKey`, when it is still the invoice's, is no collection
// closed for good.
bool deferredOpen(const QString& invoiceKey, const QString& primaryKey)
{
    QString indexKey, found;
    const DeferredVatRecord& record = DeferredVatArchive.Read;
    return VmxGet(DeferredVatArchive.Handle, 0, ReadMode::Equal, primaryKey, indexKey, found, DeferredVatArchive.Read) != ArchiveStatus::Ok
        || record.InvoiceKey != invoiceKey || collectionOpen(record);
}

// No line found stands in a month closed for good in its register or the settlement.
template <class R>
bool linesOpen(const Register<R>& reg, const FoundDocument& found)
{
    for (const QString& key : found.lineKeys) {
        QString indexKey, primaryKey;
        const R& line = reg.slot.Read;
        if (VmxGet(reg.slot.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, reg.slot.Read) == ArchiveStatus::Ok
            && !VatMonthOpen(reg.kind, line.VatRegister, line.Month, ClosedMonthUse::Cancellation))
            return false;
    }
    return true;
}

// The sales lines of the invoice under `invoiceKey` (register, five-digit number, "yyyymmdd")
// stand in open months: its deferred-VAT record decides how the invoice counts in their settlement
// and what their register notes.
bool invoiceLinesOpen(const QString& invoiceKey)
{
    const qsizetype registerLength = invoiceKey.size() - 13;
    const RegisterDocument invoice{.kind = ManualRegister::Sales, .vatRegister = invoiceKey.left(registerLength),
                                   .number = invoiceKey.mid(registerLength, 5).toLongLong(), .date = YmdToDate(invoiceKey.right(8))};
    const std::optional<std::vector<QString>> keys = lineKeys(Sales, invoice);
    if (!keys)
        return false;
    OpenArchive(Sales.definition);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;
    const bool open = linesOpen(Sales, FoundDocument{*keys, std::nullopt});
    CloseArchive(Sales.definition);
    return open;
}

// The document's lines found, and the invoice's deferred-VAT record, stand in open months (said
// when not). The register and, with the record, the deferred-VAT archive are open.
template <class R>
bool documentOpen(const Register<R>& reg, const RegisterDocument& document, const FoundDocument& found)
{
    return linesOpen(reg, found)
           && (!found.deferredKey
               || deferredOpen(DeferredVatInvoiceKey(document.vatRegister, document.number, document.date), *found.deferredKey));
}

// `work` with the register open and, for a document with a deferred-VAT record, the deferred-VAT
// archive; false when one could not be opened (reported).
template <class R>
bool withArchivesOpen(const Register<R>& reg, const FoundDocument& found, const std::function<bool()>& work)
{
    OpenArchive(reg.definition);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;
    const bool deferred = found.deferredKey.has_value();
    if (deferred)
        OpenDeferredVatArchive();
    const bool done = LastArchiveStatus == ArchiveStatus::Ok && work();
    const std::int16_t status = LastArchiveStatus;
    if (deferred)
        CloseDeferredVatArchive();
    CloseArchive(reg.definition);
    LastArchiveStatus = status;
    return done;
}

template <class R>
bool deleteLines(const Register<R>& reg, const RegisterDocument& document, const FoundDocument& found)
{
    return withArchivesOpen(reg, found, [&] {
        return underLock(CallSite(Delete, reg.definition, reg.position), [&] { return documentOpen(reg, document, found); }, [&] {
            for (const QString& key : found.lineKeys) {
                if (!deleteLine(reg, document, key))
                    return false;
            }
            return !found.deferredKey
                   || deleteDeferred(DeferredVatInvoiceKey(document.vatRegister, document.number, document.date), *found.deferredKey);
        });
    });
}

template <class R>
bool documentDeletable(const Register<R>& reg, const RegisterDocument& document, const FoundDocument& found)
{
    return withArchivesOpen(reg, found, [&] { return documentOpen(reg, document, found); });
}

// `work` with the deferred-VAT archive open; false when it could not be opened (reported).
bool withDeferredVatArchiveOpen(const std::function<bool()>& work)
{
    OpenDeferredVatArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;
    const bool done = work();
    const std::int16_t status = LastArchiveStatus;
    CloseDeferredVatArchive();
    LastArchiveStatus = status;
    return done;
}

// The deferred-VAT record is no collection closed for good, and its invoice's lines stand in open
// months (said when not). The deferred-VAT archive is open.
bool deferredRecordOpen(const QString& invoiceKey, const QString& primaryKey)
{
    return deferredOpen(invoiceKey, primaryKey) && invoiceLinesOpen(invoiceKey);
}

} // namespace

QString DeferredVatInvoiceKey(const QString& vatRegister, qint64 number, const QString& date)
{
    return vatRegister + fiveDigits(number) + DateToYmd(date);
}

std::optional<FoundDocument> FindRegisterDocument(const RegisterDocument& document)
{
    FoundDocument found;
    std::optional<std::vector<QString>> keys;
    switch (document.kind) {
    case ManualRegister::Purchases: keys = lineKeys(Purchases, document); break;
    case ManualRegister::Sales: keys = lineKeys(Sales, document); break;
    case ManualRegister::Takings: keys = lineKeys(Takings, document); break;
    case ManualRegister::DeferredOnly: return std::nullopt;
    }
    if (!keys)
        return std::nullopt;
    found.lineKeys = std::move(*keys);
    if (document.kind == ManualRegister::Sales
        && !FindDeferredVatRecord(DeferredVatInvoiceKey(document.vatRegister, document.number, document.date), found.deferredKey))
        return std::nullopt;
    return found;
}

bool RegisterDocumentDeletable(const RegisterDocument& document, const FoundDocument& found)
{
    switch (document.kind) {
    case ManualRegister::Purchases: return documentDeletable(Purchases, document, found);
    case ManualRegister::Sales: return documentDeletable(Sales, document, found);
    case ManualRegister::Takings: return documentDeletable(Takings, document, found);
    case ManualRegister::DeferredOnly: break;
    }
    return false;
}

bool DeleteRegisterDocument(const RegisterDocument& document, const FoundDocument& found)
{
    switch (document.kind) {
    case ManualRegister::Purchases: return deleteLines(Purchases, document, found);
    case ManualRegister::Sales: return deleteLines(Sales, document, found);
    case ManualRegister::Takings: return deleteLines(Takings, document, found);
    case ManualRegister::DeferredOnly: break;
    }
    return false;
}

bool FindDeferredVatRecord(const QString& invoiceKey, std::optional<QString>& primaryKey)
{
    primaryKey.reset();
    OpenDeferredVatArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;
    QString key;
    const std::int16_t status = lookUpDeferred(invoiceKey, key);
    const bool read = status == ArchiveStatus::Ok || scanEnded(status)
                      || ArchiveCallOk(CallSite(Read, ArchiveDefs::DeferredVatArchive, DeferredPosition), status);
    if (status == ArchiveStatus::Ok)
        primaryKey = key;
    CloseDeferredVatArchive();
    return read;
}

bool DeferredVatRecordDeletable(const QString& invoiceKey, const QString& primaryKey)
{
    return withDeferredVatArchiveOpen([&] { return deferredRecordOpen(invoiceKey, primaryKey); });
}

bool DeleteDeferredVatRecord(const QString& invoiceKey, const QString& primaryKey)
{
    return withDeferredVatArchiveOpen([&] {
        return underLock(CallSite(Delete, ArchiveDefs::DeferredVatArchive, DeferredPosition),
                         [&] { return deferredRecordOpen(invoiceKey, primaryKey); }, [&] { return deleteDeferred(invoiceKey, primaryKey); });
    });
}
