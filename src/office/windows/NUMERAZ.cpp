/*
 * Asks for four heading lines, a range of numbers and their place on the page, then prints sheets
 * with them. The constructor lays out the fields; pressing OK makes input() copy them into one
 * SheetNumbering, which is checked and, if it has no fault, printed. The window itself stores
 * nothing between runs beyond what its fields show.
 */
#include "office/windows/NUMERAZ.h"

#include "core/RunValues.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/NumericEdit.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr double FieldHeight = 315;
constexpr double NumberLeft = 4080;
constexpr double NumberWidth = 1095;

// The digit count bounds the value: 7 digits end at 9999999, well inside an int, so the casts in
// input() cannot overflow.
NumericEdit* wholeNumberField(QWidget* window, const char* name, double top, int digits)
{
    auto* field = MakeControlAt<NumericEdit>(window, name, {NumberLeft, top, NumberWidth, FieldHeight});
    field->setDecimals(0);
    field->setIntegerDigits(digits);
    field->setNegativeAllowed(false);
    return field;
}

} // namespace

NUMERAZ::NUMERAZ()
{
    static const char* const headingNames[] = {"text1", "text2", "text3", "text4"};
    static const char* const headingLabels[] = {"Label1", "Label2", "Label3", "Label4"};
    // Courier New, so that the columns typed here are the character positions of the print.
    const QFont fixedPitch = DesignFont(QStringLiteral("Courier New"), 9.75);
    // Each heading takes 600 twips: a 240 high label, its 315 high field right below, and 45 of
    // space. For i = 3 the label is at 1920 and the field at 2160.
    for (int i = 0; i < 4; ++i) {
        const double top = 120 + i * 600;
        MakeControlAt<QLabel>(this, headingLabels[i], {240, top, 1500, 240}, QString::number(i + 1) + QStringLiteral("° riga"));
        heading[std::size_t(i)] = MakeControlAt<EditField>(this, headingNames[i], {240, top + 240, 4935, FieldHeight});
        // Forty characters of the fixed-pitch font, counted as columns.
        heading[std::size_t(i)]->setMaxLength(40);
        heading[std::size_t(i)]->setFont(fixedPitch);
    }
    const struct {
        const char* label;
        const char* caption;
    } numberLabels[] = {{"Label5", "Numero iniziale:"},
                        {"Label6", "Numero finale:"},
                        {"Label7", "Stampa numerazione alla colonna numero:"},
                        {"Label8", "Salto righe prima della stampa della 1° riga:"}};
    // Captions and the fields below share a step of 420 twips. The captions start 40 lower, at
    // 2640 against 2600, which centres their 240 on the field's 315. A change to one series needs
    // the same change in the other.
    for (int i = 0; i < 4; ++i)
        MakeControlAt<QLabel>(this, numberLabels[i].label, {240, 2640 + i * 420.0, 3780, 240}, QString::fromUtf8(numberLabels[i].caption));
    text10 = wholeNumberField(this, "text10", 2600, 7);
    text11 = wholeNumberField(this, "text11", 3020, 7);
    text20 = wholeNumberField(this, "text20", 3440, 3);
    text21 = wholeNumberField(this, "text21", 3860, 2);
    // The caption takes CurrentYear as the window is built, whereas printSheets reads it again at
    // each press of OK.
    Check1 = MakeControlAt<CheckBox>(this, "Check1", {240, 4440, 4935, 285},
                                     QStringLiteral("Stampa: ") + CurrentYear + QStringLiteral("/numero"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {1200, 5280, 1335, 405}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2985, 5280, 1335, 405}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &NUMERAZ::printSheets);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Intestazione e numerazione fogli"), WindowPlace::MainArea, {0, 0, 5520, 5970}));
}

// Copies the fields without judging them; the checks are left to SheetNumberingFault.
SheetNumbering NUMERAZ::input() const
{
    SheetNumbering typed;
    for (std::size_t i = 0; i < heading.size(); ++i)
        typed.heading[i] = heading[i]->text();
    typed.first = int(text10->EditNumericValue());
    typed.last = int(text11->EditNumericValue());
    typed.column = int(text20->EditNumericValue());
    typed.blankLines = int(text21->EditNumericValue());
    typed.withYear = Check1->isChecked();
    return typed;
}

void NUMERAZ::printSheets()
{
    // Taken once, so that what is checked is exactly what is printed.
    const SheetNumbering typed = input();
    // An empty text means no fault. Otherwise the text is itself the message, and the window stays
    // open with the fields as typed, ready to be corrected.
    if (const QString fault = SheetNumberingFault(typed); !fault.isEmpty()) {
        Beep();
        ShowMessage(fault, MessageStyle::Exclamation, QString());
        return;
    }
    PrintNumberedSheets(typed, CurrentYear);
}
