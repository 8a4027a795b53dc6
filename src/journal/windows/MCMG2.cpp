#include "journal/windows/MCMG2.h"

#include "core/RunValues.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/FieldRules.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"
#include "journal/windows/EntryDateFields.h"
#include "journal/windows/GenericEntryForm.h"
#include "journal/windows/GenericEntryPositions.h"

#include <QPushButton>
#include <QTimer>

MCMG2::MCMG2()
{
    m_form = new GenericEntryForm(this, QStringLiteral("Conto"), QStringLiteral(" "));
    command1 = MakeControlAt<QPushButton>(this, "command1", {2700, 7080, 1455, 375}, QStringLiteral("&Registra"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {4500, 7080, 1455, 375}, QStringLiteral("&Elimina"));
    connect(command1, &QPushButton::clicked, this, &MCMG2::PostRevisedEntry);
    connect(command2, &QPushButton::clicked, this, &MCMG2::RemoveEntry);
    // Removing the entry reads no field.
    ConfirmReads(command2, {});
    DecimalKeyAsComma(this);

    applyDesign({.title = QStringLiteral("Revisione movimento generico"),
                 .place = WindowPlace::Screen,
                 .size = TwipsRect{0, 0, 9720, 7620},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});

    // Opening only reads: the entry stays in the books until the corrected one is confirmed.
    m_loaded = LoadJournalEntry(SelectedEntryNumber, RevisedEntryPositions);
    if (!m_loaded) {
        // Nothing to revise (reported): the window goes as soon as it is shown.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_form->show(GenericEntryOfLoaded(*m_loaded));
    m_form->text1->setFocus();
    // Entered as the window opens, before any entry is noticed.
    StartDateFromYear(m_form->text1);
}

void MCMG2::PostRevisedEntry()
{
    if (!m_loaded)
        return;
    // The rules have accepted what the window shows: that is what is posted.
    m_form->storeShownRows();
    m_form->fillShownDates();
    if (!m_form->datesChecked(false) || m_form->rows.check())
        return;
    EntryDraft entry = m_form->draft();
    entry.rows = GenericEntryRows(entry.lines);
    // Refused (every row emptied, among others) or failed: the window stays open with what was
    // typed, the entry as it was.
    if (!ReplaceJournalEntry(*m_loaded, entry, RevisedEntryPositions))
        return;
    close();
}

void MCMG2::RemoveEntry()
{
    // The entry goes from a period whose book may be printed: the user is told as for a revision.
    TellUntoldRegistrationDateWarnings(m_form->text1);
    if (m_loaded && !RemoveJournalEntry(*m_loaded, RevisedEntryPositions))
        return;
    close();
}
