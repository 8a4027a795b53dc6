/*
 * Each operation on the payment terms runs as a lambda between the opening and the closing of the
 * archive. Look-ups by description go through the second index and yield the primary key, which a
 * deletion needs. Records pass through the archive's program-wide read and write buffers, so
 * results are copied out before the closing. An insertion takes its lock first, and only then
 * checks the description, chooses a key and writes.
 */
#include "parties/PaymentTermsTable.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadTerm = CallSite(Read, ArchiveDefs::PaymentTermsArchive, 1149);
constexpr ArchiveCallSite WriteTerm = CallSite(Write, ArchiveDefs::PaymentTermsArchive, 1146);
constexpr ArchiveCallSite DeleteTerm = CallSite(Delete, ArchiveDefs::PaymentTermsArchive, 1147);
} // namespace site

constexpr int KeyIndex = 0;
constexpr int DescriptionIndex = 1;
constexpr int HighestKey = 2000;
// No term is ever stored under this key: its record lock guards the choice of a new key.
const QString InsertionLockKey = QStringLiteral("0000");

QString termKey(int number)
{
    // Padding to four digits keeps the text order of the keys equal to their number order: 7 gives
    // "0007" and 2000 gives "2000".
    return QStringLiteral("%1").arg(number, 4, 10, QChar(u'0'));
}

// Looks a key up in an index of the open archive, into the read buffer; not reported.
std::int16_t lookUp(int index, const QString& key, QString& primaryKey)
{
    QString indexKey;
    return VmxGet(PaymentTermsArchive.Handle, index, ReadMode::Equal, key, indexKey, primaryKey, PaymentTermsArchive.Read);
}

bool descriptionStored(const QString& description)
{
    QString primaryKey;
    return lookUp(DescriptionIndex, description, primaryKey) == ArchiveStatus::Ok;
}

// The lowest number whose key is free; the highest key when every one is in use, so that the
// insert-only write refuses it.
int firstFreeKey()
{
    QString primaryKey;
    // With "0001", "0002" and "0004" stored the search returns 3, so the number of a deleted term
    // is used again. The highest key is not looked up here: it is returned once 1 to 1999 are all
    // found.
    for (int number = 1; number < HighestKey; ++number) {
        if (lookUp(KeyIndex, termKey(number), primaryKey) != ArchiveStatus::Ok)
            return number;
    }
    return HighestKey;
}

// Runs `work` on the open archive and closes it on every way out.
template <class Work>
auto withTermsArchive(Work work)
{
    OpenPaymentTermsArchive();
    // The destructor runs after the return value has been built, so `work` may return a copy of
    // the read buffer while the archive is still open.
    struct Closer {
        ~Closer() { ClosePaymentTermsArchive(); }
    } closer;
    return work();
}

} // namespace

QStringList PaymentTermDescriptions()
{
    return withTermsArchive([] {
        QStringList descriptions;
        // Without an open archive there is nothing to read, and the caller gets an empty list.
        if (PaymentTermsArchive.Handle == 0)
            return descriptions;
        // Sets the position ahead of the first description, so that the first Next read below
        // returns it.
        VmxBOF(PaymentTermsArchive.Handle, DescriptionIndex);
        QString indexKey, primaryKey;
        while (VmxGet(PaymentTermsArchive.Handle, DescriptionIndex, ReadMode::Next, QString(), indexKey, primaryKey,
                      PaymentTermsArchive.Read)
               == ArchiveStatus::Ok)
            descriptions.append(PaymentTermsArchive.Read.Description);
        return descriptions;
    });
}

std::optional<PaymentTermsRecord> ReadPaymentTerm(const QString& description)
{
    // The return type is spelled out because the two returns, nullopt and a record, have different
    // types and could not be deduced as one.
    return withTermsArchive([&]() -> std::optional<PaymentTermsRecord> {
        QString primaryKey;
        if (ArchiveCall(site::ReadTerm, lookUp(DescriptionIndex, description, primaryKey)) != ArchiveStatus::Ok)
            return std::nullopt;
        return PaymentTermsArchive.Read;
    });
}

bool PaymentTermDescriptionTaken(const QString& description)
{
    return withTermsArchive([&] { return descriptionStored(description); });
}

PaymentTermInsertion InsertPaymentTerm(const PaymentTermsRecord& term)
{
    return withTermsArchive([&] {
        const ArchiveHandle handle = PaymentTermsArchive.Handle;
        // When the lock is not granted there is nothing to unlock, so this way out skips the
        // release at the end.
        if (WaitForRecordLock(handle, InsertionLockKey) != ArchiveStatus::Ok)
            return PaymentTermInsertion::Failed;
        PaymentTermInsertion result = PaymentTermInsertion::DescriptionTaken;
        if (!descriptionStored(term.Description)) {
            PaymentTermsArchive.Write = term;
            // The search for a free key fills only the read buffer, so the term just placed in the
            // write buffer is still intact when it is written. If "2000" is returned but already
            // stored, the insert is refused and the result is Failed.
            const bool written = ArchiveCallOk(site::WriteTerm, VmxPut(handle, termKey(firstFreeKey()), PaymentTermsArchive.Write, WriteMode::Insert));
            result = written ? PaymentTermInsertion::Stored : PaymentTermInsertion::Failed;
            if (written)
                VmxFlush(handle);
        }
        // Reached whether the term was stored, refused or already present. It must come before the
        // archive closes, since it needs the open handle.
        VmxUnlock(handle, InsertionLockKey);
        return result;
    });
}

void DeletePaymentTerm(const QString& description)
{
    withTermsArchive([&] {
        QString primaryKey;
        if (lookUp(DescriptionIndex, description, primaryKey) == ArchiveStatus::Ok)
            ArchiveCall(site::DeleteTerm, VmxDelete(PaymentTermsArchive.Handle, primaryKey));
    });
}
