// The list control every window's lists use: stored lines with "&" doubled, selection, batches,
// and the choose and key events.
#include "core/text/ListText.h"
#include "core/windows/KeyCodes.h"
#include "core/windows/ListControl.h"
#include "support/WidgetTestApp.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class ListControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(300, 200);
        for (const char* name : {"Alfa", "Rossi & C.", "Beta"})
            list.ListAddItem(DoubledAmpersands(QString::fromUtf8(name)));
        QObject::connect(&list, &ListControl::ListChoose, [this] { chosen << list.ListSelectedIndex(); });
        list.show();
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    }

    QPoint lineCentre(int index) { return list.visualItemRect(list.item(index)).center(); }

    WidgetTestApp app;
    ListControl list;
    QList<int> chosen;
};

TEST_F(ListControlTest, ShowsDoubledAmpersandsOnceAndGivesBackTheStoredLine)
{
    EXPECT_EQ(list.shownLines(), (QStringList{"Alfa", "Rossi & C.", "Beta"}));
    EXPECT_EQ(list.ListItemText(1), QStringLiteral("Rossi && C."));
    EXPECT_EQ(SingledAmpersands(list.ListItemText(1)), QStringLiteral("Rossi & C."));
    EXPECT_EQ(list.ListItemText(7), QString());
    // A single "&" is a mnemonic mark: the list does not show it.
    EXPECT_EQ(ShownListText(QStringLiteral("A&B && C&")), QStringLiteral("AB & C"));
}

TEST_F(ListControlTest, SelectionFollowsRemovalsAndClearing)
{
    EXPECT_EQ(list.ListSelectedIndex(), -1);
    list.setListSelectedIndex(2);
    EXPECT_EQ(list.ListSelectedIndex(), 2);
    list.ListRemoveItem(0);
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.ListSelectedIndex(), 1);
    EXPECT_EQ(list.shownLines(), (QStringList{"Rossi & C.", "Beta"}));
    list.setListSelectedIndex(-1);
    EXPECT_EQ(list.ListSelectedIndex(), -1);
    list.setListSelectedIndex(0);
    list.ListClear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListSelectedIndex(), -1);
}

TEST_F(ListControlTest, BatchesNestAndDrawOnceAtTheEnd)
{
    list.ListBeginUpdate();
    list.ListBeginUpdate();
    list.ListAddItem(QStringLiteral("Gamma"));
    list.ListEndUpdate();
    EXPECT_FALSE(list.updatesEnabled());
    list.ListEndUpdate();
    EXPECT_TRUE(list.updatesEnabled());
    list.ListEndUpdate();  // one end too many changes nothing
    EXPECT_TRUE(list.updatesEnabled());
    EXPECT_EQ(list.ListCount(), 4);
}

TEST_F(ListControlTest, ADoubleClickOnALineOrEnterChoosesIt)
{
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, lineCentre(1));
    EXPECT_EQ(list.ListSelectedIndex(), 1);
    EXPECT_TRUE(chosen.isEmpty());  // a click only selects
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, lineCentre(2));
    EXPECT_EQ(chosen, QList<int>{2});
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(150, 190));  // below the lines
    EXPECT_EQ(chosen, QList<int>{2});
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(chosen, (QList<int>{2, 1}));
}

TEST_F(ListControlTest, KeyEventsComeFirstWithTheirCodeAndAConsumedKeyGoesNoFurther)
{
    QList<int> codes;
    QObject::connect(&list, &ListControl::ListKeyEvent, [&](int& code) {
        codes << code;
        if (code == KeyCode::Enter)
            code = KeyCode::None;
    });
    list.setListSelectedIndex(0);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.ListSelectedIndex(), 1);  // a key left to the list moves the selection
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Escape);
    QTest::keyClick(&list, Qt::Key_F5);
    EXPECT_EQ(codes, (QList<int>{KeyCode::Down, KeyCode::Enter, KeyCode::Escape, KeyCode::F5}));
    EXPECT_TRUE(chosen.isEmpty());
}

} // namespace
