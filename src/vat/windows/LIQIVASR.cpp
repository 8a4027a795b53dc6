/*
 * Runs a periodic settlement restricted to one register number. The constructor wires the leave
 * rule and the pro-rata toggle, then sets the starting state: the first period option, register 1
 * and today's period. On OK the register field must hold some text; request() then starts from the
 * shared period options and adds the register, the pro-rata, the blank lines and the notes.
 */
#include "vat/windows/LIQIVASR.h"

#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/FieldInUse.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "journal/windows/DigitsOnly.h"
#include "vat/SettlementRun.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The number a text begins with; 0 when it begins with none.
int leadingNumber(const QString& text)
{
    // Only the digits at the start are converted: "7a" gives 7, while "a7" and an empty text give
    // 0. toInt() also returns 0 when the digits do not fit an int.
    qsizetype digits = 0;
    while (digits < text.size() && text[digits].isDigit())
        ++digits;
    return text.left(digits).toInt();
}

} // namespace

LIQIVASR::LIQIVASR()
{
    periods = MakePeriodOptions(this);
    MakeControlAt<QLabel>(this, "Label2", {240, 2100, 900, 255}, QStringLiteral("Registro:"));
    text3 = MakeControlAt<EditField>(this, "text3", {1200, 2070, 600, 285});
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 2460, 2400, 255}, QStringLiteral("Intestazione azienda"));
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 2760, 2400, 255}, QStringLiteral("Anteprima di stampa"));
    Check7 = MakeControlAt<CheckBox>(this, "Check7", {3120, 2460, 3240, 255}, QStringLiteral("Pro-rata:  %"));
    text900 = SettlementNumberField(this, "text900", {6420, 2445, 720, 285}, 0, 3, 100);
    MakeControlAt<QLabel>(this, "Label4", {240, 3180, 1800, 255}, QStringLiteral("Salto righe iniziali:"));
    text40 = SettlementNumberField(this, "text40", {2040, 3150, 600, 285}, 0, 2, 99);
    MakeControlAt<QLabel>(this, "Label1", {240, 3600, 600, 255}, QStringLiteral("Note:"));
    Text1 = MakeControlAt<EditField>(this, "Text1", {840, 3570, 6300, 285});
    Text1->setMaxLength(80);
    Text2 = MakeControlAt<EditField>(this, "Text2", {840, 3900, 6300, 285});
    Text2->setMaxLength(80);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1800, 4380, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {4200, 4380, 1335, 375}, QStringLiteral("&Annulla"));

    // The register numbers run from 1 to 9; a field left without one takes 1.
    AcceptDigitsOnly(text3, '1');
    // Nothing is refused on leaving: a text whose leading number is 0, such as an empty one, is
    // replaced by 1.
    onLeave(text3, nullptr, [this] {
        if (leadingNumber(text3->text()) == 0)
            text3->setText(QStringLiteral("1"));
    });
    for (EditField* field : {text3, Text1, Text2})
        SelectAllOnEntry(field);
    connect(Check7, &QCheckBox::toggled, this, [this](bool on) { ShowNumberInUse(text900, on); });
    connect(command1, &QPushButton::clicked, this, &LIQIVASR::RunSingleRegisterSettlement);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    Check2->setChecked(true);
    // The box starts unticked and toggled fires only on a change, so the percentage field has to
    // be put out of use explicitly here.
    ShowFieldInUse(text900, false);
    periods.Option1->setChecked(true);
    text3->setText(QStringLiteral("1"));
    periods.selectToday();
    DecimalKeyAsComma(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Liquidazione iva singolo registro"), WindowPlace::MainArea, {0, 0, 7380, 4980}));
}

SettlementRequest LIQIVASR::request() const
{
    // The period's request is the base and comes first; assigning it later would overwrite the
    // values filled in below.
    SettlementRequest r = periods.period();
    r.vatRegister = text3->text();
    if (Check7->isChecked())
        r.proRataPercent = int(text900->EditNumericValue());
    r.companyBlock = Check2->isChecked();
    r.leadingBlankLines = int(text40->EditNumericValue());
    r.note1 = Text1->text();
    r.note2 = Text2->text();
    return r;
}

void LIQIVASR::RunSingleRegisterSettlement()
{
    // The run does not count on the leave rule having filled the field: with no register it beeps,
    // gives the focus back and starts nothing.
    if (text3->text().isEmpty()) {
        Beep();
        text3->setFocus();
        return;
    }
    RunPeriodicSettlement(request(), false, Check1->isChecked());
}
