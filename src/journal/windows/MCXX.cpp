/*
 * Posts a journal entry whose rows are laid out from a stored scheme. Leaving the list of codes
 * shows the fields of the scheme's rows and locks the list; posting gathers the rows, and clearing
 * hides them and opens the list again. The scheme itself is not kept: the texts and the visibility
 * of the row fields carry it between these steps. The row fields are built once, hidden, and
 * reused for every scheme.
 */
#include "journal/windows/MCXX.h"

#include "core/RunValues.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/NumericEdit.h"
#include "core/windows/focus/LeaveField.h"
#include "journal/EntryDates.h"
#include "journal/SchemeEntry.h"
#include "journal/windows/EntryDateFields.h"
#include "journal/windows/EntryHeader.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

constexpr double RowTop = 1710, RowHeight = 285;

} // namespace

MCXX::MCXX()
{
    MakeControlAt<QLabel>(this, "Label9", {120, 150, 900, 255}, QStringLiteral("Causale"));
    Combo1 = MakeControlAt<QComboBox>(this, "Combo1", {1080, 120, 3600, 315});
    // The program's entry field as the combo's own, so that coming back to the window keeps its
    // text, caret and selection as the user left them.
    Combo1->setLineEdit(new EditField);
    // Without this, Enter on a typed code would add it to the list as if it were a stored scheme.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    // The scheme is laid out when the list is left, not when a typed code is confirmed.
    QObject::disconnect(Combo1->lineEdit(), &QLineEdit::editingFinished, Combo1, nullptr);
    Combo1->lineEdit()->setMaxLength(30);
    Combo1->addItems(AutoEntrySchemeCodes());
    // Qt selects the first item when an empty combo is filled. Taking that back keeps the first
    // scheme from being laid out just by leaving the field.
    Combo1->setCurrentIndex(-1);
    Combo1->setCompleter(nullptr);
    Combo1->installEventFilter(this);
    // The combo and its line edit are both watched, as the key press for Esc may reach either.
    Combo1->lineEdit()->installEventFilter(this);

    const EntryHeader header = BuildEntryHeader(this, {QStringLiteral("Data reg.:"), QStringLiteral("Descrizione:"), 600});
    text1 = header.text1;
    text2 = header.text2;
    text3 = header.text3;
    text4 = header.text4;
    // BuildEntryHeader makes this caption, so the look-up must follow it. It relies on the object
    // name, as the test in eventFilter does.
    findChild<QLabel*>(QStringLiteral("Label3"))->installEventFilter(this);
    buildRows();

    // The buttons stand below the last row and the window's height follows them. Ten rows, for
    // example, would give 1710 + 10 * 285 + 300 = 4860 for the buttons and 5595 for the height.
    const double buttonsTop = RowTop + Rows * RowHeight + 300;
    command1 = MakeControlAt<QPushButton>(this, "command1", {1800, buttonsTop, 1455, 375}, QStringLiteral("&Registra"));
    Command5 = MakeControlAt<QPushButton>(this, "Command5", {3600, buttonsTop, 1455, 375}, QStringLiteral("A&zzera"));
    command3 = MakeControlAt<QPushButton>(this, "command3", {5400, buttonsTop, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command1, &QPushButton::clicked, this, &MCXX::PostSchemeEntry);
    connect(Command5, &QPushButton::clicked, this, &MCXX::ClearEntry);
    connect(command3, &QPushButton::clicked, this, &QWidget::close);
    DecimalKeyAsComma(this);

    // No refusal is given, so the user can leave the list with an unknown code; the layout then
    // does nothing.
    onLeave(Combo1, nullptr, [this] { layOutScheme(); });
    RegistrationDateInWorkingYear(text1);
    DocumentDate(text3, text1);
    // Clearing reads nothing: a field refusing stops it not.
    ConfirmReads(Command5, {});

    // buildRows has already chained the rows after text4; these calls put the header fields in
    // front of them.
    setTabOrder(Combo1, text1);
    setTabOrder(text1, text2);
    setTabOrder(text2, text3);
    setTabOrder(text3, text4);
    applyDesign({.title = QStringLiteral("Registrazione causale automatizzata"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 9000, buttonsTop + 735},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
    Combo1->setFocus();
}

void MCXX::buildRows()
{
    MakeControlAt<QLabel>(this, "Label5", {600, RowTop - 270, 3600, 255}, QStringLiteral("Conto"));
    MakeControlAt<QLabel>(this, "Label6", {4260, RowTop - 270, 1500, 255}, QStringLiteral("Descr.aggiunt."));
    MakeControlAt<QLabel>(this, "Label7", {5820, RowTop - 270, 1500, 255}, QStringLiteral("Dare"));
    MakeControlAt<QLabel>(this, "Label8", {7380, RowTop - 270, 1500, 255}, QStringLiteral("Avere"));
    QWidget* previous = text4;
    for (int k = 0; k < Rows; ++k) {
        const std::size_t i = std::size_t(k);
        const double top = RowTop + k * RowHeight;
        conto[i] = MakeArrayControlAt<EditField>(this, "conto", k, {600, top, 3600, RowHeight});
        conto[i]->setMaxLength(30);
        agg[i] = MakeArrayControlAt<EditField>(this, "agg", k, {4260, top, 1500, RowHeight});
        agg[i]->setMaxLength(10);
        dare[i] = MakeArrayControlAt<NumericEdit>(this, "dare", k, {5820, top, 1500, RowHeight});
        avere[i] = MakeArrayControlAt<NumericEdit>(this, "avere", k, {7380, top, 1500, RowHeight});
        // The first row has none above it, and i - 1 would wrap round there, as i is unsigned.
        // With 100 in the debit of row 0, F6 in the credit of row 1 gives 100, which balances the
        // two.
        if (k > 0) {
            // F6: the debit takes the credit of the row above, the credit its debit.
            CopyAboveOnF6(dare[i], avere[i - 1]);
            CopyAboveOnF6(avere[i], dare[i - 1]);
        }
        for (QWidget* field : {static_cast<QWidget*>(conto[i]), static_cast<QWidget*>(agg[i]), static_cast<QWidget*>(dare[i]),
                               static_cast<QWidget*>(avere[i])}) {
            // The hidden fields are all put in the tab order now. Qt passes over hidden and
            // disabled ones, so Tab walks just the open fields of the scheme laid out later.
            field->hide();
            setTabOrder(previous, field);
            previous = field;
        }
        // The accounts come from the scheme and are never typed here.
        conto[i]->setEnabled(false);
        agg[i]->setEnabled(false);
    }
}

void MCXX::layOutScheme()
{
    const std::optional<AutoEntryScheme> scheme = FindAutoEntryScheme(Combo1->currentText());
    if (!scheme)
        return;
    // A scheme without a description leaves the one already typed.
    if (!scheme->description.isEmpty())
        text4->setText(scheme->description);
    for (std::size_t i = 0; i < std::size_t(Rows); ++i) {
        const SchemeRow& row = scheme->rows[i];
        // A row without an account is skipped and does not end the loop, so a scheme may have gaps
        // and its rows keep their places.
        if (row.account.isEmpty())
            continue;
        conto[i]->show();
        agg[i]->show();
        conto[i]->setEnabled(false);
        agg[i]->setEnabled(true);
        conto[i]->setText(row.account);
        if (!row.description.isEmpty())
            agg[i]->setText(row.description);
        // A side other than "d" or "a" shows the account with no amount field.
        if (row.side == QLatin1String("d"))
            dare[i]->show();
        else if (row.side == QLatin1String("a"))
            avere[i]->show();
    }
    // Locked because this function shows fields but hides none: a second scheme laid over the
    // first would leave rows of the first on screen.
    Combo1->setEnabled(false);
}

void MCXX::ClearEntry()
{
    // text1 is left out on purpose of the next entry, which starts with the same registration
    // date.
    text2->clear();
    text3->clear();
    text4->clear();
    for (std::size_t i = 0; i < std::size_t(Rows); ++i) {
        for (EditField* field : {conto[i], agg[i], static_cast<EditField*>(dare[i]), static_cast<EditField*>(avere[i])}) {
            field->clear();
            // Hidden again, so that a following scheme with fewer rows shows none of this one's.
            field->hide();
        }
    }
    // Enabled before the focus is set, since Qt gives no focus to a disabled widget. The code is
    // still in the list, so leaving it lays out the same scheme again.
    Combo1->setEnabled(true);
    Combo1->setFocus();
}

void MCXX::PostSchemeEntry()
{
    // The dates as the fields mean them: today, and the registration date for the document's.
    FillRegistrationDate(text1);
    // Follows the registration date, which an untyped document date takes over.
    FillDocumentDate(text3, text1);
    SchemeEntry entry;
    entry.registrationDate = text1->text();
    entry.documentNumber = text2->text();
    entry.documentDate = text3->text();
    entry.description = text4->text();
    // Hidden rows are copied too, so a row's index in the entry is its index on screen.
    for (std::size_t i = 0; i < std::size_t(Rows); ++i)
        entry.rows[i] = {conto[i]->text(), agg[i]->text(), dare[i]->EditNumericValue(), avere[i]->EditNumericValue()};
    // Starts at None, so a failure that concerns neither date moves no focus.
    EntryDateFault refusedDate = EntryDateFault::None;
    // The leading colons call the free function; without them the name would mean this method,
    // which takes no arguments.
    const bool posted = ::PostSchemeEntry(entry, &refusedDate).has_value();
    // Shows the document date as the entry holds it after the call, whether or not it was posted.
    text3->setText(entry.documentDate);
    if (refusedDate == EntryDateFault::Registration)
        text1->setFocus();
    else if (refusedDate == EntryDateFault::Document)
        text3->setFocus();
    // Refused or failed: the window stays as it is, to be corrected and posted again.
    if (posted)
        ClearEntry();
}

bool MCXX::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in the list of codes closes the window, and so does a click on the caption "Data doc.:".
    if ((watched == Combo1 || watched == Combo1->lineEdit()) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Returning true afterwards ends the event here, so the combo does not handle Esc as well.
        close();
        return true;
    }
    if (watched->objectName() == QLatin1String("Label3") && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    return ProgramWindow::eventFilter(watched, event);
}
