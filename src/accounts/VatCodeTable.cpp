/*
 * Moves the VAT code table between its archive and an array of rows, where the index of a row is
 * its slot. Reading and writing build the record key with the same function, so a row goes back to
 * the record it came from. Both pass through the archive's shared Read and Write buffers. Saving
 * does not look for repeated codes: a caller that wants them refused calls DuplicateVatCodeText
 * first.
 */
#include "accounts/VatCodeTable.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"

#include <algorithm>

namespace {

// Each slot's write is reported at a position of its own, from this one on.
constexpr int FirstWritePosition = 139;

constexpr ArchiveCallSite slotSite(int operation, int position)
{
    return CallSite(operation, ArchiveDefs::VatCodeArchive, position);
}

} // namespace

QString VatCodeSlotKey(int slot)
{
    // Slot 0 is the one key without padding: 0 gives "0", 7 gives "07" and 24 gives "24".
    return slot == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(slot, 2, 10, QChar(u'0'));
}

VatCodeRows ReadVatCodeTable(int firstPosition)
{
    std::array<int, VatCodeSlots> positions{};
    for (int slot = 0; slot < VatCodeSlots; ++slot)
        positions[std::size_t(slot)] = firstPosition + slot;
    return ReadVatCodeTable(positions);
}

VatCodeRows ReadVatCodeTable(const std::array<int, VatCodeSlots>& positions)
{
    VatCodeRows rows;
    QString indexKey, primaryKey;
    for (int slot = 0; slot < VatCodeSlots; ++slot) {
        VatCodeRecord& read = VatCodeArchive.Read;
        const std::int16_t status = ArchiveCall(slotSite(ArchiveOperation::Read, positions[std::size_t(slot)]),
                                                VmxGet(VatCodeArchive.Handle, 0, ReadMode::Equal, VatCodeSlotKey(slot), indexKey, primaryKey, read));
        // What a failed read left in the buffer belongs to another slot.
        if (status != ArchiveStatus::Ok || read.Code.trimmed().isEmpty())
            continue;
        // Only exactly 100 sets the flag; another percentage reads as deductible.
        rows[std::size_t(slot)] = {read.Code, read.Rate, read.NonDeductiblePercent == 100, read.Description};
    }
    return rows;
}

QString DuplicateVatCodeText(const VatCodeRows& rows)
{
    for (const VatCodeRow& row : rows) {
        if (row.code.trimmed().isEmpty())
            continue;
        const QString upper = row.code.toUpper();
        // The count includes the row itself, so a code that stands once gives 1. "a1" and "A1"
        // count as 2, while "A1" and "A1 " stay different codes.
        const auto count = std::count_if(rows.begin(), rows.end(), [&](const VatCodeRow& other) { return other.code.toUpper() == upper; });
        if (count > 1)
            return QStringLiteral("Il codice ") + row.code + QStringLiteral(" è stato inserito ") + QString::number(count) + QStringLiteral(" volte");
    }
    return {};
}

bool SaveVatCodeTable(const VatCodeRows& rows)
{
    const bool saved = RunUnitOfWork(slotSite(ArchiveOperation::Write, FirstWritePosition), [&] {
        bool written = true;
        for (int slot = 0; slot < VatCodeSlots && written; ++slot) {
            const VatCodeRow& row = rows[std::size_t(slot)];
            VatCodeRecord& write = VatCodeArchive.Write;
            write.Code = row.code;
            write.Rate = row.rate;
            write.NonDeductiblePercent = row.nonDeductible ? 100 : 0;
            write.Description = row.description;
            // A failed slot ends the loop, and the false handed back keeps the unit of work from
            // storing the slots before it.
            written = ArchiveCallOk(slotSite(ArchiveOperation::Write, FirstWritePosition + slot), VmxPut(VatCodeArchive.Handle, VatCodeSlotKey(slot), write, WriteMode::Write));
        }
        return written;
    });
    // The flush waits for a completed unit of work, and its status does not change the result.
    if (saved)
        LastArchiveStatus = VmxFlush(VatCodeArchive.Handle);  // not reported
    return saved;
}
