/*
 * Collects the choices for a balance sheet and starts either a print or a spreadsheet. The
 * constructor builds the controls and ties the check boxes together through their toggled signals,
 * so that preview and spreadsheet are not both on. RunBalanceSheet checks the input, and choice()
 * then copies the controls into a structure that the gathering, printing and filling code takes.
 * The checks rewrite the date fields, so choice() has to come after them.
 */
#include "balance/windows/BIL.h"

#include "balance/BalanceSheetFill.h"
#include "balance/BalanceSheetPrint.h"
#include "core/RunValues.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/FieldInUse.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/sheet/windows/ReportSheet.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString DateMask = QStringLiteral("%%/%%/%%%%");

MaskedEdit* dateField(QWidget* window, const char* name, TwipsRect place, const QString& date)
{
    auto* field = MakeControlAt<MaskedEdit>(window, name, place);
    field->setEditMask(DateMask);
    field->setText(date);
    return field;
}

// A date that passes `check` (which shows its message when it fails), written back as checked;
// otherwise the focus goes back to the field.
bool dateAccepted(MaskedEdit* field, bool (*check)(QString&))
{
    // The check works on a copy it may rewrite, so a refused date leaves the field's text as the
    // user typed it.
    QString date = field->text();
    const bool valid = check(date);
    if (!valid) {
        field->setFocus();
        return false;
    }
    field->setText(date);
    return true;
}

} // namespace

BIL::BIL()
{
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {240, 240, 3600, 255}, QStringLiteral("Dal piano dei conti"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {240, 600, 3600, 255}, QStringLiteral("Dai movimenti contabili "));
    Option1->setChecked(true);
    MakeControlAt<QLabel>(this, "Label1", {480, 990, 1000, 255}, QStringLiteral("dalla data:"));
    text1 = dateField(this, "text1", {1500, 960, 1200, 285}, YearStartDate);
    MakeControlAt<QLabel>(this, "Label2", {2940, 990, 900, 255}, QStringLiteral("alla data:"));
    text2 = dateField(this, "text2", {3840, 960, 1200, 285}, TodayText);
    MakeControlAt<QLabel>(this, "Label3", {240, 1530, 1500, 255}, QStringLiteral("Data di stampa:"));
    text3 = dateField(this, "text3", {1800, 1500, 1200, 285}, TodayText);
    Check3 = MakeControlAt<CheckBox>(this, "Check3", {240, 2040, 3600, 255}, QStringLiteral("Intestazione azienda completa"));
    Check4 = MakeControlAt<CheckBox>(this, "Check4", {240, 2400, 2520, 255}, QStringLiteral("Numerazione fogli dal n.:"));
    text10 = MakeControlAt<NumericEdit>(this, "text10", {2820, 2385, 900, 285});
    // No decimals, six digits and no minus sign keep the value between 0 and 999999, so the
    // conversion to int in choice() loses nothing. Zero can still be typed and is refused by
    // RunBalanceSheet.
    text10->setDecimals(0);
    text10->setIntegerDigits(6);
    text10->setNegativeAllowed(false);
    text10->setEditNumericValue(1);
    Check5 = MakeControlAt<CheckBox>(this, "Check5", {480, 2760, 3600, 255},
                                     QStringLiteral("Stampa: ") + CurrentYear + QStringLiteral("/numero"));
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 3240, 3600, 255}, QStringLiteral("Anteprima di stampa"));
    Check30 = MakeControlAt<CheckBox>(this, "Check30", {240, 3600, 4200, 255}, QStringLiteral("Carica dati nel foglio elettronico"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1080, 4140, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2880, 4140, 1335, 375}, QStringLiteral("&Annulla"));

    // Each box acts on the others however its value changes, by a click or by another box.
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Check30->setChecked(false);
        // Ticking the preview locks the spreadsheet box until the preview is unticked; the next
        // handler does the same the other way round.
        Check30->setEnabled(!on);
    });
    connect(Check30, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            Check2->setChecked(false);
        Check2->setEnabled(!on);
    });
    // Clearing Check3 also clears Check4, whose own handler then clears Check5 and puts text10 out
    // of use, so one click runs down the chain.
    connect(Check3, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            Check4->setChecked(false);
        Check4->setEnabled(on);
    });
    connect(Check4, &QCheckBox::toggled, this, [this](bool on) {
        ShowFieldInUse(text10, on);
        if (!on)
            Check5->setChecked(false);
        Check5->setEnabled(on);
    });
    connect(command1, &QPushButton::clicked, this, &BIL::RunBalanceSheet);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    // This has to follow the connections: the box was unticked until now, so the change raises
    // toggled and runs the handler above.
    Check3->setChecked(true);
    // Check4 starts unticked and has raised no signal yet, so the state of its number field is set
    // directly.
    ShowFieldInUse(text10, false);
    applyDesign(FixedDialogDesign(QStringLiteral("Stampa Bilancio"), WindowPlace::MainArea, {0, 0, 5400, 4800}));
}

BalanceSheetChoice BIL::choice() const
{
    BalanceSheetChoice chosen;
    chosen.fromJournal = Option2->isChecked();
    chosen.from = text1->text();
    chosen.to = text2->text();
    chosen.printDate = text3->text();
    chosen.fullHeading = Check3->isChecked();
    chosen.numberedSheets = Check4->isChecked();
    // Check5 counts only together with Check4, whatever state the box itself is in.
    chosen.sheetWithYear = Check4->isChecked() && Check5->isChecked();
    // Filled in even when numbering is off; numberedSheets tells whether it applies.
    chosen.firstSheet = int(text10->EditNumericValue());
    chosen.preview = Check2->isChecked();
    return chosen;
}

void BIL::RunBalanceSheet()
{
    // The dates are checked even when the figures come from the chart. The test stops at the first
    // refused date, so the focus stays on that field.
    if (!dateAccepted(text1, ValidateDate) || !dateAccepted(text2, ValidateDate))
        return;
    // The dates are compared in year, month, day order, because as day-first text 31/01 would come
    // after 01/02. Equal dates pass and give a period of one day.
    if (DateToYmd(text2->text()) < DateToYmd(text1->text())) {
        Beep();
        text2->setFocus();
        return;
    }
    if (!dateAccepted(text3, ValidateDateFrom1850))
        return;
    // The first sheet number matters only to a numbered print, so a spreadsheet run skips this
    // test.
    if (!Check30->isChecked() && Check4->isChecked() && text10->EditNumericValue() == 0) {
        Beep();
        ShowMessage(QStringLiteral("Il numero di pagina iniziale non può essere zero"), MessageStyle::Exclamation,
                    QStringLiteral("Errore"));
        return;
    }
    if (Check30->isChecked())
        FillBalanceSheetSpreadsheet();
    else
        PrintBalanceSheet(choice());
}

void BIL::FillBalanceSheetSpreadsheet()
{
    // One copy of the choices serves both the gathering and the filling, so the two work from the
    // same dates.
    const BalanceSheetChoice chosen = choice();
    // A read that failed is reported by the gathering: no sheet that could pass for a whole one.
    const std::optional<BalanceStatements> statements = GatherBalance(chosen);
    if (!statements)
        return;
    // The lambda refers to local variables, so it has to run before this method returns.
    RunSheetReport({[&](sheet::SheetModel& sheet) { FillBalanceSheet(sheet, chosen, *statements); }});
}
