/*
 * Shows one account's amounts and its place in the chart, without changing anything. The account
 * field calls ShowChosenAccount when it is left, after a pick and on Enter or Tab; that method
 * empties the value labels, reads the view by name and fills them again. Both ways of closing by
 * Esc end in closeEvent, which clears the status hint.
 */
#include "accounts/windows/VISPC.h"

#include "accounts/AccountView.h"
#include "accounts/windows/AccountField.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "shell/windows/ShellServices.h"

#include <QKeyEvent>
#include <QLabel>

namespace {

// Captions share one left edge and width, so a row is set by its top alone; the amount labels
// beside them are given the same top.
QLabel* caption(QWidget* window, const char* name, int top, const char* text)
{
    return MakeControlAt<QLabel>(window, name, {240, double(top), 1335, 255}, QString::fromUtf8(text));
}

QLabel* amountLabel(QWidget* window, const char* name, int top)
{
    auto* label = MakeControlAt<QLabel>(window, name, {1680, double(top), 1935, 255});
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

VISPC::VISPC()
{
    Label1 = caption(this, "Label1", 360, "Descrizione ");
    // One choice can run ShowChosenAccount more than once, for example after a pick and again on
    // leaving. That does no harm, because each run only reads and starts from empty labels.
    text1 = MakeControlAt<AccountField>(this, "text1", {1680, 360, 3735, 285},
                                        AccountFieldSetup{.searchPicker = QStringLiteral("ricerca1"),
                                                          .frequentAccounts = true,
                                                          .completion = TypeAhead::WholeChart,
                                                          .refusedTypes = {},
                                                          .leaving = [this] { ShowChosenAccount(); },
                                                          .afterPick = [this] { ShowChosenAccount(); },
                                                          .escape = [this] { close(); },
                                                          .enterOrTab = [this] { ShowChosenAccount(); },
                                                          // The view refuses no name: one the chart
                                                          // lacks beeps and shows nothing.
                                                          .rule = [] { return std::optional<Refusal>{}; }});
    Label1->setBuddy(text1);
    Label6 = caption(this, "Label6", 960, "Saldo iniziale:");
    Label15 = amountLabel(this, "Label15", 960);
    Label7 = caption(this, "Label7", 1320, "Prog. Dare:");
    Label16 = amountLabel(this, "Label16", 1320);
    Label8 = caption(this, "Label8", 1680, "Prog. Avere:");
    Label17 = amountLabel(this, "Label17", 1680);
    Label9 = caption(this, "Label9", 2040, "Saldo finale:");
    Label18 = amountLabel(this, "Label18", 2040);
    // The label numbers do not follow the rows: Label19 is the caption of Label4, and Label2 that
    // of Label3.
    Label19 = caption(this, "Label19", 2520, "Mastro:");
    Label4 = MakeControlAt<QLabel>(this, "Label4", {1680, 2520, 3735, 255});
    Label2 = caption(this, "Label2", 2880, "Conto:");
    Label3 = MakeControlAt<QLabel>(this, "Label3", {1680, 2880, 3735, 255});
    applyDesign({.title = QStringLiteral("Piano dei Conti"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 5775, 3495},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
    text1->setFocus();
}

void VISPC::ShowChosenAccount()
{
    ClearStatusHint();
    // Emptied before any early return, so that an empty or unknown name never stands beside the
    // amounts of the account shown before.
    for (QLabel* value : {Label15, Label16, Label17, Label18, Label3, Label4})
        value->clear();
    if (text1->text().isEmpty())
        return;
    const std::optional<AccountView> view = ReadAccountView(text1->text());
    // For a name without a view the values stay empty and the typed text is kept, so it can be
    // corrected.
    if (!view) {
        Beep();
        return;
    }
    Label15->setText(view->opening);
    Label16->setText(view->debit);
    Label17->setText(view->credit);
    Label18->setText(view->balance);
    Label4->setText(view->mastroLine);
    Label3->setText(view->contoLine);
    // Set on every successful read, in both directions: an account without a conto line hides the
    // row, and the next one that has it must bring it back.
    Label2->setVisible(view->showsConto);
    Label3->setVisible(view->showsConto);
}

// Receives Esc when the focused control has not used it; the account field has its own escape
// callback. Other keys go on to the base window.
void VISPC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    ProgramWindow::keyPressEvent(event);
}

void VISPC::closeEvent(QCloseEvent* event)
{
    // Done here rather than beside each close call, so the hint goes however the window is closed.
    ClearStatusHint();
    ProgramWindow::closeEvent(event);
}
