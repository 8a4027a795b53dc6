/*
 * Shows the deferred-VAT invoices from a date on and copies them to a sheet. The constructor, a
 * click on a filter and leaving the date field all end in fill(), which normalises the date, reads
 * the rows and keeps them in m_rows. The list draws its rows from m_rows and the copy is made from
 * it too, so the two agree without a second read. The filter has to be chosen and the columns set
 * before the first fill.
 */
#include "vat/windows/VISIVAS.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/dates/DateValidation.h"
#include "core/fonts/DesignFont.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/lists/ListViewControl.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/sheet/windows/ReportSheet.h"
#include "core/windows/frame/SidePanelPlace.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "core/windows/focus/FieldRules.h"
#include "core/windows/focus/LeaveField.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>

VISIVAS::VISIVAS()
{
    MakeControlAt<QLabel>(this, "Label1", {120, 150, 1080, 255}, QStringLiteral("Dalla data:"));
    text1 = MakeControlAt<MaskedEdit>(this, "text1", {1200, 120, 1200, 285});
    text1->setEditMask(QStringLiteral("%%/%%/%%%%"));
    text1->setText(YearStartDate);
    auto* filters = new QButtonGroup(this);
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {2760, 135, 1080, 255}, QStringLiteral("Tutte"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {3960, 135, 1200, 255}, QStringLiteral("Sospese"));
    Option3 = MakeControlAt<OptionButton>(this, "Option3", {5280, 135, 1320, 255}, QStringLiteral("Incassate"));
    for (QRadioButton* option : {Option1, Option2, Option3})
        filters->addButton(option);
    // The window opens on the pending invoices. The handlers answer to clicks, not to a state set
    // from code, so this starts no read before the list exists.
    Option2->setChecked(true);
    Command1 = MakeControlAt<QPushButton>(this, "Command1", {9360, 75, 2280, 375}, QStringLiteral("Copia nel foglio el."));
    XPLV1 = MakeControlAt<ListViewControl>(this, "XPLV1", {120, 600, 11520, 6000});
    XPLV1->setFont(DesignFont(QStringLiteral("Courier New"), 9));
    const QStringList& headings = DeferredVatPositionHeadings();
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter, centre = Qt::AlignHCenter | Qt::AlignVCenter,
                        right = Qt::AlignRight | Qt::AlignVCenter;
    // One alignment and width for each heading, in the same order. The loop below indexes this
    // table by heading, so a heading added to the list needs an entry here.
    const std::pair<Qt::Alignment, int> looks[] = {{left, 85},  {centre, 50}, {right, 50},  {left, 90},
                                                   {left, 230}, {right, 100}, {right, 100}, {right, 100}};
    std::vector<ListViewControl::Column> columns;
    for (int i = 0; i < headings.size(); ++i)
        columns.push_back({headings[i], looks[i].first, looks[i].second});
    XPLV1->setColumns(columns);

    // With clicked, a choice reads the rows once; toggled would fire for the released button as
    // well and read them twice. Clicking the option already chosen reads them afresh.
    for (QRadioButton* option : {Option1, Option2, Option3})
        connect(option, &QAbstractButton::clicked, this, &VISIVAS::fill);
    // The check judges the date the field stands for, not its raw text, so a field left blank is
    // judged as the year's first day.
    onLeave(text1, [this] { return DateRefusal(fromDateMeant()); }, [this] { fill(); });
    connect(Command1, &QPushButton::clicked, this, &VISIVAS::copyToSheet);
    // The copy is of the list shown.
    ConfirmReads(Command1, {});
    CloseOnEscape(this);
    applyDesign(FixedDialogDesign(QStringLiteral("Situazione Iva ad esigibilità differita"), WindowPlace::MainArea,
                                  {0, 0, 11760, 6720}));
    fill();
}

// The window is moved beside the side panel only at its first showing; when it is hidden and shown
// again it stays where the user put it.
void VISIVAS::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    if (!m_placed)
        MoveToAreaLeftEdgeBesideSidePanel(this);
    m_placed = true;
}

// Pending is also the answer when no option is checked.
DeferredVatFilter VISIVAS::filter() const
{
    if (Option1->isChecked())
        return DeferredVatFilter::All;
    return Option3->isChecked() ? DeferredVatFilter::Collected : DeferredVatFilter::Pending;
}

// Three texts count as no date: an empty one, the untouched mask, and the mask with the year
// already in it. Any other text is returned as it stands, valid or not.
QString VISIVAS::fromDateMeant() const
{
    const QString date = text1->text();
    return date.isEmpty() || date == QLatin1String("__/__/____") || date == YearDateMask ? YearStartDate : date;
}

// The date is written back before the read, so that the field shows the date the rows were really
// read from.
void VISIVAS::fill()
{
    text1->setText(fromDateMeant());
    ShowHourglassPointer();
    std::optional<std::vector<DeferredVatRow>> rows = DeferredVatPositionRows(text1->text(), filter());
    // A failed read (reported) shows an empty list rather than a part of it.
    m_rows = rows ? std::move(*rows) : std::vector<DeferredVatRow>();
    // The list gets a count and a function that looks into m_rows, so m_rows has to be replaced
    // before this call, and any later change to it needs another setRows.
    XPLV1->setRows(int(m_rows.size()), [this](int row) { return m_rows[std::size_t(row)]; });
    ShowArrowPointer();
}

// Works on the rows already held: a date typed but not yet taken up by fill() doesn't change what
// is copied.
void VISIVAS::copyToSheet()
{
    ShowHourglassPointer();
    RunSheetReport({[this](sheet::SheetModel& sheet) { FillDeferredVatPositionSheet(m_rows, sheet); }});
    ShowArrowPointer();
}
