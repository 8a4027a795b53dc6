/*
 * Shows the following year's number and, on "OK", hands the whole creation to CreateFollowingYear,
 * then turns its outcome into a message or silence. The constructor only builds and wires the
 * controls; the work starts in CreateYear, which runs once per window because each path through it
 * ends in close().
 */
#include "yearend/windows/APANNO.h"

#include "core/ScreenPointer.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "yearend/NewYear.h"
#include "yearend/OtherYear.h"

#include <QLabel>
#include <QPushButton>

APANNO::APANNO()
{
    Label1 = MakeControlAt<QLabel>(this, "Label1", {480, 360, 3600, 255},
                                   QStringLiteral("Nuovo anno contabile ") + FollowingYear());
    command1 = MakeControlAt<QPushButton>(this, "command1", {480, 1080, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2280, 1080, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &APANNO::CreateYear);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Apertura archivi nuovo anno"), WindowPlace::Screen, {0, 0, 4095, 1860}));
}

void APANNO::CreateYear()
{
    // Both buttons stay disabled to the end, since the window closes after any outcome and is not
    // offered for a second try.
    command1->setEnabled(false);
    Command2->setEnabled(false);
    ShowHourglassPointer();
    const NewYearResult result = CreateFollowingYear();
    ShowArrowPointer();
    // Only the two refusals speak here; a successful creation closes the window without a message.
    switch (result.outcome) {
    case NewYearOutcome::YearExists: ShowMessage(QStringLiteral("Archivi già aperti"), 48, QStringLiteral("Errore")); break;
    case NewYearOutcome::ArchivesInTheWay:
        ShowMessage(QStringLiteral("Archivio %1 del nuovo anno già presente. Operazione non effettuata.")
                        .arg(result.archiveInTheWay),
                    48, QStringLiteral("Errore"));
        break;
    case NewYearOutcome::Created:
    case NewYearOutcome::Failed: break;  // a failure was reported where it happened
    }
    close();
}
