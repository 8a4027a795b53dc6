#include "documents/windows/mcco2.h"

#include "core/RunValues.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "documents/RowsFromBooks.h"
#include "documents/TakingsPosting.h"
#include "documents/windows/DocumentEntryForm.h"
#include "documents/windows/TakingsEntryForm.h"
#include "documents/windows/TakingsWindowDesign.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

mcco2::mcco2()
{
    const TakingsWindowDesign& design = TakingsRevisionWindow();
    m_form = new TakingsEntryForm(this, design);
    command1 = MakeControlAt<QPushButton>(this, "command1", {4200, 4380, 1455, 375}, QStringLiteral("&Registra"));
    command4 = MakeControlAt<QPushButton>(this, "command4", {6000, 4380, 1455, 375}, QStringLiteral("&Elimina"));
    connect(command1, &QPushButton::clicked, this, &mcco2::PostRevisedTakings);
    connect(command4, &QPushButton::clicked, this, &mcco2::RemoveTakingsShown);
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(design.document.caption, WindowPlace::Screen, TwipsRect{0, 0, 8400, 5040}));

    // Opening only reads: the takings stay in the books until the corrected ones are confirmed.
    m_loaded = LoadTakings(SelectedEntryNumber, design.positions);
    if (!m_loaded) {
        // Nothing to revise (reported): the window goes as soon as it is shown.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_form->show(*m_loaded);
    m_form->document->focusFirst();
}

void mcco2::PostRevisedTakings()
{
    if (!m_loaded || RefusedAsRowsLost(m_loaded->rowsLost, m_form->document->rowsAsShown()))
        return;
    auto draft = m_form->checkedDraft();
    if (!draft)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool numberReserved = false;
    const bool replaced = ReplaceTakings(*m_loaded, *draft, TakingsRevisionWindow().positions, &numberReserved).has_value();
    QApplication::restoreOverrideCursor();
    if (replaced) {
        close();
        return;
    }
    // Refused or failed: the window stays open with what was typed, the takings as they were.
    if (numberReserved)
        m_form->document->text2->setText(draft->header.number);
    else
        m_form->document->text2->setFocus();
}

void mcco2::RemoveTakingsShown()
{
    if (m_loaded && !RemoveTakings(*m_loaded, TakingsRevisionWindow().positions))
        return;
    close();
}
