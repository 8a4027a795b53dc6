/*
 * Takes the data of one fee, keeps the withholding and the amount paid worked out beside it, and
 * registers it. Leaving text2, text3 or text4 recomputes the read-only text5 and text7. The
 * confirm checks the typed fields first, then refreshes the two figures, and only then builds the
 * payment from what the fields show. Its result decides whether the window is cleared for the next
 * fee or keeps what was typed.
 */
#include "withholding/windows/REGRA.h"

#include "accounts/windows/AccountField.h"
#include "core/RunValues.h"
#include "core/dates/DateFieldText.h"
#include "core/dates/DateValidation.h"
#include "core/messages/Refusal.h"
#include "core/messages/ShowMessage.h"
#include "core/money/WithholdingRules.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/PopupMenus.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/WorkedOutFigures.h"
#include "withholding/WithholdingRegistration.h"
#include "withholding/windows/PayeeField.h"

#include <QLabel>
#include <QPushButton>

namespace {

// In twips, 1440 to the inch: 285 is 19 pixels at 96 dpi.
constexpr double FieldHeight = 285;

// The digit limits bound the value: 8 integer digits and 2 decimals reach 99,999,999.99, and the 2
// digits of the rate reach 99.99. Starting from 0 lets the zero checks of registerPayment find an
// amount nobody filled in.
NumericEdit* numberField(QWidget* window, const char* name, const TwipsRect& place, int integerDigits)
{
    auto* field = MakeControlAt<NumericEdit>(window, name, place);
    field->setDecimals(2);
    field->setIntegerDigits(integerDigits);
    field->setNegativeAllowed(false);
    field->setEditNumericValue(0);
    return field;
}

// A field the window fills: grey, out of the tab order, not typed into.
void displayOnly(NumericEdit* field)
{
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    // The grey is taken from the field's own palette, where Window is the background colour of the
    // dialog, so it follows the desktop's colours.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    field->setPalette(palette);
}

} // namespace

REGRA::REGRA()
{
    buildControls();
    applyDesign(FixedDialogDesign(QStringLiteral("Registrazione ritenuta d'acconto"), WindowPlace::MainArea, {0, 0, 7740, 3360}));
}

void REGRA::buildControls()
{
    auto label = [this](const char* name, double left, double top, double width, const QString& caption) {
        MakeControlAt<QLabel>(this, name, {left, top, width, 255}, caption);
    };
    label("Label1", 120, 120, 1200, QStringLiteral("Data"));
    text1 = MakeControlAt<MaskedEdit>(this, "text1", {120, 360, 1200, FieldHeight});
    text1->setEditMask(QStringLiteral("%%/%%/%%%%"));
    text1->setText(TodayText);
    label("Label2", 120, 720, 1200, QStringLiteral("Fornitore"));
    // Made with an empty setup, which SetUpPayeeField then replaces with the payee look-ups and
    // rule.
    text50 = MakeControlAt<AccountField>(this, "text50", {120, 960, 4200, FieldHeight}, AccountFieldSetup{});
    SetUpPayeeField(text50);

    label("Label3", 120, 1320, 1680, QStringLiteral("Imp. soggetto a r.a."));
    text2 = numberField(this, "text2", {120, 1560, 1500, FieldHeight}, 8);
    label("Label4", 1800, 1320, 660, QStringLiteral("%"));
    text4 = numberField(this, "text4", {1800, 1560, 660, FieldHeight}, 2);
    // Replaces the 0 set by numberField. clearAfterRegistration leaves this field out, so a rate
    // typed here holds for the following fees too.
    text4->setEditNumericValue(20);
    label("Label5", 2640, 1320, 1680, QStringLiteral("Ritenuta di acconto"));
    text5 = numberField(this, "text5", {2640, 1560, 1500, FieldHeight}, 8);
    displayOnly(text5);
    label("Label6", 4320, 1320, 1680, QStringLiteral("Non soggetto a r.a."));
    text3 = numberField(this, "text3", {4320, 1560, 1500, FieldHeight}, 8);
    label("Label7", 6000, 1320, 1680, QStringLiteral("Importo corrisposto"));
    text7 = numberField(this, "text7", {6000, 1560, 1500, FieldHeight}, 8);
    displayOnly(text7);
    WithoutEditPopupMenu(text7);
    label("Label8", 120, 1920, 1200, QStringLiteral("Causale"));
    text6 = MakeControlAt<EditField>(this, "text6", {120, 2160, 4200, FieldHeight});
    text6->setMaxLength(30);
    command1 = MakeControlAt<QPushButton>(this, "command1", {2220, 2760, 1455, 375}, QStringLiteral("&Registra"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3900, 2760, 1455, 375}, QStringLiteral("&Annulla"));

    // The chain follows the order of entry, not that of creation: eight widgets give seven pairs,
    // from text1 with text50 to command1 with Command2. The display-only text5 and text7 are left
    // out, as they take no focus.
    QWidget* const order[] = {text1, text50, text2, text4, text3, text6, command1, Command2};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The rule judges the date that fillDate() will write, so a blank field is checked as today's
    // date and can still be refused when today lies outside the working year.
    onLeave(text1, [this] { return DateInWorkingYearRefusal(DateOrToday(text1->text())); }, [this] { fillDate(); });
    // No rule is given, so an amount of zero may be left behind while typing; registerPayment is
    // where zeros are refused.
    for (NumericEdit* amount : {text2, text3, text4})
        onLeave(amount, nullptr, [this] { RecomputeWithholding(); });
    connect(command1, &QPushButton::clicked, this, &REGRA::registerPayment);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);
}

// Writes text5 and text7 from the three typed amounts and changes nothing else, so it can be run
// again at any time, as the confirm does.
void REGRA::RecomputeWithholding()
{
    const Money withholding = WithholdingAmount(text2->EditNumericValue(), text4->EditNumericValue());
    text5->setEditNumericValue(withholding.toDouble());
    // The withholding goes on as the Money value just worked out, not read back from text5, so the
    // order of the two steps matters but the display does not.
    const Money paid = WithholdingAmountPaid(Money::fromDouble(text2->EditNumericValue()), Money::fromDouble(text3->EditNumericValue()),
                                             withholding);
    text7->setEditNumericValue(paid.toDouble());
}

// A date field holding no date is today's, as leaving it shows it.
void REGRA::fillDate()
{
    text1->setText(DateOrToday(text1->text()));
}

// The checks run from typed fields to derived ones, so a missing input is named itself rather than
// reported as a withholding of zero that follows from it.
void REGRA::registerPayment()
{
    // The rules have accepted what is shown: the date as its field means it, and the withholding and
    // the amount paid worked out from the amounts shown, as leaving them works them out; when they
    // change, the user sees them before anything is registered.
    fillDate();
    // A payment with no supplier, no withholding or nothing paid is not registered: said, at the
    // field to fill, rather than nothing done.
    const auto refuse = [](QWidget* field, const QString& text) {
        // Returns nothing, as registerPayment does, which lets each check below show its message,
        // place the focus and leave in one statement.
        ShowRefusal(Refusal{text});
        field->setFocus();
    };
    if (text50->text().isEmpty())
        return refuse(text50, QStringLiteral("NON E' STATO INSERITO IL FORNITORE"));
    if (text2->EditNumericValue() == 0)
        return refuse(text2, QStringLiteral("NON E' STATO INSERITO L'IMPORTO SOGGETTO A RITENUTA"));
    if (text4->EditNumericValue() == 0)
        return refuse(text4, QStringLiteral("NON E' STATA INSERITA LA PERCENTUALE DELLA RITENUTA"));
    // False ends this click: the user has to press the button again to register the figures now on
    // screen.
    if (!WorkedOutFiguresShown({text5, text7}, [this] { RecomputeWithholding(); }))
        return;
    // Tested only after the figures are known to be current. The focus goes to text2, since text5
    // cannot be typed into and changes only through its inputs.
    if (text5->EditNumericValue() == 0)
        return refuse(text2, QStringLiteral("LA RITENUTA D'ACCONTO E' ZERO"));
    if (text7->EditNumericValue() == 0)
        return refuse(text3, QStringLiteral("L'IMPORTO CORRISPOSTO E' ZERO"));
    // Read from the fields, with no new calculation, so the amounts registered are those the user
    // saw. The designated initialisers have to keep the order in which WithholdingPayment declares
    // its members, or this does not compile.
    const WithholdingPayment payment{.date = text1->text(),
                                     .payeeName = text50->text(),
                                     .subject = Money::fromDouble(text2->EditNumericValue()),
                                     .notSubject = Money::fromDouble(text3->EditNumericValue()),
                                     .ratePercent = text4->EditNumericValue(),
                                     .withholding = Money::fromDouble(text5->EditNumericValue()),
                                     .paid = Money::fromDouble(text7->EditNumericValue()),
                                     .reason = text6->text()};
    // Only Written clears the window. The other two results leave the typed values in place, and
    // PayeeRefused also leads back to the name.
    switch (RegisterWithholdingPayment(payment)) {
    case WithholdingRegistrationResult::Written:
        clearAfterRegistration();
        return;
    case WithholdingRegistrationResult::PayeeRefused:
        Beep();
        text50->setFocus();
        return;
    case WithholdingRegistrationResult::Failed:
        return;  // reported; what was typed stays for another try
    }
}

// Ready for the next fee: the date and the rate stay.
void REGRA::clearAfterRegistration()
{
    text50->clear();
    text6->clear();
    // The two worked-out figures are zeroed along with their inputs; otherwise they would go on
    // showing the previous fee until an amount is left again.
    for (NumericEdit* amount : {text2, text3, text5, text7})
        amount->setEditNumericValue(0);
    text50->setFocus();
}
