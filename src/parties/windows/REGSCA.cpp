/*
 * Takes one due date typed by hand, checks it and passes it to RegisterManualDueDate. The
 * constructor builds the controls and runs chooseParty, which runs again at each click on the
 * customer or supplier option. Whose schedule it is lives in the option buttons alone, and
 * supplier() reads them afresh each time. Rules on leaving a field catch wrong entries early but
 * let empty ones go, so registerDueDate looks for missing values again before it builds the item.
 * After a successful write the fields are emptied for the next entry.
 */
#include "parties/windows/REGSCA.h"

#include "accounts/Refusal.h"
#include "accounts/windows/AccountField.h"
#include "core/RunValues.h"
#include "core/dates/DateFieldText.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "parties/ManualDueDate.h"
#include "parties/windows/ScheduleFields.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

namespace {

// In twips, like the TwipsRect places below; the fields of the right-hand column share this left
// edge and height.
constexpr double FieldLeft = 1440, FieldHeight = 285;

// Rows are 360 apart from 570: row 0 is at 570 and row 4 at 2010. Row 5 gives 2370, and the
// buttons stand 60 below it, at 2430.
double rowTop(int row)
{
    return 570 + 360.0 * row;
}

// Entering a date field without a date shows the date mask with the working year. Its rule refuses
// a date that is none; an empty field, refused on leaving, is left to "Registra", which names it.
void dateField(MaskedEdit* field)
{
    StartDateFromYearOnEntry(field);
    // The rule goes in first; the null after it means that nothing more is done once the field is
    // left.
    onLeave(field, [field] { return DueDateRefusal(field); }, nullptr);
}

// A date field that still holds nothing typed: the year's preset, the bare mask or nothing.
// Backspace passes; other characters outside `first` to '9' are dropped with a beep.
void digitsFrom(EditField* field, char first)
{
    // The key comes by reference, so setting it to 0 is what drops the character. With `first` at
    // '1' a typed 0 is dropped too; with '0' all ten digits pass.
    QObject::connect(field, &EditField::EditKeyPress, field, [first](int& keyAscii) {
        if (keyAscii == 8 || (keyAscii >= first && keyAscii <= '9'))
            return;
        keyAscii = 0;
        Beep();
    });
}

} // namespace

REGSCA::REGSCA()
{
    buildControls();
    applyDesign(FixedDialogDesign(QStringLiteral("Registrazione scadenzario"), WindowPlace::MainArea, {0, 0, 7080, 3000}));
}

void REGSCA::buildControls()
{
    // All four options have the window as parent, and Qt would let only one of them be checked.
    // The two groups make two independent pairs, so a party and a kind can be chosen together.
    auto* parties = new QButtonGroup(this);
    auto* kinds = new QButtonGroup(this);
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {120, 120, 1200, 255}, QStringLiteral("Clienti"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {1440, 120, 1200, 255}, QStringLiteral("Fornitori"));
    Option3 = MakeControlAt<OptionButton>(this, "Option3", {3000, 120, 1800, 255}, QStringLiteral("Rimesse dirette"));
    Option4 = MakeControlAt<OptionButton>(this, "Option4", {4920, 120, 2040, 255}, QStringLiteral("Ricevute bancarie"));
    parties->addButton(Option1);
    parties->addButton(Option2);
    kinds->addButton(Option3);
    kinds->addButton(Option4);
    Option1->setChecked(true);
    Option3->setChecked(true);

    Label1 = MakeControlAt<QLabel>(this, "Label1", {120, rowTop(0) + 30, 1260, 255}, QStringLiteral("Cliente:"));
    text1 = MakeControlAt<AccountField>(this, "text1", {FieldLeft, rowTop(0), 4080, FieldHeight}, AccountFieldSetup{});
    MakeControlAt<QLabel>(this, "Label2", {120, rowTop(1) + 30, 1260, 255}, QStringLiteral("Numero fatt.:"));
    text10 = MakeControlAt<EditField>(this, "text10", {FieldLeft, rowTop(1), 300, FieldHeight});
    // One character, and typing admits 1 to 9 through the key filter set below.
    text10->setMaxLength(1);
    text10->setText(QStringLiteral("1"));
    text2 = MakeControlAt<NumericEdit>(this, "text2", {1800, rowTop(1), 735, FieldHeight});
    text2->setDecimals(0);
    text2->setIntegerDigits(9);
    text2->setNegativeAllowed(false);
    MakeControlAt<QLabel>(this, "Label3", {120, rowTop(2) + 30, 1260, 255}, QStringLiteral("Data fattura:"));
    text3 = MakeControlAt<MaskedEdit>(this, "text3", {FieldLeft, rowTop(2), 1200, FieldHeight});
    MakeControlAt<QLabel>(this, "Label4", {120, rowTop(3) + 30, 1260, 255}, QStringLiteral("Importo:"));
    text4 = MakeControlAt<NumericEdit>(this, "text4", {FieldLeft, rowTop(3), 1500, FieldHeight});
    text4->setDecimals(2);
    text4->setIntegerDigits(8);
    MakeControlAt<QLabel>(this, "Label5", {120, rowTop(4) + 30, 1260, 255}, QStringLiteral("Scadenza:"));
    text5 = MakeControlAt<MaskedEdit>(this, "text5", {FieldLeft, rowTop(4), 1200, FieldHeight});
    command1 = MakeControlAt<QPushButton>(this, "command1", {1440, rowTop(5) + 60, 1455, 375}, QStringLiteral("&Registra"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {3360, rowTop(5) + 60, 1455, 375}, QStringLiteral("&Annulla"));

    // The tab order starts at the name, not at the options above it: these keep their last choice
    // and come after the due date.
    const std::vector<QWidget*> order{text1, text10, text2, text3, text4, text5, Option1, Option2, Option3, Option4, command1, Command2};
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    // setChecked above does not emit clicked, so the first set-up is called here. It needs the
    // options checked and Label1, text1, text10 and text2 already made.
    chooseParty();
    connect(Option1, &QAbstractButton::clicked, this, &REGSCA::chooseParty);
    connect(Option2, &QAbstractButton::clicked, this, &REGSCA::chooseParty);
    onEnter(text10, [this] { text10->selectAll(); });
    digitsFrom(text10, '1');
    // No rule here: the digit is not refused on leaving, only filled in.
    onLeave(text10, nullptr, [this] { fillRegisterDigit(); });
    dateField(text3);
    dateField(text5);
    digitsFrom(text5, '0');
    connect(command1, &QPushButton::clicked, this, &REGSCA::registerDueDate);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);
}

bool REGSCA::supplier() const
{
    return Option2->isChecked();
}

// The name field, the register digit and the invoice number follow whose schedule it is.
void REGSCA::chooseParty()
{
    const bool suppliers = supplier();
    Label1->setText(suppliers ? QStringLiteral("Fornitore:") : QStringLiteral("Cliente:"));
    text10->setVisible(!suppliers);
    // Customers have the digit from 1440 to 1740 and the number from 1800. For suppliers the digit
    // is hidden, and the number moves to 1440 and is widened to 855.
    PlaceInTwips(text2, suppliers ? TwipsRect{1440, rowTop(1), 855, FieldHeight} : TwipsRect{1800, rowTop(1), 735, FieldHeight});
    const QString type = suppliers ? QStringLiteral("f") : QStringLiteral("c");
    // The picker and the account type differ between the parties, so the whole set-up is given
    // again at each choice. The rule asks supplier() when it runs rather than keeping the value of
    // this call.
    text1->setSetup({.searchPicker = suppliers ? QStringLiteral("ricerca3") : QStringLiteral("ricerca2"),
                     .frequentAccounts = true,
                     .completion = TypeAheadSource{false, 58, type, {type}},
                     .refusedTypes = {},
                     .leaving = {},
                     .afterPick = {},
                     .escape = {},
                     .enterOrTab = {},
                     .rule = [this]() -> std::optional<Refusal> {
                         // An empty name passes, so the user can leave the field and go elsewhere;
                         // registerDueDate names it as missing on confirming.
                         if (text1->text().isEmpty() || AccountFitsSchedule(text1->text(), supplier()))
                             return std::nullopt;
                         return Refusal{};
                     }});
}

// An empty register digit, or 0, is register 1, as leaving the field shows it.
void REGSCA::fillRegisterDigit()
{
    // toInt gives 0 for text that is no number as well, so this one test covers an empty field,
    // "0" and anything unreadable; "7" stays as it is.
    if (text10->text().toInt() == 0)
        text10->setText(QStringLiteral("1"));
}

// The checks run in a fixed order and stop at the first that fails, with the focus put in the
// field concerned. Nothing is written until all have passed.
void REGSCA::registerDueDate()
{
    auto refuse = [](QWidget* field, const char* text) {
        RefuseInput(QString::fromUtf8(text));
        field->setFocus();
    };
    const double number = text2->EditNumericValue();
    // The field admits nine digits but the number may have five at most: 99999 passes, 100000 gets
    // a beep and no message. This comes before the check of the name.
    if (number > 99999) {
        Beep();
        text2->setFocus();
        return;
    }
    if (text1->text().isEmpty())
        return refuse(text1, "NON E' STATO INSERITO IL CLIENTE");
    if (number == 0)
        return refuse(text2, "NON E' STATO INSERITO IL NUMERO DELLA FATTURA");
    if (DateFieldHoldsNoDate(text3->text()))
        return refuse(text3, "NON E' STATA INSERITA LA DATA DELLA FATTURA");
    if (text4->EditNumericValue() == 0)
        return refuse(text4, "NON E' STATO INSERITO L'IMPORTO");
    if (DateFieldHoldsNoDate(text5->text()))
        return refuse(text5, "NON E' STATA INSERITA LA DATA DELLA SCADENZA");
    // Called again here so that the item gets a digit whether or not the field was left before the
    // confirm. It runs for suppliers too, whose digit field is hidden.
    fillRegisterDigit();
    const ManualDueDate item{.supplier = supplier(),
                             .bankReceipt = Option4->isChecked(),
                             .name = text1->text(),
                             .registerDigit = text10->text(),
                             .invoiceNumber = qint64(number),
                             .invoiceDate = text3->text(),
                             .amount = text4->EditNumericValue(),
                             .dueDate = text5->text()};
    // A due date not written keeps what was typed for another try.
    if (!RegisterManualDueDate(item))
        return;
    // The register digit and the options are not emptied: the next due date starts with the same
    // party, kind and register.
    for (EditField* field : std::initializer_list<EditField*>{text1, text2, text3, text4, text5})
        field->clear();
    text1->setFocus();
}
