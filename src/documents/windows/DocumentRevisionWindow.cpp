#include "documents/windows/DocumentRevisionWindow.h"

#include "core/RunValues.h"
#include "core/windows/controls/Controls.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/fields/DecimalKey.h"
#include "documents/RowsFromBooks.h"
#include "documents/windows/DocumentEntryForm.h"
#include "documents/windows/DocumentWindowDesign.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

DocumentRevisionWindow::DocumentRevisionWindow(const DocumentWindowDesign& design) : m_design(design)
{
    m_form = new DocumentEntryForm(this, design);
    const double buttonsTop = 4380 + CreditedInvoiceLineHeight(design);
    Check1 = MakeControlAt<QCheckBox>(this, "Check1", {480, buttonsTop + 60, 3300, 255}, QStringLiteral("Registra anche nello scadenzario"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {4200, buttonsTop, 1455, 375}, QStringLiteral("&Registra"));
    command4 = MakeControlAt<QPushButton>(this, "command4", {6000, buttonsTop, 1455, 375}, QStringLiteral("&Elimina"));
    connect(command1, &QPushButton::clicked, this, &DocumentRevisionWindow::PostRevisedDocument);
    connect(command4, &QPushButton::clicked, this, &DocumentRevisionWindow::RemoveDocumentShown);
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(design.caption, WindowPlace::Screen, TwipsRect{0, 0, 8400, 5040 + CreditedInvoiceLineHeight(design)}));

    // Opening only reads: the document stays in the books until the corrected one is confirmed.
    m_loaded = LoadDocument(SelectedEntryNumber, design.kind, design.positions);
    if (m_loaded && m_loaded->deferredVatCollected) {
        // Its VAT was collected: the collection is cancelled first, or the VAT would be collected
        // twice.
        Beep();
        ShowMessage(DeferredVatCollectedText, MessageStyle::Exclamation, QString());
        m_loaded.reset();
    }
    if (!m_loaded) {
        // Nothing to revise (reported, or refused): the window goes as soon as it is shown.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_form->show(*m_loaded);
    Check1->setChecked(DueDatesFromTermsAtFirst(m_loaded->heldDueDates));
    m_form->focusFirst();
}

void DocumentRevisionWindow::PostRevisedDocument()
{
    if (!m_loaded || RefusedAsRowsLost(m_loaded->rowsLost, m_form->rowsAsShown()))
        return;
    auto draft = m_form->checkedDraft();
    if (!draft)
        return;
    if (!Check1->isChecked())
        draft->dueDates.reset();
    else if (draft->dueDates)
        draft->dueDates->anew = AskRevisedDueDatesAnew(*m_loaded, *draft, m_design.positions);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool replaced = ReplaceDocument(*m_loaded, *draft, m_design.positions).has_value();
    QApplication::restoreOverrideCursor();
    // Refused or failed: the window stays open with what was typed, the document as it was.
    if (replaced)
        close();
}

void DocumentRevisionWindow::RemoveDocumentShown()
{
    if (m_loaded && !RemoveDocument(*m_loaded, m_design.positions))
        return;
    close();
}
