/*
 * Lays out the takings entry window and posts what is typed in it. A click on command1 takes a
 * checked draft from the form and hands it to PostTakings; the outcome decides whether the form is
 * cleared for the next takings or left as typed.
 */
#include "documents/windows/mcco.h"

#include "core/RunValues.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "documents/TakingsPosting.h"
#include "documents/windows/DocumentEntryForm.h"
#include "documents/windows/TakingsEntryForm.h"
#include "documents/windows/TakingsWindowDesign.h"

#include <QApplication>
#include <QPushButton>

mcco::mcco()
{
    const TakingsWindowDesign& design = TakingsWindow();
    m_form = new TakingsEntryForm(this, design);
    command1 = MakeControlAt<QPushButton>(this, "command1", {600, 4380, 1455, 375}, QStringLiteral("&Registra"));
    command4 = MakeControlAt<QPushButton>(this, "command4", {6000, 4380, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &mcco::PostTakingsTyped);
    connect(command4, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(design.document.caption, WindowPlace::MainArea, TwipsRect{0, 0, 8400, 5040}));
    DocumentEntryForm& d = *m_form->document;
    d.text4->setText(design.document.descriptionPreset);
    d.vatRegister->setText(QStringLiteral("1"));
    d.text1->setText(YearDateMask);
    d.focusFirst();
}

void mcco::PostTakingsTyped()
{
    // Not const: PostTakings may settle on another number, which is read back from the draft's
    // header below.
    auto draft = m_form->checkedDraft();
    if (!draft)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool numberReserved = false;
    const bool posted = PostTakings(*draft, TakingsWindow().positions, &numberReserved).has_value();
    // Qt stacks override cursors, so this one restore matches the one set before the posting.
    QApplication::restoreOverrideCursor();
    DocumentEntryForm& d = *m_form->document;
    // The first free number the user took in place of the one typed.
    if (numberReserved)
        d.text2->setText(draft->header.number);
    // Takings that were not posted stay in the window as they were typed, to be posted again.
    if (!posted) {
        // With a number newly taken the field already shows it and the focus stays put; otherwise
        // the caret goes back to the number.
        if (!numberReserved)
            d.text2->setFocus();
        return;
    }
    // The defaults are read from the fields before they are emptied, so this runs only after a
    // successful posting.
    m_form->rememberAndClear();
    d.focusFirst();
}
