/*
 * Edits the table of VAT codes as a fixed grid of VatCodeSlots rows. The constructor builds the
 * grid and fills it from ReadVatCodeTable; save reads the whole grid back through typedRows,
 * checks it for duplicate codes and stores it in one go. A row's index is its slot in the table on
 * the way in and on the way out, so the control arrays and VatCodeRows must keep the same order
 * and length.
 */
#include "accounts/windows/rtiva.h"

#include "accounts/Refusal.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/SelectOnEntry.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int FirstReadPosition = 164;

// Rows stand 240 twips apart, the first at 360.
double rowTop(int row)
{
    // Row 0 gives 360 and row 2 gives 840; the row after the last gives the first free place below
    // the grid.
    return 360 + 240.0 * row;
}

} // namespace

rtiva::rtiva()
{
    buildControls();
    // Has to follow buildControls, since it writes into the controls made there.
    showRows(ReadVatCodeTable(FirstReadPosition));
    applyDesign(FixedDialogDesign(QStringLiteral("Registrazione tabella Iva"), WindowPlace::Screen, {0, 0, 8160, 7080}));
}

void rtiva::buildControls()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 120, 735, 240}, QStringLiteral("Codice"));
    MakeControlAt<QLabel>(this, "Label2", {960, 120, 855, 240}, QStringLiteral("Aliquota"));
    MakeControlAt<QLabel>(this, "Label3", {1800, 120, 975, 240}, QStringLiteral("Indetraibile"));
    MakeControlAt<QLabel>(this, "Label4", {2880, 120, 1215, 240}, QStringLiteral("Descrizione"));
    for (int row = 0; row < VatCodeSlots; ++row) {
        const double top = rowTop(row);
        EditField* code = Text1[std::size_t(row)] = MakeArrayControlAt<EditField>(this, "Text1", row, {240, top, 615, 240});
        code->setMaxLength(2);
        SelectAllOnEntry(code);
        NumericEdit* rate = text2[std::size_t(row)] = MakeArrayControlAt<NumericEdit>(this, "text2", row, {960, top, 735, 240});
        // One decimal, two integer digits and no sign limit the rate to 0.0 up to 99.9.
        rate->setDecimals(1);
        rate->setIntegerDigits(2);
        rate->setNegativeAllowed(false);
        Check1[std::size_t(row)] = MakeArrayControlAt<QCheckBox>(this, "Check1", row, {2160, top, 255, 240});
        Text4[std::size_t(row)] = MakeArrayControlAt<EditField>(this, "Text4", row, {2880, top, 5040, 240});
    }
    // The buttons stand 120 twips below the grid and move with it if VatCodeSlots changes.
    const double below = rowTop(VatCodeSlots) + 120;
    command1 = MakeControlAt<QPushButton>(this, "command1", {2280, below, 1455, 375}, QStringLiteral("&Registra"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {4200, below, 1455, 375}, QStringLiteral("&Annulla"));

    // Tab starts at the buttons, then runs through code, rate and description row by row; the
    // check boxes come after the last row.
    std::vector<QWidget*> order{command1, Command2};
    for (int row = 0; row < VatCodeSlots; ++row)
        order.insert(order.end(), {Text1[std::size_t(row)], text2[std::size_t(row)], Text4[std::size_t(row)]});
    order.insert(order.end(), Check1.begin(), Check1.end());
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(command1, &QPushButton::clicked, this, &rtiva::save);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void rtiva::showRows(const VatCodeRows& rows)
{
    for (int row = 0; row < VatCodeSlots; ++row) {
        const VatCodeRow& slot = rows[std::size_t(row)];
        // A slot with a blank code leaves its row untouched instead of moving later rows up, so a
        // gap in the table shows as a gap in the grid.
        if (slot.code.trimmed().isEmpty())
            continue;
        Text1[std::size_t(row)]->setText(slot.code);
        text2[std::size_t(row)]->setEditNumericValue(slot.rate);
        Check1[std::size_t(row)]->setChecked(slot.nonDeductible);
        Text4[std::size_t(row)]->setText(slot.description);
    }
}

// Returns every row, blank ones included, with the texts exactly as typed; dropping a row here
// would shift the slots after it.
VatCodeRows rtiva::typedRows() const
{
    VatCodeRows rows;
    for (int row = 0; row < VatCodeSlots; ++row) {
        rows[std::size_t(row)] = {Text1[std::size_t(row)]->text(), text2[std::size_t(row)]->EditNumericValue(),
                                  Check1[std::size_t(row)]->isChecked(), Text4[std::size_t(row)]->text()};
    }
    return rows;
}

void rtiva::save()
{
    // Read once, so that the duplicate check and the saving work on the same values.
    const VatCodeRows rows = typedRows();
    if (const QString duplicate = DuplicateVatCodeText(rows); !duplicate.isEmpty()) {
        RefuseInput(duplicate);
        return;
    }
    // The window closes only after a successful save; otherwise it stays open with everything
    // typed.
    if (SaveVatCodeTable(rows))
        close();
}
