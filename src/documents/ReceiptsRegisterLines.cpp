/*
 * Stores takings in their VAT register, one line for each VAT group of the draft, and finds, reads
 * back or deletes them by register and number. The append fills the slot's Write record, and the
 * rest goes through KeyIndex to the shared register templates. Only the number field's check opens
 * and closes the register; the others work on the open one.
 */
#include "documents/ReceiptsRegisterLines.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/NumberedAppends.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "documents/RegisterKeyLines.h"
#include "documents/RowVat.h"

namespace {

using namespace ArchiveOperation;

const RegisterKeyIndex<ReceiptsVatRecord> KeyIndex{ReceiptsVatRegister, ArchiveDefs::ReceiptsVatRegister, 10, &ReceiptsVatRecord::RegisterAndNumber};

} // namespace

bool ReceiptsRegisterHolds(const QString& key, const ArchiveCallSite& failure)
{
    return RegisterHoldsKey(KeyIndex, key, failure);
}

bool TakingsNumberRegistered(const QString& key)
{
    OpenReceiptsVatRegister();
    // A register that did not open counts as not holding the number, so this early check does not
    // stand in for the one made when posting.
    const bool found = ReceiptsVatRegister.Handle != 0 && RegisterKeyFound(KeyIndex, key);
    CloseReceiptsVatRegister();
    return found;
}

bool AppendReceiptsRegisterLines(const DocumentDraft& draft, const RegisterLinePositions& positions)
{
    const DocumentHeader& header = draft.header;
    const QString documentDate = DateToYmd(header.documentDate);
    const QString number = FiveDigitNumber(header.number);
    for (const VatCodeGroup& group : draft.registerLines) {
        ReceiptsVatRecord& line = ReceiptsVatRegister.Write;
        line.clear();
        // Characters 4 and 5 of the date as the header has it: "15/03/2024" gives "03". The line's
        // Date takes the converted form instead.
        line.Month = header.documentDate.mid(3, 2);
        line.TakingsNumber = number;
        line.Date = documentDate;
        line.AmountWithVat = group.taxable.toDouble();
        line.VatCode = group.code;
        line.VatRate = VatRateText(group.code);
        line.VatAmount = group.vat.toDouble();
        line.VatRegister = header.vatRegister;
        line.RegisterAndNumber = draft.registerKey;
        const std::int32_t appended = AppendReceiptsVatLine(positions.counter);
        if (!ArchiveCallOk(CallSite(Write, ArchiveDefs::ReceiptsVatRegister, positions.insert), LastArchiveStatus) || appended == 0)
            return false;
    }
    return true;
}

bool RemoveReceiptsRegisterLines(const QString& key, const RegisterLinePositions& positions)
{
    // The lines are collected before the first deletion, so deleting does not disturb the walk
    // along the index.
    return RemoveRegisterKeyLines(KeyIndex, key, positions.firstDelete, positions.nextDelete);
}

std::vector<VatCodeGroup> ReceiptsRegisterGroups(const QString& key)
{
    // AmountWithVat is the member the append filled from the group's taxable, so 122.00 written
    // there comes back as taxable 122.00.
    return RegisterKeyGroups(KeyIndex, key, &ReceiptsVatRecord::AmountWithVat);
}
