// The list control every window's lists use: stored lines with "&" doubled, selection, batches,
// and the choose and key events, which the list of long lists shares.
#include "core/text/ListText.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/lists/ListControl.h"
#include "core/windows/lists/LongListControl.h"
#include "support/WidgetTestApp.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test gets its own list of three lines in an active window, and chosen records the selected
// index each time ListChoose fires.
class ListControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(300, 200);
        // Doubling on the way in stores "Rossi & C." as "Rossi && C.", because the list takes a
        // single "&" as a mnemonic mark and would drop it.
        for (const char* name : {"Alfa", "Rossi & C.", "Beta"})
            list.ListAddItem(DoubledAmpersands(QString::fromUtf8(name)));
        QObject::connect(&list, &ListControl::ListChoose, [this] { chosen << list.ListSelectedIndex(); });
        list.show();
        list.activateWindow();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // window that never became active.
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
    // The stored line keeps both ampersands, so a caller that wants the plain name has to single
    // them itself, as the next check does.
    EXPECT_EQ(list.ListItemText(1), QStringLiteral("Rossi && C."));
    EXPECT_EQ(SingledAmpersands(list.ListItemText(1)), QStringLiteral("Rossi & C."));
    // Index 7 lies past the three lines: reading it gives an empty string.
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
    // A line is selected first so that the -1 after ListClear shows that clearing dropped the
    // selection.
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
    // Two begins are open, so this end closes only the inner batch and drawing must stay off until
    // the second one.
    list.ListEndUpdate();
    EXPECT_FALSE(list.updatesEnabled());
    list.ListEndUpdate();
    EXPECT_TRUE(list.updatesEnabled());
    list.ListEndUpdate();  // one end too many changes nothing
    EXPECT_TRUE(list.updatesEnabled());
    EXPECT_EQ(list.ListCount(), 4);
}

// Both lists, each with the three lines "Alfa", "Rossi & C.", "Beta", choosing and taking keys alike.
const char* const ThreeNames[] = {"Alfa", "Rossi & C.", "Beta"};

void fillThree(ListControl& list)
{
    for (const char* name : ThreeNames)
        list.ListAddItem(DoubledAmpersands(QString::fromUtf8(name)));
}

// The long list is given a row count and a function that returns a row's text. The names go in
// undoubled, since this list shows "&" as it stands.
void fillThree(LongListControl& list)
{
    list.setLines(3, [](int row) { return QString::fromUtf8(ThreeNames[row]); });
}

// The same tests run on either list type; the overloads of fillThree hide the different ways of
// filling them.
template <class List>
class ListEventsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.resize(300, 200);
        fillThree(list);
        QObject::connect(&list, &List::ListChoose, [this] { chosen << list.ListSelectedIndex(); });
        list.show();
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    }

    // Goes through the model index, which both lists offer, instead of list items. The point is in
    // viewport coordinates, so clicks made with it must be sent to list.viewport().
    QPoint lineCentre(int index) { return list.visualRect(list.model()->index(index, 0)).center(); }

    WidgetTestApp app;
    List list;
    QList<int> chosen;
};

using BothLists = ::testing::Types<ListControl, LongListControl>;
TYPED_TEST_SUITE(ListEventsTest, BothLists);

TYPED_TEST(ListEventsTest, ADoubleClickOnALineOrEnterChoosesIt)
{
    // The base class depends on the type parameter, so inherited members need this->; the
    // references save repeating it.
    auto& list = this->list;
    auto& chosen = this->chosen;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, this->lineCentre(1));
    EXPECT_EQ(list.ListSelectedIndex(), 1);
    EXPECT_TRUE(chosen.isEmpty());  // a click only selects
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, this->lineCentre(2));
    EXPECT_EQ(chosen, QList<int>{2});
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, QPoint(150, 190));  // below the lines
    EXPECT_EQ(chosen, QList<int>{2});
    QTest::keyClick(&list, Qt::Key_Up);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(chosen, (QList<int>{2, 1}));
}

TYPED_TEST(ListEventsTest, KeyEventsComeFirstWithTheirCodeAndAConsumedKeyGoesNoFurther)
{
    auto& list = this->list;
    QList<int> codes;
    // The code arrives by reference: a handler that sets it to None consumes the key. Here only
    // Enter is consumed, so Return is recorded in codes but chooses nothing.
    QObject::connect(&list, &TypeParam::ListKeyEvent, [&](int& code) {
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
    EXPECT_TRUE(this->chosen.isEmpty());
}

// The list of long lists lays out only the lines it shows, however many it holds; a line comes
// back as shown, "&" included, and a line taken out moves the later ones up.
TEST(LongListControlTest, LaysOutOnlyTheLinesShown)
{
    WidgetTestApp app;
    LongListControl list;
    list.resize(300, 200);
    constexpr int Lines = 200'000;
    std::vector<QString> texts;
    for (int i = 0; i < Lines; ++i)
        texts.push_back(QStringLiteral("Riga %1 & C.").arg(i));
    int laidOut = 0;
    // The function reads texts at the moment a line is wanted, and the counter shows how many
    // times the list asked.
    list.setLines(Lines, [&](int row) {
        ++laidOut;
        return texts[std::size_t(row)];
    });
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Paints at once, so the count below includes a full drawing of the visible lines.
    list.repaint();
    EXPECT_EQ(list.ListCount(), Lines);
    EXPECT_GT(laidOut, 0);
    EXPECT_LT(laidOut, 100) << "only the lines on the screen";

    EXPECT_EQ(list.ListItemText(5), QStringLiteral("Riga 5 & C."));
    EXPECT_EQ(list.ListItemText(Lines), QString());
    list.setListSelectedIndex(Lines - 1);
    EXPECT_EQ(list.ListSelectedIndex(), Lines - 1);
    texts.erase(texts.begin());
    list.ListRemoveItem(0);
    EXPECT_EQ(list.ListCount(), Lines - 1);
    EXPECT_EQ(list.ListSelectedIndex(), Lines - 2);
    EXPECT_EQ(list.ListItemText(0), QStringLiteral("Riga 1 & C."));
    list.ListClear();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.ListSelectedIndex(), -1);
    EXPECT_TRUE(list.shownLines().isEmpty());
}

// A long list of several choices: every line chosen at once, a click unchooses one line, the
// current line moves without changing the choice, a new fill chooses nothing.
TEST(LongListControlTest, ChoosesManyLinesAtOnce)
{
    WidgetTestApp app;
    LongListControl list;
    list.resize(300, 200);
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    constexpr int Lines = 200'000;
    list.setLines(Lines, [](int row) { return QStringLiteral("Cliente %1").arg(row); });
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.selectAll();
    // Moving the current line must leave the choice alone, so all 200000 lines are still counted
    // as chosen.
    list.setListCurrentIndex(0);
    EXPECT_EQ(list.ListSelectedIndexes().size(), Lines);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(1, 0)).center());
    EXPECT_FALSE(list.ListItemSelected(1));
    EXPECT_TRUE(list.ListItemSelected(0));
    EXPECT_TRUE(list.ListItemSelected(Lines - 1));
    EXPECT_FALSE(list.ListItemSelected(Lines));
    const QList<int> chosen = list.ListSelectedIndexes();
    ASSERT_EQ(chosen.size(), Lines - 1);
    // The indexes come back in ascending order with the gap at 1.
    EXPECT_EQ(chosen.mid(0, 3), (QList<int>{0, 2, 3}));
    list.setListCurrentIndex(1);
    EXPECT_FALSE(list.ListItemSelected(1));
    list.clearSelection();
    EXPECT_TRUE(list.ListSelectedIndexes().isEmpty());
    // Everything is chosen again so that the empty result after setLines comes from the new fill.
    list.selectAll();
    list.setLines(3, [](int row) { return QString::number(row); });
    EXPECT_TRUE(list.ListSelectedIndexes().isEmpty());
}

} // namespace
