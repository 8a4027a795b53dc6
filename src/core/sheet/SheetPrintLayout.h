#pragma once

#include "core/print/PageDocument.h"

#include <QString>

namespace sheet {

class SheetModel;

// Header and footer codes: "&A" the sheet's name, "&P" the page, "&N" the number of pages, "&&"
// an ampersand, "&D" and "&T" today's date and the time, "&F" the workbook's title; "&L", "&C"
// and "&R" start the left, centred and right parts (centred when none is named).
struct HeaderParts {
    QString left;
    QString centre;
    QString right;
};
HeaderParts expandHeaderCodes(const QString& text, const QString& sheetName, const QString& title, int page, int pages);

// The used range of the sheet on A4 pages in its orientation, down the rows first and then across
// the columns: fills, grid (when printed), borders and the shown texts in their fonts, with the
// header above and the footer below each page.
PageDocument layoutSheetPages(const SheetModel& sheet);

} // namespace sheet
