/*
 * Lists the journal from a date and deletes one chosen line at a time. Leaving the date field
 * checks the date and then runs ListTheLines, which fills m_rows; the list lays out its texts from
 * m_rows by position, through a callback. DeleteChosenLine takes the line's key from that same
 * position, then removes the row from both. The list and m_rows must stay in step, and the list
 * must be emptied before m_rows is refilled or destroyed.
 */
#include "journal/windows/annsr.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/dates/DateForms.h"
#include "core/dates/DateValidation.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/lists/LongListControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/FieldRules.h"
#include "journal/JournalListLayouts.h"
#include "journal/SingleLineDeletion.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Spaced for the fixed-pitch font that the label shares with the list.
const QString Heading = QStringLiteral(" Data  N. e Data doc.  Descrizione mov.             Sottoconto                           "
                                       "Dare       Avere");

} // namespace

annsr::annsr()
{
    MakeControlAt<QLabel>(this, "Label1", {120, 165, 1000, 255}, QStringLiteral("Dalla data:"));
    text1 = MakeControlAt<MaskedEdit>(this, "text1", {1140, 120, 1200, 285});
    text1->setEditMask(QStringLiteral("%%/%%/%%%%"));
    auto* Label3 = MakeControlAt<QLabel>(this, "Label3", {120, 600, 12960, 255}, Heading);
    List1 = MakeControlAt<LongListControl>(this, "List1", {120, 870, 12960, 5100});
    for (QWidget* fixedPitch : std::initializer_list<QWidget*>{Label3, List1})
        fixedPitch->setFont(DesignFont(QStringLiteral("Courier New"), 8));
    MakeControlAt<QLabel>(this, "Label4", {120, 6060, 12960, 255},
                          QStringLiteral("Attenzione: viene cancellata solo la registrazione di prima nota. Dopo la cancellazione si "
                                         "deve effettuare"));
    MakeControlAt<QLabel>(this, "Label5", {120, 6315, 12960, 255},
                          QStringLiteral("la ricostruzione dei progressivi del piano dei conti."));
    command2 = MakeControlAt<QPushButton>(this, "command2", {4680, 6720, 1455, 375}, QStringLiteral("&Elimina"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {7080, 6720, 1455, 375}, QStringLiteral("&Annulla"));
    connect(command2, &QPushButton::clicked, this, &annsr::DeleteChosenLine);
    connect(command1, &QPushButton::clicked, this, &QWidget::close);

    StartDateFromYearOnEntry(text1);
    // Entering the date again empties the list and the rows, so "&Elimina" finds no line to delete
    // until a date has been accepted and listed.
    onEnter(text1, [this] {
        List1->ListClear();
        m_rows.clear();
    });
    // The check and the listing both go through dateMeant(), so an untouched field is checked as
    // today's date and then listed as today's date.
    onLeave(text1, [this] { return DateInWorkingYearRefusal(dateMeant()); }, [this] { ListTheLines(); });
    // "&Elimina" deletes the line chosen in the list, which belongs to the date it was filled from.
    ConfirmReads(command2, {});
    connect(text1, &EditField::EditKeyPress, this, [this](int& keyAscii) {
        if (keyAscii == KeyCode::Escape) {
            keyAscii = 0;
            close();
        }
    });

    applyDesign(FixedDialogDesign(QStringLiteral("Annullamento singola registrazione"), WindowPlace::Screen,
                                  TwipsRect{0, 0, 13200, 7260}));
    StartDateFromYear(text1);
    text1->setFocus();
    ShowMessage(QStringLiteral("L'opzione richiesta annulla solo una riga di registrazione di prima nota senza effettuare "
                               "l'aggiornamento dei valori contabili del piano dei conti e senza annullare l'eventuale movimento "
                               "iva. Per effettuare una cancellazione completa di un articolo di prima nota si deve scegliere la "
                               "voce Revisione del menù Prima nota."),
                MessageStyle::Information, QStringLiteral("ATTENZIONE"));
}

// The row callback must go here: m_rows is destroyed as soon as this body ends, but List1 only
// later, with the window's other child widgets.
annsr::~annsr()
{
    List1->ListClear();
}

QString annsr::dateMeant() const
{
    // A text still equal to the starting mask counts as untyped. Any other text, even a partly
    // filled one, is returned as it is and left to the check on leaving.
    return text1->text() == YearDateMask ? TodayText : text1->text();
}

void annsr::ListTheLines()
{
    // Today's date is written into the field when nothing was typed, so the field shows the date
    // the lines start from, and the read below takes it from there.
    text1->setText(dateMeant());
    ShowHourglassPointer();
    // Emptied first, so that the list asks for no row while m_rows is being refilled.
    List1->ListClear();
    // The empty second date leaves the range without an end.
    ListJournalRange(DateToYmd(text1->text()), QString(), QStringLiteral("tt"), 0, m_rows);
    // A row's text is laid out only when the list shows it.
    List1->setLines(int(m_rows.size()), [this](int row) {
        const JournalListRow shown = m_rows[std::size_t(row)];
        return JournalReviewRowText(shown, shown.key);
    });
    ShowArrowPointer();
}

void annsr::DeleteChosenLine()
{
    // The position is -1 when no row is chosen. With five rows only 0 to 4 pass, and of those only
    // the ones that aren't separators, since a separator has no line to delete.
    const int chosen = List1->ListSelectedIndex();
    // The line is the chosen row's own, whatever its text holds.
    if (chosen < 0 || chosen >= int(m_rows.size()) || m_rows.isSeparator(std::size_t(chosen))) {
        Beep();
        ShowMessage(QStringLiteral("Non è stata scelta nessuna registrazione"), MessageStyle::Exclamation, QStringLiteral("Errore"));
        return;
    }
    // The key alone tells which line to delete. The result decides whether the row goes and where
    // the focus moves.
    const LineDeletion done = DeleteSingleJournalLine(m_rows[std::size_t(chosen)].key);
    if (done == LineDeletion::Deleted) {
        // The row leaves m_rows and the list at the same position, so the rest still match: after
        // row 4 goes, the former row 5 is row 4 in both. Removing it from one alone would make the
        // next deletion take the wrong key.
        m_rows.removeRow(std::size_t(chosen));
        List1->ListRemoveItem(chosen);
        // No row is chosen afterwards: the next line is never one click of "&Elimina" away.
        List1->setListSelectedIndex(-1);
    }
    // A line not found or a declined confirmation leaves the focus where it was. After any other
    // outcome, a deletion included, it goes to "&Annulla", away from the delete button.
    if (done != LineDeletion::NotFound && done != LineDeletion::Declined)
        command1->setFocus();
}
