#pragma once

// The program's lists:
// - ListControl: the one-column list; LongListControl: the same for lists of hundreds of thousands
//   of lines, laid out only as shown; ListEvents: what both do with keys and double clicks.
// - ListViewControl: the list view of several columns, its rows laid out only as shown.
// - DataGrid: a grid over a table of rows the window holds.
// - ItemTextRoom: the width a list's item takes to show a text whole.
// Any window may use them. They stand on the key codes (fields/) and the designed geometry (look/).

#include "core/windows/lists/DataGrid.h"
#include "core/windows/lists/ItemTextRoom.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/lists/ListEvents.h"
#include "core/windows/lists/ListViewControl.h"
#include "core/windows/lists/LongListControl.h"
