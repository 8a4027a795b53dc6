/*
 * Builds the fields of a document window, ties them to the rules that run as they are left, and
 * turns what they hold into a draft ready for posting. A posting button calls checkedDraft(),
 * which first fills in what leaving the fields would have filled, then checks header and rows
 * together, and only then makes the draft. After a successful posting the window calls
 * rememberAndClear() to prepare for the next document. For a revision, show() fills the fields
 * first and records the rows and the register key that later comparisons rely on.
 */
#include "documents/windows/DocumentEntryForm.h"

#include "accounts/windows/AccountField.h"
#include "accounts/windows/TypeAheadField.h"
#include "core/RunValues.h"
#include "core/dates/DateFieldText.h"
#include "core/entry/DescriptionHistory.h"
#include "core/messages/ShowMessage.h"
#include "core/text/NumericText.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/WholeText.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "core/windows/focus/WorkedOutFigures.h"
#include "documents/DocumentDefaults.h"
#include "documents/DocumentPosting.h"
#include "documents/SalesRegisterLines.h"
#include "documents/windows/DocumentRowFields.h"
#include "journal/EntryDates.h"
#include "journal/windows/DigitsOnly.h"
#include "journal/windows/EntryDateFields.h"

#include <QLabel>

namespace {

const QString DateMask = QStringLiteral("%%/%%/%%%%");
// A caption sits 30 below the top of its field: for a field at 120 the label is placed at 150.
constexpr double FieldHeight = 285, LabelDown = 30;

} // namespace

DocumentEntryForm::DocumentEntryForm(QWidget* window, const DocumentWindowDesign& design)
    : QObject(window), m_design(design)
{
    buildHeader(window);
    if (design.creditedInvoice)
        buildCreditedInvoice(window);
    // The callback reads the member `rows`, which is assigned only once this constructor call has
    // returned, so it must not run while the row fields are being built. The rows start lower when
    // the design has a credited invoice line.
    rows = new DocumentRowFields(window, design, 1260 + CreditedInvoiceLineHeight(design), [this] { showTotal(); });
    // Tab goes from the registration date through the header in the order listed, then into the
    // rows. The total is left out because it is never typed.
    QWidget* previous = text1;
    for (QWidget* field : {static_cast<QWidget*>(vatRegister), static_cast<QWidget*>(text2), static_cast<QWidget*>(text3),
                           static_cast<QWidget*>(text4), static_cast<QWidget*>(text5), static_cast<QWidget*>(creditedNumber),
                           static_cast<QWidget*>(creditedDate)}) {
        // The credited invoice fields are null unless the design asks for them; the chain then
        // closes over the gap, from the party straight to the rows.
        if (!field)
            continue;
        QWidget::setTabOrder(previous, field);
        previous = field;
    }
    rows->chainTabs(previous);
}

void DocumentEntryForm::buildHeader(QWidget* window)
{
    const auto label = [window](const char* name, double left, double top, double width, const QString& caption) {
        MakeControlAt<QLabel>(window, name, {left, top + LabelDown, width, 255}, caption);
    };
    label("Label1", 120, 120, 1000, QStringLiteral("Data reg.:"));
    text1 = MakeControlAt<MaskedEdit>(window, "text1", {1200, 120, 1200, FieldHeight});
    text1->setEditMask(DateMask);
    StartDateFromYearOnEntry(text1);
    RegistrationDateInWorkingYear(text1, [this] {
        // Tested when the date is accepted, not when the rule is set up: the window can assign the
        // function only after the form exists, and calling an empty one would throw.
        if (registrationDateAccepted)
            registrationDateAccepted();
    });

    label("Label7", 2580, 120, 800, QStringLiteral("Registro:"));
    // The Latin-1 bytes are a temporary that lasts until this statement ends, so the name pointer
    // is good only during the call.
    vatRegister = MakeControlAt<EditField>(window, m_design.registerControl.toLatin1().constData(), {3420, 120, 360, FieldHeight});
    vatRegister->setMaxLength(1);
    SelectAllOnEntry(vatRegister);
    AcceptDigitsOnly(vatRegister, '1');
    // No refusal is given for the register: a value that will not do is replaced by fillRegister()
    // instead.
    onLeave(vatRegister, nullptr, [this] { fillRegister(); });

    label("Label2", 3960, 120, 760, QStringLiteral("N. doc.:"));
    text2 = MakeControlAt<EditField>(window, "text2", {4740, 120, 900, FieldHeight});
    text2->setMaxLength(m_design.numberLength);
    if (m_design.numberAndDescriptionSelectedOnEntry)
        SelectAllOnEntry(text2);
    AcceptDigitsOnly(text2);
    onLeave(text2, [this] { return numberRefusal(); }, [this] { numberLeft(); });

    label("Label3", 5820, 120, 900, QStringLiteral("Data doc.:"));
    text3 = MakeControlAt<MaskedEdit>(window, "text3", {6720, 120, 1200, FieldHeight});
    entryDate(text3);
    DocumentDate(text3, text1, m_design.documentDateInWorkingYear);

    label("Label4", 120, 480, 1060, m_design.descriptionLabel);
    text4 = MakeControlAt<EditField>(window, "text4", {1200, 480, 3600, FieldHeight});
    text4->setMaxLength(m_design.descriptionLength);
    if (m_design.numberAndDescriptionSelectedOnEntry)
        SelectAllOnEntry(text4);
    // A revision gets no completion from the description history.
    if (!m_design.revision) {
        connect(text4, &EditField::EditKeyPress, this,
                [this](int& key) { DescriptionTypeAhead(*text4, key, TypeAhead::DescriptionHistory); });
    }

    label("Label5", 120, 840, 1000, m_design.partyLabel);
    AccountFieldSetup party;
    party.searchPicker = m_design.partyPicker;
    party.frequentAccounts = true;
    party.completion = TypeAheadSource{false, 58, m_design.partyType, {m_design.partyType}};
    // The field takes a list of refused types, so the accepted ones are passed as exceptions: the
    // party's own type and those the design adds. Completion above offers the party's own type
    // only, so an added type has to be typed by name.
    party.refusedTypes = AccountTypesRefusedBut(QStringList{m_design.partyType} + m_design.partyTypesTaken);
    party.leaving = [this] { partyLeft(); };
    text5 = MakeControlAt<AccountField>(window, "text5", {1200, 840, 3600, FieldHeight}, std::move(party));
    if (m_design.partySelectedOnEntry)
        SelectAllOnEntry(text5);

    label("Label6", 5820, 840, 900, m_design.totalLabel);
    text6 = MakeControlAt<NumericEdit>(window, "text6", {6720, 840, 1500, FieldHeight});
    // Tab passes over the total, but a click can reach it, and focus() sends the user here when
    // the total is at fault.
    text6->setFocusPolicy(Qt::ClickFocus);
    ShowClosedToTyping(text6, true);
    ShowTextWhole(text6);
}

// A revision's date field has its mask from the start; in every window it starts from the year
// when it is entered holding no date.
void DocumentEntryForm::entryDate(MaskedEdit* field)
{
    if (m_design.revision)
        field->setEditMask(DateMask);
    StartDateFromYearOnEntry(field);
}

void DocumentEntryForm::buildCreditedInvoice(QWidget* window)
{
    // The line lies between the party at 840 and the rows. Its fields end at 1200 + 285 = 1485
    // while the rows start at 1260 plus CreditedInvoiceLineHeight(), so that height has to be at
    // least 225 to keep them apart.
    constexpr double Top = 1200;
    MakeControlAt<QLabel>(window, "Label12", {120, Top + LabelDown, 2000, 255}, QStringLiteral("Riferimento partita"));
    MakeControlAt<QLabel>(window, "Label13", {2580, Top + LabelDown, 400, 255}, QStringLiteral("N."));
    creditedNumber = MakeControlAt<EditField>(window, "text7", {3000, Top, 900, FieldHeight});
    creditedNumber->setMaxLength(5);
    SelectAllOnEntry(creditedNumber);
    AcceptDigitsOnly(creditedNumber);
    MakeControlAt<QLabel>(window, "Label14", {4200, Top + LabelDown, 600, 255}, QStringLiteral("Data"));
    creditedDate = MakeControlAt<MaskedEdit>(window, "text8", {4800, Top, 1200, FieldHeight});
    entryDate(creditedDate);
    // Left with the bare template too, the date is refused: a credit note names a real invoice.
    CreditedInvoiceDate(creditedDate);
}

void DocumentEntryForm::fillRegister()
{
    // A text that reads as zero becomes register 1 and any other number is kept. workOutShown()
    // calls this too, since a confirm can come without the field having been left.
    if (LeadingNumberValue(vatRegister->text()) == 0)
        vatRegister->setText(QStringLiteral("1"));
}

// The registration date proposed as the document date, only where the field holds no date; the
// number is looked up in the register at once, though only the posting's own test decides.
void DocumentEntryForm::numberLeft()
{
    if (m_design.numberFillsDocumentDate && DateFieldHoldsNoDate(text3->text()))
        text3->setText(text1->text());
}

// A number the register holds for another document is refused.
std::optional<Refusal> DocumentEntryForm::numberRefusal() const
{
    if (!m_design.numberInSalesRegister)
        return std::nullopt;
    const QString key = RegisterAndNumber(vatRegister->text(), text2->text());
    // The document's own key, set by show(), is compared first, so a revision can keep its number
    // and the register is not searched for it.
    if (key == m_ownRegisterKey || !SalesInvoiceRegistered(key))
        return std::nullopt;
    return Refusal{InvoiceAlreadyRegisteredText};
}

// A known party of an entry window brings the first row it had last time.
void DocumentEntryForm::partyLeft()
{
    if (m_design.revision || m_design.defaultsPrefix.isEmpty() || text5->text().isEmpty())
        return;
    const auto key = DocumentDefaultsKey(m_design.defaultsPrefix, text5->text());
    const auto defaults = key ? ReadDocumentDefaults(*key) : std::nullopt;
    // Remembered values without a counter-account propose nothing, even if they hold a VAT code.
    if (defaults && !defaults->counterAccount.isEmpty())
        rows->proposeFirstRow(defaults->counterAccount, defaults->vatCode);
}

void DocumentEntryForm::showTotal()
{
    // The sum is taken afresh from all the rows at each change, so it cannot drift from what they
    // show.
    ShowDocumentAmount(text6, DocumentTotal(rows->rows()));
}

DocumentHeader DocumentEntryForm::header() const
{
    // The values go into DocumentHeader by position, so this order has to follow its fields: two
    // texts swapped here would still compile. Without a credited invoice the last two are empty.
    return {text1->text(),
            vatRegister->text(),
            text2->text(),
            text3->text(),
            text4->text(),
            text5->text(),
            DocumentAmountOf(text6),
            creditedNumber ? creditedNumber->text() : QString(),
            creditedDate ? creditedDate->text() : QString()};
}

void DocumentEntryForm::fillDocumentDate()
{
    // Only a field with no text at all is kept empty by such a design; otherwise the text goes
    // through DocumentDateOrRegistration().
    if (!(m_design.emptyDocumentDateKept && text3->text().isEmpty()))
        text3->setText(DocumentDateOrRegistration(text3->text(), text1->text()));
}

bool DocumentEntryForm::workOutShown()
{
    // The registration date comes first because fillDocumentDate() may copy it into the document
    // date.
    FillRegistrationDate(text1);
    fillRegister();
    fillDocumentDate();
    std::vector<QLineEdit*> figures = rows->workedOutFields();
    // The total is watched with the rows' figures, because working out a row's VAT can change the
    // sum shown through showTotal().
    figures.push_back(text6);
    return WorkedOutFiguresShown(figures, [this] { rows->workOutChanged(); });
}

std::optional<DocumentDraft> DocumentEntryForm::checkedDraft()
{
    // Has to come before the fields are read, so that the draft holds the dates, register and VAT
    // just filled in. When a figure shown has changed, the user must confirm again and no draft is
    // made.
    if (!workOutShown())
        return std::nullopt;
    const DocumentHeader typed = header();
    // Header and rows are read once, and the same copies are checked and made into the draft, so
    // what is posted is what was checked.
    const DocumentRows typedRows = rows->rows();
    const DocumentChecks checks{m_design.dateOrderChecked, m_design.partyMissing,         {m_design.partyType},
                                m_design.revision,  m_design.creditedInvoice, m_design.kind.deferredVat};
    if (const auto fault = CheckDocument(typed, typedRows, checks)) {
        focus(*fault);
        return std::nullopt;
    }
    return MakeDocumentDraft(m_design.kind, typed, typedRows);
}

void DocumentEntryForm::focus(const DocumentFault& fault)
{
    switch (fault.field) {
    // The focus stays where it is when the refusal belongs to no field.
    case DocumentField::Nowhere: return;
    case DocumentField::RegistrationDate: text1->setFocus(); return;
    case DocumentField::DocumentDate: text3->setFocus(); return;
    case DocumentField::Party: text5->setFocus(); return;
    case DocumentField::Number: text2->setFocus(); return;
    case DocumentField::Total: text6->setFocus(); return;
    // This field and the credited date exist only in a form built with a credited invoice, so
    // faults naming them may come only from a check that was told of one.
    case DocumentField::CreditedNumber: creditedNumber->setFocus(); return;
    case DocumentField::CreditedDate: creditedDate->setFocus(); return;
    case DocumentField::Row: rows->focus(fault.row, fault.rowField); return;
    }
}

void DocumentEntryForm::show(const LoadedDocument& loaded)
{
    const DocumentHeader& h = loaded.header;
    text1->setText(h.registrationDate);
    vatRegister->setText(h.vatRegister);
    text2->setText(h.number);
    text3->setText(h.documentDate);
    text4->setText(h.description);
    text5->setText(h.partyName);
    if (creditedNumber) {
        creditedNumber->setText(h.creditedNumber);
        creditedDate->setText(h.creditedDate);
    }
    // The rows go in before the total: a change they report makes showTotal() write their sum into
    // text6, and the posted total has to be the one that remains.
    rows->show(loaded.rows);
    // Read back from the fields, not copied from the loaded rows, so that rowsAsShown() compares
    // two readings made the same way and a difference in how a value is written does not count as
    // a change.
    m_rowsShown = rows->rows();
    // The total the entry was posted with, not the sum of the rows shown: rows that no longer
    // make it up are refused as out of balance.
    ShowDocumentAmount(text6, h.total);
    m_ownRegisterKey = loaded.registerKey;
}

bool DocumentEntryForm::rowsAsShown() const
{
    // Compares contents, not keystrokes: a row changed and then typed back as it was counts as
    // unchanged.
    return rows->rows() == m_rowsShown;
}

void DocumentEntryForm::rememberAndClear()
{
    // The key needs the party's name and the values come from the first row, so both are read
    // before anything is cleared. partyLeft() looks them up under the same prefix and name the
    // next time.
    const auto key = m_design.remembersDefaults ? DocumentDefaultsKey(m_design.defaultsPrefix, text5->text()) : std::nullopt;
    if (key)
        RememberDocumentDefaults(*key, {rows->controp[0]->text(), rows->codiva[0]->text(), {}});
    // The description is stored but not cleared, so it stays for the next document, as do the
    // registration date and the register. The focus is left to the caller, which uses
    // focusFirst().
    AddDescriptionToHistory(text4->text());
    text2->clear();
    EmptyDateField(text3);
    text5->clear();
    text6->clear();
    if (creditedNumber) {
        creditedNumber->clear();
        EmptyDateField(creditedDate);
    }
    rows->clear();
}

void DocumentEntryForm::focusFirst()
{
    // In a window not yet visible this only marks the field that is to have the focus, hence the
    // explicit start of the date below.
    text1->setFocus();
    // A window opening gives the focus before any entry is noticed: the field is entered here.
    // Once the window is up, the focus coming to the field enters it.
    if (!text1->window()->isVisible())
        StartDateFromYear(text1);
}
