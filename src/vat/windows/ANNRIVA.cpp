/*
 * Two dialogs that delete VAT register entries by hand: one takes the lines of a document together
 * with any deferred-VAT record of a sales invoice, the other takes that deferred-VAT record alone.
 * Both follow the same path on a click: check the fields, find the entries, test whether their
 * months still allow deletion, ask, delete. What was found is handed on unchanged from step to
 * step, so the user confirms the same entries that the deletion receives. A step that fails or is
 * refused leaves the window open with its fields as typed.
 */
#include "vat/windows/ANNRIVA.h"

#include "core/messages/ShowMessage.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/FieldInUse.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "journal/windows/DigitsOnly.h"
#include "parties/windows/ScheduleFields.h"
#include "vat/VatCancellation.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// The captions' width takes "Numero documento:" whole, the fields start after it.
constexpr double LabelWidth = 1860, FieldLeft = 2040, FieldHeight = 285;

const QString Attention = QStringLiteral("Attenzione");
const QString NothingFound = QStringLiteral("Non è stata trovata nessuna registrazione corrispondente");

NumericEdit* numberField(QWidget* window, const TwipsRect& place)
{
    // Five whole digits and no sign, so at most 99999: the number has to fit the five-digit part
    // of the deferred-VAT key.
    auto* field = MakeControlAt<NumericEdit>(window, "text2", place);
    field->setDecimals(0);
    field->setIntegerDigits(5);
    field->setNegativeAllowed(false);
    return field;
}

MaskedEdit* dateField(QWidget* window, const TwipsRect& place)
{
    auto* field = MakeControlAt<MaskedEdit>(window, "text3", place);
    field->setEditMask(QStringLiteral("%%/%%/%%%%"));
    return field;
}

// The register and number checks both windows make first: beep and focus, no message.
bool registerAndNumberGiven(EditField* registerField, NumericEdit* number)
{
    // The register is tested first, so with both fields missing the focus goes there. A number of
    // 0 counts as not given, so no document numbered 0 can be asked for.
    QWidget* missing = registerField->text().isEmpty() ? static_cast<QWidget*>(registerField)
                       : number->EditNumericValue() == 0 ? number
                                                         : nullptr;
    if (!missing)
        return true;
    Beep();
    missing->setFocus();
    return false;
}

// The warning of the window, once it shows.
void warnOnce(QWidget* window, bool& warned, const QString& text)
{
    if (warned)
        return;
    // Set before the message is queued, so a window hidden and shown again does not repeat the
    // warning.
    warned = true;
    // The zero timer runs the message from the event loop after showEvent has returned; shown
    // directly, it would hold up the showing of the window itself. With the window as context, the
    // call is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, [text] { ShowMessage(text, MessageStyle::Information, QStringLiteral("ATTENZIONE")); });
}

} // namespace

ANNRIVA::ANNRIVA()
{
    buildControls();
    applyDesign(FixedDialogDesign(QStringLiteral("Annullamento registrazione nel registro iva"), WindowPlace::MainArea,
                                  {0, 0, 4680, 2880}));
}

void ANNRIVA::buildControls()
{
    auto* registers = new QButtonGroup(this);
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {120, 120, 1440, 255}, QStringLiteral("Acquisti"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {1620, 120, 1440, 255}, QStringLiteral("Vendite"));
    Option3 = MakeControlAt<OptionButton>(this, "Option3", {3060, 120, 1560, 255}, QStringLiteral("Corrispettivi"));
    for (QRadioButton* option : {Option1, Option2, Option3})
        registers->addButton(option);
    // Purchases is the starting choice. setChecked does not emit clicked, so the caption and the
    // date field are brought into line by the chooseRegister call below.
    Option1->setChecked(true);
    MakeControlAt<QLabel>(this, "Label1", {120, 630, LabelWidth, 255}, QStringLiteral("Registro:"));
    text1 = MakeControlAt<EditField>(this, "text1", {FieldLeft, 600, 300, FieldHeight});
    text1->setMaxLength(1);
    text1->setText(QStringLiteral("1"));
    Label2 = MakeControlAt<QLabel>(this, "Label2", {120, 1020, LabelWidth, 255}, QStringLiteral("Numero protocollo:"));
    text2 = numberField(this, {FieldLeft, 990, 855, FieldHeight});
    Label3 = MakeControlAt<QLabel>(this, "Label3", {120, 1410, LabelWidth, 255}, QStringLiteral("Data fattura:"));
    text3 = dateField(this, {FieldLeft, 1380, 1200, FieldHeight});
    command1 = MakeControlAt<QPushButton>(this, "command1", {720, 2160, 1455, 375}, QStringLiteral("&Elimina"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {2520, 2160, 1455, 375}, QStringLiteral("&Annulla"));
    // The focus runs through the fields and buttons first and reaches the register options last,
    // although they stand at the top and were created first.
    const std::vector<QWidget*> order{text1, text2, text3, command1, command2, Option1, Option2, Option3};
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    AcceptDigitsOnly(text1, '1');
    // A register left empty goes back to "1", the value the window opens with.
    onLeave(text1, nullptr, [this] {
        if (text1->text().isEmpty())
            text1->setText(QStringLiteral("1"));
    });
    for (QRadioButton* option : {Option1, Option2, Option3})
        connect(option, &QAbstractButton::clicked, this, &ANNRIVA::chooseRegister);
    // Puts the caption and the date field in the state for Purchases; without it they would stay
    // as built until the first click on an option.
    chooseRegister();
    connect(command1, &QPushButton::clicked, this, &ANNRIVA::cancel);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
}

void ANNRIVA::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    warnOnce(this, m_warned, QStringLiteral("Vengono annullate le registrazioni solo nel registro iva"));
}

// The number's caption and the invoice date follow the register.
void ANNRIVA::chooseRegister()
{
    const bool sales = Option2->isChecked();
    Label2->setText(sales ? QStringLiteral("Numero fattura:")
                    : Option3->isChecked() ? QStringLiteral("Numero documento:")
                                           : QStringLiteral("Numero protocollo:"));
    Label3->setEnabled(sales);
    // Only sales are identified by number and date. The date is cleared on a change to another
    // register, so going back to Vendite means typing it again.
    ShowFieldInUse(text3, sales);
    if (!sales)
        text3->clear();
}

// Each return before the deletion leaves the archives as they were. The order matters: the month
// check needs the lines found, and the question needs their count.
void ANNRIVA::cancel()
{
    if (!registerAndNumberGiven(text1, text2))
        return;
    const bool sales = Option2->isChecked();
    // The date is checked only for sales; for the other registers the field is out of use and
    // empty, and checking it would serve no purpose.
    if (sales && !CheckDateField(text3))
        return;
    const RegisterDocument document{.kind = sales ? ManualRegister::Sales
                                            : Option3->isChecked() ? ManualRegister::Takings
                                                                   : ManualRegister::Purchases,
                                    .vatRegister = text1->text(),
                                    .number = qint64(text2->EditNumericValue()),
                                    .date = sales ? text3->text() : QString()};
    // No value means that a read failed and was already reported; an empty list of lines means
    // that the search went through and matched nothing, which is said here.
    const std::optional<FoundDocument> found = FindRegisterDocument(document);
    if (!found)
        return;  // reported
    // The lines alone decide. A deferred-VAT record whose invoice has no register lines counts as
    // nothing found here; ANNRIVA2 is the window that deletes such a record.
    if (found->lineKeys.empty()) {
        Beep();
        ShowMessage(NothingFound, MessageStyle::Exclamation, Attention);
        return;
    }
    // A document of a month closed for good is refused before anything is asked.
    if (!RegisterDocumentDeletable(document, *found))
        return;
    // The count is of register lines, not documents: an invoice with three lines gives "Sono state
    // trovate n. 3 registrazione/i". The deferred-VAT record is not counted but named in a
    // sentence of its own.
    const QString count = QStringLiteral("Sono state trovate n. ") + QString::number(found->lineKeys.size());
    const QString question = found->deferredKey
                                 ? count + QStringLiteral(" registrazione/i. E' stata trovata anche una registrazione di Iva ad "
                                                          "esigibilità differita. Confermare solo se si è sicuri "
                                                          "dell'operazione. Si vogliono annullare?")
                                 : count + QStringLiteral(" registrazione/i. Si vogliono annullare?");
    if (ShowMessage(question, MessageStyle::QuestionNo, Attention) != MessageResult::Yes)
        return;
    // The same found keys are passed on, not searched for again, so a line added while the
    // question was open is not deleted unasked. The window closes only on success.
    if (DeleteRegisterDocument(document, *found))
        close();
}

// There is no choice of register kind, as deferred VAT belongs to sales invoices only; the date
// field is therefore in use from the start.
ANNRIVA2::ANNRIVA2()
{
    MakeControlAt<QLabel>(this, "Label1", {120, 150, LabelWidth, 255}, QStringLiteral("Registro:"));
    text1 = MakeControlAt<EditField>(this, "text1", {FieldLeft, 120, 300, FieldHeight});
    text1->setText(QStringLiteral("1"));
    MakeControlAt<QLabel>(this, "Label2", {120, 540, LabelWidth, 255}, QStringLiteral("Numero fattura:"));
    text2 = numberField(this, {FieldLeft, 510, 855, FieldHeight});
    MakeControlAt<QLabel>(this, "Label3", {120, 930, LabelWidth, 255}, QStringLiteral("Data fattura:"));
    text3 = dateField(this, {FieldLeft, 900, 1200, FieldHeight});
    command1 = MakeControlAt<QPushButton>(this, "command1", {720, 1560, 1455, 375}, QStringLiteral("&Elimina"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {2520, 1560, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &ANNRIVA2::cancel);
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Annullamento registrazione solo dell'iva ad esigibilità differita"),
                                  WindowPlace::MainArea, {0, 0, 4680, 2280}));
}

void ANNRIVA2::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    warnOnce(this, m_warned, QStringLiteral("Vengono annullate le registrazioni solo nel registro iva ad esigibilità differita"));
}

void ANNRIVA2::cancel()
{
    // The date is looked at only once register and number are given, so one click complains of one
    // field at a time.
    if (!registerAndNumberGiven(text1, text2) || !CheckDateField(text3))
        return;
    // Register "1", number 12345 and date "05/03/2024" give the key "11234520240305".
    const QString invoiceKey = DeferredVatInvoiceKey(text1->text(), qint64(text2->EditNumericValue()), text3->text());
    std::optional<QString> record;
    // The return value tells whether the look-up worked, and the optional whether there is a
    // record. Testing the optional alone would pass off a failed read as "nothing found".
    if (!FindDeferredVatRecord(invoiceKey, record))
        return;  // reported
    if (!record) {
        Beep();
        ShowMessage(NothingFound, MessageStyle::Exclamation, Attention);
        return;
    }
    // Takes the invoice key as well as the record's own, since the month of the invoice's register
    // lines can forbid the deletion just as that of the collection can.
    if (!DeferredVatRecordDeletable(invoiceKey, *record))
        return;
    if (ShowMessage(QStringLiteral("Viene annullata solo la registrazione nel registro dell'iva ad esigibilità differita. "
                                   "Confermare solo se si è sicuri dell'operazione."),
                    MessageStyle::QuestionNo, Attention)
        != MessageResult::Yes)
        return;
    // On failure, already reported, the window stays open with the invoice still typed in.
    if (DeleteDeferredVatRecord(invoiceKey, *record))
        close();
}
