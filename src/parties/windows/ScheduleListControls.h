#pragma once

#include "core/windows/look/Twips.h"
#include "parties/ScheduleList.h"

class ListControl;
class QLabel;
class QWidget;

// The list of a schedule and its heading above it, both in the fixed-pitch font, so that the
// heading's columns stand over the lines'.
QLabel* MakeScheduleHeading(QWidget* window, const TwipsRect& place);
ListControl* MakeScheduleList(QWidget* window, const TwipsRect& place);

// Appends the rows to the list in one batch, each keeping its ScheduleRow as the line's data.
void AppendScheduleRows(ListControl* list, const std::vector<ScheduleRow>& rows);
// The row the line keeps.
ScheduleRow ScheduleRowAt(const ListControl* list, int index);
