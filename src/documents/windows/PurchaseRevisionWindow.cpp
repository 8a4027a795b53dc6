/*
 * Loads one purchase document from the books and either replaces it with the corrected version or
 * removes it. m_loaded keeps the document as it was read; both buttons pass it to the posting
 * functions, so it must not follow the edits made in the form. The window closes on success and
 * stays open on failure.
 */
#include "documents/windows/PurchaseRevisionWindow.h"

#include "core/RunValues.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "documents/RowsFromBooks.h"
#include "documents/windows/DocumentEntryForm.h"
#include "documents/windows/PurchaseEntryForm.h"
#include "documents/windows/PurchaseWindowDesign.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

PurchaseRevisionWindow::PurchaseRevisionWindow(const PurchaseWindowDesign& design) : m_design(design)
{
    m_form = new PurchaseEntryForm(this, design);
    constexpr double ButtonsTop = 4860;
    Check1 = MakeControlAt<QCheckBox>(this, "Check1", {480, ButtonsTop + 60, 3300, 255}, QStringLiteral("Registra anche nello scadenzario"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {4200, ButtonsTop, 1455, 375}, QStringLiteral("&Registra"));
    command4 = MakeControlAt<QPushButton>(this, "command4", {6000, ButtonsTop, 1455, 375}, QStringLiteral("&Elimina"));
    connect(command1, &QPushButton::clicked, this, &PurchaseRevisionWindow::PostRevisedDocument);
    connect(command4, &QPushButton::clicked, this, &PurchaseRevisionWindow::RemoveDocumentShown);
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(design.document.caption, WindowPlace::Screen, TwipsRect{0, 0, 8400, 5520}));

    // Opening only reads: the document stays in the books until the corrected one is confirmed.
    m_loaded = LoadPurchaseDocument(SelectedEntryNumber, design.positions);
    // The constructor runs before the window is shown, so the close is left to the event loop by a
    // zero timer. Until then m_loaded is empty, and both button handlers test for that.
    if (!m_loaded) {
        // Nothing to revise (reported): the window goes as soon as it is shown.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_form->show(*m_loaded);
    // The box starts from the due dates the document holds; its state at the confirm decides
    // whether the draft carries any.
    Check1->setChecked(DueDatesFromTermsAtFirst(m_loaded->heldDueDates));
    m_form->document->focusFirst();
}

void PurchaseRevisionWindow::PostRevisedDocument()
{
    // The rows on screen are compared with what loading lost before anything is checked or asked.
    if (!m_loaded || RefusedAsRowsLost(m_loaded->rowsLost, m_form->document->rowsAsShown()))
        return;
    auto draft = m_form->checkedDraft(Check1->isChecked());
    if (!draft)
        return;
    // Only a draft with due dates raises this question, and its answer must be in the draft before
    // the replacement. It is asked before the wait cursor is set.
    if (draft->dueDates)
        draft->dueDates->anew = AskRevisedDueDatesAnew(*m_loaded, *draft, m_design.positions);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool replaced = ReplacePurchaseDocument(*m_loaded, *draft, m_design.positions).has_value();
    QApplication::restoreOverrideCursor();
    // Refused or failed: the window stays open with what was typed, the document as it was.
    if (replaced) {
        close();
        return;
    }
    if (!draft->protocolReserved)
        m_form->focusProtocol();
}

// Removes the document as loaded, whatever was typed since. A failed removal keeps the window
// open; with nothing loaded it just closes.
void PurchaseRevisionWindow::RemoveDocumentShown()
{
    if (m_loaded && !RemovePurchaseDocument(*m_loaded, m_design.positions))
        return;
    close();
}
