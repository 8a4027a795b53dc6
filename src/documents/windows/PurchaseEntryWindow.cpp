/*
 * Takes purchase documents one after another through the shared form. The confirm asks the form
 * for a checked draft, posts it, clears the form and offers to capture an image of the document.
 * Opening the window runs the design's disableOther and closing it runs enableOther, so the two
 * must stay paired. A failed posting leaves the form untouched.
 */
#include "documents/windows/PurchaseEntryWindow.h"

#include "core/RunValues.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/focus/FieldRules.h"
#include "documents/PurchasePosting.h"
#include "documents/windows/PurchaseEntryForm.h"
#include "documents/windows/PurchaseWindowDesign.h"
#include "shell/windows/DocumentImageOffer.h"
#include "shell/windows/ShellServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>

PurchaseEntryWindow::PurchaseEntryWindow(const PurchaseWindowDesign& design) : m_design(design)
{
    m_form = new PurchaseEntryForm(this, design);
    // The buttons stand 480 twips below the form's protocol row, which is at 4380; moving that row
    // means moving these.
    constexpr double ButtonsTop = 4860;
    command1 = MakeControlAt<QPushButton>(this, "command1", {600, ButtonsTop, 1455, 375}, QStringLiteral("&Registra"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {2400, ButtonsTop, 1455, 375}, design.document.newPartyCaption);
    command3 = MakeControlAt<QPushButton>(this, "command3", {4200, ButtonsTop, 1455, 375}, QStringLiteral("Nuovo &sottoc."));
    command4 = MakeControlAt<QPushButton>(this, "command4", {6000, ButtonsTop, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &PurchaseEntryWindow::PostDocumentTyped);
    // The new account's window opens beside this one, which keeps what was typed.
    connect(command2, &QPushButton::clicked, this, [] { ShowProgramWindow(QStringLiteral("regforn"), menu_table::Shown::Child); });
    connect(command3, &QPushButton::clicked, this, [] { ShowProgramWindow(QStringLiteral("RPC"), menu_table::Shown::Child); });
    connect(command4, &QPushButton::clicked, this, &QWidget::close);
    // The windows these open keep this one as it is: they read none of its fields.
    ConfirmReads(command2, {});
    ConfirmReads(command3, {});
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(design.document.caption, WindowPlace::MainArea, TwipsRect{0, 0, 8400, 5520}));
    // The presets are written once, at opening; what later documents start with is left to the
    // form's rememberAndClear.
    m_form->document->text4->setText(design.document.descriptionPreset);
    m_form->document->vatRegister->setText(QStringLiteral("1"));
    m_form->document->text1->setText(YearDateMask);
    // Both hooks are optional in the design, so they are tested before the call.
    if (design.disableOther)
        design.disableOther();
    m_form->document->focusFirst();
}

// Gives back what the constructor disabled, then lets the base class handle the event.
void PurchaseEntryWindow::closeEvent(QCloseEvent* event)
{
    if (m_design.enableOther)
        m_design.enableOther();
    ProgramWindow::closeEvent(event);
}

void PurchaseEntryWindow::PostDocumentTyped()
{
    // A design without payment terms always asks for due dates, which for a credit note means one
    // at sight. With terms, they are asked for only if some are chosen: an invoice with an empty
    // list posts none.
    auto draft = m_form->checkedDraft(!m_design.paymentTerms || (m_form->Combo1 && m_form->Combo1->currentIndex() >= 0));
    if (!draft)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool posted = PostPurchaseDocument(*draft, m_design.positions).has_value();
    QApplication::restoreOverrideCursor();
    // A document that was not posted stays in the window as it was typed, to be posted again.
    if (!posted) {
        // An unreserved protocol sends the user back to that field; after other failures the focus
        // is not moved.
        if (!draft->protocolReserved)
            m_form->focusProtocol();
        return;
    }
    m_form->rememberAndClear();
    // The values come from the draft because the form has just been emptied. They are shared run
    // values and must be set before the image is offered.
    ImageDocumentNumber = draft->protocol.toDouble();
    ImageRegisterNumber = std::int16_t(draft->header.vatRegister.toInt());
    ImageRegisterKind = m_design.document.imageRegisterKind;
    // The window may be closed while the image is offered.
    const QPointer<PurchaseEntryWindow> window(this);
    // The QPointer becomes null if the window is destroyed during this call, and m_form goes with
    // the window; hence the test before the focus is set.
    OfferDocumentImageCapture();
    if (window)
        m_form->document->focusFirst();
}
