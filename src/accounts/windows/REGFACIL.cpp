#include "accounts/windows/REGFACIL.h"

#include "accounts/FrequentAccounts.h"
#include "accounts/windows/AccountField.h"
#include "core/messages/ShowMessage.h"
#include "core/text/ListText.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/focus/FieldRules.h"

#include <QLabel>
#include <QPushButton>

REGFACIL::REGFACIL()
{
    Label1 = MakeControlAt<QLabel>(this, "Label1", {240, 240, 3735, 255}, QStringLiteral("Sottoconto"));
    // The name must be a postable account's: the chart lookup is the field's rule, and "&Inserisci"
    // adds the account it names.
    AccountFieldSetup setup = PostableAccountFieldSetup();
    text1 = MakeControlAt<AccountField>(this, "text1", {240, 480, 3735, 285}, setup);
    List1 = MakeControlAt<ListControl>(this, "List1", {240, 960, 3735, 2700});
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    command1 = MakeControlAt<QPushButton>(this, "command1", {4200, 480, 1335, 375}, QStringLiteral("&Inserisci"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {4200, 960, 1335, 375}, QStringLiteral("&Elimina"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {4200, 3285, 1335, 375}, QStringLiteral("&Annulla"));
    Label1->setBuddy(text1);
    setTabOrder(text1, command1);
    setTabOrder(command1, List1);
    setTabOrder(List1, Command2);
    setTabOrder(Command2, Command3);
    connect(command1, &QPushButton::clicked, this, &REGFACIL::add);
    connect(Command2, &QPushButton::clicked, this, &REGFACIL::remove);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    // Removing acts on the line selected, whatever the field holds.
    ConfirmReads(Command2, {});
    DecimalKeyAsComma(this);

    List1->ListBeginUpdate();
    for (const FrequentAccount& entry : FrequentAccounts())
        List1->ListAddItem(DoubledAmpersands(entry.name));
    List1->ListEndUpdate();

    // Its top at a quarter of the free height, lower than the other child windows (an eighth).
    applyDesign({.title = QStringLiteral("Elenco sottoconti più usati"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 5775, 3900},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25,
                 .mainAreaTopDivisor = 4});
    text1->setFocus();
}

void REGFACIL::add()
{
    if (text1->text().isEmpty())
        return;
    QString listed;
    switch (AddFrequentAccount(text1->text(), listed)) {
    case FrequentAddResult::NotInChart: return;
    case FrequentAddResult::NotPostable:
        // The field's rule refused it already; the chart may have changed since.
        Beep();
        text1->setFocus();
        return;
    case FrequentAddResult::Added: List1->ListAddItem(DoubledAmpersands(listed)); break;
    case FrequentAddResult::AlreadyListed:
        // Listed once: its line is shown selected.
        for (int line = 0; line < List1->ListCount(); ++line) {
            if (List1->ListItemText(line) == DoubledAmpersands(listed))
                List1->setListSelectedIndex(line);
        }
        break;
    case FrequentAddResult::Failed: break;
    }
    text1->clear();
    text1->setFocus();
}

void REGFACIL::remove()
{
    const int selected = List1->ListSelectedIndex();
    if (selected < 0) {
        Beep();
        return;
    }
    if (!RemoveFrequentAccount(SingledAmpersands(List1->ListItemText(selected))))
        return;
    List1->ListBeginUpdate();
    List1->ListRemoveItem(selected);
    List1->ListEndUpdate();
}
