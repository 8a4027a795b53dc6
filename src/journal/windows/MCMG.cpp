/*
 * Lets the user type a free journal movement and posts it. The form holds the fields and rows;
 * posting takes a draft from it, derives the rows to register from the draft's lines and hands the
 * draft to the journal. After a success the description joins the history and the form is made
 * ready for the next entry, with the window still open.
 */
#include "journal/windows/MCMG.h"

#include "accounts/windows/TypeAheadField.h"
#include "core/RunValues.h"
#include "core/entry/DescriptionHistory.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/focus/FieldRules.h"
#include "journal/GenericEntry.h"
#include "journal/JournalPosting.h"
#include "journal/windows/GenericEntryForm.h"
#include "journal/windows/GenericEntryPositions.h"
#include "shell/windows/ShellServices.h"

#include <QApplication>
#include <QPushButton>

MCMG::MCMG()
{
    m_form = new GenericEntryForm(this, QStringLiteral("Sottoconto"), QString());
    command1 = MakeControlAt<QPushButton>(this, "command1", {1800, 7080, 1455, 375}, QStringLiteral("&Registra"));
    command3 = MakeControlAt<QPushButton>(this, "command3", {3600, 7080, 1455, 375}, QStringLiteral("Nuovo &sottoc."));
    command4 = MakeControlAt<QPushButton>(this, "command4", {5400, 7080, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &MCMG::PostGenericEntry);
    connect(command3, &QPushButton::clicked, this, [] { ShowProgramWindow(QStringLiteral("RPC"), menu_table::Shown::Child); });
    connect(command4, &QPushButton::clicked, this, &QWidget::close);
    // Opening the chart's entry window stores nothing: a row refusing does not stop it.
    ConfirmReads(command3, {});
    DecimalKeyAsComma(this);

    MaskedEdit* text1 = m_form->text1;
    EditField* text4 = m_form->text4;
    // The description completes from those of earlier entries.
    connect(text4, &EditField::EditKeyPress, this,
            [text4](int& key) { DescriptionTypeAhead(*text4, key, TypeAhead::DescriptionHistory); });

    applyDesign({.title = QStringLiteral("Registrazione movimento generico"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 9720, 7620},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
    // The year's mask is the starting date of the first entry; after a posting the reset keeps the
    // registration date instead.
    text1->setText(YearDateMask);
    text1->setFocus();
}

void MCMG::PostGenericEntry()
{
    // The rules have accepted what the window shows: that is what is posted.
    m_form->storeShownRows();
    // The dates are completed before they are checked, or an untyped one would be judged as its
    // mask. A true result from the row check stops the posting, and the rows are not checked while
    // a date is refused.
    m_form->fillShownDates();
    if (!m_form->datesChecked(true) || m_form->rows.check())
        return;
    EntryDraft entry = m_form->draft();
    entry.rows = GenericEntryRows(entry.lines);
    // Qt stacks override cursors, so this call needs its one restore. It comes before the early
    // return, or a failed posting would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool posted = PostJournalEntry(entry, GenericEntryPositions).has_value();
    QApplication::restoreOverrideCursor();
    // A posting that did not go through keeps what was typed, to be posted again.
    if (!posted)
        return;
    // Taken from the draft and not from the form, and reached after a successful posting alone, so
    // refused entries add nothing to the history.
    AddDescriptionToHistory(entry.description);
    m_form->resetKeepingRegistrationDate();
}
