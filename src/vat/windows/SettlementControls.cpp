/*
 * Builds the controls that the settlement windows have in common and keeps their states
 * consistent. The field makers set limits and typing behaviour, LinkVentilationAndProRata ties two
 * boxes together through their toggled signals, and PeriodOptions carries the choice of a period
 * from its buttons into a SettlementRequest. A PeriodOptions has to come from MakePeriodOptions
 * before its methods are used, since they follow its pointers without testing them.
 */
#include "vat/windows/SettlementControls.h"

#include "core/dates/MonthNames.h"
#include "core/dates/Today.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/FieldInUse.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/PopupMenus.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "vat/PeriodicSettlement.h"

#include <QDate>

NumericEdit* SettlementNumberField(QWidget* window, const char* name, TwipsRect place, int decimals, int integerDigits, double maximum)
{
    auto* field = MakeControlAt<NumericEdit>(window, name, place);
    field->setDecimals(decimals);
    field->setIntegerDigits(integerDigits);
    field->setNegativeAllowed(false);
    field->setMaximum(maximum);
    SelectAllOnEntry(field);
    return field;
}

NumericEdit* BalanceAmountField(QWidget* window, const char* name, TwipsRect place)
{
    NumericEdit* field = SettlementNumberField(window, name, place, 2, 8, 99999999.99);
    // Has to come after the shared maker, which forbids negative amounts.
    field->setNegativeAllowed(true);
    return field;
}

// Only going out of use resets the number. A field coming into use keeps what it holds, which is 0
// if it was put out of use through here.
void ShowNumberInUse(NumericEdit* field, bool inUse)
{
    ShowFieldInUse(field, inUse);
    if (!inUse)
        field->setEditNumericValue(0);
}

std::array<EditField*, 5> MakeExcludedCodeFields(QWidget* window, double left, double top)
{
    std::array<EditField*, 5> fields{};
    for (int i = 0; i < 5; ++i) {
        // The names start at 4, so i = 0 makes "Text4". Steps of 600 with a width of 480 leave a
        // gap of 120 between fields. The temporary byte array lives until the end of the
        // statement, long enough for the call.
        EditField* code = MakeControlAt<EditField>(window, QStringLiteral("Text%1").arg(i + 4).toLatin1().constData(),
                                                   {left + 600.0 * i, top, 480, 285});
        code->setMaxLength(2);
        WithoutEditPopupMenu(code);
        fields[std::size_t(i)] = code;
    }
    return fields;
}

void LinkVentilationAndProRata(CheckBox* ventilation, CheckBox* proRata, NumericEdit* percent, std::vector<QWidget*> ventilationFields)
{
    QObject::connect(proRata, &QCheckBox::toggled, percent, [ventilation, percent](bool on) {
        ShowNumberInUse(percent, on);
        ventilation->setEnabled(!on);
    });
    // The list of fields is captured by value, because the handler runs long after this function
    // has returned.
    QObject::connect(ventilation, &QCheckBox::toggled, proRata, [proRata, ventilationFields](bool on) {
        for (QWidget* field : ventilationFields)
            field->setVisible(on);
        // Clearing the pro-rata runs its own handler first, which sets the percentage to 0 and
        // enables the ventilation box again; the pro-rata box is locked after that.
        if (on)
            proRata->setChecked(false);
        proRata->setEnabled(!on);
    });
    // An unticked box emits no toggled signal at the start, so the matching state is set by hand.
    // Both boxes are expected to be unticked when passed in.
    ShowFieldInUse(percent, false);
    for (QWidget* field : ventilationFields)
        field->setVisible(false);
}

void PeriodOptions::selectToday()
{
    Option1->setChecked(true);
    const int month = Today().month();
    mese[std::size_t(month - 1)]->setChecked(true);
    // Integer division gives the quarter: for August (8 - 1) / 3 = 2, so trim[2], the button "3°",
    // is checked.
    trim[std::size_t((month - 1) / 3)]->setChecked(true);
}

// The month and the quarter are both filled in whatever the span, so a reader of the request has
// to go by `span` to know which one counts.
SettlementRequest PeriodOptions::period() const
{
    SettlementRequest r;
    r.span = Option2->isChecked() ? SettlementSpan::Quarter : SettlementSpan::Month;
    for (int m = 1; m <= 12; ++m) {
        if (mese[std::size_t(m - 1)]->isChecked())
            r.month = m;
    }
    for (int q = 1; q <= 4; ++q) {
        if (trim[std::size_t(q - 1)]->isChecked())
            r.quarter = q;
    }
    return r;
}

// The order is fixed: the span at 0 and 1, the months from 2 to 13, the quarters from 14 to 17.
std::array<OptionButton*, 18> PeriodOptions::all() const
{
    std::array<OptionButton*, 18> options{};
    options[0] = Option1;
    options[1] = Option2;
    std::copy(mese.begin(), mese.end(), options.begin() + 2);
    std::copy(trim.begin(), trim.end(), options.begin() + 14);
    return options;
}

PeriodOptions MakePeriodOptions(QWidget* window, double left, double top)
{
    PeriodOptions p;
    p.Option1 = MakeControlAt<OptionButton>(window, "Option1", {left, top, 1500, 255}, QStringLiteral("Mensile"));
    p.Option2 = MakeControlAt<OptionButton>(window, "Option2", {left, top + 300, 1500, 255}, QStringLiteral("Trimestrale"));
    // Radio buttons with the same parent exclude one another unless grouped, so without a group
    // for each question picking a month would release the span.
    GroupOptions(window, std::array<OptionButton*, 2>{p.Option1, p.Option2});
    for (int m = 1; m <= 12; ++m) {
        // The division is made on integers before the result becomes a double, so the column is
        // exactly 0 or 1. For August 7 / 6 = 1 and 7 % 6 = 1: second column, second row.
        const double column = (m - 1) / 6, row = (m - 1) % 6;
        p.mese[std::size_t(m - 1)] = MakeControlAt<OptionButton>(window, QStringLiteral("mese%1").arg(m).toLatin1().constData(),
                                                                 {left + 1740 + 1500 * column, top + 300 * row, 1440, 255}, MonthNames[m]);
    }
    GroupOptions(window, p.mese);
    for (int q = 1; q <= 4; ++q) {
        p.trim[std::size_t(q - 1)] = MakeControlAt<OptionButton>(window, QStringLiteral("trim%1").arg(q).toLatin1().constData(),
                                                                 {left + 4920, top + 300.0 * (q - 1), 900, 255},
                                                                 QString::number(q) + QStringLiteral("°"));
    }
    GroupOptions(window, p.trim);
    return p;
}
