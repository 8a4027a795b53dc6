/*
 * Adds entries at three levels to a chart of accounts. The constructor builds the controls, fills
 * the two parent lists and selects the third level; chooseLevel then decides which list or option
 * pair is visible and empties the entry fields. save gathers the controls into one input for
 * SaveNewAccount and, once that succeeds, adds a new first or second level name to its parent
 * list, so the lists follow the chart without being read again. Names have their ampersands
 * doubled on the way into a list and singled on the way out.
 */
#include "accounts/windows/RPC.h"

#include "accounts/NewAccount.h"
#include "core/text/ListText.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/NumericEdit.h"

#include <QButtonGroup>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QFrame* makePicture(QWidget* parent, const char* name, const TwipsRect& place)
{
    auto* picture = MakeControlAt<QFrame>(parent, name, place);
    picture->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    return picture;
}

// Doubles the ampersands of each name for display; save must undo this with SingledAmpersands
// before it uses a line as a parent's name.
void fillList(ListControl* list, const QString& type)
{
    for (const QString& name : ChartNamesOfType(type))
        list->ListAddItem(DoubledAmpersands(name));
}

} // namespace

RPC::RPC()
{
    buildControls();
    fillList(List1, QStringLiteral("m"));
    fillList(List2, QStringLiteral("cc"));
    // setChecked emits no clicked signal, so chooseLevel has to be called by hand to bring the
    // rest of the window in line with the option.
    Option3->setChecked(true);
    chooseLevel(Option3);
    applyDesign(FixedDialogDesign(QStringLiteral("Registrazione Piano dei Conti"), WindowPlace::MainArea, {0, 0, 6480, 4425}));
    text1->setFocus();
}

void RPC::buildControls()
{
    // The frames are made before the radio buttons that stand inside them: Qt stacks later
    // siblings on top, so the buttons are drawn over the frames and receive the clicks.
    Image1 = makePicture(this, "Image1", {240, 240, 1875, 1680});
    Image2 = makePicture(this, "Image2", {2520, 240, 1875, 1680});
    Option1 = MakeControlAt<QRadioButton>(this, "Option1", {480, 600, 1455, 255}, QStringLiteral("Mastro"));
    Option2 = MakeControlAt<QRadioButton>(this, "Option2", {480, 960, 1455, 255}, QStringLiteral("Conto"));
    Option3 = MakeControlAt<QRadioButton>(this, "Option3", {480, 1320, 1455, 255}, QStringLiteral("Sottoconto"));
    Option5 = MakeControlAt<QRadioButton>(this, "Option5", {2760, 720, 1455, 255}, QStringLiteral("Patrimoniale"));
    Option6 = MakeControlAt<QRadioButton>(this, "Option6", {2760, 1200, 1455, 255}, QStringLiteral("Economico"));
    // All five radio buttons have the same parent and would exclude one another. The two groups
    // keep the choice of level apart from the choice of nature.
    auto* levels = new QButtonGroup(this);
    for (QRadioButton* option : {Option1, Option2, Option3})
        levels->addButton(option);
    m_natures = new QButtonGroup(this);
    m_natures->addButton(Option5);
    m_natures->addButton(Option6);
    Label7 = MakeControlAt<QLabel>(this, "Label7", {2400, 240, 3855, 240});
    // Both lists take the same place, so at most one may be visible; chooseLevel sees to that.
    List1 = MakeControlAt<ListControl>(this, "List1", {2400, 480, 3855, 1440});
    List2 = MakeControlAt<ListControl>(this, "List2", {2400, 480, 3855, 1440});
    Label1 = MakeControlAt<QLabel>(this, "Label1", {360, 2520, 1215, 255}, QStringLiteral("Descrizione:"));
    text1 = MakeControlAt<EditField>(this, "text1", {1680, 2520, 3735, 255});
    text1->setMaxLength(30);
    Label6 = MakeControlAt<QLabel>(this, "Label6", {360, 3000, 1215, 255}, QStringLiteral("Saldo iniziale:"));
    text6 = MakeControlAt<NumericEdit>(this, "text6", {1680, 3000, 1935, 255});
    text6->setDecimals(2);
    text6->setIntegerDigits(9);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1673, 3840, 1455, 375}, QStringLiteral("&Registra"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {3353, 3840, 1455, 375}, QStringLiteral("&Annulla"));
    Label1->setBuddy(text1);
    Label6->setBuddy(text6);

    // Each control is linked to the one before it, so the array reads as the Tab order: text1
    // leads to text6, text6 to command1, and so on.
    QWidget* order[] = {text1, text6, command1, Command3, Option1, Option2, Option3, Option5, Option6, List2, List1};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // clicked also fires on an option that is already checked, so clicking the current level again
    // empties the description and the balance.
    for (QRadioButton* option : {Option1, Option2, Option3})
        connect(option, &QRadioButton::clicked, this, [this, option] { chooseLevel(option); });
    connect(command1, &QPushButton::clicked, this, &RPC::save);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);
}

void RPC::chooseLevel(QRadioButton* option)
{
    if (!option->isChecked())
        return;
    const bool mastro = option == Option1;
    Image2->setVisible(mastro);
    Option5->setVisible(mastro);
    Option6->setVisible(mastro);
    // An exclusive group does not let its checked button be unchecked. It is opened for a moment
    // so that both natures can be off for the lower levels, while a mastro starts with Option5.
    m_natures->setExclusive(false);
    Option5->setChecked(mastro);
    Option6->setChecked(false);
    m_natures->setExclusive(true);
    Label7->setVisible(!mastro);
    Label7->setText(option == Option2 ? QStringLiteral("Mastro associato") : QStringLiteral("Conto associato"));
    List1->setVisible(option == Option2);
    List2->setVisible(option == Option3);
    text1->clear();
    text6->clear();
}

void RPC::save()
{
    NewAccountInput input;
    input.level = Option1->isChecked() ? ChartLevel::Mastro : Option2->isChecked() ? ChartLevel::Conto : ChartLevel::Sottoconto;
    input.description = text1->text();
    input.openingBalance = text6->EditNumericValue();
    input.incomeStatement = Option6->isChecked();
    // For a mastro this points to List2, but no parent is read from it. With no line selected
    // parentName stays unset, and SaveNewAccount gets the input that way.
    ListControl* parents = input.level == ChartLevel::Conto ? List1 : List2;
    if (input.level != ChartLevel::Mastro && parents->ListSelectedIndex() >= 0)
        input.parentName = SingledAmpersands(parents->ListItemText(parents->ListSelectedIndex()));

    const NewAccountResult result = SaveNewAccount(input);
    // After a failed save the typed values stay for correction; the focus goes to the parent list
    // if the parent was at fault, otherwise to the description.
    if (!result.saved) {
        if (result.fault == NewAccountFault::Parent)
            parents->setFocus();
        else
            text1->setFocus();
        return;
    }
    // A new mastro or conto can be chosen as a parent at once.
    if (input.level == ChartLevel::Mastro)
        List1->ListAddItem(DoubledAmpersands(input.description.trimmed()));
    else if (input.level == ChartLevel::Conto)
        List2->ListAddItem(DoubledAmpersands(input.description.trimmed()));
    // The level is left as chosen, so the next account of the same level can be typed straight
    // away.
    text1->clear();
    text6->clear();
    text1->setFocus();
}
