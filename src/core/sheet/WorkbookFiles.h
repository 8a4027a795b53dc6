#pragma once

#include "core/files/OwnFiles.h"

#include <QString>

namespace sheet {

class SheetModel;

// Writes the sheet as an Office Open XML workbook (".xlsx"), whatever type the caller names:
// values, formulas with their results, number formats, fonts, fills, borders, alignment, sizes,
// sheet name, header, footer, orientation and grids. The file is written in a private folder beside
// the target and renamed into place, so a failed save leaves an older file whole. `path` is reached
// as `reached` says: a name the program makes, or one the user chose.
bool saveWorkbook(const SheetModel& sheet, const QString& path, own_files::Reached reached = own_files::Reached::Own);

// Reads the first sheet of a workbook in place of the sheet's contents. What saveWorkbook writes
// comes back equal; another program's workbook gives its values, formulas and the number formats
// the sheet knows (others show "general"). False, and the sheet unchanged, for a file that is no
// workbook.
bool readWorkbook(SheetModel& sheet, const QString& path);

} // namespace sheet
