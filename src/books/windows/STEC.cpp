/*
 * Builds the dialog that prints a statement and passes its choices to the free function
 * PrintStatement. The account field checks the name by its own rules, so the click only has to
 * deal with an empty field and with a name that is no longer found. No state is kept between
 * prints: each click reads the controls afresh.
 */
#include "books/windows/STEC.h"

#include "accounts/windows/AccountField.h"
#include "books/StatementPrint.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "shell/windows/ShellServices.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

STEC::STEC()
{
    MakeControlAt<QLabel>(this, "Label1", {240, 270, 1500, 255}, QStringLiteral("Cliente/Fornitore"));
    AccountFieldSetup setup;
    setup.searchPicker = QStringLiteral("ricerca7");
    setup.frequentAccounts = true;
    setup.completion = TypeAhead::CustomersAndSuppliers;
    setup.refusedTypes = {QStringLiteral("m"), QStringLiteral("cc")};
    // The name's check is the field's rule: "OK" prints the statement of the name shown.
    text1 = MakeControlAt<AccountField>(this, "text1", {1800, 240, 4200, 285}, setup);
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {240, 750, 2000, 255}, QStringLiteral("Partite aperte"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {2400, 750, 2000, 255}, QStringLiteral("Storico"));
    // The group makes the two views exclusive and Option1 starts ticked, so testing Option2 alone
    // is enough to tell which view is wanted.
    auto* views = new QButtonGroup(this);
    views->addButton(Option1);
    views->addButton(Option2);
    Option1->setChecked(true);
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 1200, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1560, 1680, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3420, 1680, 1335, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &STEC::PrintStatement);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(QStringLiteral("Stampa estratto conto"), WindowPlace::MainArea, {0, 0, 6300, 2280}));
    text1->setFocus();
}

void STEC::closeEvent(QCloseEvent* event)
{
    ClearStatusHint();
    ProgramWindow::closeEvent(event);
}

void STEC::PrintStatement()
{
    // An empty field does nothing, without a beep or a move of the focus.
    if (text1->text().isEmpty())
        return;
    // The leading :: is needed: inside the class the plain name finds this method, which takes no
    // arguments, and hides the free function.
    const StatementPrintResult result =
        ::PrintStatement(text1->text(), Option2->isChecked() ? StatementView::History : StatementView::OpenItems, Check2->isChecked());
    // A name no longer in the chart (changed since the field was left) prints nothing.
    if (result == StatementPrintResult::NameNotFound)
        Beep();
    // The focus returns to the name after every outcome, ready for the next account.
    text1->setFocus();
}
