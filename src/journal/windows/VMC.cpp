/*
 * Shows journal lines in a list that asks for the text of its rows when it needs it.
 * JournalRangeFields gets two callbacks, one that empties the list and one that calls
 * FillJournalView, which checks the range and fills m_rows. The list keeps no copy of the rows:
 * its callback reads m_rows by position, so m_rows must outlast every request.
 */
#include "journal/windows/VMC.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/ProgramArchives.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/ListViewControl.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "journal/JournalListLayouts.h"
#include "journal/windows/JournalRangeFields.h"
#include "journal/windows/JournalViewColumns.h"
#include "shell/windows/CommandStep.h"

namespace {

// Where the fill reports the read of a line's account.
constexpr int AccountReadPosition = 364;

} // namespace

VMC::VMC()
{
    XPLV1 = MakeControlAt<ListViewControl>(this, "XPLV1", {120, 1260, 11550, 5700});
    XPLV1->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    XPLV1->setColumns(FittedJournalColumns(XPLV1, AccountColumn::Shown));
    m_range = new JournalRangeFields(this, JournalRangeFields::UntypedToDate::Today, [this] { XPLV1->ListClear(); },
                                     [this] { FillJournalView(); });
    connect(XPLV1, &ListViewControl::ListChoose, this, &VMC::OpenAccountCard);
    CloseOnEscape(this);

    applyDesign({.title = QStringLiteral("Prima Nota"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 11790, 7080},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});
    // The window widens to show every column whole, as far as the main window's area lets it.
    const int grow = GrowthShowingAllColumns(this, XPLV1);
    XPLV1->resize(XPLV1->width() + grow, XPLV1->height());
    widenBy(grow);
}

// m_rows is destroyed right after this body, while the list, a child widget, lives on until the
// base class destroys it. Its row callback must be gone by then.
VMC::~VMC()
{
    XPLV1->ListClear();
}

void VMC::FillJournalView()
{
    QString from, to;
    // A refused range returns before anything is cleared here.
    if (!m_range->checkedRange(from, to))
        return;
    // The list drops its callback before m_rows is refilled, so it can't ask for a row while they
    // change.
    XPLV1->ListClear();
    ShowHourglassPointer();
    ListJournalRange(from, to, m_range->chosenKind(), AccountReadPosition, m_rows);
    XPLV1->setRows(int(m_rows.size()), [this](int row) { return JournalViewCells(m_rows[std::size_t(row)]); });
    ShowArrowPointer();
}

void VMC::OpenAccountCard()
{
    const int chosen = XPLV1->ListSelectedIndex();
    // A row without an account code has no card to open, so activating it does nothing.
    if (chosen < 0 || m_rows[std::size_t(chosen)].accountCode.isEmpty())
        return;
    // The code is set before the read, which uses it as its key, and it stays set even if the read
    // fails and only the beep follows.
    CurrentAccountCode = m_rows[std::size_t(chosen)].accountCode;
    QString indexKey, primaryKey;
    if (VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, CurrentAccountCode, indexKey, primaryKey, AccountArchive.Read)
        != ArchiveStatus::Ok) {
        Beep();
        return;
    }
    ShowWindowReportingFailure(QStringLiteral("visched1"), menu_table::Shown::Child);
}
