/*
 * Builds a dialog with one number field and a preview choice, and passes both to the global
 * PrintJournalControl when "OK" is clicked. The field is limited while it is being typed in, so
 * the click itself checks nothing.
 */
#include "journal/windows/STMC1.h"

#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "journal/JournalPrint.h"
#include "journal/windows/DigitsOnly.h"

#include <QLabel>
#include <QPushButton>

STMC1::STMC1()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 270, 1100, 255}, QStringLiteral("Dal numero:"));
    Text1 = MakeControlAt<EditField>(this, "Text1", {1380, 240, 1200, 285});
    Text1->setMaxLength(8);  // line numbers have eight digits
    AcceptDigitsOnly(Text1);
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 780, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {840, 1320, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2640, 1320, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &STMC1::PrintJournalControl);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Stampa controllo Prima Nota"), WindowPlace::MainArea, {0, 0, 4815, 1980}));
    Text1->setFocus();
}

// The number goes over as text, just as the field holds it, and an empty field goes over as an
// empty text. The window doesn't close itself afterwards.
void STMC1::PrintJournalControl()
{
    ::PrintJournalControl(Text1->text(), Check1->isChecked());
}
