#include "accounts/windows/VARPC.h"

#include "accounts/AccountChange.h"
#include "accounts/AccountLookup.h"
#include "accounts/windows/AccountField.h"
#include "core/archives/ProgramArchives.h"
#include "core/messages/Refusal.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/LoadedName.h"
#include "shell/windows/ShellServices.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The account as the chart holds it now; no code when the name is none of its accounts.
ChosenAccount namedAccount(const QString& name)
{
    QString code;
    if (name.isEmpty() || FindAccountByName(name, code) != ArchiveStatus::Ok)
        return {};
    return {code, AccountArchive.Read.Name, AccountArchive.Read.OpeningBalance};
}

} // namespace

VARPC::VARPC()
{
    Label2 = MakeControlAt<QLabel>(this, "Label2", {360, 240, 3735, 255}, QStringLiteral("Mastro/Conto/Sottoconto"));
    text7 = MakeControlAt<AccountField>(this, "text7", {360, 480, 3735, 255},
                                        AccountFieldSetup{.searchPicker = QStringLiteral("ricerca1"),
                                                          .frequentAccounts = false,
                                                          .completion = TypeAhead::WholeChart,
                                                          .refusedTypes = {},
                                                          // The name must be in the chart; the account
                                                          // it names is shown when the field is left.
                                                          .leaving = [this] { showChosenAccount(); },
                                                          .afterPick = {},
                                                          .escape = {},
                                                          .enterOrTab = {},
                                                          .blankIsEmpty = false});
    m_shown = new LoadedName(text7, DataNotReadYet(QStringLiteral("Mastro/Conto/Sottoconto")), [](const QString& name) {
        const QString code = namedAccount(name).code;
        return code.isEmpty() ? std::nullopt : std::optional(code);
    });
    Label1 = MakeControlAt<QLabel>(this, "Label1", {360, 1080, 3735, 255}, QStringLiteral("Descrizione:"));
    text1 = MakeControlAt<EditField>(this, "text1", {360, 1320, 3735, 255});
    text1->setMaxLength(30);
    Label6 = MakeControlAt<QLabel>(this, "Label6", {360, 1800, 1815, 255}, QStringLiteral("Saldo iniziale:"));
    text6 = MakeControlAt<NumericEdit>(this, "text6", {360, 2040, 1815, 255});
    text6->setDecimals(2);
    text6->setIntegerDigits(9);
    command1 = MakeControlAt<QPushButton>(this, "command1", {765, 2880, 1335, 375}, QStringLiteral("&Registra"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {2325, 2880, 1335, 375}, QStringLiteral("&Annulla"));
    Label2->setBuddy(text7);
    Label1->setBuddy(text1);
    Label6->setBuddy(text6);
    setTabOrder(text7, text1);
    setTabOrder(text1, text6);
    setTabOrder(text6, command1);
    setTabOrder(command1, Command3);

    // The fields never show an account other than the one being named.
    onEnter(text7, [this] {
        text1->clear();
        text6->clear();
        m_shown->forget();
    });
    connect(command1, &QPushButton::clicked, this, &VARPC::save);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);
    applyDesign({.title = QStringLiteral("Variazione Piano dei Conti"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 4425, 3465},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
    text7->setFocus();
}

void VARPC::showChosenAccount()
{
    ChosenAccount chosen;
    if (text7->text().isEmpty() || !ChooseAccountToChange(text7->text(), chosen))
        return;
    text1->setText(chosen.name);
    text6->setEditNumericValue(chosen.openingBalance);
    m_shown->loaded();
}

void VARPC::save()
{
    // The account the field shows: its description and balance are those the fields show, filled
    // when the field was left and typed over since (entering the field empties them).
    const ChosenAccount named = namedAccount(text7->text());
    // Confirmed straight from a name whose account was never shown, the fields are not that
    // account's: saving them would replace its balance with one the user never saw.
    if (!m_shown->confirmMay())
        return;
    const AccountChangeResult result = SaveAccountChange({named, text7->text(), text1->text(), text6->EditNumericValue()});
    switch (result) {
    case AccountChangeResult::Saved:
        text6->clear();
        text1->clear();
        text7->clear();
        text7->setFocus();
        break;
    case AccountChangeResult::AccountField: text7->setFocus(); break;
    case AccountChangeResult::Description: text1->setFocus(); break;
    case AccountChangeResult::NotConfirmed:
    case AccountChangeResult::Failed: break;
    }
}

void VARPC::closeEvent(QCloseEvent* event)
{
    ClearStatusHint();
    ProgramWindow::closeEvent(event);
}
