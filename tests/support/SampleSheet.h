#pragma once

namespace sheet {
class SheetModel;
}

// A sheet with every kind of content and every style the sheet knows, named "Bilancio 2024".
void FillSampleSheet(sheet::SheetModel& sheet);
