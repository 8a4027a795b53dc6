/*
 * Searches customers or suppliers by a typed text and opens the card of the one chosen. Leaving
 * the text field runs search, which fills the list; choosing a line runs openCard, which puts the
 * name in the shared FoundCustomerSupplierName and then shows the card window. The checked option
 * decides both what is searched and which card opens, so the list must not outlive a change of
 * option.
 */
#include "accounts/windows/TROVA.h"

#include "accounts/CustomerSupplierSearch.h"
#include "core/fonts/DesignFont.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"
#include "core/ScreenPointer.h"
#include "shell/windows/WindowRegistry.h"

#include <QLabel>
#include <QRadioButton>
#include <QShortcut>

TROVA::TROVA()
    : Label1(MakeControlAt<QLabel>(this, "Label1", {240, 300, 615, 255}, QStringLiteral("Trova"))),
      text1(MakeControlAt<EditField>(this, "text1", {960, 270, 4215, 285})),
      Option1(MakeControlAt<QRadioButton>(this, "Option1", {5640, 300, 1215, 255}, QStringLiteral("Cliente"))),
      Option2(MakeControlAt<QRadioButton>(this, "Option2", {7080, 300, 1335, 255}, QStringLiteral("Fornitore"))),
      Label2(MakeControlAt<QLabel>(this, "Label2", {300, 840, 9315, 255},
                                   QStringLiteral("Ragione sociale                Indirizzo                      Città"))),
      List1(MakeControlAt<ListControl>(this, "List1", {240, 1080, 9375, 3900}))
{
    Label1->setBuddy(text1);
    Option1->setChecked(true);
    // Fixed pitch, so that the headings stand over the columns of the lines (past the list's margin).
    for (QWidget* w : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(List1)})
        w->setFont(DesignFont(QStringLiteral("Courier New"), 8.25));
    // search only appends lines, so the old results have to go before the field can be left again.
    onEnter(text1, [this] { List1->ListClear(); });
    onLeave(text1, nullptr, [this] { search(); });
    // openCard picks the card by the option checked at that moment; customer lines left standing
    // after a switch to suppliers would open the wrong card.
    for (QRadioButton* option : {Option1, Option2})
        connect(option, &QRadioButton::clicked, List1, &ListControl::ListClear);
    connect(List1, &ListControl::ListChoose, this, &TROVA::openCard);
    // The shortcut works while the focus is in the window or in one of its children, so Esc closes
    // from the field and the list alike.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
            &QShortcut::activated, this, &QWidget::close);
    DecimalKeyAsComma(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Ricerca cliente/fornitore"), WindowPlace::MainArea, {0, 0, 9855, 5220}));
    text1->setFocus();
}

void TROVA::search()
{
    if (text1->text().isEmpty())
        return;
    // Nothing may return between here and ListEndUpdate, or the list would stay in its update
    // state and the hourglass would remain.
    List1->ListBeginUpdate();
    ShowHourglassPointer();
    for (const QString& line : FindCustomersOrSuppliers(Option1->isChecked() ? QStringLiteral("c") : QStringLiteral("f"), text1->text()))
        List1->ListAddItem(line);
    ShowArrowPointer();
    List1->ListEndUpdate();
}

void TROVA::openCard()
{
    const int chosen = List1->ListSelectedIndex();
    if (chosen < 0)
        return;
    FoundCustomerSupplierName = ChosenCustomerSupplierName(List1->ListItemText(chosen));
    if (FoundCustomerSupplierName.isEmpty())
        return;
    // A card takes the name only when it loads.
    const QString card = Option1->isChecked() ? QStringLiteral("VISCLI") : QStringLiteral("visforn");
    // A card that is already open has to go first. If it declines to close, it stays as it is and
    // the new choice is dropped.
    if (QWidget* open = OpenWindow(card)) {
        if (!open->close())
            return;
        delete open;  // at once: the next show loads it anew
    }
    ShowWindow(card, menu_table::Shown::Child);
}
