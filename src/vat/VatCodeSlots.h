#pragma once

#include "accounts/VatCodeTable.h"
#include "core/isam/StatusReport.h"
#include "core/money/Money.h"
#include "core/records/TableRecords.h"

#include <QHash>
#include <QString>

#include <array>

// The 25 slots of the VAT code table as a register print or the VAT settlement totals them: each
// slot's code, rate, non-deductible share and description, read once at the start of the run, with
// a taxable and a VAT total.
struct VatCodeSlot {
    VatCodeRow row;
    Money taxable;
    Money vat;

    bool hasTotals() const { return !taxable.isZero() || !vat.isZero(); }
};

class VatCodeTotals {
public:
    // Reads the table, each slot's read reported at `firstPosition` + slot: the registers read from
    // 777 (sales), 807 (purchases), 837 (takings).
    explicit VatCodeTotals(int firstPosition);

    // Adds the amounts to every slot whose code is `code`, compared without regard to case; a
    // blank code adds to none.
    void add(const QString& code, Money taxable, Money vat);

    const std::array<VatCodeSlot, VatCodeSlots>& codeSlots() const { return m_slots; }

private:
    std::array<VatCodeSlot, VatCodeSlots> m_slots;
};

// The VAT codes of a register's lines looked up by the table's code index, each code found read
// once a run. A code the table lacks is looked up, and reported at `site`, each time it is asked for.
class VatCodeLookUp {
public:
    explicit VatCodeLookUp(const ArchiveCallSite& site) : m_site(site) {}
    // The code's record; null when the table lacks it (reported).
    const VatCodeRecord* find(const QString& code);

private:
    ArchiveCallSite m_site;
    QHash<QString, VatCodeRecord> m_found;
};

// A register line whose VAT code is no longer in the table: the user is told that the register
// will not come out right (style 48, title "Errore").
void ShowVatCodeMissing(const QString& code);
