#include "parties/windows/VISSCA.h"

#include "core/windows/Controls.h"
#include "core/windows/DecimalKey.h"
#include "core/windows/ListControl.h"
#include "core/windows/MaskedEdit.h"
#include "core/windows/focus/CloseOnEscape.h"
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
    onLeave(text1, [this] {
        const bool valid = LeaveFromDate(text1, true);
        List1->ListClear();
        if (valid)
            fill();
    });
    for (QRadioButton* option : {options.Option1, options.Option2, options.Option3}) {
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
    List1->ListClear();
    text1->clear();
}

void VISSCA::fill()
{
    AppendScheduleRows(List1, FillScheduleList(options.chosen(), text1->text(), ScheduleLayout::View));
}
