/*
 * Enters one VAT line by hand, in a full form with a choice of register or in a shorter one for
 * deferred VAT alone. m_deferredOnly is fixed at construction and decides which controls exist;
 * kind() turns it and the option buttons into the register that the other methods act on. Leaving
 * a field checks and completes it, and leaving the VAT code proposes the VAT amount.
 * registerLine() completes the fields again, tests them in order, builds a ManualVatLine and hands
 * it to RegisterManualVatLine, whose result decides whether the form is cleared or where the focus
 * goes.
 */
#include "vat/windows/RMIVA.h"

#include "accounts/Refusal.h"
#include "accounts/windows/AccountField.h"
#include "core/RunValues.h"
#include "core/dates/DateFieldText.h"
#include "core/dates/DateValidation.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "journal/windows/DigitsOnly.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <limits>

namespace {

constexpr double LabelLeft = 120, FieldLeft = 1560, FieldHeight = 285;

// A date field that still holds nothing typed.
NumericEdit* amountField(QWidget* window, const char* name, const TwipsRect& place)
{
    // Both the taxable amount and the VAT use this setup: two decimals, eight integer digits, and
    // negative values accepted.
    auto* field = MakeControlAt<NumericEdit>(window, name, place);
    field->setDecimals(2);
    field->setIntegerDigits(8);
    field->setNegativeAllowed(true);
    return field;
}

// Used for the document number and the protocol: whole, unsigned, at most 99999. registerLine()
// reads 0 in such a field as nothing entered.
NumericEdit* numberField(QWidget* window, const char* name, const TwipsRect& place)
{
    auto* field = MakeControlAt<NumericEdit>(window, name, place);
    field->setDecimals(0);
    field->setIntegerDigits(5);
    field->setNegativeAllowed(false);
    return field;
}

} // namespace

RMIVA::RMIVA(bool deferredOnly) : m_deferredOnly(deferredOnly)
{
    // The controls depend on m_deferredOnly, which the initialiser list has already set.
    buildControls();
    // The heights are fixed numbers, not derived from the rows laid out: in the short form the
    // buttons start at 3060 and end at 3435, within 3720; in the full one they end at 4995, within
    // 5160. A new row in buildControls() needs a larger height here too.
    WindowDesign design = FixedDialogDesign(
        deferredOnly ? QStringLiteral("Registrazione manuale solo dell'Iva ad esigibilità differita")
                     : QStringLiteral("Registrazione manuale nel registro iva"),
        WindowPlace::MainArea, {0, 0, 5400, deferredOnly ? 3720.0 : 5160.0});
    // Centred across the main window's area, at its top edge.
    design.mainAreaTopDivisor = std::numeric_limits<double>::infinity();
    applyDesign(design);
}

void RMIVA::buildControls()
{
    double top = 120;
    // Gives the current position and moves on by 360, so successive calls yield 120, 480, 840.
    // Each call uses up a row, which is why a position shared by a label and its field is kept in
    // a variable.
    auto row = [&top] {
        const double at = top;
        top += 360;
        return at;
    };
    auto label = [this](const char* name, double at, const QString& caption) {
        return MakeControlAt<QLabel>(this, name, {LabelLeft, at + 30, 1400, 255}, caption);
    };
    // The option buttons, the protocol and its label, and the deferred-VAT box exist only in the
    // full form. Elsewhere their absence is handled by testing the pointer or m_deferredOnly, so
    // these members must be null in the short form.
    if (!m_deferredOnly) {
        auto* registers = new QButtonGroup(this);
        Option1 = MakeControlAt<OptionButton>(this, "Option1", {LabelLeft, row(), 1560, 255}, QStringLiteral("Acquisti"));
        Option2 = MakeControlAt<OptionButton>(this, "Option2", {LabelLeft, row(), 1560, 255}, QStringLiteral("Vendite"));
        const double last = row();
        Option3 = MakeControlAt<OptionButton>(this, "Option3", {LabelLeft, last, 1560, 255}, QStringLiteral("Corrispettivi"));
        for (QRadioButton* option : {Option1, Option2, Option3})
            registers->addButton(option);
        Option1->setChecked(true);
        MakeControlAt<QLabel>(this, "Label1", {2040, last + 30, 1400, 255}, QStringLiteral("Registro numero:"));
        text1 = MakeControlAt<EditField>(this, "text1", {3480, last, 300, FieldHeight});
        top += 120;
    } else {
        const double at = row();
        label("Label1", at, QStringLiteral("Registro numero:"));
        text1 = MakeControlAt<EditField>(this, "text1", {FieldLeft, at, 300, FieldHeight});
    }
    text1->setMaxLength(1);
    text1->setText(QStringLiteral("1"));

    double at = row();
    label("Label9", at, QStringLiteral("Data registr.:"));
    text9 = MakeControlAt<MaskedEdit>(this, "text9", {FieldLeft, at, 1200, FieldHeight});
    at = row();
    label("Label2", at, m_deferredOnly ? QStringLiteral("Numero fattura:") : QStringLiteral("Numero doc.:"));
    text2 = numberField(this, "text2", {FieldLeft, at, 855, FieldHeight});
    at = row();
    label("Label3", at, m_deferredOnly ? QStringLiteral("Data fattura:") : QStringLiteral("Data doc.:"));
    text3 = MakeControlAt<MaskedEdit>(this, "text3", {FieldLeft, at, 1200, FieldHeight});
    text3->setEditMask(QStringLiteral("%%/%%/%%%%"));
    if (!m_deferredOnly) {
        at = row();
        Label4 = label("Label4", at, QStringLiteral("Protocollo:"));
        text4 = numberField(this, "text4", {FieldLeft, at, 855, FieldHeight});
    }
    at = row();
    Label5 = label("Label5", at, m_deferredOnly ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"));
    text5 = MakeControlAt<AccountField>(this, "text5", {FieldLeft, at, 3600, FieldHeight}, AccountFieldSetup{});
    text5->setMaxLength(30);
    at = row();
    label("Label6", at, QStringLiteral("Imponibile:"));
    text6 = amountField(this, "text6", {FieldLeft, at, 1500, FieldHeight});
    at = row();
    label("Label7", at, QStringLiteral("Codice iva:"));
    text7 = MakeControlAt<EditField>(this, "text7", {FieldLeft, at, 420, FieldHeight});
    text7->setMaxLength(2);
    at = row();
    label("Label8", at, QStringLiteral("Importo iva:"));
    text8 = amountField(this, "text8", {FieldLeft, at, 1500, FieldHeight});
    if (!m_deferredOnly)
        Check1 = MakeControlAt<CheckBox>(this, "Check1", {FieldLeft, row(), 2400, 255}, QStringLiteral("Esigibilità differita"));
    at = row() + 60;
    command1 = MakeControlAt<QPushButton>(this, "command1", {1200, at, 1455, 375}, QStringLiteral("&Registra"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {2880, at, 1455, 375}, QStringLiteral("&Annulla"));

    // Tab order differs from creation order: the register buttons are built first but come last,
    // after the two push buttons. The list leaves out controls the form does not have, and each
    // call below links one widget to the one before it, so the chain has to be built from front to
    // back.
    std::vector<QWidget*> order{text1, text9, text2, text3};
    if (text4)
        order.push_back(text4);
    for (QWidget* w : std::initializer_list<QWidget*>{text5, text6, text7, text8})
        order.push_back(w);
    if (Check1)
        order.push_back(Check1);
    order.push_back(command1);
    order.push_back(Command2);
    if (Option1) {
        order.push_back(Option1);
        order.push_back(Option2);
        order.push_back(Option3);
    }
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    AcceptDigitsOnly(text1, '1');
    onLeave(text1, nullptr, [this] {
        if (text1->text().toInt() == 0)
            text1->setText(QStringLiteral("1"));
    });
    StartDateFromYearOnEntry(text9);
    onLeave(text9, [this] { return dateRefusal(registrationDate(), true); }, [this] { text9->setText(registrationDate()); });
    // Only the full form starts the document date from the year's template; documentDate() makes
    // the same distinction when it reads the field.
    if (!m_deferredOnly)
        StartDateFromYearOnEntry(text3);
    // The registration date must fall in the working year, while the document date only has to be
    // a valid date.
    onLeave(text3, [this] { return dateRefusal(documentDate(), false); }, [this] { text3->setText(documentDate()); });
    onLeave(text7, [this]() -> std::optional<Refusal> {
        // The test is whether a rate was found, not its value, so a code with a rate of 0 is
        // accepted. An empty code passes here and is asked for on confirming.
        if (text7->text().isEmpty() || VatCodeRate(text7->text()))
            return std::nullopt;
        return Refusal{};
    }, [this] { proposeVat(); });
    // A VAT typed over the proposal is the line's: nothing works it out again over it.
    connect(text8, &QLineEdit::textEdited, this, [this] { m_vatTyped = true; });
    if (Option1) {
        // clicked does not fire when a button is checked from code, so the starting choice is
        // applied by the direct call that follows. That call needs the party, protocol and
        // deferred-VAT controls already built.
        for (QRadioButton* option : {Option1, Option2, Option3})
            connect(option, &QAbstractButton::clicked, this, &RMIVA::chooseRegister);
    }
    chooseRegister();
    connect(command1, &QPushButton::clicked, this, &RMIVA::registerLine);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);
}

ManualRegister RMIVA::kind() const
{
    // This test comes first because the short form has no option buttons to read.
    if (m_deferredOnly)
        return ManualRegister::DeferredOnly;
    if (Option2->isChecked())
        return ManualRegister::Sales;
    if (Option3->isChecked())
        return ManualRegister::Takings;
    return ManualRegister::Purchases;
}

// The party field, the protocol and the deferred-VAT box follow the register chosen.
void RMIVA::chooseRegister()
{
    const ManualRegister chosen = kind();
    const bool purchases = chosen == ManualRegister::Purchases;
    // The type letter follows the register: "f" for purchases, "c" for the others, the
    // deferred-only form included. It feeds the completion of the party field, and the picker is
    // chosen by the same test.
    const QString type = purchases ? QStringLiteral("f") : QStringLiteral("c");
    text5->setSetup({.searchPicker = purchases ? QStringLiteral("ricerca3") : QStringLiteral("ricerca2"),
                     .frequentAccounts = false,
                     .completion = TypeAheadSource{false, 58, type, {type}},
                     .refusedTypes = {},
                     .leaving = {},
                     .afterPick = {},
                     .escape = {},
                     .enterOrTab = {},
                     // The name must be a party of the register chosen: the beep alone, no message.
                     .rule = [this]() -> std::optional<Refusal> {
                         // kind() is read when the rule runs, not when it is installed. An empty
                         // name passes so that the user can move on; registerLine() asks for it
                         // where the register needs one.
                         if (text5->text().isEmpty() || kind() == ManualRegister::Takings || PartyFitsRegister(text5->text(), kind()))
                             return std::nullopt;
                         return Refusal{};
                     }});
    // The controls changed below do not all exist in the short form, whose party label keeps its
    // first caption.
    if (m_deferredOnly)
        return;
    const bool takings = chosen == ManualRegister::Takings;
    Label5->setText(purchases ? QStringLiteral("Fornitore:") : QStringLiteral("Cliente:"));
    Label5->setEnabled(!takings);
    text5->setEnabled(!takings);
    // A name typed for another register would otherwise remain in a field the user can no longer
    // edit.
    if (takings)
        text5->clear();
    Label4->setEnabled(purchases);
    text4->setEnabled(purchases);
    // The protocol belongs to purchases only; clearing it keeps a number typed earlier from
    // reaching a line of another register.
    if (!purchases)
        text4->clear();
    Check1->setEnabled(chosen == ManualRegister::Sales);
    // Disabling a box leaves its tick in place, and registerLine() reads the tick alone, so it has
    // to be removed here.
    if (chosen != ManualRegister::Sales)
        Check1->setChecked(false);
}

// The registration date as the field means it: the year's template is today.
QString RMIVA::registrationDate() const
{
    return text9->text() == YearDateMask ? TodayText : text9->text();
}

// The document date as the field means it: the year's template is the registration date.
QString RMIVA::documentDate() const
{
    // The registration field is read as it stands, template included, so it should be settled
    // before this is called. In the short form the text is returned unchanged.
    return !m_deferredOnly && text3->text() == YearDateMask ? text9->text() : text3->text();
}

// A date not valid is refused; a field holding none is left to the confirm, which says so.
std::optional<Refusal> RMIVA::dateRefusal(const QString& date, bool workingYear)
{
    std::optional<Refusal> refusal = workingYear ? DateInWorkingYearRefusal(date) : DateRefusal(date);
    if (refusal && DateFieldHoldsNoDate(date))
        refusal->leftToTheConfirm = true;
    return refusal;
}

// The VAT of the taxable amount at the code's rate; an empty code leaves the amount as it is.
void RMIVA::proposeVat()
{
    const QString code = text7->text();
    // With an empty or unknown code the method stops before touching the amount, m_vatFor or
    // m_vatTyped.
    const std::optional<double> rate = code.isEmpty() ? std::nullopt : VatCodeRate(code);
    if (!rate)
        return;
    // A rate of 0 is a real rate and writes 0; only a missing one leaves the old amount.
    text8->setEditNumericValue(*rate == 0 ? 0.0 : VatAmount(Money::fromDouble(text6->EditNumericValue()), *rate).toDouble());
    // The taxable amount and code behind this proposal are remembered, so that registerLine() can
    // tell whether it still matches the fields. Writing the amount from code does not emit
    // textEdited, so a proposal is not mistaken for a typed VAT.
    m_vatFor = {text6->EditNumericValue(), code};
    m_vatTyped = false;
}

bool RMIVA::refuse(QWidget* field, const QString& text)
{
    if (text.isEmpty())
        Beep();
    else
        RefuseInput(text);
    // The focus moves after the message, to the field that has to be corrected.
    field->setFocus();
    return false;
}

void RMIVA::registerLine()
{
    const ManualRegister chosen = kind();
    const bool takings = chosen == ManualRegister::Takings;
    // What leaving the fields would have filled in, from what they show; a VAT typed stays.
    if (!DateFieldHoldsNoDate(registrationDate()))
        text9->setText(registrationDate());
    // This follows the registration date because documentDate() may copy it: in the full form,
    // with both fields at the year's template, the first becomes today and the second then takes
    // the same day.
    if (!DateFieldHoldsNoDate(documentDate()))
        text3->setText(documentDate());
    // If the VAT was proposed for 100.00 and the taxable amount is now 200.00 with the same code,
    // the pairs differ and it is worked out again. With both unchanged, or with a VAT typed by
    // hand, the amount shown is kept.
    if (!m_vatTyped && std::pair(text6->EditNumericValue(), text7->text()) != m_vatFor)
        proposeVat();
    if (text1->text().isEmpty()) {
        refuse(text1, QString());
        return;
    }
    // Takings have no party, and their field is disabled, so they skip this test.
    if (!takings && text5->text().isEmpty()) {
        refuse(text5, m_deferredOnly ? QStringLiteral("Non è stato inserito il cliente")
                                     : QStringLiteral("Non è stato inserito il cliente/fornitore"));
        return;
    }
    const QString noDate = QStringLiteral("Non è stata inserita la data");
    if (DateFieldHoldsNoDate(text9->text())) {
        refuse(text9, noDate);
        return;
    }
    if (DateFieldHoldsNoDate(text3->text())) {
        refuse(text3, noDate);
        return;
    }
    if (text2->EditNumericValue() == 0) {
        refuse(text2, QStringLiteral("Non è stata inserito il documento"));
        return;
    }
    // Purchases cannot be the kind in the short form, so text4 is read only where it exists.
    if (chosen == ManualRegister::Purchases && text4->EditNumericValue() == 0) {
        refuse(text4, QStringLiteral("Non è stata inserito il protocollo"));
        return;
    }
    // Only the deferred form insists on a taxable amount; elsewhere a line with 0 goes on to the
    // next test.
    if (m_deferredOnly && text6->EditNumericValue() == 0) {
        refuse(text6, QStringLiteral("Non è stata inserito l'imponibile"));
        return;
    }
    if (text7->text().isEmpty()) {
        refuse(text7, QStringLiteral("Non è stata inserito il codice iva"));
        return;
    }
    const QString registration = text9->text();
    // The question comes once the fields have passed the tests above; any answer but Yes returns
    // with everything typed still in place.
    if (m_deferredOnly
        && ShowMessage(QStringLiteral("La registrazione viene effettuata solo per la situazione Iva ad esigibilità differita. "
                                      "Serve solo per registrare situazioni precedenti. Non deve essere utilizzata se la "
                                      "fattura è stata già registrata. Confermare l'operazione?"),
                       MessageStyle::QuestionNo, QString())
               != MessageResult::Yes)
        return;
    // Absent controls give neutral values: protocol 0 without its field, deferredVat false without
    // its box. In the short form it is therefore the kind, not deferredVat, that marks the line as
    // deferred. The party name is empty for takings.
    const ManualVatLine line{.kind = chosen,
                             .vatRegister = text1->text(),
                             .registrationDate = registration,
                             .documentNumber = qint64(text2->EditNumericValue()),
                             .documentDate = text3->text(),
                             .protocol = text4 ? qint64(text4->EditNumericValue()) : 0,
                             .partyName = takings ? QString() : text5->text(),
                             .taxable = Money::fromDouble(text6->EditNumericValue()),
                             .vatCode = text7->text(),
                             .vat = Money::fromDouble(text8->EditNumericValue()),
                             .deferredVat = Check1 && Check1->isChecked()};
    // Only a written line clears the form. A missing party or code beeps and puts the focus on its
    // field.
    switch (RegisterManualVatLine(line)) {
    case ManualVatResult::Written:
        clearAfterRegistration();
        return;
    case ManualVatResult::PartyMissing:
        refuse(text5, QString());
        return;
    case ManualVatResult::VatCodeMissing:
        refuse(text7, QString());
        return;
    case ManualVatResult::ClosedMonth:
        text9->setFocus();  // said; what was typed stays for another date
        return;
    case ManualVatResult::Failed:
        return;  // reported; what was typed stays for another try
    }
}

// Ready for the next line: the register and its number stay.
void RMIVA::clearAfterRegistration()
{
    for (EditField* field : std::initializer_list<EditField*>{text9, text2, text3, text5, text6, text7, text8})
        field->clear();
    if (text4)
        text4->clear();
    if (Check1)
        Check1->setChecked(false);
    // Entering the registration date again runs its entry handler, so the next line starts from
    // the year as the first one did.
    text9->setFocus();
}
