#include "journal/windows/VMC.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/archives/ProgramArchives.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/windows/CloseOnEscape.h"
#include "core/windows/Controls.h"
#include "core/windows/ItemTextRoom.h"
#include "core/windows/ListViewControl.h"
#include "journal/JournalListLayouts.h"
#include "journal/windows/JournalRangeFields.h"
#include "shell/windows/CommandStep.h"

#include <QStyle>

#include <algorithm>

namespace {

// Where the fill reports the read of a line's account.
constexpr int AccountReadPosition = 364;

// The longest text of each column, which the column shows whole in the list's font: a date, a
// document number of six digits, a protocol of five, a description as the entry windows compose
// it (25 characters, a blank and 10 of the row's own words), an account's name of 30 characters
// and an amount of tens of millions.
struct ColumnDesign {
    const char* heading;
    Qt::Alignment alignment;
    QString longest;
};

const QString LongestAmount = QStringLiteral("99.999.999,99");
const ColumnDesign Columns[] = {{"Data", Qt::AlignLeft, QStringLiteral("00/00/0000")},
                                {"N. ", Qt::AlignRight, QStringLiteral("000000")},
                                {"Data doc.", Qt::AlignLeft, QStringLiteral("00/00/0000")},
                                {"Prot.", Qt::AlignRight, QStringLiteral("00000")},
                                {"Descrizione", Qt::AlignLeft, QString(36, u'M')},
                                {"Sottoconto", Qt::AlignLeft, QString(30, u'M')},
                                {"Dare", Qt::AlignRight, LongestAmount},
                                {"Avere", Qt::AlignRight, LongestAmount}};

// Every column as wide as its longest text and its heading.
std::vector<ListViewControl::Column> FittedColumns(const ListViewControl* list)
{
    std::vector<ListViewControl::Column> columns;
    for (const ColumnDesign& design : Columns) {
        const QString heading = QLatin1String(design.heading);
        const int width = std::max(ItemWidthForText(list, design.longest), ItemWidthForText(list, heading));
        columns.push_back({heading, design.alignment, width});
    }
    return columns;
}

} // namespace

VMC::VMC()
{
    XPLV1 = MakeControlAt<ListViewControl>(this, "XPLV1", {120, 1260, 11550, 5700});
    XPLV1->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    XPLV1->setColumns(FittedColumns(XPLV1));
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
    // The window widens to show every column whole, as far as the main window's area lets it;
    // past that the list scrolls across.
    const int wanted = XPLV1->widthShowingAllColumns() - XPLV1->width();
    const int frame = 2 * style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
    const int grow = std::clamp(MainAreaOnScreen().width() - frame - width(), 0, std::max(wanted, 0));
    XPLV1->resize(XPLV1->width() + grow, XPLV1->height());
    widenBy(grow);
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
