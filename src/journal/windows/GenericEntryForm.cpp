/*
 * Holds the editing state of a generic entry: one page of fields on screen and a row store behind
 * them for all pages. `m_page` links the two, as `rowOf` turns a visible row into its store row.
 * Typed rows reach the store through `storeShownRows`, which runs on a page turn and must be
 * called before `draft`, since `draft` takes its lines from the store. The header fields have no
 * such copy and are read directly.
 */
#include "journal/windows/GenericEntryForm.h"

#include "accounts/windows/AccountField.h"
#include "core/RunValues.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/controls/SpinArrows.h"
#include "core/windows/focus/FieldRules.h"
#include "core/windows/focus/LeaveField.h"
#include "journal/EntryDates.h"
#include "journal/windows/EntryDateFields.h"
#include "journal/windows/EntryHeader.h"
#include "shell/windows/ShellServices.h"

#include <QApplication>
#include <QLabel>

namespace {

constexpr double RowTop = 1200, RowHeight = 285;

QString RowNumberText(int number)
{
    return QString::number(number);  // "###": the number, no padding
}

} // namespace

GenericEntryForm::GenericEntryForm(QWidget* window, const QString& accountCaption, const QString& emptyRow)
    : QObject(window), rows(emptyRow)
{
    // The header comes first because the tab order built with the rows starts from `text4`.
    buildHeader(window);
    buildRows(window, accountCaption);
}

void GenericEntryForm::buildHeader(QWidget* window)
{
    const EntryHeader header =
        BuildEntryHeader(window, {QStringLiteral("Data registrazione:"), QStringLiteral("Descrizione  movimento:")});
    text1 = header.text1;
    text2 = header.text2;
    text3 = header.text3;
    text4 = header.text4;
    checkDatesOnLeaving();
}

void GenericEntryForm::buildRows(QWidget* window, const QString& accountCaption)
{
    MakeControlAt<QLabel>(window, "Label5", {600, 930, 3600, 255}, accountCaption);
    MakeControlAt<QLabel>(window, "Label6", {4260, 930, 1500, 255}, QStringLiteral("Descr.aggiunt."));
    MakeControlAt<QLabel>(window, "Label7", {5820, 930, 1500, 255}, QStringLiteral("Dare"));
    MakeControlAt<QLabel>(window, "Label8", {7380, 930, 1500, 255}, QStringLiteral("Avere"));
    for (int i = 0; i < VisibleRows; ++i) {
        const double top = RowTop + i * RowHeight;
        LabelX[std::size_t(i)] = MakeArrayControlAt<QLabel>(window, "LabelX", i + 1, {120, top + 30, 420, 255}, RowNumberText(i + 1));
        LabelX[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Accounts are named by name: F5 the postable accounts, F9 the most-used ones, completion
        // from the chart; a mastro, a conto or a name not in the chart is refused, on leaving and
        // by the confirm.
        AccountFieldSetup setup = PostableAccountFieldSetup();
        setup.frequentAccounts = true;
        // The setup is moved into the field, so each row makes its own.
        conto[std::size_t(i)] = MakeArrayControlAt<AccountField>(window, "conto", i, {600, top, 3600, RowHeight}, std::move(setup));
        EditField* words = MakeArrayControlAt<EditField>(window, "agg", i, {4260, top, 1500, RowHeight});
        words->setMaxLength(10);
        agg[std::size_t(i)] = words;
        dare[std::size_t(i)] = MakeArrayControlAt<NumericEdit>(window, "dare", i, {5820, top, 1500, RowHeight});
        avere[std::size_t(i)] = MakeArrayControlAt<NumericEdit>(window, "avere", i, {7380, top, 1500, RowHeight});
    }
    for (int i = 0; i < VisibleRows; ++i) {
        // F6 copies the other side of the row above: the debit takes the credit above and so on.
        amountField(dare[std::size_t(i)], i > 0 ? avere[std::size_t(i - 1)] : nullptr,
                    QStringLiteral("F6 inserisce importo precedente 'avere'"));
        amountField(avere[std::size_t(i)], i > 0 ? dare[std::size_t(i - 1)] : nullptr,
                    QStringLiteral("F6 inserisce importo precedente 'dare'"));
    }
    Spin1 = MakeControlAt<SpinArrows>(window, "Spin1", {9000, RowTop, 480, RowHeight});
    Spin1->setToolTip(QStringLiteral("Pagina precedente/seguente"));
    Spin1->setMinimum(0);
    // Pages count from 0: 100 rows at 20 to a page give the values 0 to 4.
    Spin1->setMaximum(EntryRowStore::Pages - 1);
    Spin1->setValue(0);
    // Connected after the starting value is set, so that building the form turns no page.
    connect(Spin1, &SpinArrows::valueChanged, this, &GenericEntryForm::turnPage);

    // Tab runs from the description through the rows, in each from account to additional
    // description, debit and credit.
    QWidget* previous = text4;
    for (int i = 0; i < VisibleRows; ++i) {
        for (QWidget* field : {static_cast<QWidget*>(conto[std::size_t(i)]), static_cast<QWidget*>(agg[std::size_t(i)]),
                               static_cast<QWidget*>(dare[std::size_t(i)]), static_cast<QWidget*>(avere[std::size_t(i)])}) {
            QWidget::setTabOrder(previous, field);
            previous = field;
        }
    }
}

void GenericEntryForm::amountField(NumericEdit* field, NumericEdit* previous, const QString& hint)
{
    field->setDecimals(2);
    onEnter(field, [hint] { ShowStatusHint(hint); });
    // No rule is given, so leaving an amount refuses nothing and just clears the hint.
    onLeave(field, nullptr, [] { ClearStatusHint(); });
    // The top visible row has no source on any page: row 21, first on the second page, does not
    // take the amount of row 20.
    if (!previous)
        return;
    connect(field, &EditField::EditKeyDown, this, [field, previous](int& key, int) {
        if (key == KeyCode::F6 && previous->EditNumericValue() != 0)
            field->setEditNumericValue(previous->EditNumericValue());
    });
}

bool GenericEntryForm::datesChecked(bool orderChecked)
{
    const EntryDateRules rules{.registrationInWorkingYear = false, .registrationNotBeforeDocument = orderChecked};
    switch (CheckEntryDates(text1->text(), text3->text(), rules)) {
    case EntryDateFault::None: return true;
    case EntryDateFault::Registration: text1->setFocus(); break;
    case EntryDateFault::Document: text3->setFocus(); break;
    // Both dates are valid here and only their order is wrong, so the focus stays where it is.
    case EntryDateFault::Order: break;
    }
    return false;
}

void GenericEntryForm::checkDatesOnLeaving()
{
    RegistrationDateOfAnyYear(text1);
    // The rule reads `text1` when `text3` is left, so an empty document date follows the
    // registration date shown at that moment.
    DocumentDate(text3, text1);
}

void GenericEntryForm::storeShownRows()
{
    for (int i = 0; i < VisibleRows; ++i) {
        // With `m_page` 2, visible row 3 is store row 43; the call must come while `m_page` still
        // names the page on screen.
        StoredEntryRow& row = rows[rowOf(i)];
        row.account = conto[std::size_t(i)]->text();
        row.description = agg[std::size_t(i)]->text();
        row.debit = dare[std::size_t(i)]->EditNumericValue();
        row.credit = avere[std::size_t(i)]->EditNumericValue();
    }
}

void GenericEntryForm::fillShownDates()
{
    // The registration date is filled first, as the document date may copy its text; the other way
    // round, two empty fields would leave the document date without one.
    FillRegistrationDate(text1);
    FillDocumentDate(text3, text1);
}

// The rows shown go to the store before the page turns; a name the focused account field refuses
// keeps the page, as it would otherwise vanish from sight.
void GenericEntryForm::turnPage(int page)
{
    // The rule of the focused field is asked directly, without waiting for the field to be left.
    if (const auto refusal = FieldRefusal(QApplication::focusWidget())) {
        ShowRefusal(*refusal);
        // The arrows already show the new page and are put back. Unblocked, `setValue` would call
        // `turnPage` again and the refusal would be met a second time.
        const QSignalBlocker quiet(Spin1);
        Spin1->setValue(m_page);
        return;
    }
    storeShownRows();
    conto[0]->setFocus();
    // Changed only after the rows are stored: `rowOf` would otherwise put the old page's texts
    // into the new page's rows.
    m_page = page;
    // Labels count from 1 across the pages: the first row of page 1 shows 21.
    for (int k = 0; k < VisibleRows; ++k)
        LabelX[std::size_t(k)]->setText(RowNumberText(m_page * VisibleRows + k + 1));
    fillVisibleRows();
}

void GenericEntryForm::fillVisibleRows()
{
    for (int i = 0; i < VisibleRows; ++i) {
        const StoredEntryRow& row = rows[rowOf(i)];
        conto[std::size_t(i)]->setText(row.account);
        agg[std::size_t(i)]->setText(row.description);
        // An amount of 0 shows as an empty field, as in a row not yet typed.
        for (auto [field, amount] : {std::pair{dare[std::size_t(i)], row.debit}, std::pair{avere[std::size_t(i)], row.credit}}) {
            // The field is emptied explicitly, as it may still show an amount of the page before.
            if (amount == 0)
                field->clear();
            else
                field->setEditNumericValue(amount);
        }
    }
}

EntryDraft GenericEntryForm::draft() const
{
    EntryDraft entry;
    entry.registrationDate = text1->text();
    entry.documentNumber = text2->text();
    entry.documentDate = text3->text();
    entry.description = text4->text();
    // Lines come from the store, so what was typed on the visible page since the last
    // `storeShownRows` is not in them.
    entry.lines = rows.lines();
    return entry;
}

void GenericEntryForm::show(const EntryDraft& entry)
{
    text1->setText(entry.registrationDate);
    text2->setText(entry.documentNumber);
    text3->setText(entry.documentDate);
    text4->setText(entry.description);
    rows.fill(entry.lines);
    m_page = 0;
    Spin1->setValue(0);
    fillVisibleRows();
}

void GenericEntryForm::resetKeepingRegistrationDate()
{
    text2->clear();
    // Once emptied, the document date follows the registration date again when it is left or
    // confirmed.
    text3->clear();
    text4->clear();
    rows.clear();
    // Without the blocker, leaving a later page would run `turnPage`, which stores the rows still
    // on screen into the store just cleared.
    const QSignalBlocker quiet(Spin1);
    Spin1->setValue(0);
    m_page = 0;
    // `turnPage` does not run here, so the labels are set back to 1 to 20 by hand.
    for (int k = 0; k < VisibleRows; ++k)
        LabelX[std::size_t(k)]->setText(RowNumberText(k + 1));
    fillVisibleRows();
    text1->setFocus();
}
