/*
 * Gathers the options of a yearly VAT summary and hands them to the settlement run. The
 * constructor places the controls, ties ventilation and pro-rata together, and only then sets the
 * starting values. A click on the confirm button builds a fresh SettlementRequest through
 * request() and passes it on, so between two runs this class keeps nothing but what the controls
 * show. The preview choice travels beside the request, not inside it.
 */
#include "vat/windows/LIQIVA1.h"

#include "core/RunValues.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/NumericEdit.h"
#include "vat/SettlementRun.h"
#include "vat/windows/SettlementControls.h"

#include <QLabel>
#include <QPushButton>

LIQIVA1::LIQIVA1()
{
    Label1 = MakeControlAt<QLabel>(this, "Label1", {240, 180, 6900, 255}, QStringLiteral("Dati riepilogativi iva anno"));
    Check3 = MakeControlAt<CheckBox>(this, "Check3", {240, 600, 2400, 255}, QStringLiteral("Intestazione azienda"));
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 900, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    Check6 = MakeControlAt<CheckBox>(this, "Check6", {240, 1200, 3000, 255}, QStringLiteral("Totali arrotondati ad un Euro"));
    Check20 = MakeControlAt<CheckBox>(this, "Check20", {240, 1500, 3000, 255}, QStringLiteral("Stampa anche descrizione codici"));
    Check7 = MakeControlAt<CheckBox>(this, "Check7", {3600, 600, 2760, 255}, QStringLiteral("Pro-rata:  %"));
    text900 = SettlementNumberField(this, "text900", {6420, 585, 720, 285}, 0, 3, 100);
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {3600, 900, 2760, 255}, QStringLiteral("Ventilazione iva "));
    Label3 = MakeControlAt<QLabel>(this, "Label3", {3360, 1260, 1800, 255}, QStringLiteral("Importo corrispettivi:"));
    text3 = SettlementNumberField(this, "text3", {5220, 1230, 1920, 285}, 2, 8, 99999999.99);
    Label4 = MakeControlAt<QLabel>(this, "Label4", {3360, 1590, 3780, 480},
                                   QStringLiteral("Codici iva delle registrazioni da non inserire nel calcolo dell'ammontare degli acquisti:"));
    Label4->setWordWrap(true);
    excludedCodes = MakeExcludedCodeFields(this, 3360, 2100);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1800, 2700, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {4200, 2700, 1335, 375}, QStringLiteral("&Annulla"));

    // Each box acts on the others whenever its value changes, by a click or from code.
    std::vector<QWidget*> ventilationFields{Label3, Label4, text3};
    // The five code fields join the list so that they follow the ventilation box together with the
    // takings amount and the two labels.
    ventilationFields.insert(ventilationFields.end(), excludedCodes.begin(), excludedCodes.end());
    LinkVentilationAndProRata(Check2, Check7, text900, ventilationFields);
    connect(command1, &QPushButton::clicked, this, &LIQIVA1::RunAnnualVatSummary);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    Check3->setChecked(true);
    // The year is read once, when the window is built; the caption does not follow a later change
    // of CurrentYear.
    Label1->setText(QStringLiteral("Dati riepilogativi Iva ") + CurrentYear);
    DecimalKeyAsComma(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Liquidazione Iva annuale"), WindowPlace::Screen, {0, 0, 7380, 3300}));
}

SettlementRequest LIQIVA1::request() const
{
    SettlementRequest r;
    r.span = SettlementSpan::Year;
    r.ventilation = Check2->isChecked();
    r.takingsAmount = Money::fromDouble(text3->EditNumericValue());
    // Each code keeps the position of its field, and a blank field gives an empty text there, so
    // the request needs room for all five.
    for (std::size_t i = 0; i < excludedCodes.size(); ++i)
        r.excludedCodes[i] = excludedCodes[i]->text();
    // The percentage is copied only with the box ticked; otherwise the request keeps its own
    // initial value, even if the field still holds a number.
    if (Check7->isChecked())
        r.proRataPercent = int(text900->EditNumericValue());
    r.wholeEuros = Check6->isChecked();
    r.codeDescriptions = Check20->isChecked();
    r.companyBlock = Check3->isChecked();
    return r;
}

void LIQIVA1::RunAnnualVatSummary()
{
    RunPeriodicSettlement(request(), false, Check1->isChecked());
}
