/*
 * Lists the invoices whose VAT is still deferred and posts the collection of the one chosen. The
 * constructor lays out the fields and loads the list; the confirm gathers the line's key, the
 * date, the description and the counter-account into one input and hands it to the posting. The
 * outcome decides what follows: a success empties the fields and reloads the list, a failure
 * leaves what was typed.
 */
#include "documents/windows/MCIF5.h"

#include "accounts/windows/AccountField.h"
#include "accounts/windows/TypeAheadField.h"
#include "core/RunValues.h"
#include "core/entry/DescriptionHistory.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "documents/DeferredVatCollection.h"
#include "documents/DeferredVatCollectionPositions.h"
#include "documents/windows/DocumentRowFields.h"
#include "journal/EntryDates.h"
#include "journal/windows/EntryDateFields.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr double FieldLeft = 1320, FieldHeight = 285, LabelDown = 30;
// The buttons follow the list: 1920 + 2760 + 180 puts them at 4860, and the window's height below
// is worked out from the same figure, so a taller list moves both.
constexpr double ListTop = 1920, ListHeight = 2760, ButtonsTop = ListTop + ListHeight + 180;

} // namespace

MCIF5::MCIF5()
{
    // A caption sits 30 twips below the top given, which is that of the field beside it, so both
    // take the same figure.
    const auto label = [this](const char* name, double left, double top, double width, const QString& caption) {
        MakeControlAt<QLabel>(this, name, {left, top + LabelDown, width, 255}, caption);
    };
    label("Label1", 120, 120, 1000, QStringLiteral("Data reg.:"));
    text1 = MakeControlAt<MaskedEdit>(this, "text1", {FieldLeft, 120, 1200, FieldHeight});
    text1->setEditMask(QStringLiteral("%%/%%/%%%%"));
    StartDateFromYearOnEntry(text1);
    RegistrationDateInWorkingYear(text1);

    label("Label4", 120, 480, 1000, QStringLiteral("Descrizione:"));
    text4 = MakeControlAt<EditField>(this, "text4", {FieldLeft, 480, 3600, FieldHeight});
    text4->setMaxLength(25);
    // The key goes on by reference, so the type-ahead can change what the field receives.
    connect(text4, &EditField::EditKeyPress, this, [this](int& key) { DescriptionTypeAhead(*text4, key, TypeAhead::DescriptionHistory); });

    label("Label7", 120, 840, 1200, QStringLiteral("Contropartita:"));
    AccountFieldSetup counterAccount = CounterAccountFieldSetup({QStringLiteral("s")});
    text7 = MakeControlAt<AccountField>(this, "text7", {FieldLeft, 840, 3600, FieldHeight}, std::move(counterAccount));
    SelectAllOnEntry(text7);

    auto* heading = MakeControlAt<QLabel>(this, "Label8", {120, ListTop - 300, 8160, 255},
                                          QStringLiteral(" Numero Data       Cliente                               Importo"));
    heading->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    List1 = MakeControlAt<ListControl>(this, "List1", {120, ListTop, 8160, ListHeight});
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 9.75));
    // The heading shares the list's fixed-pitch font and starts where the list's text starts;
    // without both, its words would not stand over the columns.
    heading->setIndent(List1->ListTextLeft());

    command1 = MakeControlAt<QPushButton>(this, "command1", {2400, ButtonsTop, 1455, 375}, QStringLiteral("&Registra"));
    command4 = MakeControlAt<QPushButton>(this, "command4", {4500, ButtonsTop, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &MCIF5::CollectChosenInvoice);
    connect(command4, &QPushButton::clicked, this, &QWidget::close);
    QWidget::setTabOrder(text1, text4);
    QWidget::setTabOrder(text4, text7);
    QWidget::setTabOrder(text7, List1);

    applyDesign(FixedDialogDesign(QStringLiteral("Registraz. incasso fattura con Iva ad esigibilità differita"), WindowPlace::MainArea,
                                  TwipsRect{0, 0, 8400, ButtonsTop + 375 + 480}));
    text1->setText(YearDateMask);
    text4->setText(QStringLiteral("Incasso fattura"));
    fillList();
    text1->setFocus();
}

// Rebuilds the list from the invoices still pending. The key stored with a line is what the
// confirm later sends to the posting, so text and key must be added together.
void MCIF5::fillList()
{
    List1->ListBeginUpdate();
    List1->ListClear();
    for (const PendingDeferredVatLine& line : PendingDeferredVatInvoices())
        List1->ListAddItem(line.text, line.key);
    List1->ListEndUpdate();
}

void MCIF5::CollectChosenInvoice()
{
    // The date's rule passed: an empty field is today's.
    FillRegistrationDate(text1);
    // A negative index means that no line is selected; the list is tested before the
    // counter-account, so only one message appears at a time.
    const int chosen = List1->ListSelectedIndex();
    if (chosen < 0) {
        Beep();
        ShowMessage(QStringLiteral("NON E' STATA SELEZIONATA LA FATTURA"), MessageStyle::Exclamation, QStringLiteral("Errore"));
        return;
    }
    if (text7->text().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("NON E' STATA INSERITA LA CONTROPARTITA"), MessageStyle::Exclamation, QStringLiteral("Errore"));
        text7->setFocus();
        return;
    }
    // The invoice is identified by the key stored with its line, not by the text shown.
    const DeferredVatCollectionInput input{List1->ListItemData(chosen).toString(), text1->text(), text4->text(), text7->text()};
    // The override cursor is a stack in Qt: it is restored straight after the posting, before the
    // branches that return, or the wait cursor would stay on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const DeferredVatCollectionOutcome outcome = CollectDeferredVatInvoice(input, DeferredVatCollectionSites);
    QApplication::restoreOverrideCursor();
    if (!outcome.posted) {
        // What was typed stays; an invoice another copy took leaves the list.
        if (outcome.invoiceGone)
            fillList();
        return;
    }
    // The history takes the description before the field is emptied. The date stays for the next
    // collection, while the preset description is not put back.
    AddDescriptionToHistory(text4->text());
    text4->clear();
    text7->clear();
    fillList();
    List1->setFocus();
}
