/*
 * Builds and serves the data form shared by the windows that register and change customers or
 * suppliers. The constructor lays out the tabs and buttons and fills the payment terms; a derived
 * window then moves a PartyData in with showData and out with typedData, and ends its construction
 * with finishDesign. The birth fields exist for a supplier alone, so the shared methods test
 * text201 before touching them. The birth date's mask comes and goes with the focus, which lets an
 * unfilled date be told from a typed one.
 */
#include "parties/windows/PartyForm.h"

#include "core/messages/ShowMessage.h"
#include "core/vatnumber/VatNumber.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/LeaveField.h"
#include "core/dates/DateValidation.h"
#include "parties/PartyRegistration.h"
#include "parties/PaymentTermsTable.h"
#include "parties/windows/PartyNotes.h"
#include "shell/windows/TabControlLook.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// In twips, 15 to a pixel at 96 dots per inch: 285 makes a field 19 pixels high.
constexpr double FieldHeight = 285;
// While nothing is typed this mask shows as "__/__/____", the text untouchedBirthDate compares
// with; change the two together.
const QString BirthDateMask = QStringLiteral("%%/%%/%%%%");

QLabel* label(QWidget* page, const char* name, const TwipsRect& place, const char* text, QWidget* buddy)
{
    auto* caption = MakeControlAt<QLabel>(page, name, place, QString::fromUtf8(text));
    caption->setBuddy(buddy);
    return caption;
}

EditField* field(QWidget* page, const char* name, const TwipsRect& place, int maxLength)
{
    auto* edit = MakeControlAt<EditField>(page, name, place);
    edit->setMaxLength(maxLength);
    return edit;
}

// Digits only: Backspace passes, any other key is dropped with a beep.
void digitsOnly(EditField* edit)
{
    QObject::connect(edit, &EditField::EditKeyPress, edit, [](int& keyAscii) {
        // The key arrives by reference, so setting it to 0 is what drops it; 8 is Backspace.
        if (keyAscii == 8 || (keyAscii >= '0' && keyAscii <= '9'))
            return;
        keyAscii = 0;
        Beep();
    });
}

} // namespace

// The order counts: the registry page creates List1, which fillPaymentTerms needs at the end. No
// handler is connected to command1 here, as what confirming does belongs to the derived window.
PartyForm::PartyForm(PartyKind kind, double top) : m_kind(kind), m_top(top)
{
    TabPro1 = MakeControlAt<QTabWidget>(this, "TabPro1", {120, top, 8640, 5160});
    auto* registry = new QWidget;
    auto* notes = new QWidget;
    TabPro1->addTab(registry, QStringLiteral("Anagrafica"));
    TabPro1->addTab(notes, QStringLiteral("Note"));
    buildRegistryTab(registry);
    Picture1 = MakeControlAt<PartyNotes>(notes, "Picture1", {120, 120, 8280, 4440});
    // This page comes third, at index 2, where focusBirthDate looks for it. For a customer
    // text201, text202 and text203 stay null.
    if (kind == PartyKind::Supplier) {
        auto* birth = new QWidget;
        TabPro1->addTab(birth, QStringLiteral("Dati per rit. d'acconto"));
        buildBirthTab(birth);
    }
    command1 = MakeControlAt<QPushButton>(this, "command1", {2520, top + 5340, 1575, 405}, QStringLiteral("&Registra"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {4680, top + 5340, 1575, 405}, QStringLiteral("&Annulla"));
    connect(command2, &QPushButton::clicked, this, &QWidget::close);
    // Tab on the last button leads back to the tab bar, closing the circle; leaving it by a click
    // or in another way keeps the focus where the user put it.
    onLeave(command2, nullptr, [this] {
        if (FocusWentOnByTab())
            TabPro1->setFocus();
    });
    DecimalKeyAsComma(this);
    fillPaymentTerms();
}

void PartyForm::buildRegistryTab(QWidget* page)
{
    // Positions are twips within the page. In the left column a caption stands 240 above its field
    // (1200 and 1440 for the address); in the right column it stands beside it, 30 lower, to level
    // the text.
    text1 = field(page, "text1", {240, 480, 4080, FieldHeight}, 30);
    label(page, "Label1", {240, 240, 4080, 240}, "Ragione sociale", text1);
    text2 = field(page, "text2", {240, 800, 4080, FieldHeight}, 30);
    text3 = field(page, "text3", {240, 1440, 4080, FieldHeight}, 30);
    label(page, "Label3", {240, 1200, 4080, 240}, "Indirizzo", text3);
    text5 = field(page, "text5", {240, 2080, 3180, FieldHeight}, 25);
    label(page, "Label5", {240, 1840, 3180, 240}, "Città", text5);
    text6 = field(page, "text6", {3540, 2080, 780, FieldHeight}, 2);
    label(page, "Label6", {3540, 1840, 780, 240}, "Prov.", text6);
    text4 = field(page, "text4", {240, 2720, 1080, FieldHeight}, 5);
    label(page, "Label4", {240, 2480, 1080, 240}, "CAP", text4);
    TEXT7 = field(page, "TEXT7", {240, 3360, 2040, FieldHeight}, 11);
    label(page, "Label7", {240, 3120, 2040, 240}, "Partita iva", TEXT7);
    text9 = field(page, "text9", {240, 4000, 2640, FieldHeight}, 16);
    label(page, "Label9", {240, 3760, 2640, 240}, "Codice fiscale", text9);

    text13 = field(page, "text13", {5640, 480, 2760, FieldHeight}, 24);
    label(page, "Label13", {4560, 510, 1020, 240}, "Tel.", text13);
    text14 = field(page, "text14", {5640, 840, 2760, FieldHeight}, 24);
    label(page, "Label14", {4560, 870, 1020, 240}, "Fax", text14);
    text20 = field(page, "text20", {5640, 1200, 2760, FieldHeight}, 24);
    label(page, "Label20", {4560, 1230, 1020, 240}, "Cellulare", text20);
    text30 = field(page, "text30", {5640, 1560, 2760, FieldHeight}, 40);
    label(page, "Label30", {4560, 1590, 1020, 240}, "e-mail", text30);
    List1 = MakeControlAt<ListControl>(page, "List1", {4560, 2220, 3840, 1260});
    label(page, "Label10", {4560, 1980, 3840, 240}, "Condizioni di pagamento", List1);
    saldoiniz = MakeControlAt<NumericEdit>(page, "saldoiniz", {6240, 3720, 2160, FieldHeight});
    label(page, "Label11", {4560, 3750, 1620, 240}, "Saldo iniziale", saldoiniz);
    // Two decimals and eight integer digits, with a sign, let the balance run from -99999999.99 to
    // 99999999.99.
    saldoiniz->setDecimals(2);
    saldoiniz->setIntegerDigits(8);
    saldoiniz->setNegativeAllowed(true);

    digitsOnly(text4);
    digitsOnly(TEXT7);
    // Conveniences alone: the confirm stores the province and tax code in capitals, and a wrong
    // VAT number is only warned about.
    for (EditField* upper : {text6, text9})
        onLeave(upper, nullptr, [upper] { upper->setText(upper->text().toUpper()); });
    onLeave(TEXT7, nullptr, [this] { CheckVatNumber(TEXT7->text()); });
    // The amount typed is committed on leaving. Tab goes on to the confirm by the Tab order alone
    // (the tabs' hidden pages hold no stop), so Shift+Tab and a click go where the user sends them.
    onLeave(saldoiniz, nullptr, [this] { saldoiniz->setEditNumericValue(saldoiniz->EditNumericValue()); });
    // On this signal the descriptions are asked for again and the list rebuilt, which also drops
    // the selection.
    connect(List1, &ListControl::ListChoose, this, &PartyForm::fillPaymentTerms);
    // The fourteen controls are chained in pairs, thirteen links in all, so a new field must be
    // put in this array at its place to be reached in turn. Town and province come before the
    // postal code, as they do on the page.
    QWidget* const order[] = {text1, text2, text3, text5, text6, text4, TEXT7, text9, text13, text14, text20, text30, List1,
                              saldoiniz};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void PartyForm::buildBirthTab(QWidget* page)
{
    text201 = MakeControlAt<MaskedEdit>(page, "text201", {240, 480, 1440, FieldHeight});
    label(page, "Label201", {240, 240, 2400, 240}, "Data di nascita", text201);
    text202 = field(page, "text202", {240, 1120, 4080, FieldHeight}, 30);
    label(page, "Label202", {240, 880, 2400, 240}, "Comune di nascita", text202);
    text203 = field(page, "text203", {240, 1760, 780, FieldHeight}, 2);
    label(page, "Label203", {240, 1520, 780, 240}, "Prov.", text203);
    // A mask already set means that a date was typed earlier and kept; setting it again could
    // disturb that text, so the handler stops there.
    onEnter(text201, [this] {
        if (!text201->EditMask().isEmpty())
            return;
        // A date loaded into the field stays under the mask: only an empty field shows it bare.
        const QString shown = text201->text();
        // The text was read before this call and is put back after it, so a loaded date survives
        // the change of mask.
        text201->setEditMask(BirthDateMask);
        if (!shown.isEmpty())
            text201->setText(shown);
        text201->setCursorPosition(0);
    });
    // The first function can refuse the date, the second tidies up the field. An untouched field
    // is not refused, so the birth date can stay blank.
    onLeave(text201, [this] { return birthDateRefusal(); }, [this] {
        // The untouched mask goes, and the field stays empty.
        if (untouchedBirthDate()) {
            text201->setEditMask(QString());
            text201->clear();
        }
    });
}

bool PartyForm::untouchedBirthDate() const
{
    // Both forms of "no date" count: the empty text before the field is first entered, and the
    // bare mask afterwards. A half-typed "12/__/____" is neither, and goes on to the date check.
    return text201->text().isEmpty() || text201->text() == QStringLiteral("__/__/____");
}

std::optional<Refusal> PartyForm::birthDateRefusal() const
{
    // No value means that there is nothing to refuse.
    return untouchedBirthDate() ? std::nullopt : DateFrom1850Refusal(text201->text());
}

// Every payment term by its description, in description order, none selected.
void PartyForm::fillPaymentTerms()
{
    List1->ListClear();
    for (const QString& description : PaymentTermDescriptions())
        List1->ListAddItem(description);
    List1->setListSelectedIndex(-1);
}

// Collects the form as it stands, without checking it. Capitals are applied here again because the
// conversion on leaving a field may not have run, for instance when the confirm is reached without
// leaving it.
PartyData PartyForm::typedData() const
{
    PartyData data;
    data.name = text1->text();
    data.nameLine2 = text2->text();
    data.address = text3->text();
    data.town = text5->text();
    data.province = text6->text().toUpper();
    data.postalCode = text4->text();
    data.vatNumber = TEXT7->text();
    data.taxCode = text9->text().toUpper();
    data.telephone = text13->text();
    data.fax = text14->text();
    data.mobilePhone = text20->text();
    data.email = text30->text();
    const int term = List1->ListSelectedIndex();
    // With no line selected the index is -1 and the term is stored as an empty text. The term is
    // known by its description, not by its position in the list.
    data.paymentTerms = term >= 0 ? List1->ListItemText(term) : QString();
    data.openingBalance = saldoiniz->EditNumericValue();
    // The notes widget decides what to hand back, so notes nobody edited return exactly as loaded.
    data.notes = Picture1->storedNotes();
    if (text201) {
        data.birthDate = text201->text();
        data.birthTown = text202->text();
        data.birthProvince = text203->text();
    }
    return data;
}

void PartyForm::showData(const PartyData& data)
{
    text1->setText(data.name);
    text2->setText(data.nameLine2);
    text3->setText(data.address);
    text5->setText(data.town);
    text6->setText(data.province);
    text4->setText(data.postalCode);
    TEXT7->setText(data.vatNumber);
    text9->setText(data.taxCode);
    text13->setText(data.telephone);
    text14->setText(data.fax);
    text20->setText(data.mobilePhone);
    text30->setText(data.email);
    // Terms must already be in the list, which the constructor sees to; a description that matches
    // no line leaves nothing selected.
    selectPaymentTerm(data.paymentTerms);
    saldoiniz->setEditNumericValue(data.openingBalance);
    Picture1->setStoredNotes(data.notes);
    if (text201) {
        // The mask is taken off first so that the stored date goes in as plain text, even an empty
        // one; entering the field puts the mask back around it.
        text201->setEditMask(QString());
        text201->setText(data.birthDate);
        text202->setText(data.birthTown);
        text203->setText(data.birthProvince);
    }
}

void PartyForm::clearFields(bool keepTerm)
{
    for (EditField* edit : {text1, text2, text3, text5, text6, text4, TEXT7, text9, text13, text14, text20, text30})
        edit->clear();
    saldoiniz->clear();
    Picture1->clearNotes();
    if (text201) {
        // Without the mask, clearing leaves a truly empty text and not the placeholders, and the
        // next entry starts afresh.
        text201->setEditMask(QString());
        // The cast gives the three pointers one type, which the braced list needs to be deduced.
        for (EditField* edit : {static_cast<EditField*>(text201), text202, text203})
            edit->clear();
    }
    // With `keepTerm` true the selected payment term carries over to the next party.
    if (!keepTerm)
        List1->setListSelectedIndex(-1);
}

void PartyForm::selectPaymentTerm(const QString& description)
{
    int found = -1;
    for (int i = 0; i < List1->ListCount(); ++i) {
        // An empty description selects nothing, even if the list held an empty line. The loop runs
        // to the end without stopping, so a later equal line replaces an earlier one.
        if (!description.isEmpty() && List1->ListItemText(i) == description)
            found = i;
    }
    List1->setListSelectedIndex(found);
}

void PartyForm::focusName()
{
    // The page comes to the front first, so that the field is visible when it gets the focus.
    TabPro1->setCurrentIndex(0);
    text1->setFocus();
}

void PartyForm::focusBirthDate()
{
    // For a supplier's form only: a customer's has no page at index 2, and text201 is null there.
    TabPro1->setCurrentIndex(2);
    text201->setFocus();
}

void PartyForm::finishDesign(const QString& title)
{
    // The height follows `top`. The buttons start at top + 5340 and are 405 high, so they end at
    // top + 5745 and 135 twips remain below them; with a top of 600 the window is 6480 high.
    applyDesign(FixedDialogDesign(title, WindowPlace::MainArea, {0, 0, 8880, m_top + 5880}));
    ApplyTabControlLook(TabPro1);
}
