/*
 * Lists the open items of a schedule from a given date and lets the user change the amount and due
 * date of one, or delete it. Entering the from-date empties the list and leaving it fills the list
 * again, so the lines match the date and option shown. Selecting a line copies its item into the
 * two fields below. change() and remove() pass that same item on, and its outcome decides what is
 * shown next.
 */
#include "parties/windows/VARSCA.h"

#include "accounts/Refusal.h"
#include "core/dates/DateForms.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/lists/ItemTextRoom.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "parties/ScheduleChange.h"
#include "parties/windows/ScheduleListControls.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

VARSCA::VARSCA()
{
    text1 = MakeFromDateField(this);
    options = MakeScheduleOptions(this, 3240, 120);
    Label2 = MakeScheduleHeading(this, {180, 1080, 9420, 255});
    Label2->setText(ScheduleListHeading(ScheduleKind::CustomerRemittance, ScheduleLayout::Change));
    List1 = MakeScheduleList(this, {120, 1335, 9420, 4560});
    Label3 = MakeControlAt<QLabel>(this, "Label3", {120, 6090, 900, 255}, QStringLiteral("Importo:"));
    text2 = MakeControlAt<NumericEdit>(this, "text2", {1020, 6060, 1620, 285});
    text2->setDecimals(2);
    text2->setIntegerDigits(8);
    Label3->setBuddy(text2);
    Label4 = MakeControlAt<QLabel>(this, "Label4", {2880, 6090, 900, 255}, QStringLiteral("Scadenza:"));
    text3 = MakeControlAt<MaskedEdit>(this, "text3", {3780, 6060, 1200, 285});
    text3->setEditMask(QStringLiteral("%%/%%/%%%%"));
    Label4->setBuddy(text3);
    command1 = MakeControlAt<QPushButton>(this, "command1", {5280, 6000, 1335, 375}, QStringLiteral("&Varia"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {6720, 6000, 1335, 375}, QStringLiteral("&Elimina"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {8160, 6000, 1335, 375}, QStringLiteral("&Annulla"));
    const std::vector<QWidget*> order{text1, options.Option1, options.Option2, options.Option3, List1, text2, text3,
                                      command1, Command2, Command3};
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // fill() only appends, so the list has to be emptied before each filling; without this, going
    // back to the date would list the items twice.
    onEnter(text1, [this] { ResetDueDateChange(); });
    onLeave(text1, [this] { return FromDateRefusal(text1, true); }, [this] {
        ProposeToday(text1, true);
        fill();
    });
    for (QRadioButton* option : {options.Option1, options.Option2, options.Option3}) {
        // A click does not fill the list itself: it empties it and sends the focus to the
        // from-date, and leaving that field brings in the lines of the new schedule.
        connect(option, &QAbstractButton::clicked, this, [this] {
            Label2->setText(ScheduleListHeading(options.chosen(), ScheduleLayout::Change));
            ResetDueDateChange();
            text1->setFocus();
        });
    }
    connect(List1, &QListWidget::itemSelectionChanged, this, &VARSCA::showLine);
    // An empty due date may be left here, since change() names it; a wrong one is refused at once.
    onLeave(text3, [this] { return DueDateRefusal(text3); }, nullptr);
    // Deleting reads the line chosen alone.
    ConfirmReads(Command2, {});
    connect(command1, &QPushButton::clicked, this, &VARSCA::change);
    connect(Command2, &QPushButton::clicked, this, &VARSCA::remove);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    CloseOnEscape(this);
    DecimalKeyAsComma(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Variazione scadenzario"), WindowPlace::MainArea, {0, 0, 9660, 6555}));
    // The list shows every line whole up to the supplier's payment type (78 columns), the key
    // after it out of sight; the window widens with it where the font needs it.
    const int grow = ListWidthForText(List1, QString(78, u'0')) - List1->width();
    if (grow > 0) {
        List1->resize(List1->width() + grow, List1->height());
        Label2->resize(Label2->width() + grow, Label2->height());
        widenBy(grow);
    }
}

void VARSCA::ResetDueDateChange()
{
    List1->ListClear();
    text2->clear();
    text3->clear();
}

void VARSCA::fill()
{
    AppendScheduleRows(List1, FillScheduleList(options.chosen(), text1->text(), ScheduleLayout::Change));
}

// The amount and the due date of the clicked line, from the item the line shows.
void VARSCA::showLine()
{
    const int index = List1->ListSelectedIndex();
    // Emptying the list can leave no line selected; the fields then keep what they hold.
    if (index < 0)
        return;
    const ScheduleItem item = ScheduleRowAt(List1, index).item;
    text2->setEditNumericValue(item.amount);
    text3->setText(YmdToDate(item.dueDate));
}

// Checks run from the line to the amount to the date, and the first failure ends the call with the
// list untouched.
void VARSCA::change()
{
    const int index = List1->ListSelectedIndex();
    if (index < 0) {
        Beep();
        return;
    }
    if (text2->EditNumericValue() == 0) {
        RefuseInput(QStringLiteral("Non è stato inserito l'importo"));
        text2->setFocus();
        return;
    }
    const QString due = text3->text();
    // Both the empty text and the bare mask count as no date.
    if (due.isEmpty() || due == QLatin1String("__/__/____")) {
        RefuseInput(QStringLiteral("Non è stata inserita la data"));
        text3->setFocus();
        return;
    }
    // The item goes in as the list read it, beside the new values. The outcome is kept in
    // `written` because the list is rebuilt before it is looked at.
    const ItemWrite written = ChangeScheduleItem(options.chosen(), ScheduleRowAt(List1, index).item, text2->EditNumericValue(), due);
    // Rebuilt whatever the outcome, as the rows hold the items as they were before the change. Any
    // message comes after, over the fresh list.
    ResetDueDateChange();
    fill();
    if (written == ItemWrite::Changed || written == ItemWrite::Removed)
        RefuseInput(written == ItemWrite::Changed ? ScheduleItemChangedText(false) : ScheduleItemRemovedText(false));
}

void VARSCA::remove()
{
    const int index = List1->ListSelectedIndex();
    if (index < 0) {
        Beep();
        return;
    }
    // As in change(), the item is the one read when the list was filled, and Changed or Removed
    // tells that it is no longer as listed.
    const ItemWrite deleted = DeleteScheduleItem(options.chosen(), ScheduleRowAt(List1, index).item);
    if (deleted == ItemWrite::Changed || deleted == ItemWrite::Removed) {
        // The list shows the items as another copy left them.
        ResetDueDateChange();
        fill();
        RefuseInput(deleted == ItemWrite::Changed ? ScheduleItemChangedText(true) : ScheduleItemRemovedText(true));
        return;
    }
    // Any other outcome but Done leaves the line and the fields in place, so the user can try
    // again.
    if (deleted != ItemWrite::Done) {
        RefuseInput(QStringLiteral("L'operazione non è stata effettuata"));
        return;
    }
    // After a deletion only this line is taken out, with no new reading of the schedule, so the
    // other lines stay as they were.
    List1->ListBeginUpdate();
    List1->ListRemoveItem(index);
    List1->ListEndUpdate();
    // The line these values came from is gone, so they are emptied too.
    text2->clear();
    text3->clear();
}
