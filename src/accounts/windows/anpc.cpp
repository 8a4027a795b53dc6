/*
 * Deletes one account named in an account field. The field's rule asks AccountDeletionRefusal
 * about the typed name, and a picked name is checked without waiting for the field to be left. The
 * delete button hands the name to DeleteAccount, whose result decides whether the field is
 * emptied, gets the focus back or is left alone.
 */
#include "accounts/windows/anpc.h"

#include "accounts/AccountDeletion.h"
#include "accounts/windows/AccountField.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/focus/FieldRules.h"
#include "shell/windows/ShellServices.h"

#include <QLabel>
#include <QPushButton>

anpc::anpc()
{
    Label1 = MakeControlAt<QLabel>(this, "Label1", {360, 240, 3735, 255}, QStringLiteral("Descrizione:"));
    // The callbacks capture the window and read text1 when they run. The member is assigned only
    // after MakeControlAt returns, so none of them may run while the field is being made.
    text1 = MakeControlAt<AccountField>(this, "text1", {360, 480, 3735, 285},
                                        AccountFieldSetup{.searchPicker = QStringLiteral("ricerca1"),
                                                          .frequentAccounts = false,
                                                          .completion = TypeAhead::WholeChart,
                                                          .refusedTypes = {},
                                                          .leaving = {},
                                                          // A picked account is checked at once.
                                                          .afterPick =
                                                              [this] {
                                                                  // The refusal is only shown; the picked name stays
                                                                  // in the field.
                                                                  if (const std::optional<Refusal> refusal = FieldRefusal(text1))
                                                                      ShowRefusal(*refusal);
                                                              },
                                                          .escape = [this] { close(); },
                                                          .enterOrTab = {},
                                                          .rule = [this] { return AccountDeletionRefusal(text1->text()); }});
    command1 = MakeControlAt<QPushButton>(this, "command1", {765, 1200, 1335, 375}, QStringLiteral("&Elimina"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {2325, 1200, 1335, 375}, QStringLiteral("&Annulla"));
    Label1->setBuddy(text1);
    // Tab leads from the name to the delete button and then to the cancel button.
    setTabOrder(text1, command1);
    setTabOrder(command1, command2);
    connect(command1, &QPushButton::clicked, this, &anpc::deleteChosenAccount);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign({.title = QStringLiteral("Annullamento voce del piano dei conti"),
                 .place = WindowPlace::Screen,
                 .size = TwipsRect{0, 0, 4455, 1815},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
    text1->setFocus();
}

void anpc::deleteChosenAccount()
{
    // With no name there is nothing to delete, so the click passes without a message or a change
    // of focus.
    if (text1->text().isEmpty())
        return;
    switch (DeleteAccount(text1->text())) {
    // A failed deletion is treated like a successful one here: the name is emptied and the field
    // is ready for another account.
    case DeletionResult::Deleted:
    case DeletionResult::Failed:
        text1->clear();
        text1->setFocus();
        break;
    // The refused name stays in the field, with the focus on it, so that it can be changed.
    case DeletionResult::Refused: text1->setFocus(); break;
    // Name and focus stay as they are, so a user who did not confirm can click the button again.
    case DeletionResult::NotInChart:
    case DeletionResult::NotConfirmed: break;
    }
}

void anpc::closeEvent(QCloseEvent* event)
{
    // Clears the hint before the base class handles the event, whether the window closes by Esc,
    // by the button or by its frame.
    ClearStatusHint();
    ProgramWindow::closeEvent(event);
}
