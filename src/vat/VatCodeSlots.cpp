/*
 * Serves VAT register runs from the VAT code table, as totals kept for each table slot and as a
 * look-up of single codes that reads the archive once for each code found.
 */
#include "vat/VatCodeSlots.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"

VatCodeTotals::VatCodeTotals(int firstPosition)
{
    const VatCodeRows rows = ReadVatCodeTable(firstPosition);
    for (std::size_t slot = 0; slot < rows.size(); ++slot)
        m_slots[slot].row = rows[slot];
}

void VatCodeTotals::add(const QString& code, Money taxable, Money vat)
{
    if (code.trimmed().isEmpty())
        return;
    for (VatCodeSlot& slot : m_slots) {
        // Only the blank test trims: "22 " does not match a slot coded "22". The loop runs on
        // after a match, so slots sharing a code all get the amounts.
        if (slot.row.code.compare(code, Qt::CaseInsensitive) == 0) {
            slot.taxable += taxable;
            slot.vat += vat;
        }
    }
}

const VatCodeRecord* VatCodeLookUp::find(const QString& code)
{
    const auto known = m_found.constFind(code);
    if (known != m_found.cend())
        return &*known;
    QString indexKey, primaryKey;
    VatCodeRecord& read = VatCodeArchive.Read;
    if (ArchiveCall(m_site, VmxGet(VatCodeArchive.Handle, 1, ReadMode::Equal, code, indexKey, primaryKey, read)) != ArchiveStatus::Ok)
        return nullptr;
    // The hash keeps a copy because the next read overwrites the archive's shared record. The
    // pointer leads into the hash, and a later insertion may move its entries, so use it before
    // looking up another code.
    return &*m_found.insert(code, read);
}

void ShowVatCodeMissing(const QString& code)
{
    ShowMessage(QStringLiteral("Il codice iva ") + code
                    + QStringLiteral(" non risulta più registrato nella tabella iva. Il registro non sarà stampato correttamente."),
                MessageStyle::Exclamation, QStringLiteral("Errore"));
}
