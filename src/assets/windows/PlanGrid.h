#pragma once

#include "assets/DepreciationPlan.h"
#include "assets/GridRowArray.h"

class DataGrid;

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
