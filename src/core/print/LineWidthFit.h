#pragma once

#include "core/print/PageDocument.h"

// Keeps every line of a finished document between the margins. Reports write their lines at fixed
// widths in the print font and size of the settings, whatever the paper and margins; a line wider
// than the room between the margins (the right one as wide as the left, unless the page has
// margins of its own) would run off the paper.
// Then the fonts of all the lines shrink by one factor, just enough for the widest line, so the
// columns of a report stay aligned and every line keeps its place down the page.
void FitLinesToPrintableWidth(PageDocument& document);
