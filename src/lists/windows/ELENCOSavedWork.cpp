// The yearly list window's "Salva" and "Apri": its whole work to the saved files and back.
#include "lists/windows/ELENCO.h"

#include "core/ScreenPointer.h"
#include "core/windows/fields/MaskedEdit.h"
#include "lists/SavedWorkLists.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// Writes the combos' positions from `at` on and leaves `at` behind the last one, so that
// successive calls fill one array without gaps: three groups of 12 and two of 6 make exactly 48. A
// combo without a choice gives -1.
template <std::size_t N>
void positionsOf(const std::array<QComboBox*, N>& combos, std::array<int, 48>& positions, std::size_t& at)
{
    for (QComboBox* combo : combos)
        positions[at++] = combo->currentIndex();
}

// A position outside the combo's list leaves its choice as it was.
void choose(QComboBox* combo, int position)
{
    // Position -1 is let through because it clears the choice; a combo of five entries takes -1 to
    // 4.
    if (position >= -1 && position < combo->count())
        combo->setCurrentIndex(position);
}

// The counterpart of positionsOf. A position that choose turns down is still used up, so the
// combos after it keep their own.
template <std::size_t N>
void choosePositions(const std::array<QComboBox*, N>& combos, const std::array<int, 48>& positions, std::size_t& at)
{
    for (QComboBox* combo : combos)
        choose(combo, positions[at++]);
}

} // namespace

void ELENCO::saveWork()
{
    // The groups go in as 1A, 1B, 1C, 1D, 1E, at 0, 12, 24, 36 and 42; openSavedWork reads them
    // back in this order, and changing it on one side would give the codes to the wrong combos.
    SavedDeclarant saved;
    saved.data = declarantData();
    saved.sexPosition = Combo500->currentIndex();
    std::size_t at = 0;
    positionsOf(Combo1A, saved.vatCodePositions, at);
    positionsOf(Combo1B, saved.vatCodePositions, at);
    positionsOf(Combo1C, saved.vatCodePositions, at);
    positionsOf(Combo1D, saved.vatCodePositions, at);
    positionsOf(Combo1E, saved.vatCodePositions, at);
    SaveWorkLists(saved, m_customers.rows, m_suppliers.rows);
}

void ELENCO::openSavedWork()
{
    // Without a saved work the window keeps its fields and rows as they are.
    const std::optional<SavedWork> work = OpenSavedWorkLists();
    if (!work)
        return;
    ShowHourglassPointer();
    const DeclarantData& d = work->declarant.data;
    // The tick first: switching the blocks empties the fields that go before the texts arrive.
    Check500->setChecked(d.IsNaturalPerson);
    // Called directly because setChecked signals only a change: a box already in the saved state
    // would signal nothing.
    switchNaturalPersonBlock(d.IsNaturalPerson);
    text1->setText(d.TaxCode);
    text2->setText(d.VatNumber);
    text3->setText(d.CompanyName);
    text4->setText(d.SeatTown);
    text5->setText(d.SeatProvince);
    text500->setText(d.Surname);
    text501->setText(d.FirstName);
    text502->setText(d.BirthDate);
    text503->setText(d.BirthTown);
    text504->setText(d.BirthProvince);
    choose(Combo500, work->declarant.sexPosition);
    text6->setText(d.ObligedTaxCode);
    text7->setText(d.IntermediaryTaxCode);
    text8->setText(d.CafNumber);
    text9->setText(d.CommitmentDate);
    choose(combo2, d.CommitmentType);
    std::size_t at = 0;
    const std::array<int, 48>& positions = work->declarant.vatCodePositions;
    choosePositions(Combo1A, positions, at);
    choosePositions(Combo1B, positions, at);
    choosePositions(Combo1C, positions, at);
    choosePositions(Combo1D, positions, at);
    choosePositions(Combo1E, positions, at);
    // The saved rows replace those in the window, and the views, the summary and the path label
    // are refreshed from them afterwards.
    m_customers.rows = work->customers;
    m_suppliers.rows = work->suppliers;
    showRows(m_customers);
    showRows(m_suppliers);
    refreshListSummary();
    refreshFilePathLabel();
    ShowArrowPointer();
}
