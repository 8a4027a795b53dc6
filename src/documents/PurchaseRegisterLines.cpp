#include "documents/PurchaseRegisterLines.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/NumberedAppends.h"
#include "core/isam/ArchiveCall.h"
#include "documents/PurchaseDraft.h"
#include "documents/RowVat.h"

namespace {

using namespace ArchiveOperation;

std::int16_t lookUp(const QString& key)
{
    QString indexKey, primaryKey;
    return VmxGet(PurchaseVatRegister.Handle, 11, ReadMode::Equal, key, indexKey, primaryKey, PurchaseVatRegister.Read);
}

} // namespace

bool PurchaseRegisterHolds(const QString& key, const ArchiveCallSite& failure)
{
    const std::int16_t status = lookUp(key);
    if (status == ArchiveStatus::Ok)
        return PurchaseVatRegister.Read.RegisterAndProtocol == key;
    if (status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex)
        return false;
    ArchiveCall(failure, status);
    return true;
}

bool PurchaseProtocolRegistered(const QString& key)
{
    OpenPurchaseVatRegister();
    const bool found = PurchaseVatRegister.Handle != 0 && lookUp(key) == ArchiveStatus::Ok;
    ClosePurchaseVatRegister();
    return found;
}

bool AppendPurchaseRegisterLines(const PurchaseDraft& draft, const QString& supplierCode, const RegisterLinePositions& positions)
{
    const DocumentHeader& header = draft.header;
    for (const VatCodeGroup& group : draft.registerLines) {
        PurchaseVatRecord& line = PurchaseVatRegister.Write;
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
        if (!ArchiveCallOk(CallSite(Write, ArchiveDefs::PurchaseVatRegister, positions.insert), LastArchiveStatus) || number == 0)
            return false;
    }
    return true;
}

bool RemovePurchaseRegisterLines(const QString& key, const RegisterLinePositions& positions)
{
    std::vector<QString> keys;
    QString indexKey, primaryKey;
    PurchaseVatRecord& line = PurchaseVatRegister.Read;
    for (std::int16_t status = VmxGet(PurchaseVatRegister.Handle, 11, ReadMode::Equal, key, indexKey, primaryKey, line);
         status == ArchiveStatus::Ok && line.RegisterAndProtocol == key;
         status = VmxGet(PurchaseVatRegister.Handle, 11, ReadMode::Next, QString(), indexKey, primaryKey, line))
        keys.push_back(primaryKey);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const int position = i == 0 ? positions.firstDelete : positions.nextDelete;
        if (!ArchiveCallOk(CallSite(Delete, ArchiveDefs::PurchaseVatRegister, position), VmxDelete(PurchaseVatRegister.Handle, keys[i])))
            return false;
    }
    return true;
}
