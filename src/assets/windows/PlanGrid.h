#pragma once

#include "assets/DepreciationPlan.h"
#include "assets/GridRowArray.h"

class DataGrid;
class QString;
class QWidget;

// How an asset window shows its plan: rows typed into (the adjustment, the anticipated rate and
// the note take keys through the plan's key filter), only looked at, or typed by hand (the
// amount, the ordinary, adjustment and anticipated rates and the note, through the hand-typed
// plan's key filter; a booked row refuses every edit, its note included).
enum class PlanGridUse { Edit, View, Manual };

// Sets up `grid` over `plan`: the caption "Piano ammortamento", the row number and year frozen
// in the left pane, the other columns with their widths, formats and alignments. With `booked`,
// the rows it flags are drawn in italic Courier New 10 on the button face and, in an editing
// grid, refuse every edit but the note with a beep. The grid reads the plan and the flags again
// when rebound.
void SetUpPlanGrid(DataGrid& grid, const GridRowArray& plan, const BookedRowFlags* booked, PlanGridUse use);

// "&Piano" in the registration and the change windows: the plan computed again from the fields
// (the change asks first). Once computed the grid shows it and takes the focus, in the
// registration on the adjustment of the first row; a date that is none sends the focus to
// `dateField`.
void RecomputePlanInGrid(DataGrid& grid, GridRowArray& plan, const PlanFields& fields, PlanUse use, QWidget* dateField);

// A cell of the plan grid typed into: the plan rebalanced (with `booked`, its booked rows
// refused) and shown again at the same top row, the cell edited current (the last row when the
// plan shrank). A refusal is said in the registration (and quotas beyond the amount to depreciate
// warned of) and beeped in the change.
void EditPlanGridCell(DataGrid& grid, GridRowArray& plan, int row, int column, const QString& text, double rate,
                      double toDepreciate, PlanUse use, const BookedRowFlags* booked = nullptr);
