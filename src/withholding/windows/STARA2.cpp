/*
 * Prints the withholding certification of one named payee or of all those read when the window was
 * made. The two option buttons decide which run print() starts and whether the name field can be
 * used. Preview, heading and notes are gathered into one CertificationChoices that serves both
 * runs.
 */
#include "withholding/windows/STARA2.h"

#include "accounts/windows/AccountField.h"
#include "core/ScreenPointer.h"
#include "core/messages/Refusal.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "withholding/WithholdingCertification.h"
#include "withholding/windows/PayeeField.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

STARA2::STARA2() : m_payees(WithholdingPayees())
{
    buildControls();
    applyDesign(FixedDialogDesign(QStringLiteral("Stampa certificazione ritenuta d'acconto"), WindowPlace::MainArea,
                                  {0, 0, 6855, 4560}));
}

void STARA2::buildControls()
{
    // The group makes the two options exclude each other, so testing one of them is enough to know
    // the run.
    auto* runs = new QButtonGroup(this);
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {360, 360, 2160, 255}, QStringLiteral("Singolo fornitore"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {360, 840, 2160, 255}, QStringLiteral("Tutti i fornitori"));
    runs->addButton(Option1);
    runs->addButton(Option2);
    // Setting the button in code emits no clicked signal, so chooseRun does not run here. None is
    // needed: the name field and its label start enabled, which suits the single run.
    Option1->setChecked(true);
    Label4 = MakeControlAt<QLabel>(this, "Label4", {2640, 600, 1200, 255}, QStringLiteral("Fornitore"));
    text50 = MakeControlAt<AccountField>(this, "text50", {2640, 840, 3735, 285}, AccountFieldSetup{});
    SetUpPayeeField(text50);
    MakeControlAt<QLabel>(this, "Label1", {240, 1440, 1200, 255}, QStringLiteral("Note"));
    // The control index starts at 1 and the array at 0: text2[0] is index 1 at 1680, text2[4] is
    // index 5 at 1680 + 240 * 4 = 2640. Writing 1680.0 makes the sum a double, as an int worked
    // out at run time may not be narrowed inside the braces.
    for (int i = 0; i < 5; ++i) {
        text2[std::size_t(i)] = MakeArrayControlAt<EditField>(this, "text2", i + 1, {240, 1680.0 + 240 * i, 6375, 240});
        text2[std::size_t(i)]->setMaxLength(70);
    }
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 3120, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {2760, 3120, 2400, 255}, QStringLiteral("Intestazione"));
    // The list the all-suppliers run follows; the user has no use for it on screen.
    Combo1 = MakeControlAt<QComboBox>(this, "Combo1", {240, 3480, 4800, 315});
    for (const WithholdingPayee& payee : m_payees)
        Combo1->addItem(PayeeListText(payee));
    Combo1->hide();
    command1 = MakeControlAt<QPushButton>(this, "command1", {1980, 3960, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3540, 3960, 1335, 375}, QStringLiteral("&Annulla"));

    // Combo1 is hidden and so has no place in the chain.
    QWidget* const order[] = {Option1, Option2, text50, text2[0], text2[1], text2[2], text2[3], text2[4],
                              Check1,  Check2,  command1, Command2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(Option1, &QAbstractButton::clicked, this, &STARA2::chooseRun);
    connect(Option2, &QAbstractButton::clicked, this, &STARA2::chooseRun);
    connect(command1, &QPushButton::clicked, this, &STARA2::print);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// The name is asked for only for a single supplier; it stays typed while the other run is chosen.
void STARA2::chooseRun()
{
    // Serves the clicks of both buttons, reading the state rather than asking which one was
    // pressed.
    const bool single = Option1->isChecked();
    text50->setEnabled(single);
    Label4->setEnabled(single);
}

void STARA2::print()
{
    CertificationChoices choices{.preview = Check1->isChecked(), .companyHeader = Check2->isChecked(), .notes = {}};
    // All five notes go in, blank ones too, so each keeps its position in the list.
    for (EditField* note : text2)
        choices.notes.push_back(note->text());
    // Comes before the check of the name: in this run text50 is disabled, and a name still
    // standing in it must not matter.
    if (Option2->isChecked()) {
        PrintAllWithholdingCertifications(m_payees, choices);
        return;
    }
    // No supplier named, no certification to print: said rather than nothing done.
    if (text50->text().isEmpty()) {
        ShowRefusal(Refusal{QStringLiteral("NON E' STATO INSERITO IL FORNITORE")});
        text50->setFocus();
        return;
    }
    // A name that is no payee's prints nothing rather than another account's certification.
    if (!PrintPayeeCertification(text50->text(), choices)) {
        Beep();
        text50->setFocus();
    }
}
