/*
 * Gives the asset windows one shared plan grid: its columns, its locks and its answers to typing.
 * SetUpPlanGrid wires the grid to a plan and to optional booked flags that belong to the caller;
 * RecomputePlanInGrid and EditPlanGridCell then change that plan and rebind the grid to show it.
 * The plan functions give back an outcome, which is turned here into focus, beeps and messages.
 * Plan and flags must outlive the grid's use of them.
 */
#include "assets/windows/PlanGrid.h"

#include "core/messages/ShowMessage.h"
#include "core/windows/lists/DataGrid.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace {

void refuse(const QString& text, const QString& title = QString())
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, title);
}

} // namespace

void SetUpPlanGrid(DataGrid& grid, const GridRowArray& plan, const BookedRowFlags* booked, PlanGridUse use)
{
    const bool view = use == PlanGridUse::View;
    const bool manual = use == PlanGridUse::Manual;
    // Manual opens the ordinary rate to typing, so it gets the same 5 as the adjustment and
    // anticipated rates; elsewhere the column is locked and has 0.
    const int rateWidth = manual ? 5 : 0;
    const Qt::Alignment right = Qt::AlignRight;
    const QString amount = QStringLiteral("###,###,##0.00");
    const QString rate = QStringLiteral("#0.00");
    grid.setCaption(QStringLiteral("Piano ammortamento"));
    // The fifth value locks a column and the last one picks the pane, 0 for the two frozen
    // columns. The cost, for one, has !manual: open in Manual, locked in Edit and View.
    grid.setColumns({
        {QString(), 400, {}, Qt::AlignHCenter, true, 0, 0},
        {QStringLiteral("Anno"), 600, {}, Qt::AlignLeft, true, 0, 0},
        {QStringLiteral("Costo"), 1500, amount, right, !manual, 0, 1},
        {QStringLiteral("% Ord."), 870, rate, right, !manual, rateWidth, 1},
        {QStringLiteral("-Ri +Ac"), 975, rate, right, view, 5, 1},
        {QStringLiteral("% Tot."), 854, rate, right, true, 0, 1},
        {QStringLiteral("Quota ord."), 1500, amount, right, true, 0, 1},
        {QStringLiteral("% Ant."), 824, rate, right, view, 5, 1},
        {QStringLiteral("Quota ant."), 1365, amount, right, true, 0, 1},
        {QStringLiteral("Totale"), 1500, amount, right, true, 0, 1},
        {QStringLiteral("Note"), 4200, {}, Qt::AlignLeft, view, 40, 1},
    });
    // Both functions hold the plan by reference and ask it at each call, so rows added later are
    // counted without setting up the grid again.
    grid.setRowSource([&plan] { return plan.rowCount(); }, [&plan](int row, int column) { return plan.GetItem(row, column); });
    if (view)
        grid.setViewOnly(true);
    if (!view) {
        grid.setKeyFilter([manual](int column, const QString& text, int key) {
            if (manual ? FilterManualPlanKey(column, text, key) : FilterPlanKey(column, text, key))
                return true;
            Beep();
            return false;
        });
    }
    if (!booked)
        return;
    grid.setRowStyle([booked](int row) -> std::optional<DataGrid::RowStyle> {
        // The range is tested before the flags are indexed; a row outside 0 to PlanRowLimit - 1
        // keeps the plain look.
        if (row < 0 || row >= PlanRowLimit || (*booked)[std::size_t(row)] != 1)
            return std::nullopt;
        QFont prospective(QStringLiteral("Courier New"), 10);
        prospective.setItalic(true);
        return DataGrid::RowStyle{prospective, QApplication::palette().brush(QPalette::Button)};
    });
    if (!view) {
        grid.setEditLock([booked, manual](int row, int column) {
            // In Manual the row alone decides, so a booked row is shut in all its columns.
            // Otherwise the column is passed on too, which lets the note through.
            const bool locked = manual ? row >= 0 && row < PlanRowLimit && (*booked)[std::size_t(row)] == 1
                                       : LockBookedRowEdit(*booked, row, column);
            if (!locked)
                return false;
            Beep();
            return true;
        });
    }
}

void RecomputePlanInGrid(DataGrid& grid, GridRowArray& plan, const PlanFields& fields, PlanUse use, QWidget* dateField)
{
    switch (RecomputePlan(fields, plan, use)) {
    case PlanOutcome::Planned:
        grid.rebind();
        if (use == PlanUse::Registration)
            grid.setCurrentCell(0, PlanColumn::RateChange);
        grid.setFocus();
        break;
    case PlanOutcome::BadDate:
        dateField->setFocus();
        break;
    case PlanOutcome::Refused:
        break;
    }
}

void EditPlanGridCell(DataGrid& grid, GridRowArray& plan, int row, int column, const QString& text, double rate,
                      double toDepreciate, PlanUse use, const BookedRowFlags* booked)
{
    const int top = grid.topRow();
    const bool registration = use == PlanUse::Registration;
    switch (RebalancePlanAfterEdit(plan, row, column, text, rate, toDepreciate, booked)) {
    case PlanEdit::TooLong:
        if (registration)
            refuse(PlanTooLongText());
        else
            Beep();
        break;
    case PlanEdit::Booked:
        Beep();
        break;
    case PlanEdit::TotalExceeds:
        if (registration)
            refuse(PlanTotalExceedsText(), QStringLiteral("Attenzione"));
        break;
    case PlanEdit::Done:
        break;
    }
    // Reached after every outcome, so a refused edit also ends with the cell showing what the plan
    // holds.
    grid.rebind();
    grid.setTopRow(top);
    // The edited row may be gone: with row 7 edited and 4 now the last, min(7, 4) makes row 4
    // current.
    grid.setCurrentCell(std::min(row, plan.lastPlanRow()), column);
    grid.setFocus();
}
