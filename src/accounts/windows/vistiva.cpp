/*
 * Builds a grid of labels from a single read of the VAT code table, made in the constructor.
 * Nothing reads the table again, so a change saved while the window is open does not reach the
 * labels. After construction the class handles two events: showing, which places the surrounding
 * frame and takes the keyboard, and a key press, where Esc closes the window.
 */
#include "accounts/windows/vistiva.h"

#include "core/money/NumberFormat.h"
#include "core/windows/controls/Controls.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QKeyEvent>

namespace {

constexpr int FirstReadPosition = 114;

} // namespace

vistiva::vistiva()
{
    MakeControlAt<QLabel>(this, "Label61", {240, 30, 735, 240}, QStringLiteral("Codice"));
    MakeControlAt<QLabel>(this, "Label62", {960, 30, 855, 240}, QStringLiteral("Aliquota"));
    MakeControlAt<QLabel>(this, "Label63", {1800, 30, 975, 240}, QStringLiteral("Indetraibile"));
    MakeControlAt<QLabel>(this, "Label64", {2880, 30, 1215, 240}, QStringLiteral("Descrizione"));
    const VatCodeRows rows = ReadVatCodeTable(FirstReadPosition);
    for (int row = 0; row < VatCodeSlots; ++row) {
        const std::size_t k = std::size_t(row);
        // Rows are 240 twips apart below the headings: row 0 starts at 270 and row 24 at 270 +
        // 5760 = 6030, ending at 6270, inside the design height of 6480.
        const double top = 270 + 240.0 * row;
        Label1[k] = MakeArrayControlAt<QLabel>(this, "Label1", row, {240, top, 615, 240});
        Label2[k] = MakeArrayControlAt<QLabel>(this, "Label2", row, {960, top, 735, 240});
        Label3[k] = MakeArrayControlAt<QLabel>(this, "Label3", row, {2160, top, 255, 240}, QStringLiteral("X"));
        Label4[k] = MakeArrayControlAt<QLabel>(this, "Label4", row, {2880, top, 5040, 240});
        Label2[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const VatCodeRow& slot = rows[k];
        const bool used = !slot.code.trimmed().isEmpty();
        // The "X" is already in the label, so it has to be hidden before the free slots are
        // skipped below; otherwise each free slot would show one.
        Label3[k]->setVisible(used && slot.nonDeductible);
        if (!used)
            continue;
        Label1[k]->setText(slot.code);
        Label2[k]->setText(FormatNumber(slot.rate, QStringLiteral("0.###############")));
        Label4[k]->setText(slot.description);
    }
    // With no control to take it, the window itself has the keyboard, for Esc.
    setFocusPolicy(Qt::StrongFocus);
    applyDesign(FixedDialogDesign(QStringLiteral("Tabella Iva"), WindowPlace::Free, {0, 0, 8160, 6480}));
}

void vistiva::keyPressEvent(QKeyEvent* event)
{
    // Esc is used up here; other keys go on to the base class, which keeps its own handling of
    // them.
    if (event->key() == Qt::Key_Escape)
        close();
    else
        ProgramWindow::keyPressEvent(event);
}

void vistiva::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    // In the main window's area, 400 twips from its left edge, at its top.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->move(TwipsToPixelsX(400), 0);
    setFocus();
}
