// A yearly list copied into a sheet.
#include "core/sheet/SheetModel.h"
#include "lists/AnnualListSheet.h"

#include <gtest/gtest.h>

namespace {

TEST(AnnualListSheet, HeadersNamesAndCellsAsTheListHoldsThem)
{
    // Nine cells as the customer list has columns, the last one empty, followed by the name's
    // code.
    const AnnualList customers = {{{"A && B srl", "01234567897", "", " 1250", " 275", " 0", " 0", "-3", ""}, "10001"}};
    sheet::SheetModel sheet;
    FillAnnualListSheet(AnnualListKind::Customers, customers, sheet);
    EXPECT_EQ(sheet.cellText(1, 1), "Nominativo");
    EXPECT_EQ(sheet.cellText(1, 3), "C.F.");
    EXPECT_EQ(sheet.cellText(1, 9), "");
    // The ninth heading is empty and so is its cell, which leaves column 8 as the last one used.
    EXPECT_EQ(sheet.lastUsedColumn(), 8);
    // The doubled ampersand of the list becomes a single one in the sheet.
    EXPECT_EQ(sheet.cellText(2, 1), "A & B srl");
    EXPECT_EQ(sheet.cellText(2, 2), "01234567897");  // text: the leading zero stays
    EXPECT_EQ(sheet.cellText(2, 3), "");
    EXPECT_EQ(sheet.cellText(2, 4), " 1250");
    EXPECT_EQ(sheet.cellText(2, 8), "-3");
    // Row 1 holds the headings, so one name ends at row 2.
    EXPECT_EQ(sheet.lastUsedRow(), 2);

    // Suppliers have ten cells, the last again empty: the sheet ends at column 9.
    const AnnualList suppliers = {{{"Bianchi", "02222222222", "", " 100", " 22", " 0", " 0", " 0", " 7", ""}, "20001"}};
    sheet::SheetModel supplierSheet;
    FillAnnualListSheet(AnnualListKind::Suppliers, suppliers, supplierSheet);
    EXPECT_EQ(supplierSheet.cellText(1, 6), "Operazioni imponibili comprensive dell'imposta afferente");
    EXPECT_EQ(supplierSheet.cellText(2, 9), " 7");
    EXPECT_EQ(supplierSheet.lastUsedColumn(), 9);

    sheet::SheetModel empty;
    FillAnnualListSheet(AnnualListKind::Suppliers, {}, empty);
    // With no names the headings are still written.
    EXPECT_EQ(empty.lastUsedRow(), 1);
}

} // namespace
