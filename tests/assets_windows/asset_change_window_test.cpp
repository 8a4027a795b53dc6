// The asset change window with a plan whose first years are booked: those rows drawn apart and
// locked but for their note, planning again unavailable, and the next asset drawn plain.
#include "accounts_windows/AccountWindowFixture.h"
#include "assets/windows/AssetWindows.h"
#include "assets/windows/VARBENE.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/records/FixedAssetRecord.h"
#include "core/windows/DataGrid.h"
#include "support/FocusSteps.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class AssetChangeWindow : public AccountWindowTest {
protected:
    void SetUp() override
    {
        AccountWindowTest::SetUp();
        RegisterAssetWindows();
        OpenFixedAssetArchive();
        put(QStringLiteral("00001"), QStringLiteral("Tornio"), 2);
        put(QStringLiteral("00002"), QStringLiteral("Trapano"), 0);
        CloseFixedAssetArchive();
        window = show(new VARBENE);
        grid = find<DataGrid>(window, QStringLiteral("TDBGrid1"));
    }

    // Five years of 20 % on 1000, the first `booked` of them booked.
    static void put(const QString& key, const QString& description, int booked)
    {
        FixedAssetRecord asset;
        asset.Description = description;
        asset.PurchaseDate = QStringLiteral("01/01/2011");
        asset.Cost = asset.ToDepreciate = 1000;
        asset.DepreciationPercent = 20;
        asset.LastPlanRow = 4;
        for (int r = 0; r <= 4; ++r) {
            asset.PlanYear[r] = std::int16_t(2011 + r);
            asset.PlanCost[r] = 1000;
            asset.PlanOrdinaryRate[r] = asset.PlanTotalRate[r] = 20;
            asset.PlanOrdinaryQuota[r] = asset.PlanTotalQuota[r] = 200;
            asset.PlanPosted[r] = r < booked ? 1 : 0;
        }
        ASSERT_EQ(VmxPut(FixedAssetArchive.Handle, key, asset, WriteMode::Insert), 0);
    }

    void load(const QString& description)
    {
        auto* field = find<QLineEdit>(window, QStringLiteral("text17"));
        field->setFocus();
        field->setText(description);
        LeaveByTab(field);
    }

    // Types `text` into a cell as a user does: a click, the keys, Enter.
    void typeInto(int row, int column, const QString& text)
    {
        QTableView* pane = grid->paneOf(column);
        const QModelIndex index = pane->model()->index(row, column);
        pane->scrollTo(index);
        QTest::mouseClick(pane->viewport(), Qt::LeftButton, {}, pane->visualRect(index).center());
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents();
    }

    QVariant cell(int row, int column, int role) const { return grid->paneOf(column)->model()->index(row, column).data(role); }

    QWidget* window = nullptr;
    DataGrid* grid = nullptr;
};

TEST_F(AssetChangeWindow, BookedYearsAreDrawnApartAndKeepAllButTheirNote)
{
    load(QStringLiteral("Tornio"));
    EXPECT_FALSE(find<QPushButton>(window, QStringLiteral("command1"))->isEnabled());

    // Booked years in italic Courier New 10 on the button face, in both panes; the others plain.
    const QBrush face = QApplication::palette().brush(QPalette::Button);
    for (const int column : {1, 4, 9, 10}) {
        for (const int row : {0, 1}) {
            const QFont font = cell(row, column, Qt::FontRole).value<QFont>();
            EXPECT_TRUE(font.italic()) << row << "," << column;
            EXPECT_FALSE(font.bold());
            EXPECT_EQ(font.family(), QLatin1String("Courier New"));
            EXPECT_EQ(font.pointSizeF(), 10);
            EXPECT_EQ(cell(row, column, Qt::BackgroundRole).value<QBrush>(), face);
        }
        EXPECT_FALSE(cell(2, column, Qt::FontRole).isValid()) << column;
    }

    // A rate of a booked year is refused with a beep; its note and an open year's rate are taken.
    int beeps = messages.beeps;
    typeInto(1, 4, QStringLiteral("5"));
    EXPECT_EQ(messages.beeps - beeps, 1);
    EXPECT_EQ(grid->shownText(1, 5), QStringLiteral("20,00"));
    typeInto(1, 10, QStringLiteral("Rata pagata"));
    EXPECT_EQ(grid->shownText(1, 10), QStringLiteral("Rata pagata"));
    typeInto(2, 7, QStringLiteral("10"));
    EXPECT_EQ(grid->shownText(2, 8), QStringLiteral("100,00"));
    EXPECT_EQ(grid->shownText(0, 9), QStringLiteral("200,00"));

    // The next asset, with no booked year, is drawn all plain and can be planned again.
    load(QStringLiteral("Trapano"));
    EXPECT_TRUE(find<QPushButton>(window, QStringLiteral("command1"))->isEnabled());
    EXPECT_FALSE(cell(0, 4, Qt::FontRole).isValid());
    beeps = messages.beeps;
    typeInto(0, 10, QStringLiteral("x"));
    EXPECT_EQ(messages.beeps, beeps);
}

} // namespace
