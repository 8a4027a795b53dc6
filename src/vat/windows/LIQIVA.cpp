/*
 * Collects the options of the periodic VAT settlement and starts its run. The constructor builds
 * the controls and links those that depend on each other, then sets their first state; request()
 * turns the controls into a SettlementRequest at each click on OK, and RunSettlement passes it on
 * with the definitive and preview choices. The window keeps no copy of the values, so the controls
 * are their only source.
 */
#include "vat/windows/LIQIVA.h"

#include "core/records/ParameterRecord.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "vat/SettlementRun.h"
#include "vat/windows/SettlementControls.h"

#include <QLabel>
#include <QPushButton>

#include <limits>

LIQIVA::LIQIVA()
{
    // The period buttons are made and read through periods; Option1 and Option2 are further
    // pointers to two of them, needed for the links below.
    periods = MakePeriodOptions(this);
    Option1 = periods.Option1;
    Option2 = periods.Option2;

    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 2100, 2400, 255}, QStringLiteral("Definitiva"));
    Check4 = MakeControlAt<CheckBox>(this, "Check4", {240, 2400, 2400, 255}, QStringLiteral("Intestaz. azienda"));
    Check3 = MakeControlAt<CheckBox>(this, "Check3", {240, 2700, 2400, 255}, QStringLiteral("Antepr. di stampa"));
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 3000, 2400, 255}, QStringLiteral("Ventilazione Iva"));
    Check6 = MakeControlAt<CheckBox>(this, "Check6", {240, 3300, 3000, 255}, QStringLiteral("Totali arrotondati ad un Euro"));
    Check20 = MakeControlAt<CheckBox>(this, "Check20", {240, 3600, 3000, 255}, QStringLiteral("Stampa anche descrizione codici"));
    Check5 = MakeControlAt<CheckBox>(this, "Check5", {3120, 2100, 3240, 255}, QStringLiteral("Interessi versamento trimestrale:"));
    text600 = SettlementNumberField(this, "text600", {6420, 2085, 720, 285}, 2, 2, 99);
    Check7 = MakeControlAt<CheckBox>(this, "Check7", {3120, 2400, 3240, 255}, QStringLiteral("Pro-rata:  %"));
    // Whole percentages up to 100, so the cast to int in request() loses nothing.
    text900 = SettlementNumberField(this, "text900", {6420, 2385, 720, 285}, 0, 3, 100);

    Label2 = MakeControlAt<QLabel>(this, "Label2", {3360, 2760, 1800, 255}, QStringLiteral("Importo corrispettivi:"));
    text3 = SettlementNumberField(this, "text3", {5220, 2730, 1920, 285}, 2, 8, 99999999.99);
    Label3 = MakeControlAt<QLabel>(this, "Label3", {3360, 3090, 3780, 480},
                                   QStringLiteral("Codici iva delle registrazioni da non inserire nel calcolo dell'ammontare degli acquisti:"));
    Label3->setWordWrap(true);
    excludedCodes = MakeExcludedCodeFields(this, 3360, 3600);

    MakeControlAt<QLabel>(this, "Label4", {240, 4020, 1800, 255}, QStringLiteral("Salto righe iniziali:"));
    text40 = SettlementNumberField(this, "text40", {2040, 3990, 600, 285}, 0, 2, 99);
    MakeControlAt<QLabel>(this, "Label1", {240, 4440, 600, 255}, QStringLiteral("Note:"));
    Text1 = MakeControlAt<EditField>(this, "Text1", {840, 4410, 6300, 285});
    Text1->setMaxLength(80);
    Text2 = MakeControlAt<EditField>(this, "Text2", {840, 4740, 6300, 285});
    Text2->setMaxLength(80);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1800, 5220, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {4200, 5220, 1335, 375}, QStringLiteral("&Annulla"));

    // Each box acts on the others whenever its value changes, by a click or from code.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        // A change of option emits toggled from the button going off as well as from the one
        // coming on; only the latter may act.
        if (!on)
            return;
        // Disabling a box does not untick it, and request() looks only at the tick: without this
        // line, interest chosen earlier would still be charged. The field is also switched off
        // directly, because unticking an already empty box emits no signal.
        Check5->setChecked(false);
        Check5->setEnabled(false);
        ShowNumberInUse(text600, false);
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        // Makes the interest available without ticking it; the percentage field opens only when
        // the user ticks the box.
        if (on)
            Check5->setEnabled(true);
    });
    connect(Check5, &QCheckBox::toggled, this, [this](bool on) { ShowNumberInUse(text600, on); });
    std::vector<QWidget*> ventilationFields{Label2, Label3, text3};
    ventilationFields.insert(ventilationFields.end(), excludedCodes.begin(), excludedCodes.end());
    LinkVentilationAndProRata(Check2, Check7, text900, ventilationFields);
    connect(command1, &QPushButton::clicked, this, &LIQIVA::RunSettlement);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    Check4->setChecked(true);
    // Unticked boxes have emitted nothing yet, so the starting state is set by hand. It must come
    // before selectToday: if that turns Option2 on, its handler enables Check5, and disabling the
    // box afterwards would undo this.
    ShowNumberInUse(text600, false);
    Check5->setEnabled(false);
    periods.selectToday();
    DecimalKeyAsComma(this);
    WindowDesign design = FixedDialogDesign(QStringLiteral("Liquidazione Iva"), WindowPlace::MainArea, {0, 0, 7380, 5820});
    // Centred across the main window's area, at its top edge.
    design.mainAreaTopDivisor = std::numeric_limits<double>::infinity();
    applyDesign(design);
}

SettlementRequest LIQIVA::request() const
{
    // Starts from the chosen period and fills in the remaining members, leaving the period itself
    // untouched.
    SettlementRequest r = periods.period();
    r.ventilation = Check2->isChecked();
    r.takingsAmount = Money::fromDouble(text3->EditNumericValue());
    // The index runs over the window's fields, so the request must have room for at least as many
    // codes.
    for (std::size_t i = 0; i < excludedCodes.size(); ++i)
        r.excludedCodes[i] = excludedCodes[i]->text();
    // Without the tick the member keeps the value it came with, so a 0 typed for the pro-rata is
    // passed on only when the box is ticked.
    if (Check7->isChecked())
        r.proRataPercent = int(text900->EditNumericValue());
    r.wholeEuros = Check6->isChecked();
    // The tick decides, not the field: a percentage still standing in text600 counts as 0 when
    // Check5 is off.
    r.interestPercent = Check5->isChecked() ? text600->EditNumericValue() : 0;
    // Not a choice of this window: taken from the parameter record in memory at the moment of the
    // click.
    r.minimumDebit = ParameterArchive.Read.MinimumVatDebit;
    r.codeDescriptions = Check20->isChecked();
    r.companyBlock = Check4->isChecked();
    r.leadingBlankLines = int(text40->EditNumericValue());
    r.note1 = Text1->text();
    r.note2 = Text2->text();
    return r;
}

void LIQIVA::RunSettlement()
{
    // Definitive and preview travel beside the request, not in it. Nothing here closes the window,
    // so the options stay for another run.
    RunPeriodicSettlement(request(), Check1->isChecked(), Check3->isChecked());
}
