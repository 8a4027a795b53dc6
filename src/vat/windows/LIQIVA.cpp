#include "vat/windows/LIQIVA.h"

#include "core/dates/MonthNames.h"
#include "core/dates/Today.h"
#include "core/records/ParameterRecord.h"
#include "core/windows/ChoiceButtons.h"
#include "core/windows/Controls.h"
#include "core/windows/DecimalKey.h"
#include "core/windows/EditField.h"
#include "core/windows/FieldInUse.h"
#include "core/windows/NumericEdit.h"
#include "core/windows/PopupMenus.h"
#include "core/windows/SelectOnEntry.h"
#include "vat/SettlementRun.h"

#include <QButtonGroup>
#include <QDate>
#include <QLabel>
#include <QPushButton>

#include <limits>

namespace {

NumericEdit* numberField(QWidget* window, const char* name, TwipsRect place, int decimals, int integerDigits, double maximum)
{
    auto* field = MakeControlAt<NumericEdit>(window, name, place);
    field->setDecimals(decimals);
    field->setIntegerDigits(integerDigits);
    field->setNegativeAllowed(false);
    field->setMaximum(maximum);
    // Typing replaces the value shown.
    SelectAllOnEntry(field);
    return field;
}

// An exclusive group of options, apart from the other groups of the window.
template <class Buttons>
void group(QWidget* window, const Buttons& buttons)
{
    auto* options = new QButtonGroup(window);
    for (QAbstractButton* button : buttons)
        options->addButton(button);
}

// A field out of use holds 0.
void showInUse(NumericEdit* field, bool inUse)
{
    ShowFieldInUse(field, inUse);
    if (!inUse)
        field->setEditNumericValue(0);
}

} // namespace

LIQIVA::LIQIVA()
{
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {240, 180, 1500, 255}, QStringLiteral("Mensile"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {240, 480, 1500, 255}, QStringLiteral("Trimestrale"));
    group(this, std::array<QAbstractButton*, 2>{Option1, Option2});
    for (int m = 1; m <= 12; ++m) {
        const double column = (m - 1) / 6, row = (m - 1) % 6;
        mese[std::size_t(m - 1)] = MakeControlAt<OptionButton>(this, QStringLiteral("mese%1").arg(m).toLatin1().constData(),
                                                               {1980 + 1500 * column, 180 + 300 * row, 1440, 255}, MonthNames[m]);
    }
    group(this, mese);
    for (int q = 1; q <= 4; ++q) {
        trim[std::size_t(q - 1)] = MakeControlAt<OptionButton>(this, QStringLiteral("trim%1").arg(q).toLatin1().constData(),
                                                               {5160, 180 + 300.0 * (q - 1), 900, 255}, QString::number(q) + QStringLiteral("°"));
    }
    group(this, trim);

    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 2100, 2400, 255}, QStringLiteral("Definitiva"));
    Check4 = MakeControlAt<CheckBox>(this, "Check4", {240, 2400, 2400, 255}, QStringLiteral("Intestaz. azienda"));
    Check3 = MakeControlAt<CheckBox>(this, "Check3", {240, 2700, 2400, 255}, QStringLiteral("Antepr. di stampa"));
    Check2 = MakeControlAt<CheckBox>(this, "Check2", {240, 3000, 2400, 255}, QStringLiteral("Ventilazione Iva"));
    Check6 = MakeControlAt<CheckBox>(this, "Check6", {240, 3300, 3000, 255}, QStringLiteral("Totali arrotondati ad un Euro"));
    Check20 = MakeControlAt<CheckBox>(this, "Check20", {240, 3600, 3000, 255}, QStringLiteral("Stampa anche descrizione codici"));
    Check5 = MakeControlAt<CheckBox>(this, "Check5", {3120, 2100, 3240, 255}, QStringLiteral("Interessi versamento trimestrale:"));
    text600 = numberField(this, "text600", {6420, 2085, 720, 285}, 2, 2, 99);
    Check7 = MakeControlAt<CheckBox>(this, "Check7", {3120, 2400, 3240, 255}, QStringLiteral("Pro-rata:  %"));
    text900 = numberField(this, "text900", {6420, 2385, 720, 285}, 0, 3, 100);

    Label2 = MakeControlAt<QLabel>(this, "Label2", {3360, 2760, 1800, 255}, QStringLiteral("Importo corrispettivi:"));
    text3 = numberField(this, "text3", {5220, 2730, 1920, 285}, 2, 8, 99999999.99);
    Label3 = MakeControlAt<QLabel>(this, "Label3", {3360, 3090, 3780, 480},
                                   QStringLiteral("Codici iva delle registrazioni da non inserire nel calcolo dell'ammontare degli acquisti:"));
    Label3->setWordWrap(true);
    for (int i = 0; i < 5; ++i) {
        EditField* code = MakeControlAt<EditField>(this, QStringLiteral("Text%1").arg(i + 4).toLatin1().constData(),
                                                   {3360 + 600.0 * i, 3600, 480, 285});
        code->setMaxLength(2);
        WithoutEditPopupMenu(code);
        excludedCodes[std::size_t(i)] = code;
    }

    MakeControlAt<QLabel>(this, "Label4", {240, 4020, 1800, 255}, QStringLiteral("Salto righe iniziali:"));
    text40 = numberField(this, "text40", {2040, 3990, 600, 285}, 0, 2, 99);
    MakeControlAt<QLabel>(this, "Label1", {240, 4440, 600, 255}, QStringLiteral("Note:"));
    Text1 = MakeControlAt<EditField>(this, "Text1", {840, 4410, 6300, 285});
    Text1->setMaxLength(80);
    Text2 = MakeControlAt<EditField>(this, "Text2", {840, 4740, 6300, 285});
    Text2->setMaxLength(80);
    command1 = MakeControlAt<QPushButton>(this, "command1", {1800, 5220, 1335, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {4200, 5220, 1335, 375}, QStringLiteral("&Annulla"));

    // Each box acts on the others whenever its value changes, by a click or from code.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        Check5->setChecked(false);
        Check5->setEnabled(false);
        showInUse(text600, false);
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Check5->setEnabled(true);
    });
    connect(Check5, &QCheckBox::toggled, this, [this](bool on) { showInUse(text600, on); });
    connect(Check7, &QCheckBox::toggled, this, [this](bool on) {
        showInUse(text900, on);
        Check2->setEnabled(!on);
    });
    connect(Check2, &QCheckBox::toggled, this, [this](bool on) {
        for (QWidget* field : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(text3)})
            field->setVisible(on);
        for (EditField* code : excludedCodes)
            code->setVisible(on);
        if (on)
            Check7->setChecked(false);
        Check7->setEnabled(!on);
    });
    connect(command1, &QPushButton::clicked, this, &LIQIVA::RunSettlement);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);

    Check4->setChecked(true);
    showInUse(text600, false);
    ShowFieldInUse(text900, false);
    Check5->setEnabled(false);
    for (QWidget* field : {static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3), static_cast<QWidget*>(text3)})
        field->setVisible(false);
    for (EditField* code : excludedCodes)
        code->setVisible(false);
    Option1->setChecked(true);
    const int month = Today().month();
    mese[std::size_t(month - 1)]->setChecked(true);
    trim[std::size_t((month - 1) / 3)]->setChecked(true);
    DecimalKeyAsComma(this);
    WindowDesign design = FixedDialogDesign(QStringLiteral("Liquidazione Iva"), WindowPlace::MainArea, {0, 0, 7380, 5820});
    // Centred across the main window's area, at its top edge.
    design.mainAreaTopDivisor = std::numeric_limits<double>::infinity();
    applyDesign(design);
}

SettlementRequest LIQIVA::request() const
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
    r.ventilation = Check2->isChecked();
    r.takingsAmount = Money::fromDouble(text3->EditNumericValue());
    for (std::size_t i = 0; i < excludedCodes.size(); ++i)
        r.excludedCodes[i] = excludedCodes[i]->text();
    if (Check7->isChecked())
        r.proRataPercent = int(text900->EditNumericValue());
    r.wholeEuros = Check6->isChecked();
    r.interestPercent = Check5->isChecked() ? text600->EditNumericValue() : 0;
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
    RunPeriodicSettlement(request(), Check1->isChecked(), Check3->isChecked());
}
