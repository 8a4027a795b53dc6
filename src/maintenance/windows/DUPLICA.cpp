/*
 * Builds the company duplication dialog and carries out one duplication from it. The constructor
 * reads the current company's record first, because the proposed name is made from it. OK passes
 * through a name check and a confirmation before the copy is asked for, and the window closes by
 * itself when the outcome is Created; otherwise it stays open with the typed name. CompanyArchive
 * is shared record state, so the current company is read back after the copy and again on closing.
 */
#include "maintenance/windows/DUPLICA.h"

#include "core/ScreenPointer.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "maintenance/CompanyDuplication.h"
#include "maintenance/CompanyLookup.h"

#include <QLabel>
#include <QPushButton>

namespace {
// Limits both the typed name and the proposed one, so the two stay in step.
constexpr int NameLength = 40;
}

DUPLICA::DUPLICA()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 240, 6135, 615},
                          QStringLiteral("Viene creata una nuova azienda con gli stessi archivi, sia dati che valori, "
                                         "dell'azienda e dell'anno contabile corrente."))
        ->setWordWrap(true);
    MakeControlAt<QLabel>(this, "Label2", {240, 1020, 2400, 255}, QStringLiteral("Descrizione nuova azienda"));
    text1 = MakeControlAt<EditField>(this, "text1", {240, 1260, 6135, 315});
    text1->setMaxLength(NameLength);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1320, 1860, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3960, 1860, 1335, 375}, QStringLiteral("&Annulla"));

    ReadCurrentCompanyBack();
    // "COPIA " takes 6 of the 40 characters, so a current name longer than 34 loses its end here.
    text1->setText((QStringLiteral("COPIA ") + CompanyArchive.Read.Name).left(NameLength));

    connect(command1, &QPushButton::clicked, this, &DUPLICA::duplicate);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Duplicazione azienda"), WindowPlace::Screen, {0, 0, 6615, 2520}));
}

void DUPLICA::closeEvent(QCloseEvent* event)
{
    ReadCurrentCompanyBack();
    ProgramWindow::closeEvent(event);
}

void DUPLICA::duplicate()
{
    // A name of blanks only would be no name at all.
    if (text1->text().trimmed().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("Non è stata inserita la descrizione"), MessageStyle::Exclamation, QStringLiteral("Errore"));
        text1->setFocus();
        return;
    }
    if (ShowMessage(QStringLiteral("Confermare l'operazione ?"), MessageStyle::QuestionNo, QString()) != MessageResult::Yes)
        return;
    ShowHourglassPointer();
    const NewCompanyOutcome outcome = DuplicateChosenCompany(text1->text());
    ShowArrowPointer();
    // Comes before the outcome is tested, so the record is read back after a failed copy too.
    ReadCurrentCompanyBack();
    if (outcome == NewCompanyOutcome::Created)
        close();
}
