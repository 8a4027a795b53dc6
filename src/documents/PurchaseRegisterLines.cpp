/*
 * Keeps a purchase document's VAT groups as lines of the purchase VAT register. Look-ups,
 * read-back and deletion hand KeyIndex to the shared register templates, while the append fills
 * the slot's Write record itself. Apart from the protocol field's check, which opens and closes
 * the register, everything here needs it already open.
 */
#include "documents/PurchaseRegisterLines.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/NumberedAppends.h"
#include "core/isam/ArchiveCall.h"
#include "documents/RegisterKeyLines.h"
#include "documents/PurchaseDraft.h"
#include "documents/RowVat.h"

namespace {

using namespace ArchiveOperation;

// Index 11 has to be the one ordered by RegisterAndProtocol: the templates walk it and stop at the
// first line whose member differs from the key.
const RegisterKeyIndex<PurchaseVatRecord> KeyIndex{PurchaseVatRegister, ArchiveDefs::PurchaseVatRegister, 11, &PurchaseVatRecord::RegisterAndProtocol};

} // namespace

bool PurchaseRegisterHolds(const QString& key, const ArchiveCallSite& failure)
{
    return RegisterHoldsKey(KeyIndex, key, failure);
}

bool PurchaseProtocolRegistered(const QString& key)
{
    OpenPurchaseVatRegister();
    const bool found = PurchaseVatRegister.Handle != 0 && RegisterKeyFound(KeyIndex, key);
    // With no handle the look-up is skipped and the protocol counts as not registered.
    ClosePurchaseVatRegister();
    return found;
}

bool AppendPurchaseRegisterLines(const PurchaseDraft& draft, const QString& supplierCode, const RegisterLinePositions& positions)
{
    const DocumentHeader& header = draft.header;
    for (const VatCodeGroup& group : draft.registerLines) {
        PurchaseVatRecord& line = PurchaseVatRegister.Write;
        // The groups share one Write record: cleared, it carries nothing over from the line
        // before.
        line.clear();
        line.Month = header.registrationDate.mid(3, 2);
        line.Protocol = FiveDigitNumber(draft.protocol);
        line.DocumentNumber = SixDigitNumber(header.number);
        line.DocumentDate = header.documentDate;
        line.SupplierCode = supplierCode;
        line.TaxableAmount = group.taxable.toDouble();
        line.VatCode = group.code;
        line.VatRate = VatRateText(group.code);
        line.VatAmount = group.vat.toDouble();
        line.VatRegister = header.vatRegister;
        line.RegisterAndProtocol = draft.registerKey();
        line.RegistrationDate = header.registrationDate;
        line.CreditNoteText = draft.creditNote ? draft.credited.date.right(4) : QString();
        const std::int32_t number = AppendPurchaseVatLine(positions.counter);
        // A number of 0 fails even under a good status. Lines of earlier groups stay written until
        // the caller rolls back.
        if (!ArchiveCallOk(CallSite(Write, ArchiveDefs::PurchaseVatRegister, positions.insert), LastArchiveStatus) || number == 0)
            return false;
    }
    return true;
}

bool RemovePurchaseRegisterLines(const QString& key, const RegisterLinePositions& positions)
{
    return RemoveRegisterKeyLines(KeyIndex, key, positions.firstDelete, positions.nextDelete);
}

std::vector<VatCodeGroup> PurchaseRegisterGroups(const QString& key)
{
    return RegisterKeyGroups(KeyIndex, key, &PurchaseVatRecord::TaxableAmount);
}
