/*
 * Takes a new collection or payment, its rows typed or filled from the party's open items, and
 * posts it. A row filled from the list also keeps its schedule item in m_item, which must go as
 * soon as the row names another invoice. Leaving an amount, choosing an item or pressing F6 sums
 * the rows into the header amount. A confirm settles dates and amount, reads the fields, checks
 * them and posts; after that the fields are cleared for the next one, while a refusal keeps what
 * was typed.
 */
#include "documents/windows/CollectionWindow.h"

#include "accounts/windows/AccountField.h"
#include "core/RunValues.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/text/NumericText.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/FieldRules.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "documents/CollectionCheck.h"
#include "documents/CollectionPosting.h"
#include "documents/windows/CollectionHeaderFields.h"
#include "documents/windows/CollectionWindowDesign.h"
#include "documents/windows/DocumentRowFields.h"
#include "journal/windows/DigitsOnly.h"
#include "parties/OpenItemLines.h"
#include "shell/windows/ShellServices.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

namespace {

const QString DateMask = QStringLiteral("%%/%%/%%%%");
constexpr double RowsTop = 1620, RowStep = 300, RowHeight = 285;
constexpr double NumberLeft = 120, DateLeft = 1140, DueLeft = 2460, AmountLeft = 3780, DiscountLeft = 5400;
// Works out at 5010, which puts the list at 5505 and makes the window 7185 twips high. The 10 is
// the number of rows and must follow CollectionRowCount.
constexpr double ButtonsTop = RowsTop + 270 + 10 * RowStep + 120;
// The list of open items stands right under the buttons, short enough for the whole window to fit
// the main window's area at the size the program starts with; it scrolls its lines.
constexpr double ListTop = ButtonsTop + 375 + 120, ListHeight = 1560, WindowHeight = ListTop + ListHeight + 120;

} // namespace

CollectionWindow::CollectionWindow(const CollectionWindowDesign& design) : m_design(design)
{
    // Made before the header fields, which take it in their constructor, set its font and fill it.
    List1 = MakeControlAt<ListControl>(this, "List1", {120, ListTop, 8160, ListHeight});
    m_fields = new CollectionHeaderFields(this, design, List1, {});
    MakeControlAt<QLabel>(this, "Label8", {NumberLeft, RowsTop, 1000, 255}, QStringLiteral("N. fattura"));
    MakeControlAt<QLabel>(this, "Label9", {DateLeft, RowsTop, 1200, 255}, QStringLiteral("Data fattura"));
    MakeControlAt<QLabel>(this, "Label10", {DueLeft, RowsTop, 1200, 255}, QStringLiteral("Scadenza"));
    MakeControlAt<QLabel>(this, "Label11", {AmountLeft, RowsTop, 1500, 255}, QStringLiteral("Importo"));
    MakeControlAt<QLabel>(this, "Label12", {DiscountLeft, RowsTop, 1500, 255}, QStringLiteral("Abbuono"));
    // The order is set by hand because buildRow creates the due date last, while Tab should reach
    // it between the invoice date and the amount.
    QWidget* previous = m_fields->text7;
    for (int i = 0; i < CollectionRowCount; ++i) {
        buildRow(i, RowsTop + 270 + i * RowStep);
        const std::size_t r = std::size_t(i);
        for (QWidget* field : {static_cast<QWidget*>(nfatt[r]), static_cast<QWidget*>(dfatt[r]), static_cast<QWidget*>(dscad[r]),
                               static_cast<QWidget*>(impfatt[r]), static_cast<QWidget*>(abbuono[r])}) {
            QWidget::setTabOrder(previous, field);
            previous = field;
        }
    }

    command1 = MakeControlAt<QPushButton>(this, "command1", {120, ButtonsTop, 1455, 375}, QStringLiteral("&Registra"));
    command2 = MakeControlAt<QPushButton>(this, "command2", {1755, ButtonsTop, 1455, 375}, design.newPartyCaption);
    command3 = MakeControlAt<QPushButton>(this, "command3", {3390, ButtonsTop, 1455, 375}, QStringLiteral("Nuovo &sottoc."));
    command4 = MakeControlAt<QPushButton>(this, "command4", {5025, ButtonsTop, 1455, 375}, QStringLiteral("&Annulla"));
    Command5 = MakeControlAt<QPushButton>(this, "Command5", {6660, ButtonsTop, 1455, 375}, QStringLiteral("&Scadenzario"));
    connect(command1, &QPushButton::clicked, this, &CollectionWindow::PostCollectionTyped);
    // The new account's window opens beside this one, which keeps what was typed.
    connect(command2, &QPushButton::clicked, this, [&design] { ShowProgramWindow(design.newPartyWindow, menu_table::Shown::Child); });
    connect(command3, &QPushButton::clicked, this, [] { ShowProgramWindow(QStringLiteral("RPC"), menu_table::Shown::Child); });
    connect(command4, &QPushButton::clicked, this, &QWidget::close);
    // isHidden tells whether the list itself was hidden, so each click turns it over: hidden
    // becomes shown, shown becomes hidden.
    connect(Command5, &QPushButton::clicked, this, [this] { List1->setVisible(List1->isHidden()); });
    // The windows these open, and the list shown or hidden, read none of this window's fields.
    for (QPushButton* button : {command2, command3, Command5})
        ConfirmReads(button, {});
    connect(List1, &ListControl::ListChoose, this, &CollectionWindow::chooseItem);
    // The shortcut works while the focus is in this window or one of its fields, so F6 in another
    // window does not sum these rows.
    auto* f6 = new QShortcut(QKeySequence(Qt::Key_F6), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f6, &QShortcut::activated, this, &CollectionWindow::sumRowAmounts);
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(design.caption, WindowPlace::MainArea, TwipsRect{0, 0, 8400, WindowHeight}));
    // The list starts hidden; Command5 shows it, and so does a posting refused because the items
    // changed.
    List1->hide();
    m_fields->text4->setText(design.descriptionPreset);
    m_fields->text1->setText(YearDateMask);
    m_fields->text1->setFocus();
}

// Adds the due date to the fields of the shared row builder, as a revision's rows have none. It
// follows the same date rule as the invoice date.
void CollectionWindow::buildRow(int i, double top)
{
    const std::size_t r = std::size_t(i);
    const CollectionRowFields row =
        MakeCollectionRowFields(this, i, top, {NumberLeft, DateLeft, AmountLeft, DiscountLeft}, [this] { sumRowAmounts(); });
    nfatt[r] = row.number;
    dfatt[r] = row.date;
    impfatt[r] = row.amount;
    abbuono[r] = row.discount;
    dscad[r] = MakeArrayControlAt<MaskedEdit>(this, "dscad", i, {DueLeft, top, 1200, RowHeight});
    MakeRowDateField(dscad[r]);
    // A row typed over names another invoice than the item chosen for it.
    for (EditField* field : {static_cast<EditField*>(nfatt[r]), static_cast<EditField*>(dfatt[r]), static_cast<EditField*>(dscad[r])})
        connect(field, &QLineEdit::textEdited, this, [this, r] { m_item[r] = {}; });
}

// The line chosen fills the first row without an amount, when its item is still there and is
// owed (a credit note is listed, not chosen).
void CollectionWindow::chooseItem()
{
    // Negative when no line is selected; then no row is filled and the rows are just summed.
    const int line = List1->ListSelectedIndex();
    if (line >= 0) {
        // The item is read afresh by its key, so one that has gone since the list was filled comes
        // back empty and fills nothing.
        const auto item = ScheduleItemByKey(m_design.kind->schedule, ListedItemKey(List1, line));
        // With amounts in rows 0 and 1, the item goes into row 2. The amount alone decides: a row
        // with a number but no amount is written over, and when all ten have amounts nothing is
        // filled.
        for (std::size_t r = 0; item && item->amount > 0 && r < impfatt.size(); ++r) {
            if (impfatt[r]->EditNumericValue() != 0)
                continue;
            // The mask goes on before the text, since a row not yet entered may have none.
            dfatt[r]->setEditMask(DateMask);
            dfatt[r]->setText(YmdToDate(item->documentDate));
            ShowDocumentAmount(impfatt[r], Money::fromDouble(item->amount));
            nfatt[r]->setText(ScheduleInvoiceNumber(m_design.kind->schedule, item->reference));
            dscad[r]->setEditMask(DateMask);
            dscad[r]->setText(YmdToDate(item->dueDate));
            // Filling the fields above does not drop the item, as setText raises no textEdited.
            // Typing another amount or discount keeps it too, so a part payment stays tied to its
            // item.
            m_item[r] = *item;
            break;
        }
    }
    // Runs even when no row was filled, and replaces a header amount typed before.
    sumRowAmounts();
}

void CollectionWindow::sumRowAmounts()
{
    m_fields->showRowsSum(SumRowAmounts(rows()));
}

// Reads the ten rows as they stand, empty ones included, so a row's index here is also its index
// on screen; focus() relies on that.
CollectionRows CollectionWindow::rows() const
{
    CollectionRows rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A date field with no day, such as one showing just its mask, is passed on as empty text.
        const auto date = [](const MaskedEdit* field) { return LeadingNumberValue(field->text()) != 0 ? field->text() : QString(); };
        // The values go by position: the two dates, then both texts as typed, then their values,
        // and the chosen item last.
        rows[r] = {nfatt[r]->text(), date(dfatt[r]), date(dscad[r]), impfatt[r]->text(), abbuono[r]->text(),
                   DocumentAmountOf(impfatt[r]), DocumentAmountOf(abbuono[r]), m_item[r]};
    }
    return rows;
}

// The fault's row is an index into the row fields and is used only for a row's amount; the header
// fields deal with the others.
void CollectionWindow::focus(const CollectionFault& fault)
{
    if (fault.field == CollectionField::RowAmount)
        impfatt[std::size_t(fault.row)]->setFocus();
    else
        m_fields->focus(fault);
}

void CollectionWindow::PostCollectionTyped()
{
    // Done before anything is read, so that the check and the posting get the dates the user sees.
    m_fields->fillDocumentDate();
    if (!m_fields->showRowsSumNotTyped(SumRowAmounts(rows())))
        return;
    // Read once, after the dates and the sum have settled; the check and the posting then work on
    // the same copy.
    const CollectionHeader header = m_fields->header();
    const CollectionRows typed = rows();
    // The fault found puts the focus on its field, and nothing has been posted by then.
    if (const auto fault = CheckCollection(m_design.checks, header, typed)) {
        focus(*fault);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const CollectionOutcome outcome = PostCollection(*m_design.kind, header, typed, m_design.positions);
    // Restored before the outcome is looked at, so that every way out below leaves the normal
    // pointer.
    QApplication::restoreOverrideCursor();
    if (!outcome.posted) {
        // What was typed stays, to be posted again; the list shows the items as they are now.
        if (outcome.itemsChanged) {
            // Lists the items of the party last left with a known name, and the list is shown even
            // if the user had hidden it.
            m_fields->listOpenItems();
            List1->show();
        }
        return;
    }
    // False means this window is gone, so no member may be touched after it.
    if (!m_fields->rememberAndClear(true))
        return;
    clearRows();
    // The sum of no rows is recorded as what the amount stands for. Without this, the amount of
    // the posting just made would still count as the last one shown or typed.
    m_fields->showRowsSum({});
    List1->hide();
    m_fields->text1->setFocus();
}

// Empties the rows after a posting. The items are reset by hand, because clearing a field by
// program raises no textEdited and would leave the old item tied to an empty row.
void CollectionWindow::clearRows()
{
    for (std::size_t r = 0; r < nfatt.size(); ++r) {
        nfatt[r]->clear();
        for (MaskedEdit* date : {dfatt[r], dscad[r]})
            EmptyDateField(date);
        impfatt[r]->clear();
        abbuono[r]->clear();
        m_item[r] = {};
    }
}
