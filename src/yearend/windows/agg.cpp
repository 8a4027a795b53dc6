/*
 * Shows the two years involved and, on "OK", has TakeOpeningBalancesFromPreviousYear bring the
 * balances over, then explains the result. UpdateBalances runs once per window: it disables both
 * buttons, calls the update, shows any messages and closes. An update can succeed and still leave
 * accounts for the user to correct by hand.
 */
#include "yearend/windows/agg.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "yearend/OpeningBalances.h"
#include "yearend/OtherYear.h"

#include <QLabel>
#include <QPushButton>

agg::agg()
{
    Label1 = MakeControlAt<QLabel>(this, "Label1", {360, 360, 2760, 255}, QStringLiteral("Aggiornamento saldi dall'anno "));
    // Both years are read once, while the window is built, and the labels are not refreshed
    // afterwards.
    Label2 = MakeControlAt<QLabel>(this, "Label2", {3180, 360, 615, 255}, PreviousYear());
    Label3 = MakeControlAt<QLabel>(this, "Label3", {3840, 360, 735, 255}, QStringLiteral("all'anno "));
    Label4 = MakeControlAt<QLabel>(this, "Label4", {4620, 360, 615, 255}, CurrentYear);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1200, 1080, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3000, 1080, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &agg::UpdateBalances);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Aggiornamento saldi iniziali"), WindowPlace::Screen, {0, 0, 5595, 1860}));
}

void agg::UpdateBalances()
{
    command1->setEnabled(false);
    Command2->setEnabled(false);
    ShowHourglassPointer();
    const OpeningBalancesResult result = TakeOpeningBalancesFromPreviousYear();
    // The arrow pointer comes back before any message is shown, so the user does not answer under
    // an hourglass.
    ShowArrowPointer();
    switch (result.outcome) {
    case OpeningBalancesOutcome::NoPreviousYear:
        ShowMessage(QStringLiteral("Archivi anno precedente non presenti"), 48, QStringLiteral("Errore"));
        break;
    // An opening entry already posted refuses the update, so the balances have to be taken over
    // before that entry is made.
    case OpeningBalancesOutcome::OpeningEntryPosted:
        ShowMessage(QStringLiteral("Operazione non effettuabile. Bilancio apertura già effettuato."), 48,
                    QStringLiteral("Errore"));
        break;
    case OpeningBalancesOutcome::Updated:
        // Each missing account gets its own message, so two missing names give two messages in the
        // order of the list. With an empty list the window closes without a word.
        for (const QString& name : result.missingAccounts)
            ShowMessage(QStringLiteral("Il conto ") + name
                            + QStringLiteral(" non è registrato. Il saldo dovrà essere aggiornato manualmente."),
                        64, QStringLiteral("ATTENZIONE"));
        break;
    case OpeningBalancesOutcome::Failed: break;  // reported where it happened
    }
    close();
}
