// The data grid: its two panes over the window's table, the cell texts in their columns' formats,
// typed keys through the window's filter, and an edit handed to the window once the editor is gone.
#include "core/windows/lists/DataGrid.h"
#include "support/WidgetTestApp.h"

#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// The fixture plays the window's part: it keeps the table in `rows`, answers the grid's questions
// through callbacks and writes finished edits back.
class DataGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setCaption(QStringLiteral("Piano"));
        // The fifth value marks a column as read-only, here the first two. The last one assigns
        // the pane: column 0 stands alone in one, the other three share the second.
        grid.setColumns({{QString(), 400, {}, Qt::AlignHCenter, true, 0, 0},
                         {QStringLiteral("Costo"), 1500, QStringLiteral("###,###,##0.00"), Qt::AlignRight, true, 0, 1},
                         {QStringLiteral("%"), 900, QStringLiteral("#0.00"), Qt::AlignRight, false, 5, 1},
                         {QStringLiteral("Note"), 2000, {}, Qt::AlignLeft, false, 40, 1}});
        // The grid asks for the number of rows and then for single cells. The cell callback does
        // not check its indexes, so the grid must stay within that count.
        grid.setRowSource([this] { return int(rows.size()); },
                          [this](int row, int column) { return rows[std::size_t(row)][std::size_t(column)]; });
        // Receives the text so far and the new key, and returns false to refuse the key. Both are
        // recorded before the decision, so `filtered` holds refused keys too. Column 2 takes
        // digits only.
        grid.setKeyFilter([this](int column, const QString& text, int key) {
            filtered.push_back(text + QChar(key));
            return column != 2 || (key >= '0' && key <= '9');
        });
        QObject::connect(&grid, &DataGrid::cellEdited, [this](int row, int column, const QString& text) {
            // The grid is gone from the editor when the window hears of the edit.
            EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
            edits.push_back({row, column, text});
            // The edit is stored as text, even in a number column, and rebind makes the grid read
            // the table again.
            rows[std::size_t(row)][std::size_t(column)] = text;
            grid.rebind();
        });
        grid.resize(600, 300);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    }

    // Types `text` into a cell as a user does: a click, the keys, Enter.
    void typeInto(int row, int column, const QString& text)
    {
        QTableView* pane = grid.paneOf(column);
        const QModelIndex index = pane->model()->index(row, column);
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->visualRect(index).center());
        // The focus widget is asked for again at each key, because the first key goes to the table
        // and opens the editor, which takes the rest.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // One call sends only the events posted before it began; the second delivers those that
        // handlers posted during the first.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

    struct Edit {
        int row;
        int column;
        QString text;
        // Lets a test compare a whole edit, with row, column and text, in one expectation.
        bool operator==(const Edit&) const = default;
    };

    WidgetTestApp app;
    // Column 2 holds a number in one row and typed text in the other, since both must be shown in
    // the column's format.
    std::vector<std::vector<QVariant>> rows{{QStringLiteral("1"), 1234.5, 20.0, QString()},
                                            {QStringLiteral("2"), 1000.0, QStringLiteral("12,5"), QStringLiteral("Forlì")}};
    DataGrid grid;
    std::vector<Edit> edits;
    QStringList filtered;
};

TEST_F(DataGridTest, CellsShowInTheirColumnsFormatsAndPanes)
{
    EXPECT_EQ(grid.caption(), QStringLiteral("Piano"));
    EXPECT_EQ(grid.shownText(0, 0), QStringLiteral("1"));
    EXPECT_EQ(grid.shownText(0, 1), QStringLiteral("1.234,50"));
    EXPECT_EQ(grid.shownText(0, 2), QStringLiteral("20,00"));
    EXPECT_EQ(grid.shownText(1, 2), QStringLiteral("12,50"));  // typed text in a number column
    EXPECT_EQ(grid.shownText(1, 3), QStringLiteral("Forlì"));
    // The table has two rows, so row 2 lies past the end and must give an empty text without
    // reaching the row source.
    EXPECT_EQ(grid.shownText(2, 1), QString());
    EXPECT_NE(grid.paneOf(0), grid.paneOf(1));
    // Both panes keep the full column numbering and hide the columns that are not theirs, so
    // typeInto can use the same column index in either.
    EXPECT_TRUE(grid.paneOf(0)->isColumnHidden(1));
    EXPECT_TRUE(grid.paneOf(1)->isColumnHidden(0));
    // Read-only cells take no editing.
    EXPECT_FALSE(grid.paneOf(1)->model()->flags(grid.paneOf(1)->model()->index(0, 1)) & Qt::ItemIsEditable);
}

TEST_F(DataGridTest, AnEditReachesTheWindowOnceTheEditorIsClosedWithTheKeysTheFilterLetThrough)
{
    // The filter refuses the "a", so the "5" is added to "3" and the window receives "35".
    typeInto(0, 2, QStringLiteral("3a5"));
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0], (Edit{0, 2, QStringLiteral("35")}));
    // The first key replaces what the cell held: the filter sees it alone.
    EXPECT_EQ(filtered, (QStringList{"3", "3a", "35"}));
    EXPECT_EQ(grid.shownText(0, 2), QStringLiteral("35,00"));

    typeInto(1, 3, QStringLiteral("Nota"));
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[1], (Edit{1, 3, QStringLiteral("Nota")}));
    EXPECT_EQ(grid.shownText(1, 3), QStringLiteral("Nota"));
}

TEST_F(DataGridTest, StyledRowsLockedCellsAndAGridOnlyToLookAt)
{
    QFont italic(QStringLiteral("Courier New"), 10);
    italic.setItalic(true);
    const QBrush face = QApplication::palette().brush(QPalette::Button);
    // Only row 0 has a style. For other rows the empty optional leaves the font role unset, which
    // the invalid QVariant below confirms.
    grid.setRowStyle([&](int row) { return row == 0 ? std::optional<DataGrid::RowStyle>({italic, face}) : std::nullopt; });
    int refused = 0;
    grid.setEditLock([&](int row, int column) {
        // Locks row 0 except its note in column 3, so one row tests both answers.
        const bool locked = row == 0 && column != 3;
        refused += locked ? 1 : 0;
        return locked;
    });
    QAbstractItemModel* model = grid.paneOf(2)->model();
    EXPECT_TRUE(model->index(0, 2).data(Qt::FontRole).value<QFont>().italic());
    EXPECT_EQ(model->index(0, 2).data(Qt::BackgroundRole).value<QBrush>(), face);
    EXPECT_FALSE(model->index(1, 2).data(Qt::FontRole).isValid());

    // The locked row keeps its rate; its note and the next row take the keys.
    const QVariant rate = rows[0][2];
    typeInto(0, 2, QStringLiteral("5"));
    EXPECT_EQ(rows[0][2], rate);
    // How often the grid asks the lock is left open; it only has to ask at least once.
    EXPECT_GE(refused, 1);
    typeInto(0, 3, QStringLiteral("x"));
    EXPECT_EQ(rows[0][3], QVariant(QStringLiteral("x")));
    typeInto(1, 2, QStringLiteral("7"));
    EXPECT_EQ(rows[1][2], QVariant(QStringLiteral("7")));

    grid.setViewOnly(true);
    const std::size_t before = edits.size();
    // The same cell took text while the grid was editable, so an unchanged count of edits comes
    // from the view-only state.
    typeInto(1, 3, QStringLiteral("y"));
    EXPECT_EQ(edits.size(), before);
    EXPECT_EQ(grid.paneOf(2)->selectionMode(), QAbstractItemView::NoSelection);
}

} // namespace
