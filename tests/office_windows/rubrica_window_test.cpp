/*
 * Stores four accounts before a RUBRICA window opens, then checks which of them it lists, in what
 * order, and what it copies to the spreadsheet window. A second test looks only at the column
 * widths of the same list. The rows are compared as joined text, so one comparison covers content,
 * order and the absence of other accounts.
 */
#include "OfficeWindowFixture.h"

#include "core/records/ParameterRecord.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/sheet/windows/Foglio.h"
#include "office/windows/RUBRICA.h"
#include "shell/windows/LibraryWindows.h"

#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTreeWidget>

namespace {

class RubricaWindow : public OfficeWindowTest {
protected:
    void SetUp() override
    {
        OfficeWindowTest::SetUp();
        RegisterLibraryWindows();
        // The copy is read back through SpreadsheetWindow(), so the external spreadsheet is
        // switched off.
        ParameterArchive.Read.ReportsToExternalSpreadsheet = 0;
        // Verdi has the lower code but is expected after Bianchi, which shows the list goes by
        // name. Solo Fax Snc has neither telephone nor mobile and is expected in neither list.
        put("00051", "Verdi Srl", "c", "02 123", "");
        put("00052", "Bianchi & Figli", "c", "", "333 1");
        put("00053", "Solo Fax Snc", "c", "", "");
        put("00054", "Rossi Forniture", "f", "06 1", "");
    }

    // A failed ASSERT_EQ leaves only this function: SetUp goes on to the next record, though the
    // test is marked as failed.
    static void put(const char* code, const char* name, const char* level, const char* phone, const char* mobile)
    {
        AccountRecord record;
        record.Name = QString::fromUtf8(name);
        record.Level = QLatin1String(level);
        record.Town = QStringLiteral("Milano");
        record.Telephone = QLatin1String(phone);
        record.MobilePhone = QLatin1String(mobile);
        record.Fax = QStringLiteral("02 9");
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(code), record, WriteMode::Write), 0);
    }

    // An empty cell still takes its place, so a missing telephone reads "Bianchi & Figli |  | 333
    // 1".
    static QStringList rows(QTreeWidget* list)
    {
        QStringList shown;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < list->columnCount(); ++col)
                cells << list->topLevelItem(row)->text(col);
            shown << cells.join(QStringLiteral(" | "));
        }
        return shown;
    }
};

// Customers at opening, suppliers after a click; an "&" shows once in the list and in the sheet.
TEST_F(RubricaWindow, ListsCustomersOrSuppliersAndCopiesThemToTheSheet)
{
    // Held weakly: the window is deleted once closed.
    QPointer<RUBRICA> window = show(new RUBRICA);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Rubrica"));
    auto* list = find<QTreeWidget>(window, "XPLV1");
    EXPECT_EQ(list->headerItem()->text(3), QStringLiteral("Città"));
    EXPECT_EQ(rows(list), (QStringList{QStringLiteral("Bianchi & Figli |  | 333 1 | Milano |  | 02 9"),
                                       QStringLiteral("Verdi Srl | 02 123 |  | Milano |  | 02 9")}));

    click(window, "Option2");
    EXPECT_EQ(rows(list), QStringList{QStringLiteral("Rossi Forniture | 06 1 |  | Milano |  | 02 9")});
    // Back to the customers, since the sheet is expected to hold the rows listed at the time of
    // the copy.
    click(window, "Option1");

    click(window, "Command1");
    auto* sheetWindow = SpreadsheetWindow();
    ASSERT_NE(sheetWindow, nullptr);
    const sheet::SheetModel& sheet = sheetWindow->book()->sheet();
    EXPECT_EQ(sheet.cellText(1, 1), QStringLiteral("Nominativo"));
    EXPECT_EQ(sheet.cellText(2, 1), QStringLiteral("Bianchi & Figli"));
    // Sheet cells count from 1 and row 1 holds the headings, so list row 0, column 2 lands at (2,
    // 3).
    EXPECT_EQ(sheet.cellText(2, 3), QStringLiteral("333 1"));
    EXPECT_EQ(sheet.cellText(3, 2), QStringLiteral("02 123"));
    EXPECT_EQ(sheet.lastUsedRow(), 3);

    window->activateWindow();
    QTest::keyClick(list, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!window || !window->isVisible());
}

// The six columns share the list's width in their proportions: nothing lies beyond its right edge.
TEST_F(RubricaWindow, ColumnsFitTheListsWidth)
{
    auto* window = show(new RUBRICA);
    auto* list = find<QTreeWidget>(window, "XPLV1");
    QCoreApplication::processEvents();
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    // Columns that are far too narrow would also need no scroll bar, so they must fill over 90% of
    // the visible width: more than 540 of 600 pixels, for example.
    EXPECT_GT(list->header()->length(), list->viewport()->width() * 9 / 10);
    EXPECT_EQ(list->columnWidth(1), list->columnWidth(2));
    EXPECT_GT(list->columnWidth(0), list->columnWidth(3));
    EXPECT_GT(list->columnWidth(3), list->columnWidth(1));
}

} // namespace
