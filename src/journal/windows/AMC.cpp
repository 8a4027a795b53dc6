/*
 * Shows the journal rows of a date range in a list and revises or cancels the entry a chosen row
 * belongs to. `FillJournalReviewList` reads the rows into `m_rows`, and the list keeps only their
 * number and a callback that looks into `m_rows`. The list must therefore be emptied before
 * `m_rows` is refilled or destroyed. `ReviseChosenEntry` uses the list index on the same `m_rows`,
 * passes the entry's number on in the shared `SelectedEntryNumber`, and lets the kind and origin
 * of the entry's first line decide what happens.
 */
#include "journal/windows/AMC.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/LongListControl.h"
#include "journal/EntryCancellation.h"
#include "journal/JournalListLayouts.h"
#include "journal/ReviewDispatch.h"
#include "journal/windows/JournalRangeFields.h"
#include "shell/windows/CommandStep.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QString Heading = QStringLiteral(" Data  N. e Data doc.  Descrizione mov.             Sottoconto                           "
                                       "Dare       Avere");

} // namespace

AMC::AMC()
{
    auto* Label3 = MakeControlAt<QLabel>(this, "Label3", {120, 1200, 12960, 255}, Heading);
    Label3->setFont(DesignFont(QStringLiteral("Courier New"), 8));
    List1 = MakeControlAt<LongListControl>(this, "List1", {120, 1470, 12960, 5400});
    List1->setFont(DesignFont(QStringLiteral("Courier New"), 8));
    command2 = MakeControlAt<QPushButton>(this, "command2", {4680, 7020, 1455, 375}, QStringLiteral("&Varia"));
    Command1 = MakeControlAt<QPushButton>(this, "Command1", {7080, 7020, 1455, 375}, QStringLiteral("&Annulla"));
    m_range = new JournalRangeFields(this, JournalRangeFields::UntypedToDate::FromDate, [this] { List1->ListClear(); },
                                     [this] { FillJournalReviewList(); });
    connect(command2, &QPushButton::clicked, this, &AMC::ReviseChosenEntry);
    // A line chosen in the list (a double click, Enter) is revised as with "&Varia".
    connect(List1, &LongListControl::ListChoose, this, &AMC::ReviseChosenEntry);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    applyDesign(FixedDialogDesign(QStringLiteral("Revisione prima nota"), WindowPlace::Screen, TwipsRect{0, 0, 13200, 7560}));
}

AMC::~AMC()
{
    // `m_rows` is destroyed right after this body, before the base class part of the window, so
    // the callback must be gone by then.
    List1->ListClear();
}

void AMC::FillJournalReviewList()
{
    QString from, to;
    // A refused range returns before anything is emptied here: `m_rows` stays as last read.
    if (!m_range->checkedRange(from, to))
        return;
    ShowHourglassPointer();
    // The old callback still indexes `m_rows`, which the next call rewrites, so the list drops it
    // first.
    List1->ListClear();
    ListJournalRange(from, to, m_range->chosenKind(), 0, m_rows);
    // A row's text is laid out only when the list shows it.
    List1->setLines(int(m_rows.size()), [this](int row) {
        const JournalListRow shown = m_rows[std::size_t(row)];
        return JournalReviewRowText(shown, shown.entryNumber);
    });
    ShowArrowPointer();
}

void AMC::ReviseChosenEntry()
{
    const int chosen = List1->ListSelectedIndex();
    // The entry is the chosen row's own, however its text is laid out.
    if (chosen < 0 || chosen >= int(m_rows.size()) || m_rows.isSeparator(std::size_t(chosen))) {
        Beep();
        ShowMessage(QStringLiteral("Non è stato scelto un articolo"), MessageStyle::Exclamation, QStringLiteral("Errore"));
        return;
    }
    // The number stays set while the revision window or a cancellation runs.
    SelectedEntryNumber = m_rows[std::size_t(chosen)].entryNumber;
    // The rows date from the last fill, so the entry is looked up again; one no longer found ends
    // the revision without a message.
    const std::optional<JournalLineRecord> first = FindEntryFirstLine(SelectedEntryNumber);
    if (!first) {
        SelectedEntryNumber.clear();
        return;
    }
    const ReviewAction action = ReviewActionFor(first->EntryKind, first->Origin);
    switch (action.kind) {
    case ReviewAction::MadeByDocumentIssuing:
        SelectedEntryNumber.clear();
        Beep();
        ShowMessage(QStringLiteral("La registrazione è stata effettuata con l'emissione documenti"), MessageStyle::Exclamation,
                    QStringLiteral("Attenzione"));
        return;
    case ReviewAction::RevisionWindow:
        // A revision window not in the program yet is told by the shell, and nothing is written.
        ShowWindowReportingFailure(action.window, menu_table::Shown::Modal);
        // The modal window has returned by now; the rows are read again because the revision may
        // have changed them.
        SelectedEntryNumber.clear();
        FillJournalReviewList();
        return;
    case ReviewAction::CancelYearEnd:
        // No refill is needed after a cancellation, as the window closes.
        CancelYearEndEntry(first->EntryKind);
        close();
        return;
    case ReviewAction::CancelDeferredVat:
        CancelDeferredVatCollection();
        close();
        return;
    case ReviewAction::None:
        SelectedEntryNumber.clear();
        return;
    }
}
