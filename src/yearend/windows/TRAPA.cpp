/*
 * Guards a transfer between two years with a check, a question and a final report. Transfer first
 * asks OpenItemsTransferRefusal whether the run is possible, then asks the user, and only then
 * calls TransferOpenItems. Both outcomes go through refused(), which holds the refusal messages in
 * one place. Declining the question leaves the window open; a refusal or a finished run closes it.
 */
#include "yearend/windows/TRAPA.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "yearend/OpenItemsTransfer.h"
#include "yearend/OtherYear.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Tells why the transfer is refused; false when it is not.
bool refused(OpenItemsTransferOutcome outcome)
{
    // Only the two refusals show a message and return true. Transferred and Failed show nothing
    // here, so a false result does not by itself mean that the transfer succeeded.
    switch (outcome) {
    case OpenItemsTransferOutcome::NoPreviousYear:
        ShowMessage(QStringLiteral("Archivi anno precedente non presenti"), 48, QStringLiteral("Errore"));
        return true;
    case OpenItemsTransferOutcome::AlreadyDone:
        ShowMessage(QStringLiteral("Operazione già effettuata"), 48, QStringLiteral("Errore"));
        return true;
    case OpenItemsTransferOutcome::Transferred:
    case OpenItemsTransferOutcome::Failed: return false;
    }
    return false;
}

} // namespace

TRAPA::TRAPA()
{
    Label1 = MakeControlAt<QLabel>(this, "Label1", {360, 240, 4800, 255}, QStringLiteral("ATTENZIONE"));
    Label2 = MakeControlAt<QLabel>(this, "Label2", {360, 540, 4800, 255},
                                   QStringLiteral("L'operazione può essere effettuata una sola volta"));
    Label3 = MakeControlAt<QLabel>(this, "Label3", {360, 1020, 3420, 255},
                                   QStringLiteral("Trasferimento partite aperte dall'anno"));
    Label4 = MakeControlAt<QLabel>(this, "Label4", {3840, 1020, 615, 255}, PreviousYear());
    Label5 = MakeControlAt<QLabel>(this, "Label5", {4560, 1020, 735, 255}, QStringLiteral("all'anno"));
    Label6 = MakeControlAt<QLabel>(this, "Label6", {5340, 1020, 615, 255}, CurrentYear);
    // font() returns a copy, so the bold version has to be set back on the label to take effect.
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1440, 1680, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3360, 1680, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &TRAPA::Transfer);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Trasferimento partite aperte"), WindowPlace::Screen, {0, 0, 6180, 2460}));
}

void TRAPA::Transfer()
{
    // Checked before the question, so the user is not asked to confirm a transfer that cannot be
    // made.
    if (refused(OpenItemsTransferRefusal())) {
        close();
        return;
    }
    // Any answer but 6 returns before the buttons are disabled, so the window is still usable and
    // "OK" can be pressed again.
    if (ShowMessage(QStringLiteral("Conferma l'operazione."), 292, QStringLiteral("Attenzione")) != 6)
        return;
    command1->setEnabled(false);
    Command2->setEnabled(false);
    ShowHourglassPointer();
    const OpenItemsTransferOutcome outcome = TransferOpenItems();
    ShowArrowPointer();
    // The transfer can itself return a refusal, which is told here. The result is not needed,
    // because the window closes either way.
    refused(outcome);
    close();
}
