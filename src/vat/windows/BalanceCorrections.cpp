/*
 * Two small dialogs that write a VAT balance typed by the user: the credit brought from the
 * previous year, and the balance of a chosen month or quarter. Each reads its amount field at the
 * click, hands the value to a storing function of the same name as the method, and closes only
 * when that function returns true.
 */
#include "vat/windows/BalanceCorrections.h"

#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/NumericEdit.h"
#include "vat/PeriodicSettlement.h"
#include "vat/VatBalanceStore.h"

#include <QLabel>
#include <QPushButton>

REGCRED::REGCRED()
{
    MakeControlAt<QLabel>(this, "Label1", {360, 420, 900, 255}, QStringLiteral("Importo:"));
    text1 = BalanceAmountField(this, "text1", {1320, 390, 1920, 285});
    command1 = MakeControlAt<QPushButton>(this, "command1", {480, 1080, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2040, 1080, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &REGCRED::StorePreviousYearCredit);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Registrazione credito Iva anno precedente"), WindowPlace::MainArea, {0, 0, 3855, 1740}));
}

void REGCRED::StorePreviousYearCredit()
{
    // The leading :: is needed: inside the class the plain name means this method, which takes no
    // argument, and the call would not compile.
    if (::StorePreviousYearCredit(text1->EditNumericValue()))
        close();
}

varsi::varsi()
{
    periods = MakePeriodOptions(this);
    MakeControlAt<QLabel>(this, "Label3", {240, 2160, 1200, 255}, QStringLiteral("Nuovo saldo:"));
    TEXT1 = BalanceAmountField(this, "TEXT1", {1500, 2130, 1920, 285});
    command1 = MakeControlAt<QPushButton>(this, "command1", {1800, 2700, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {4200, 2700, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &varsi::ChangePeriodBalance);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    periods.selectToday();
    DecimalKeyAsComma(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Variazione saldo liquidazione iva"), WindowPlace::Screen, {0, 0, 7380, 3360}));
}

// The new balance replaces the stored one and is not added to it, hence the question; any answer
// but Yes leaves the balance alone.
void varsi::ChangePeriodBalance()
{
    if (ShowMessage(QStringLiteral("Variare il saldo iva con il valore inserito?"), MessageStyle::QuestionNo, QStringLiteral("Attenzione"))
        != MessageResult::Yes)
        return;
    // Period and amount are read after the answer, straight from the controls. The :: again
    // reaches the free function hidden by the method's name.
    if (::ChangePeriodBalance(periods.period(), TEXT1->EditNumericValue()))
        close();
}
