/*
 * Fills a list with the rows of one of three schedules, from the date in text1 on. Leaving the
 * date field loads the list. Editing that date, or clicking an option, empties it, so rows on view
 * belong to the date they were read with.
 */
#include "parties/windows/VISSCA.h"

#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "core/windows/focus/LeaveField.h"
#include "parties/windows/ScheduleListControls.h"

#include <QLabel>
#include <QRadioButton>

VISSCA::VISSCA()
{
    text1 = MakeFromDateField(this);
    options = MakeScheduleOptions(this, 3240, 120);
    Label2 = MakeScheduleHeading(this, {180, 1080, 9180, 255});
    List1 = MakeScheduleList(this, {120, 1335, 9180, 4800});
    setTabOrder(text1, options.Option1);

    chooseSchedule();
    // ProposeToday runs before the fill, which reads text1 as it then stands.
    onLeave(text1, [this] { return FromDateRefusal(text1, true); }, [this] {
        ProposeToday(text1, true);
        List1->ListClear();
        fill();
    });
    // The list is of the date it was filled from: a date being typed over empties it.
    connect(text1, &QLineEdit::textEdited, List1, [this] { List1->ListClear(); });
    for (QRadioButton* option : {options.Option1, options.Option2, options.Option3}) {
        // Connected to clicked, not toggled, which would run this twice for one change: for the
        // button going off and the one going on.
        connect(option, &QAbstractButton::clicked, this, [this] {
            chooseSchedule();
            ResetDueDateView();
        });
    }
    CloseOnEscape(this);
    DecimalKeyAsComma(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Scadenzario"), WindowPlace::MainArea, {0, 0, 9420, 6255}));
}

void VISSCA::chooseSchedule()
{
    Label2->setText(ScheduleListHeading(options.chosen(), ScheduleLayout::View));
}

void VISSCA::ResetDueDateView()
{
    // Clearing the field from code emits no textEdited, so the list is emptied here as well.
    List1->ListClear();
    text1->clear();
}

void VISSCA::fill()
{
    AppendScheduleRows(List1, FillScheduleList(options.chosen(), text1->text(), ScheduleLayout::View));
}
