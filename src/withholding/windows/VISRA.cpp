/*
 * Shows the withholding registrations between two dates with their total. Leaving text2 is what
 * reads the archive: it completes the end date and calls fill(), while leaving text1 only checks
 * and completes the start date. The rows are kept in m_rows, from which the list control fetches
 * them by number.
 */
#include "withholding/windows/VISRA.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/dates/DateValidation.h"
#include "core/money/NumberFormat.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/ListViewControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "core/windows/focus/LeaveField.h"
#include "withholding/WithholdingRecords.h"

#include <QLabel>

namespace {

// A masked field with nothing typed holds the bare mask, not an empty string, so both count as
// blank. A date typed in part, such as 12/__/____, does not.
bool holdsNoDate(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("__/__/____");
}

MaskedEdit* dateField(QWidget* window, const char* name, const TwipsRect& place)
{
    auto* field = MakeControlAt<MaskedEdit>(window, name, place);
    field->setEditMask(QStringLiteral("%%/%%/%%%%"));
    return field;
}

} // namespace

VISRA::VISRA()
{
    MakeControlAt<QLabel>(this, "Label1", {120, 150, 1080, 255}, QStringLiteral("Dalla data:"));
    text1 = dateField(this, "text1", {1200, 120, 1200, 285});
    text1->setText(YearStartDate);
    MakeControlAt<QLabel>(this, "Label2", {2760, 150, 1080, 255}, QStringLiteral("Alla data:"));
    text2 = dateField(this, "text2", {3840, 120, 1200, 285});
    XPLV1 = MakeControlAt<ListViewControl>(this, "XPLV1", {120, 600, 15000, 5400});
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    // One entry per heading, in the same order: looks is indexed with the heading's number, so a
    // ninth heading would need a ninth entry. The widths add up to 995, just under the list's
    // 15000 twips, which are 1000 pixels at 96 dpi.
    const std::pair<Qt::Alignment, int> looks[] = {{left, 85},   {left, 230},  {right, 100}, {right, 50},
                                                   {right, 100}, {right, 100}, {right, 100}, {left, 230}};
    const QStringList& headings = WithholdingViewHeadings();
    std::vector<ListViewControl::Column> columns;
    for (int i = 0; i < headings.size(); ++i)
        columns.push_back({headings[i], looks[i].first, looks[i].second});
    XPLV1->setColumns(columns);
    MakeControlAt<QLabel>(this, "Label4", {120, 6150, 1800, 255}, QStringLiteral("Totale rit.acconto:"));
    Label3 = MakeControlAt<QLabel>(this, "Label3", {1920, 6150, 1800, 255});
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTabOrder(text1, text2);
    setTabOrder(text2, XPLV1);

    // A blank start date is judged as today's, the same text the action then writes.
    onLeave(text1, [this] { return DateInWorkingYearRefusal(fromDateMeant()); }, [this] { text1->setText(fromDateMeant()); });
    // No rule: the end date is never refused here, even outside the working year.
    onLeave(text2, nullptr, [this] { leaveToDate(); });
    CloseOnEscape(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Visualizzazione registrazioni ritenute d'acconto"), WindowPlace::MainArea,
                                  {0, 0, 15240, 6600}));
}

void VISRA::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    // Beside the side panel the list needs all the width there is: it starts at the area's left edge.
    if (!m_placed && SidePanelWidth != 0 && parentWidget())
        parentWidget()->move(0, parentWidget()->y());
    // Set at the first show whether or not anything moved, so a later show leaves the window where
    // the user has put it.
    m_placed = true;
}

QString VISRA::fromDateMeant() const
{
    return holdsNoDate(text1->text()) ? TodayText : text1->text();
}

// The blank is replaced before fill(), which passes the text of both fields on as it stands.
void VISRA::leaveToDate()
{
    if (holdsNoDate(text2->text()))
        text2->setText(TodayText);
    fill();
}

void VISRA::fill()
{
    ShowHourglassPointer();
    // A list read in part shows nothing, not even a total.
    std::optional<WithholdingView> view = WithholdingViewRows(text1->text(), text2->text());
    // The rows are stored before setRows, whose callback reads m_rows through this window. Without
    // a view the vector is empty and the count 0. Moving the rows out leaves view->total intact
    // for the label below.
    m_rows = view ? std::move(view->rows) : std::vector<QStringList>();
    XPLV1->setRows(int(m_rows.size()), [this](int row) { return m_rows[std::size_t(row)]; });
    Label3->setText(view ? FormatFourDecimalAmount(view->total, QStringLiteral("###,###,##0.00")) : QString());
    ShowArrowPointer();
}
