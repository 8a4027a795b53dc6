/*
 * Builds the dialog that prints account cards and turns its controls into one request to
 * PrintAccountCards. One account is named in the field, while the other three choices stand for
 * whole groups and grey the field. Dates left empty have a meaning of their own, worked out by
 * fromDateMeant and toDateMeant, and both leaving a field and pressing OK write that meaning back
 * into it. PrintCards then checks the to-date, the order of the dates and the name before it
 * prints.
 */
#include "books/windows/STSCHED.h"

#include "accounts/windows/AccountField.h"
#include "books/AccountCardPrint.h"
#include "core/RunValues.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/FieldInUse.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "shell/windows/ShellServices.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

STSCHED::STSCHED()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 270, 1080, 255}, QStringLiteral("Sottoconto"));
    // Starts from the shared rules for accounts that can be posted to and adds only the frequent
    // accounts.
    AccountFieldSetup setup = PostableAccountFieldSetup();
    setup.frequentAccounts = true;
    // The name's check is the field's rule: "OK" prints the card of the name shown.
    text1 = MakeControlAt<AccountField>(this, "text1", {1380, 240, 4200, 285}, setup);
    MakeControlAt<QLabel>(this, "Label2", {240, 750, 1080, 255}, QStringLiteral("Dalla data:"));
    text2 = MakeControlAt<MaskedEdit>(this, "text2", {1380, 720, 1200, 285});
    MakeControlAt<QLabel>(this, "Label3", {2880, 750, 1080, 255}, QStringLiteral("Alla data:"));
    text3 = MakeControlAt<MaskedEdit>(this, "text3", {3960, 720, 1200, 285});
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {240, 1200, 2400, 255}, QStringLiteral("Solo un sottoconto"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {240, 1500, 2400, 255}, QStringLiteral("Tutti i sottoconti"));
    Option3 = MakeControlAt<OptionButton>(this, "Option3", {240, 1800, 2400, 255}, QStringLiteral("Tutti i clienti"));
    Option4 = MakeControlAt<OptionButton>(this, "Option4", {240, 2100, 2400, 255}, QStringLiteral("Tutti i fornitori"));
    auto* accounts = new QButtonGroup(this);
    for (OptionButton* option : {Option1, Option2, Option3, Option4})
        accounts->addButton(option);
    Option1->setChecked(true);
    // buttonClicked comes from the user's clicks and not from setChecked, so the starting choice
    // above does not run chooseAccounts.
    connect(accounts, &QButtonGroup::buttonClicked, this, &STSCHED::chooseAccounts);
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {2760, 1500, 3600, 255}, QStringLiteral("Solo se con saldo finale diverso da zero"));
    check3 = MakeControlAt<CheckBox>(this, "check3", {2760, 1800, 3600, 255}, QStringLiteral("Solo se movimentati"));
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 2520, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1560, 3000, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3420, 3000, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &STSCHED::PrintCards);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    StartDateFromYearOnEntry(text2);
    // The date is judged as it is meant, so an untouched field is checked as today's date; the
    // second function then writes that date into the field.
    onLeave(text2, [this] { return DateRefusal(fromDateMeant()); }, [this] { text2->setText(fromDateMeant()); });
    StartDateFromYearOnEntry(text3);
    // The to-date is checked by "OK", which prints up to it.
    onLeave(text3, nullptr, [this] { text3->setText(toDateMeant()); });
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(QStringLiteral("Stampa scheda contabile"), WindowPlace::MainArea, {0, 0, 6600, 3600}));
    text1->setFocus();
}

void STSCHED::closeEvent(QCloseEvent* event)
{
    ClearStatusHint();
    ProgramWindow::closeEvent(event);
}

// One account names its card in the field; the groups leave the field's text as it is, greyed.
void STSCHED::chooseAccounts()
{
    const bool one = Option1->isChecked();
    ShowFieldInUse(text1, one);
}

// "Dalla data:" left as the field starts is today.
QString STSCHED::fromDateMeant() const
{
    // Only the year's mask counts as untouched. Any other text, even an incomplete date, is
    // returned as it stands for the check to judge.
    return text2->text() == YearDateMask ? TodayText : text2->text();
}

// "Alla data:" left without a date is the from-date.
QString STSCHED::toDateMeant() const
{
    // Both the year's mask and the fully blank mask count as no date. The answer is the from-date
    // field's present text, not fromDateMeant(), so that field must have been filled in first.
    return text3->text() == YearDateMask || text3->text() == QLatin1String("__/__/____") ? text2->text() : text3->text();
}

// Runs its checks from the dates to the name and stops at the first that fails, so nothing is
// printed from a half-valid form.
void STSCHED::PrintCards()
{
    // The dates as leaving their fields shows them, also when "OK" is pressed from one of them.
    text2->setText(fromDateMeant());
    // Must follow the line above, because toDateMeant reads the from-date's field. With both
    // fields untouched, the from-date becomes today and the to-date then copies it, giving a card
    // of one day; in the other order the to-date would receive the bare mask.
    text3->setText(toDateMeant());
    // ValidateDate gets a separate string, so the comparison and the print below use the field's
    // own text.
    QString to = text3->text();
    if (!ValidateDate(to)) {
        text3->setFocus();
        return;
    }
    // The dates are converted because text with the day first does not sort by time: 02/01/2025
    // would come before 31/12/2024. Equal dates pass and give a single day.
    if (DateToYmd(text3->text()) < DateToYmd(text2->text())) {
        Beep();
        ShowMessage(QStringLiteral("La data finale è minore della data iniziale"), MessageStyle::Exclamation, QStringLiteral("Errore"));
        text3->setFocus();
        return;
    }
    // One is the fallback when none of the three group choices is ticked.
    const CardAccounts group = Option2->isChecked() ? CardAccounts::AllSottoconti
        : Option3->isChecked()                      ? CardAccounts::AllCustomers
        : Option4->isChecked()                      ? CardAccounts::AllSuppliers
                                                    : CardAccounts::One;
    // The name matters only for a single account; a group prints with the field empty.
    if (group == CardAccounts::One && text1->text().isEmpty()) {
        Beep();
        return;
    }
    // Designated initialisers must follow the order in which the structure declares its fields.
    // The name and both filters are passed for every choice, a single account included.
    const CardPrintResult result = PrintAccountCards({.accounts = group,
                                                      .accountName = text1->text(),
                                                      .fromDate = text2->text(),
                                                      .toDate = text3->text(),
                                                      .nonZeroBalanceOnly = Check1->isChecked(),
                                                      .movedOnly = check3->isChecked(),
                                                      .preview = Check2->isChecked()});
    // A name no longer in the chart (changed since the field was left) prints nothing.
    if (result == CardPrintResult::NameNotFound) {
        Beep();
        text1->setFocus();
    }
}
