/*
 * Asks for a range of due dates and a schedule, and passes them to PrintSchedule with the preview
 * choice. Leaving a date field replaces an untouched template with a real date, and print() does
 * the same again before it checks the range, so both routes give the same dates.
 */
#include "parties/windows/STSCAD.h"

#include "accounts/Refusal.h"
#include "core/RunValues.h"
#include "core/dates/DateForms.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "parties/SchedulePrint.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

STSCAD::STSCAD()
{
    auto* label1 = MakeControlAt<QLabel>(this, "Label1", {240, 270, 1320, 255}, QStringLiteral("Dalla scadenza:"));
    text1 = MakeControlAt<MaskedEdit>(this, "text1", {1680, 240, 1200, 285});
    // The window opens with the focus here: the field shows the year's template at once.
    StartDateFromYear(text1);
    label1->setBuddy(text1);
    auto* label2 = MakeControlAt<QLabel>(this, "Label2", {240, 690, 1320, 255}, QStringLiteral("Alla scadenza:"));
    text2 = MakeControlAt<MaskedEdit>(this, "text2", {1680, 660, 1200, 285});
    label2->setBuddy(text2);
    options = MakeScheduleOptions(this, 3360, 240);
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 1320, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1200, 1800, 1455, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3120, 1800, 1455, 375}, QStringLiteral("&Annulla"));
    const std::vector<QWidget*> order{text1, text2, options.Option1, options.Option2, options.Option3, Check1, command1, Command2};
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    for (MaskedEdit* field : {text1, text2})
        StartDateFromYearOnEntry(field);
    // The rule only judges the date, taking the template as today; the second function then writes
    // today into the field. False means that the bare mask does not count as today.
    onLeave(text1, [this] { return FromDateRefusal(text1, false); }, [this] { ProposeToday(text1, false); });
    // The to-date has no rule on leaving; its check waits for print().
    onLeave(text2, nullptr, [this] { fillToDate(); });
    connect(command1, &QPushButton::clicked, this, &STSCAD::print);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Stampa scadenzario"), WindowPlace::MainArea, {0, 0, 5880, 2415}));
    text1->setFocus();
}

// A to-date still at the year's template is the from-date, as leaving it shows it.
void STSCAD::fillToDate()
{
    if (text2->text() == YearDateMask)
        text2->setText(text1->text());
}

void STSCAD::print()
{
    // The rule has accepted the from-date: the dates as their fields mean them, shown.
    ProposeToday(text1, false);
    // This must follow ProposeToday: with both fields at the template, the from-date becomes today
    // and the to-date copies it. In the other order the to-date would copy the template.
    fillToDate();
    if (!CheckDateField(text2))
        return;
    // Compared in year-month-day form, since as plain text 02/01/2025 would come before
    // 15/12/2024. Equal dates pass and print a single day.
    if (DateToYmd(text2->text()) < DateToYmd(text1->text())) {
        RefuseInput(QStringLiteral("La data finale è minore della data iniziale"));
        text2->setFocus();
        return;
    }
    PrintSchedule({options.chosen(), text1->text(), text2->text(), Check1->isChecked()});
}
