/*
 * Turns two dates into a grid of labels, one row per VAT rate. Entering either date field clears
 * the previous result, leaving it settles its text, and OK settles both again, checks the second
 * date and draws what SumTakingsByRate returns. The first date has to be settled before the
 * second, which may copy it. m_cells lists the labels of the current result so that clearRows()
 * can delete them, while the scroll area and its grid are built once and reused.
 */
#include "vat/windows/RIEPCORR.h"

#include "core/RunValues.h"
#include "core/ScreenPointer.h"
#include "core/dates/DateValidation.h"
#include "core/money/NumberFormat.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "core/windows/focus/LeaveField.h"
#include "vat/TakingsSummary.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

const QString AmountPattern = QStringLiteral("###,###,##0.00");
const char* const Columns[] = {"Aliquota", "Imponibile", "Iva", "Totale"};

// A sum as the rows show it: empty when 0.
QString rowAmount(Money amount)
{
    // The grand total does not pass through here, so a total of 0 is still written out as a
    // number.
    return amount.isZero() ? QString() : FormatAmount(amount, AmountPattern);
}

// Covers an empty text and the mask with no digit typed. The year's template is not included;
// fillToDate() tests for it separately.
bool dateMissing(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("__/__/____");
}

} // namespace

RIEPCORR::RIEPCORR()
{
    MakeControlAt<QLabel>(this, "Label1", {120, 150, 1080, 255}, QStringLiteral("Dalla data:"));
    text1 = MakeControlAt<MaskedEdit>(this, "text1", {1200, 120, 1200, 285});
    text1->setEditMask(QStringLiteral("%%/%%/%%%%"));
    text1->setText(TodayText);
    MakeControlAt<QLabel>(this, "Label2", {2640, 150, 1080, 255}, QStringLiteral("Alla data:"));
    text2 = MakeControlAt<MaskedEdit>(this, "text2", {3720, 120, 1200, 285});
    text2->setEditMask(QStringLiteral("%%/%%/%%%%"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {5280, 75, 1095, 375}, QStringLiteral("OK"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {6480, 75, 1095, 375}, QStringLiteral("&Annulla"));

    // The headings, then one row per rate in a scrolling area of seven rows.
    for (int col = 0; col < 4; ++col) {
        // Columns are 1860 apart, so the fourth starts at 120 + 1860 * 3 = 5700, the same left
        // edge and width as Label3: the grand total stands in line with its heading. The temporary
        // byte array holding the name lives until the end of the full call.
        auto* heading = MakeControlAt<QLabel>(this, QStringLiteral("%1(8)").arg(QLatin1String(Columns[col])).toLatin1().constData(),
                                              {120.0 + 1860 * col, 720, 1800, 255}, QLatin1String(Columns[col]));
        heading->setAlignment(col == 0 ? Qt::AlignLeft : Qt::AlignRight);
    }
    m_rowsArea = MakeControlAt<QScrollArea>(this, "Righe", {120, 1020, 7560, 2400});
    m_rowsArea->setFrameShape(QFrame::NoFrame);
    m_rowsArea->setWidgetResizable(true);
    auto* rows = new QWidget;
    m_grid = new QGridLayout(rows);
    m_grid->setAlignment(Qt::AlignTop);
    // The scroll area takes ownership of the widget, which already has its layout at this point.
    m_rowsArea->setWidget(rows);
    MakeControlAt<QLabel>(this, "Label4", {3840, 3540, 1800, 255}, QStringLiteral("Totale generale:"))->setAlignment(Qt::AlignRight);
    Label3 = MakeControlAt<QLabel>(this, "Label3", {5700, 3540, 1800, 255});
    Label3->setAlignment(Qt::AlignRight);

    // A result is removed as soon as a date is about to be edited, so old sums do not stand beside
    // new dates.
    onEnter(text1, [this] { clearRows(); });
    onLeave(text1, [this] { return DateInWorkingYearRefusal(fromDateMeant()); }, [this] { text1->setText(fromDateMeant()); });
    StartDateFromYearOnEntry(text2);
    onEnter(text2, [this] { clearRows(); });
    onLeave(text2, nullptr, [this] { fillToDate(); });
    connect(command1, &QPushButton::clicked, this, &RIEPCORR::summarise);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    applyDesign(FixedDialogDesign(QStringLiteral("Riepilogo iva corrispettivi"), WindowPlace::MainArea, {0, 0, 7800, 3960}));
}

void RIEPCORR::clearRows()
{
    // Deleting a label also takes it out of the grid and of its parent; the list is emptied
    // straight after so that no dangling pointer is deleted next time.
    for (QLabel* cell : m_cells)
        delete cell;
    m_cells.clear();
    Label3->clear();
}

QString RIEPCORR::fromDateMeant() const
{
    return dateMissing(text1->text()) ? TodayText : text1->text();
}

void RIEPCORR::fillToDate()
{
    if (dateMissing(text2->text()) || text2->text() == YearDateMask)
        text2->setText(text1->text());
}

void RIEPCORR::summarise()
{
    // The rule has accepted the first date: the dates as their fields mean them, shown.
    text1->setText(fromDateMeant());
    // This must follow the line that settles text1, because a missing second date copies it: with
    // both fields empty the summary runs from today to today.
    fillToDate();
    QString to = text2->text();
    if (!ValidateDateInWorkingYear(to)) {
        text2->setFocus();
        return;
    }
    text2->setText(to);
    const QString from = text1->text();
    ShowHourglassPointer();
    clearRows();
    // Without a summary no row is added and the total stays blank, as clearRows() left it; the
    // arrow pointer comes back in both cases.
    const std::optional<TakingsSummary> summary = SumTakingsByRate(from, to);
    if (summary) {
        int row = 0;
        for (const TakingsRate& rate : summary->rates) {
            // Rows keep the names of the seven rows of labels; the headings hold index 8.
            const int index = row < 7 ? row + 1 : row + 2;
            const QString texts[] = {rate.rate, rowAmount(rate.taxable), rowAmount(rate.vat), rowAmount(rate.taxable + rate.vat)};
            for (int col = 0; col < 4; ++col) {
                auto* cell = new QLabel(texts[col]);
                // The eighth rate, in row 7, is named with index 9, for example "Iva(9)", since
                // "Iva(8)" is the heading.
                cell->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(Columns[col])).arg(index));
                cell->setAlignment(col == 0 ? Qt::AlignLeft : Qt::AlignRight);
                m_grid->addWidget(cell, row, col);
                m_cells.push_back(cell);
            }
            ++row;
        }
        Label3->setText(FormatAmount(summary->total, AmountPattern));
    }
    ShowArrowPointer();
}
