/*
 * Adds the purchase fields to the common document form and turns the whole into a checked draft
 * for posting. The design decides which optional controls exist: payment terms, or the number and
 * date of the credited invoice; their pointers stay null otherwise. In an entry window the
 * protocol is proposed on entering its field, and a duplicate is refused on leaving it.
 * checkedDraft brings worked-out figures up to date, checks the document, then builds the draft.
 * In a revision, show must run first, since it records the protocol that the document may keep.
 */
#include "documents/windows/PurchaseEntryForm.h"

#include "accounts/AccountLookup.h"
#include "accounts/windows/AccountField.h"
#include "core/archives/ProgramArchives.h"
#include "core/entry/PrintedPeriodWarnings.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/FieldRules.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "documents/DocumentCheck.h"
#include "documents/ProtocolNumbering.h"
#include "documents/PurchaseRegisterLines.h"
#include "documents/windows/DocumentRowFields.h"
#include "documents/windows/PurchaseWindowDesign.h"
#include "journal/windows/DigitsOnly.h"
#include "journal/windows/EntryDateFields.h"
#include "parties/PartyChange.h"
#include "parties/PaymentTermsTable.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr double Top = 4380, FieldHeight = 285, LabelDown = 30;
const QString DateMask = QStringLiteral("%%/%%/%%%%");

// Looks the name up and accepts levels "f" and "ag". The reference is bound before the search but
// read after it, so it sees the record just found; the order of the && matters. On success that
// record stays in AccountArchive.Read, where supplierLeft takes the payment terms from.
bool supplierOrAgent(const QString& name)
{
    QString code;
    const QString& type = AccountArchive.Read.Level;
    return FindAccountByName(name, code) == ArchiveStatus::Ok && (type == QLatin1String("f") || type == QLatin1String("ag"));
}

} // namespace

// The window is the QObject parent, so this form is destroyed with it. The design is kept by
// reference and must live as long.
PurchaseEntryForm::PurchaseEntryForm(QWidget* window, const PurchaseWindowDesign& design)
    : QObject(window), m_design(design)
{
    document = new DocumentEntryForm(window, design.document);
    const auto label = [window](const char* name, double left, double width, const QString& caption) {
        MakeControlAt<QLabel>(window, name, {left, Top + LabelDown, width, 255}, caption);
    };
    label("Label12", 120, 1000, QStringLiteral("Protocollo:"));
    text7 = MakeControlAt<EditField>(window, "text7", {1200, Top, 900, FieldHeight});
    text7->setMaxLength(5);
    AcceptDigitsOnly(text7);
    // The invoice's revision does nothing when its protocol is entered.
    if (!design.document.revision)
        onEnter(text7, [this] { protocolEntered(); });
    else if (design.creditNote)
        SelectAllOnEntry(text7);
    onLeave(text7, [this] { return protocolRefusal(); }, nullptr);
    // The protocol is drawn below the rows but is reached by Tab straight after the VAT register,
    // on which its proposal and its duplicate test depend.
    QWidget::setTabOrder(document->vatRegister, text7);
    QWidget::setTabOrder(text7, document->text2);

    // The handlers connected in this block use Combo1 without a null test, so they must be
    // connected only where the list is created.
    if (design.paymentTerms) {
        label("Label13", 2280, 1000, QStringLiteral("Pagamento:"));
        Combo1 = MakeControlAt<QComboBox>(window, "Combo1", {3300, Top, 3000, FieldHeight + 30});
        Combo1->addItems(PaymentTermDescriptions());
        // Nothing is selected at first: an index of -1 means that no terms are chosen, and the
        // entry window then posts no due dates.
        Combo1->setCurrentIndex(-1);
        Command5 = MakeControlAt<QPushButton>(window, "Command5", {6420, Top - 30, 1800, 375}, QStringLiteral("Aggiorna sc&heda"));
        connect(Command5, &QPushButton::clicked, this, [this] { storeTermsOnCard(); });
        // The card takes the terms the list shows: the supplier's name is all it reads.
        ConfirmReads(Command5, {document->text5});
        onLeave(document->text5, nullptr, [this] { supplierLeft(); });
    }
    // text8 and text9 are created together, so a test of text8 alone covers both in
    // rememberAndClear.
    if (design.creditNote) {
        label("Label14", 2280, 1700, QStringLiteral("Riferimento partita:"));
        label("Label15", 4020, 300, QStringLiteral("N."));
        text8 = MakeControlAt<EditField>(window, "text8", {4320, Top, 900, FieldHeight});
        text8->setMaxLength(5);
        AcceptDigitsOnly(text8);
        label("Label16", 5400, 600, design.document.revision ? QStringLiteral("Data:") : QStringLiteral("Data"));
        text9 = MakeControlAt<MaskedEdit>(window, "text9", {6000, Top, 1200, FieldHeight});
        // A revision edits the credited date through a mask; an entry window takes plain digits
        // instead.
        if (design.document.revision) {
            SelectAllOnEntry(text8);
            text9->setEditMask(DateMask);
        } else {
            AcceptDigitsOnly(text9);
        }
        StartDateFromYearOnEntry(text9);
        CreditedInvoiceDate(text9);
        // Tab goes from the supplier to the invoice credited, then to the rows.
        QWidget::setTabOrder(document->text5, text8);
        QWidget::setTabOrder(text8, text9);
    }
}

// The number after the last one the register's counter handed out; the counter is read without
// a lock: the posting settles the number under it.
void PurchaseEntryForm::protocolEntered()
{
    const QString counter = RegisterCounterName(QStringLiteral("prot"), document->vatRegister->text());
    // A register without a counter name gets no proposal, and the field stays as it is.
    if (counter.isEmpty())
        return;
    RegisterCounterKey = counter;
    // When no number can be proposed, the text already there stays; in both cases it is selected,
    // so typing replaces it.
    if (const auto proposed = ProposeRegisterNumber(counter, m_design.positions.protocolRead))
        text7->setText(QString::number(*proposed));
    text7->selectAll();
}

// A protocol the register holds is refused on leaving; the posting's own test, which asks about
// it, decides at the confirm.
std::optional<Refusal> PurchaseEntryForm::protocolRefusal() const
{
    // The key joins register and number, so the same number in another register is no duplicate.
    // m_ownKey is empty until a revision shows its document; from then on that document's own
    // protocol passes without a lookup.
    const QString key = RegisterAndNumber(document->vatRegister->text(), text7->text());
    if (key != m_ownKey && PurchaseProtocolRegistered(key))
        return Refusal{.text = QStringLiteral("Protocollo già registrato"), .leftToTheConfirm = true};
    return std::nullopt;
}

// The supplier's own payment terms chosen, when the list has them.
void PurchaseEntryForm::supplierLeft()
{
    if (!supplierOrAgent(document->text5->text()))
        return;
    // This reads the record left by the lookup in supplierOrAgent, so no other account may be read
    // in between. Terms that the list lacks leave the current choice unchanged.
    const int found = Combo1->findText(AccountArchive.Read.PaymentTerms, Qt::MatchExactly);
    if (found >= 0)
        Combo1->setCurrentIndex(found);
}

// The terms chosen become the supplier's: only that member is rewritten, under the account's
// record lock on the record read again, so that amounts posted meanwhile by another copy stay.
void PurchaseEntryForm::storeTermsOnCard()
{
    const QString name = document->text5->text();
    // No supplier, no card to update: said as the posting says it, rather than nothing done.
    if (name.isEmpty()) {
        document->focus(*RefuseDocument({DocumentField::Party}, m_design.document.partyMissing));
        return;
    }
    QString code;
    // The second lookup is needed for the account's code, which supplierOrAgent does not hand
    // back.
    if (!supplierOrAgent(name) || FindAccountByName(name, code) != ArchiveStatus::Ok)
        return;
    // With nothing selected, empty terms are stored, which clears those on the card.
    StorePartyPaymentTerms(code, Combo1->currentIndex() < 0 ? QString() : Combo1->currentText());
}

void PurchaseEntryForm::focusProtocol()
{
    text7->setFocus();
}

// Returns nothing when a figure or a check stops the confirm, so callers can simply return. The
// draft is built from the same header and rows that were checked.
std::optional<PurchaseDraft> PurchaseEntryForm::checkedDraft(bool dueDates)
{
    DocumentEntryForm& d = *document;
    const bool revision = m_design.document.revision;
    // This has to come first: the total and the rows are read from the fields just below.
    if (!d.workOutShown())
        return std::nullopt;
    const DocumentHeader header{d.text1->text(), d.vatRegister->text(), d.text2->text(), d.text3->text(),
                                d.text4->text(), d.text5->text(), DocumentAmountOf(d.text6)};
    const DocumentRows rows = d.rows->rows();
    // The credited fields exist only in credit note windows, so they are read only there.
    const CreditedInvoice credited = m_design.creditNote ? CreditedInvoice{text8->text(), text9->text()} : CreditedInvoice{};
    // An entry is held to the order of registration and document dates, a revision is not; a
    // revision instead requires registered counter-accounts. The question about an invoice already
    // registered is for new invoices only.
    PurchaseChecks checks;
    checks.registrationNotBeforeDocument = !revision;
    checks.creditNote = m_design.creditNote;
    checks.askRegisteredInvoice = !revision && !m_design.creditNote;
    checks.counterAccountsRegistered = revision;
    // The fault names a field and, for a row, its position; the switch turns that into the control
    // to focus. Nowhere leaves the focus where it is.
    if (const auto fault = CheckPurchaseDocument(header, text7->text(), credited, rows, checks)) {
        switch (fault->field) {
        case PurchaseField::Nowhere: break;
        case PurchaseField::RegistrationDate: d.text1->setFocus(); break;
        case PurchaseField::DocumentDate: d.text3->setFocus(); break;
        case PurchaseField::Supplier: d.text5->setFocus(); break;
        case PurchaseField::Number: d.text2->setFocus(); break;
        case PurchaseField::Protocol: text7->setFocus(); break;
        case PurchaseField::Total: d.text6->setFocus(); break;
        case PurchaseField::CreditedNumber: text8->setFocus(); break;
        case PurchaseField::CreditedDate: text9->setFocus(); break;
        case PurchaseField::Row: d.rows->focus(fault->row, fault->rowField); break;
        }
        return std::nullopt;
    }
    // Without dueDates no due date is written. With it, a credit note gets a single one at sight
    // and an invoice gets those its terms give.
    PurchaseDueDates due = PurchaseDueDates::None;
    if (m_design.creditNote && dueDates)
        due = PurchaseDueDates::OneAtSight;
    else if (!m_design.creditNote && dueDates)
        due = PurchaseDueDates::FromTerms;
    const bool toCost = ParameterArchive.Read.NonDeductibleToCost == QLatin1String("s");
    PurchaseDraft draft = MakePurchaseDraft(header, text7->text(), rows, toCost,
                                            m_design.creditNote ? std::optional(credited) : std::nullopt, due);
    // The invoice's due dates follow the terms chosen for it; the card's only proposed them.
    if (draft.dueDates && Combo1 && Combo1->currentIndex() >= 0)
        draft.dueDates->paymentTerms = Combo1->currentText();
    return draft;
}

// Fills the form from a loaded document. The register key kept here is what lets protocolRefusal
// accept the unchanged protocol.
void PurchaseEntryForm::show(const LoadedPurchase& loaded)
{
    document->show(LoadedDocument{loaded.entry, loaded.header, loaded.rows, loaded.registerKey, {}, HeldDueDates::Own});
    text7->setText(loaded.protocol);
    m_ownKey = loaded.registerKey;
    if (m_design.creditNote) {
        text8->setText(loaded.credited.number);
        text9->setText(loaded.credited.date);
    }
}

// Combo1 and text8 are null in designs without them, hence the tests. The terms return to -1 so
// that those of one supplier are not carried to the next document.
void PurchaseEntryForm::rememberAndClear()
{
    document->rememberAndClear();
    text7->clear();
    if (Combo1)
        Combo1->setCurrentIndex(-1);
    if (text8) {
        text8->clear();
        EmptyDateField(text9);
    }
}
