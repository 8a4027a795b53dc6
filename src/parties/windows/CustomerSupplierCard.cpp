/*
 * Shows one customer or supplier on a tabbed, read-only card. The constructor builds the name
 * field first and then the tabs, whose labels and lists start out blank; ShowCard looks the typed
 * name up, copies the record found and fills everything from it, taking the due dates by the
 * account's code. The party kind decides which controls exist: the second e-mail line and the bank
 * receipts list are made for customers only, the birth data for suppliers only, and the pointers
 * of those not made stay null.
 */
#include "parties/windows/CustomerSupplierCard.h"

#include "accounts/CustomerSupplierSearch.h"
#include "accounts/windows/AccountField.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/Today.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "parties/PartyDueDates.h"
#include "parties/PartyLookup.h"
#include "parties/windows/PartyAccountField.h"
#include "parties/windows/PartyNotes.h"
#include "shell/windows/ShellServices.h"
#include "shell/windows/TabControlLook.h"

#include <QLabel>
#include <QTabWidget>
#include <QTextEdit>

namespace {

const QString AmountPattern = QStringLiteral("###,###,##0.00");
// In twips, 1440 to the inch: 255 is 17 pixels at 96 dpi.
constexpr double RowHeight = 255;

QLabel* caption(QWidget* page, const TwipsRect& place, const char* text)
{
    // The captions are UTF-8 literals, one of them with an accented letter ("Città"), so they are
    // decoded explicitly.
    auto* label = new QLabel(QString::fromUtf8(text), page);
    PlaceInTwips(label, place);
    return label;
}

QLabel* value(QWidget* page, const char* name, const TwipsRect& place, bool amount = false)
{
    auto* label = MakeControlAt<QLabel>(page, name, place);
    // A QLabel otherwise detects rich text by itself, and stored data that looks like markup would
    // be rendered instead of shown as typed.
    label->setTextFormat(Qt::PlainText);
    if (amount)
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

ListControl* dueList(QWidget* page, const char* name, const TwipsRect& place)
{
    auto* list = MakeControlAt<ListControl>(page, name, place);
    // The lines arrive as ready text whose columns are made with spaces, so they line up only in a
    // fixed-pitch font, the same one in the heading and the list.
    list->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    return list;
}

QLabel* listHeader(QWidget* page, const TwipsRect& place, const char* text)
{
    QLabel* header = caption(page, place, text);
    header->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    return header;
}

QString amount(double value)
{
    return FormatNumber(value, AmountPattern);
}

} // namespace

CustomerSupplierCard::CustomerSupplierCard(PartyKind kind) : m_kind(kind)
{
    const bool customer = kind == PartyKind::Customer;
    Label1 = MakeControlAt<QLabel>(this, "Label1", {240, 270, 1020, 240},
                                   customer ? QStringLiteral("Cliente:") : QStringLiteral("Fornitore:"));
    // The callback runs ShowCard, which writes to labels and lists that the tab builders below
    // have yet to create. Until they have run, only an empty field keeps ShowCard from reaching
    // them.
    text1 = MakePartyAccountField(this, "text1", {1320, 240, 4080, 285}, kind, [this] { ShowCard(); }, true);
    Label1->setBuddy(text1);
    TabPro1 = MakeControlAt<QTabWidget>(this, "TabPro1", {120, 840, 8640, 5040});
    TabPro1->addTab(buildRegistryTab(), QStringLiteral("Anagrafica"));
    TabPro1->addTab(buildDueDatesTab(), QStringLiteral("Scadenze"));
    // Made without a parent, like the pages of the builders: addTab hands the page to the tab
    // widget, which then owns it.
    auto* notes = new QWidget;
    RichTextBox1 = MakeControlAt<QTextEdit>(notes, "RichTextBox1", {120, 120, 8280, 4320});
    RichTextBox1->setReadOnly(true);
    // A click in the notes leaves the focus in the name field.
    RichTextBox1->setFocusPolicy(Qt::NoFocus);
    RichTextBox1->setFont(DesignFont(QStringLiteral("Arial"), 10));
    TabPro1->addTab(notes, QStringLiteral("Note"));
    // For a customer this tab is not built and its three labels stay null, which ShowCard tests
    // before filling them.
    if (!customer)
        TabPro1->addTab(buildBirthTab(), QStringLiteral("Dati per rit. d'acconto"));
    CloseOnEscape(this);
    applyDesign(FixedDialogDesign(customer ? QStringLiteral("Scheda cliente") : QStringLiteral("Scheda fornitore"),
                                  WindowPlace::MainArea, {0, 0, 8880, 6000}));
    ApplyTabControlLook(TabPro1);
    text1->setFocus();
    // The name the customer and supplier search hands over is shown at once, and only once.
    text1->setText(FoundCustomerSupplierName);
    FoundCustomerSupplierName.clear();
    if (!text1->text().isEmpty())
        ShowCard();
}

// Builds the page of master data and amounts: captions and values in two columns, the left values
// at 1800 and the right ones at 5760 or 6240 twips. The values stay empty until ShowCard fills
// them.
QWidget* CustomerSupplierCard::buildRegistryTab()
{
    auto* page = new QWidget;
    const bool customer = m_kind == PartyKind::Customer;
    caption(page, {240, 240, 1500, RowHeight}, "Ragione sociale");
    LabelName = value(page, "LabelName", {1800, 240, 2640, RowHeight});
    LabelName2 = value(page, "LabelName2", {1800, 540, 2640, RowHeight});
    caption(page, {240, 900, 1500, RowHeight}, "Indirizzo");
    LabelAddress = value(page, "LabelAddress", {1800, 900, 2640, RowHeight});
    caption(page, {240, 1260, 1500, RowHeight}, "CAP");
    LabelPostalCode = value(page, "LabelPostalCode", {1800, 1260, 2640, RowHeight});
    caption(page, {240, 1620, 1500, RowHeight}, "Città");
    LabelTown = value(page, "LabelTown", {1800, 1620, 2640, RowHeight});
    caption(page, {240, 1980, 1500, RowHeight}, "Prov.");
    LabelProvince = value(page, "LabelProvince", {1800, 1980, 2640, RowHeight});
    caption(page, {240, 2340, 1500, RowHeight}, "Partita iva ");
    LabelVat = value(page, "LabelVat", {1800, 2340, 2640, RowHeight});
    caption(page, {240, 2700, 1500, RowHeight}, "Codice fiscale");
    LabelTaxCode = value(page, "LabelTaxCode", {1800, 2700, 2640, RowHeight});
    caption(page, {240, 3300, 2400, RowHeight}, "Condizioni di pagamento");
    LabelTerms = value(page, "LabelTerms", {240, 3600, 4200, RowHeight});

    caption(page, {4680, 240, 1080, RowHeight}, "Tel.");
    LabelPhone = value(page, "LabelPhone", {5760, 240, 2640, RowHeight});
    caption(page, {4680, 600, 1080, RowHeight}, "Fax");
    LabelFax = value(page, "LabelFax", {5760, 600, 2640, RowHeight});
    caption(page, {4680, 960, 1080, RowHeight}, "Cellulare");
    LabelMobile = value(page, "LabelMobile", {5760, 960, 2640, RowHeight});
    caption(page, {4680, 1320, 1080, RowHeight}, "e-mail");
    LabelEmail = value(page, "LabelEmail", {5760, 1320, 2640, RowHeight});
    // The second line sits 260 twips under the first, just clear of its 255 height. Its pointer
    // also tells ShowCard whether the address is to be split.
    if (customer)
        LabelEmail2 = value(page, "LabelEmail2", {5760, 1580, 2640, RowHeight});
    caption(page, {4680, 2340, 1500, RowHeight}, "Saldo iniziale:");
    LabelOpening = value(page, "LabelOpening", {6240, 2340, 2160, RowHeight}, true);
    caption(page, {4680, 2700, 1500, RowHeight}, "Prog. dare:");
    LabelDebit = value(page, "LabelDebit", {6240, 2700, 2160, RowHeight}, true);
    caption(page, {4680, 3060, 1500, RowHeight}, "Prog. avere:");
    LabelCredit = value(page, "LabelCredit", {6240, 3060, 2160, RowHeight}, true);
    caption(page, {4680, 3420, 1500, RowHeight}, "Saldo finale:");
    LabelBalance = value(page, "LabelBalance", {6240, 3420, 2160, RowHeight}, true);
    return page;
}

// Builds the due dates page. A customer gets two short lists, remittances above bank receipts,
// each with its own total; a supplier gets one tall list that reuses List2 and LabelTotal2, so
// List3 and LabelTotal3 stay null and must be touched for customers only.
QWidget* CustomerSupplierCard::buildDueDatesTab()
{
    auto* page = new QWidget;
    if (m_kind == PartyKind::Customer) {
        const char* header = "N. e data fatt.            Importo Scadenza ";
        caption(page, {240, 120, 2400, RowHeight}, "Rimesse dir.");
        listHeader(page, {240, 390, 8160, RowHeight}, header);
        List2 = dueList(page, "List2", {240, 660, 8160, 1380});
        caption(page, {4680, 2100, 1200, RowHeight}, "Totale");
        LabelTotal2 = value(page, "LabelTotal2", {5880, 2100, 2160, RowHeight}, true);
        caption(page, {240, 2400, 2400, RowHeight}, "Ric. bancarie");
        listHeader(page, {240, 2670, 8160, RowHeight}, header);
        List3 = dueList(page, "List3", {240, 2940, 8160, 1380});
        caption(page, {4680, 4380, 1200, RowHeight}, "Totale");
        LabelTotal3 = value(page, "LabelTotal3", {5880, 4380, 2160, RowHeight}, true);
    } else {
        // The supplier's heading is spaced differently from the customer's. The columns are held
        // by spaces alone, so a change in how the due date lines are laid out has to be repeated
        // here.
        listHeader(page, {240, 120, 8160, RowHeight}, "N. e data fatt.         Importo   Scadenza ");
        List2 = dueList(page, "List2", {240, 390, 8160, 3840});
        caption(page, {4680, 4380, 1200, RowHeight}, "Totale");
        LabelTotal2 = value(page, "LabelTotal2", {5880, 4380, 2160, RowHeight}, true);
    }
    return page;
}

QWidget* CustomerSupplierCard::buildBirthTab()
{
    auto* page = new QWidget;
    caption(page, {240, 240, 1800, RowHeight}, "Data di nascita");
    LabelBirthDate = value(page, "LabelBirthDate", {2160, 240, 2640, RowHeight});
    caption(page, {240, 600, 1800, RowHeight}, "Comune di nascita");
    LabelBirthTown = value(page, "LabelBirthTown", {2160, 600, 2640, RowHeight});
    caption(page, {240, 960, 1800, RowHeight}, "Prov.");
    LabelBirthProvince = value(page, "LabelBirthProvince", {2160, 960, 2640, RowHeight});
    return page;
}

void CustomerSupplierCard::ShowCard()
{
    // Cleared before any test, so an old hint goes away even when the field is empty or the name
    // is not found.
    ClearStatusHint();
    if (text1->text().isEmpty())
        return;
    QString code;
    if (!FindPartyByName(m_kind, text1->text(), code)) {
        Beep();
        text1->setFocus();
        return;
    }
    // The lookup leaves the record it found in AccountArchive.Read. It is copied by value so that
    // the rest of the method keeps working on this account whatever is read into the archive's
    // buffer meanwhile.
    const AccountRecord account = AccountArchive.Read;
    LabelName->setText(account.Name);
    LabelName2->setText(account.NameLine2);
    LabelAddress->setText(account.Address);
    LabelPostalCode->setText(account.PostalCode);
    LabelTown->setText(account.Town);
    LabelProvince->setText(account.Province);
    LabelVat->setText(account.VatNumber);
    LabelTaxCode->setText(account.TaxCode);
    LabelTerms->setText(account.PaymentTerms);
    LabelPhone->setText(account.Telephone);
    LabelFax->setText(account.Fax);
    LabelMobile->setText(account.MobilePhone);
    if (LabelEmail2) {
        // An address of 30 characters shows 24 here and 6 on the second line. With 24 or fewer the
        // second line is set empty, which also wipes the previous customer's; beyond 40 the rest
        // is not shown.
        LabelEmail->setText(account.Email.left(24));
        LabelEmail2->setText(account.Email.mid(24, 16));
    } else {
        LabelEmail->setText(account.Email);
    }
    LabelOpening->setText(amount(account.OpeningBalance));
    LabelDebit->setText(amount(account.ProgressiveDebit));
    LabelCredit->setText(amount(account.ProgressiveCredit));
    LabelBalance->setText(amount(account.ClosingBalance));
    ShowStoredNotes(RichTextBox1, account.Notes);
    if (LabelBirthDate) {
        LabelBirthDate->setText(account.BirthDate);
        LabelBirthTown->setText(account.BirthTown);
        LabelBirthProvince->setText(account.BirthProvince);
    }
    // Rebuilds one list from scratch, so that nothing of the account shown before remains. The
    // total comes with the lines in the DueDateList and is not added up here.
    const auto fill = [](ListControl* list, QLabel* total, const DueDateList& due) {
        list->ListBeginUpdate();
        list->ListClear();
        for (const QString& line : due.lines)
            list->ListAddItem(line);
        list->ListEndUpdate();
        total->setText(amount(due.total));
    };
    if (m_kind == PartyKind::Customer) {
        fill(List2, LabelTotal2, OpenRemittanceDueDates(code));
        // Bank receipts are asked for from today's date on, passed as year-month-day text; the
        // remittances above take no date.
        fill(List3, LabelTotal3, BankReceiptsDueFrom(code, Today().toString(QStringLiteral("yyyyMMdd"))));
    } else {
        fill(List2, LabelTotal2, OpenSupplierDueDates(code));
    }
    // Puts the stored name in place of what was typed, so the field and the card agree.
    text1->setText(account.Name);
}

void CustomerSupplierCard::closeEvent(QCloseEvent* event)
{
    // The hint is shown outside this window, so it is cleared here before the base class handles
    // the close.
    ClearStatusHint();
    ProgramWindow::closeEvent(event);
}
