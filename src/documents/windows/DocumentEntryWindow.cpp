#include "documents/windows/DocumentEntryWindow.h"

#include "core/RunValues.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/focus/FieldRules.h"
#include "documents/DocumentPosting.h"
#include "documents/windows/DocumentEntryForm.h"
#include "documents/windows/DocumentWindowDesign.h"
#include "shell/windows/DocumentImageOffer.h"
#include "shell/windows/ShellServices.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

DocumentEntryWindow::DocumentEntryWindow(const DocumentWindowDesign& design) : m_design(design)
{
    m_form = new DocumentEntryForm(this, design);
    const double buttonsTop = 4380 + CreditedInvoiceLineHeight(design);
    command1 = MakeControlAt<QPushButton>(this, "command1", {600, buttonsTop, 1455, 375}, QStringLiteral("&Registra"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {2400, buttonsTop, 1455, 375}, design.newPartyCaption);
    command3 = MakeControlAt<QPushButton>(this, "command3", {4200, buttonsTop, 1455, 375}, QStringLiteral("Nuovo &sottoc."));
    command4 = MakeControlAt<QPushButton>(this, "command4", {6000, buttonsTop, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &DocumentEntryWindow::PostDocumentTyped);
    // The new account's window opens beside this one, which keeps what was typed.
    connect(command2, &QPushButton::clicked, this, [&design] { ShowProgramWindow(design.newPartyWindow, menu_table::Shown::Child); });
    connect(command3, &QPushButton::clicked, this, [] { ShowProgramWindow(QStringLiteral("RPC"), menu_table::Shown::Child); });
    connect(command4, &QPushButton::clicked, this, &QWidget::close);
    // The windows these open keep this one as it is: they read none of its fields.
    ConfirmReads(command2, {});
    ConfirmReads(command3, {});
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(design.caption, WindowPlace::MainArea, TwipsRect{0, 0, 8400, 5040 + CreditedInvoiceLineHeight(design)}));
    m_form->text4->setText(design.descriptionPreset);
    m_form->vatRegister->setText(QStringLiteral("1"));
    m_form->text1->setText(YearDateMask);
    m_form->focusFirst();
}

void DocumentEntryWindow::PostDocumentTyped()
{
    const auto draft = m_form->checkedDraft();
    if (!draft)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool posted = PostDocument(*draft, m_design.positions).has_value();
    // A document that was not posted stays in the window as it was typed, to be posted again.
    if (!posted) {
        QApplication::restoreOverrideCursor();
        return;
    }
    m_form->rememberAndClear();
    QApplication::restoreOverrideCursor();
    ImageDocumentNumber = draft->header.number.toDouble();
    ImageRegisterNumber = std::int16_t(draft->header.vatRegister.toInt());
    ImageRegisterKind = m_design.imageRegisterKind;
    // The window may be closed while the image is offered.
    const QPointer<DocumentEntryWindow> window(this);
    OfferDocumentImageCapture();
    if (window)
        m_form->focusFirst();
}
