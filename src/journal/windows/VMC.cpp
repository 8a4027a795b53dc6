#include "journal/windows/VMC.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/ProgramArchives.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/CloseOnEscape.h"
#include "core/windows/Controls.h"
#include "core/windows/ListViewControl.h"
#include "journal/JournalListLayouts.h"
#include "journal/windows/JournalRangeFields.h"
#include "shell/windows/CommandStep.h"

namespace {

// Where the fill reports the read of a line's account.
constexpr int AccountReadPosition = 364;

// Wide enough for a whole date and an amount of tens of millions in the monospaced font this
// machine has, the whole list within the main window's first size; the texts take what is left.
const std::vector<ListViewControl::Column> Columns{{QStringLiteral("Data"), Qt::AlignLeft, 80},
                                                   {QStringLiteral("N. "), Qt::AlignRight, 50},
                                                   {QStringLiteral("Data doc."), Qt::AlignLeft, 80},
                                                   {QStringLiteral("Prot."), Qt::AlignRight, 40},
                                                   {QStringLiteral("Descrizione"), Qt::AlignLeft, 150},
                                                   {QStringLiteral("Sottoconto"), Qt::AlignLeft, 150},
                                                   {QStringLiteral("Dare"), Qt::AlignRight, 100},
                                                   {QStringLiteral("Avere"), Qt::AlignRight, 100}};

} // namespace

VMC::VMC()
{
    XPLV1 = MakeControlAt<ListViewControl>(this, "XPLV1", {120, 1260, 11550, 5700});
    XPLV1->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    XPLV1->setColumns(Columns);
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
}

VMC::~VMC()
{
    XPLV1->ListClear();
}

void VMC::FillJournalView()
{
    QString from, to;
    if (!m_range->checkedRange(from, to))
        return;
    XPLV1->ListClear();
    ShowHourglassPointer();
    m_rows = ListJournalRange(from, to, m_range->chosenKind(), AccountReadPosition);
    XPLV1->setRows(int(m_rows.size()), [this](int row) { return JournalViewCells(m_rows[std::size_t(row)]); });
    ShowArrowPointer();
}

void VMC::OpenAccountCard()
{
    const int chosen = XPLV1->ListSelectedIndex();
    if (chosen < 0 || m_rows[std::size_t(chosen)].accountCode.isEmpty())
        return;
    CurrentAccountCode = m_rows[std::size_t(chosen)].accountCode;
    QString indexKey, primaryKey;
    if (VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, CurrentAccountCode, indexKey, primaryKey, AccountArchive.Read)
        != ArchiveStatus::Ok) {
        Beep();
        return;
    }
    ShowWindowReportingFailure(QStringLiteral("visched1"), menu_table::Shown::Child);
}
