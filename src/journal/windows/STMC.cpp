/*
 * Builds a small print dialog and passes its choices to the global PrintJournal. The two dates
 * come from PrintDateRange, the kind from EntryKindChoice and the preview choice from Check2, and
 * this window reads them only when "OK" is clicked.
 */
#include "journal/windows/STMC.h"

#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/MaskedEdit.h"
#include "journal/JournalPrint.h"
#include "journal/windows/EntryKindChoice.h"
#include "journal/windows/PrintDateRange.h"

#include <QPushButton>

STMC::STMC()
{
    m_dates = new PrintDateRange(this, 240, 240);
    m_kinds = new EntryKindChoice(this, 240, 840);
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 1920, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1500, 2400, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3360, 2400, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &STMC::PrintJournal);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    applyDesign(FixedDialogDesign(QStringLiteral("Stampa Prima Nota"), WindowPlace::MainArea, {0, 0, 6240, 3060}));
    // The window opens with the focus in text1, as if entered.
    m_dates->enterFromDate();
}

void STMC::PrintJournal()
{
    // With dates that fail their check nothing is printed and the window stays as it is. The
    // leading :: reaches the free function; without it the name would mean this method.
    if (m_dates->checked())
        ::PrintJournal({m_dates->text1->text(), m_dates->text2->text(), m_kinds->kind(), Check2->isChecked()});
}
