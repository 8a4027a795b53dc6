/*
 * Keeps a sales document's lines in the sales VAT register: writes one per VAT-code group, tells
 * whether a key is taken, reads the lines back as groups and deletes them. Writing stamps each
 * line with the draft's register key, and the other operations search by that key through
 * KeyIndex. They work on a register the caller has opened, except SalesInvoiceRegistered, which
 * opens and closes it itself.
 */
#include "documents/SalesRegisterLines.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/NumberedAppends.h"
#include "core/isam/ArchiveCall.h"
#include "documents/RegisterKeyLines.h"
#include "core/text/SignPositionText.h"

namespace {

using namespace ArchiveOperation;

const RegisterKeyIndex<SalesVatRecord> KeyIndex{SalesVatRegister, ArchiveDefs::SalesVatRegister, 10, &SalesVatRecord::RegisterAndNumber};

// The rate as the register keeps it, with a sign position (" 22", " 8.5"); a code missing from
// the table has none.
QString rateText(const QString& vatCode)
{
    QString indexKey, primaryKey;
    // Any failed read, not just a missing code, ends in the text of 0, and the line is still
    // written.
    if (VmxGet(VatCodeArchive.Handle, 1, ReadMode::Equal, vatCode, indexKey, primaryKey, VatCodeArchive.Read) != ArchiveStatus::Ok)
        return SignedNumberText(0);
    return SignedNumberText(VatCodeArchive.Read.Rate);
}

} // namespace

bool SalesRegisterHolds(const QString& registerKey, const ArchiveCallSite& failure)
{
    return RegisterHoldsKey(KeyIndex, registerKey, failure);
}

bool SalesInvoiceRegistered(const QString& registerKey)
{
    OpenSalesVatRegister();
    // A register that did not open has handle 0 and gives false, the same answer as a number not
    // found.
    const bool found = SalesVatRegister.Handle != 0 && RegisterKeyFound(KeyIndex, registerKey);
    CloseSalesVatRegister();
    return found;
}

bool AppendSalesRegisterLines(const DocumentDraft& draft, const QString& customerCode, const RegisterLinePositions& positions)
{
    const DocumentHeader& header = draft.header;
    for (const VatCodeGroup& group : draft.registerLines) {
        SalesVatRecord& line = SalesVatRegister.Write;
        line.clear();
        // The month is cut from a day-first date: "15/03/2024" gives "03". On a credit note for an
        // invoice dated in 2023, RegistrationDate below becomes "15/03/20242023".
        line.Month = header.registrationDate.mid(3, 2);
        line.DocumentNumber = FiveDigitNumber(header.number);
        line.DocumentDate = header.documentDate;
        line.CustomerCode = customerCode;
        line.TaxableAmount = group.taxable.toDouble();
        line.VatCode = group.code;
        line.VatRate = rateText(group.code);
        line.VatAmount = group.vat.toDouble();
        line.VatRegister = header.vatRegister;
        line.RegisterAndNumber = draft.registerKey;
        // A credit note adds the year of the invoice it credits; readers take the first ten.
        line.RegistrationDate = header.registrationDate + (draft.kind.creditNote ? header.creditedDate.right(4) : QString());
        // A number of 0 counts as a failure even when the status is good. Lines appended earlier
        // in the loop are not taken back here.
        const std::int32_t number = AppendSalesVatLine(positions.counter);
        if (!ArchiveCallOk(CallSite(Write, ArchiveDefs::SalesVatRegister, positions.insert), LastArchiveStatus) || number == 0)
            return false;
    }
    return true;
}

bool RemoveSalesRegisterLines(const QString& registerKey, const RegisterLinePositions& positions)
{
    return RemoveRegisterKeyLines(KeyIndex, registerKey, positions.firstDelete, positions.nextDelete);
}

std::vector<VatCodeGroup> SalesRegisterGroups(const QString& registerKey)
{
    return RegisterKeyGroups(KeyIndex, registerKey, &SalesVatRecord::TaxableAmount);
}
