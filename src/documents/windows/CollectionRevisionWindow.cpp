/*
 * Shows a posted collection or payment for change, then replaces it in the books or removes it.
 * The constructor builds the controls, loads the entry into m_shown and fills the fields, then
 * reads the rows back into m_rowsShown. A confirm compares the rows with that copy, settles dates
 * and amount, checks, and hands both the loaded entry and the typed one to ReviseCollection. Both
 * buttons close the window on success and leave it open on a refusal or failure.
 */
#include "documents/windows/CollectionRevisionWindow.h"

#include "accounts/windows/AccountField.h"
#include "core/RunValues.h"
#include "core/messages/ShowMessage.h"
#include "core/text/NumericText.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "core/windows/focus/SelectOnEntry.h"
#include "documents/RowsFromBooks.h"
#include "documents/windows/CollectionHeaderFields.h"
#include "documents/windows/CollectionWindowDesign.h"
#include "documents/windows/DocumentRowFields.h"
#include "journal/JournalPosting.h"
#include "journal/windows/DigitsOnly.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

const QString DateMask = QStringLiteral("%%/%%/%%%%");
constexpr double RowsTop = 1620, RowStep = 300;
constexpr double NumberLeft = 120, DateLeft = 1140, AmountLeft = 2460, DiscountLeft = 4080;
// The rows start at 1620 + 270 = 1890 and the tenth stands at 4590, so the buttons come at 5010.
// The 10 must agree with CollectionRowCount.
constexpr double ButtonsTop = RowsTop + 270 + 10 * RowStep + 120;

} // namespace

CollectionRevisionWindow::CollectionRevisionWindow(const CollectionWindowDesign& design) : m_design(design)
{
    // Without a list the design must be marked as a revision: that mark keeps leaving the party
    // from listing open items.
    m_fields = new CollectionHeaderFields(this, design, nullptr, {});
    MakeControlAt<QLabel>(this, "Label8", {NumberLeft, RowsTop, 1000, 255}, QStringLiteral("N. fattura"));
    MakeControlAt<QLabel>(this, "Label9", {DateLeft, RowsTop, 1200, 255}, QStringLiteral("Data fattura"));
    MakeControlAt<QLabel>(this, "Label11", {AmountLeft, RowsTop, 1500, 255}, QStringLiteral("Importo"));
    MakeControlAt<QLabel>(this, "Label12", {DiscountLeft, RowsTop, 1500, 255}, QStringLiteral("Abbuono"));
    // Tab goes on from the last header field and then along each row: number, date, amount,
    // discount.
    QWidget* previous = m_fields->text7;
    for (int i = 0; i < CollectionRowCount; ++i) {
        buildRow(i, RowsTop + 270 + i * RowStep);
        const std::size_t r = std::size_t(i);
        for (QWidget* field : {static_cast<QWidget*>(nfatt[r]), static_cast<QWidget*>(dfatt[r]), static_cast<QWidget*>(impfatt[r]),
                               static_cast<QWidget*>(abbuono[r])}) {
            QWidget::setTabOrder(previous, field);
            previous = field;
        }
    }
    command1 = MakeControlAt<QPushButton>(this, "command1", {1755, ButtonsTop, 1455, 375}, QStringLiteral("&Registra"));
    command4 = MakeControlAt<QPushButton>(this, "command4", {3390, ButtonsTop, 1455, 375}, QStringLiteral("&Elimina"));
    connect(command1, &QPushButton::clicked, this, &CollectionRevisionWindow::PostRevisedCollection);
    connect(command4, &QPushButton::clicked, this, &CollectionRevisionWindow::RemoveCollectionShown);
    DecimalKeyAsComma(this);

    applyDesign(FixedDialogDesign(design.caption, WindowPlace::Screen, TwipsRect{0, 0, 7800, ButtonsTop + 375 + 480}));

    // Opening only reads: the entry stays in the books until the revised one is confirmed.
    m_shown = LoadCollection(*design.kind, SelectedEntryNumber, design.positions.journal);
    if (!m_shown) {
        // Nothing to revise (reported): the window goes as soon as it is shown.
        QTimer::singleShot(0, this, &QWidget::close);
        // The buttons are already connected at this point, so both handlers have to cope with an
        // empty m_shown.
        return;
    }
    // The order matters: the fields are filled first, then read back. The copy therefore holds
    // what rows() gives for untouched fields, and a later comparison finds just what the user
    // changed.
    showEntry(*m_shown);
    m_rowsShown = rows();
    m_fields->amountShownFor(SumRowAmounts(m_rowsShown));
    ShowMessage(QStringLiteral("Lo scadenzario non viene aggiornato"), MessageStyle::Information, QString());
    m_fields->text1->setFocus();
    StartDateFromYear(m_fields->text1);
}

// Files the controls of the shared row builder under the row's index. Leaving an amount sums all
// the rows again.
void CollectionRevisionWindow::buildRow(int i, double top)
{
    const std::size_t r = std::size_t(i);
    const CollectionRowFields row =
        MakeCollectionRowFields(this, i, top, {NumberLeft, DateLeft, AmountLeft, DiscountLeft}, [this] { sumRowAmounts(); });
    nfatt[r] = row.number;
    dfatt[r] = row.date;
    impfatt[r] = row.amount;
    abbuono[r] = row.discount;
}

// Fills the fields from the loaded entry. Text set by program does not count as typed, so the
// header amount is not taken for the user's own.
void CollectionRevisionWindow::showEntry(const CollectionShown& shown)
{
    const CollectionHeader& header = shown.header;
    CollectionHeaderFields& f = *m_fields;
    f.text1->setText(header.registrationDate);
    f.text2->setText(header.documentNumber);
    f.text3->setText(header.documentDate);
    f.text4->setText(header.description);
    f.text5->setText(header.partyName);
    ShowDocumentAmount(f.text6, header.amount);
    f.text7->setText(header.counterAccount);
    for (std::size_t r = 0; r < shown.rows.size(); ++r) {
        const CollectionRow& row = shown.rows[r];
        nfatt[r]->setText(row.invoiceNumber);
        // The mask goes on before the date. A row without a date gets neither, and starts from the
        // working year when it is entered.
        if (!row.invoiceDate.isEmpty()) {
            dfatt[r]->setEditMask(DateMask);
            dfatt[r]->setText(row.invoiceDate);
        }
        // The amounts as they were typed, their value read from that text.
        impfatt[r]->setText(row.amountText);
        abbuono[r]->setText(row.discountText);
    }
}

// Puts the rows' sum in the header amount, in place of one typed there earlier.
void CollectionRevisionWindow::sumRowAmounts()
{
    m_fields->showRowsSum(SumRowAmounts(rows()));
}

// Serves both the copy taken at opening and the confirm, so the two can be compared. The due date
// and the open item of a row are not set, in keeping with a revision that leaves the schedule
// alone.
CollectionRows CollectionRevisionWindow::rows() const
{
    CollectionRows rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A field showing just the mask, with no day, reads as empty. Merely passing through a
        // date field thus does not make the row look changed.
        const QString date = LeadingNumberValue(dfatt[r]->text()) != 0 ? dfatt[r]->text() : QString();
        rows[r].invoiceNumber = nfatt[r]->text();
        rows[r].invoiceDate = date;
        rows[r].amountText = impfatt[r]->text();
        rows[r].discountText = abbuono[r]->text();
        rows[r].amount = DocumentAmountOf(impfatt[r]);
        rows[r].discount = DocumentAmountOf(abbuono[r]);
    }
    return rows;
}

void CollectionRevisionWindow::PostRevisedCollection()
{
    // The comparison is made before anything is filled in or summed, against the rows as the
    // fields gave them at opening.
    if (!m_shown || RefusedAsRowsLost(m_shown->rowsLost, rows() == m_rowsShown))
        return;
    // A document date not filled is the registration date; an empty one stays, as the entry held it.
    if (!m_fields->text3->text().isEmpty())
        m_fields->fillDocumentDate();
    // Comes before header() is read, since it may change text6. When it does, the user confirms
    // again with the new amount in view.
    if (!m_fields->showRowsSumNotTyped(SumRowAmounts(rows())))
        return;
    const CollectionHeader header = m_fields->header();
    const CollectionRows typed = rows();
    if (const auto fault = CheckCollectionRevision(m_design.checks, header, typed)) {
        // The header fields cannot reach the rows, so a fault in a row's amount is focused here
        // through its row index.
        if (fault->field == CollectionField::RowAmount)
            impfatt[std::size_t(fault->row)]->setFocus();
        else
            m_fields->focus(*fault);
        return;
    }
    // A collection shows the hourglass while it posts, a payment leaves the pointer as it is.
    const bool hourglass = m_design.kind->partyCredited;
    if (hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool revised = ReviseCollection(*m_design.kind, *m_shown, header, typed, m_design.positions.journal).has_value();
    // Override cursors stack, so the restore depends on the same flag as the set; one without the
    // other would leave the pointer wrong.
    if (hourglass)
        QApplication::restoreOverrideCursor();
    // Refused or failed: the window stays open with what was typed, the entry as it was.
    if (revised)
        close();
}

void CollectionRevisionWindow::RemoveCollectionShown()
{
    // A failed removal keeps the window open. With no entry loaded there is nothing to remove and
    // the window simply closes.
    if (m_shown && !RemoveJournalEntry(m_shown->loaded, m_design.positions.journal))
        return;
    close();
}
