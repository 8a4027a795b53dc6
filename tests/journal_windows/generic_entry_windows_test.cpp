// The generic entry window and its revision window, used through their controls.
#include "JournalWindowFixture.h"

#include "core/windows/EditField.h"
#include "core/windows/MaskedEdit.h"
#include "core/windows/NumericEdit.h"
#include "core/windows/SpinArrows.h"
#include "journal/windows/MCMG.h"
#include "journal/windows/MCMG2.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class GenericEntryWindows : public JournalWindowTest {
protected:
    // A balanced two-row entry typed in the generic entry window and posted.
    void postTwoRows(MCMG* window, const QString& amount)
    {
        type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
        type(window, QStringLiteral("text2"), QStringLiteral("12"));
        type(window, QStringLiteral("text4"), QStringLiteral("Giroconto"));
        type(window, QStringLiteral("conto(0)"), QStringLiteral("Iva acquisti"));
        type(window, QStringLiteral("dare(0)"), amount);
        type(window, QStringLiteral("conto(1)"), QStringLiteral("Iva vendite"));
        type(window, QStringLiteral("avere(1)"), amount);
        QTest::mouseClick(find<QPushButton>(window, QStringLiteral("command1")), Qt::LeftButton);
    }
};

TEST_F(GenericEntryWindows, DatesFillTheirMaskAndTheDocumentDateStartsFromTheYear)
{
    auto* window = show(new MCMG);
    auto* text1 = find<MaskedEdit>(window, QStringLiteral("text1"));
    EXPECT_EQ(text1->text(), QStringLiteral("__/__/") + year());
    QTest::mouseClick(text1, Qt::LeftButton);
    text1->setCursorPosition(0);
    QTest::keyClicks(text1, QStringLiteral("1a503"));
    EXPECT_EQ(text1->text(), QStringLiteral("15/03/") + year());
    auto* text3 = find<MaskedEdit>(window, QStringLiteral("text3"));
    QTest::keyClick(text1, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), text3);
    EXPECT_EQ(text3->text(), QStringLiteral("__/__/") + year());
    QTest::keyClicks(text3, QStringLiteral("1603"));
    EXPECT_EQ(text3->text(), QStringLiteral("16/03/") + year());
    QTest::keyClick(text3, Qt::Key_Tab);
    EXPECT_EQ(text3->text(), QStringLiteral("16/03/") + year());
    window->close();
}

// What is typed in a row stays in that row when the page turns, also when the field still has the
// focus while the arrows are clicked.
TEST_F(GenericEntryWindows, PagingNeverMovesATypedValueToAnotherRow)
{
    auto* window = show(new MCMG);
    auto* conto0 = find<EditField>(window, QStringLiteral("conto(0)"));
    auto* dare0 = find<NumericEdit>(window, QStringLiteral("dare(0)"));
    type(window, QStringLiteral("text1"), QStringLiteral("1503") + year());
    type(window, QStringLiteral("conto(0)"), QStringLiteral("Iva acquisti"));
    type(window, QStringLiteral("dare(0)"), QStringLiteral("10"));
    auto* spin = find<SpinArrows>(window, QStringLiteral("Spin1"));
    QTest::mouseClick(find<QToolButton>(spin, QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(window, QStringLiteral("LabelX(1)"))->text(), QStringLiteral("21"));
    EXPECT_EQ(conto0->text(), QString());
    EXPECT_EQ(dare0->EditNumericValue(), 0);
    type(window, QStringLiteral("conto(0)"), QStringLiteral("Iva vendite"));
    QTest::mouseClick(find<QToolButton>(spin, QStringLiteral("down")), Qt::LeftButton);
    EXPECT_EQ(conto0->text(), QStringLiteral("Iva acquisti"));
    EXPECT_EQ(dare0->EditNumericValue(), 10);
    QTest::mouseClick(find<QToolButton>(spin, QStringLiteral("up")), Qt::LeftButton);
    EXPECT_EQ(conto0->text(), QStringLiteral("Iva vendite"));
    EXPECT_TRUE(messages.shown.empty());
    window->close();
}

TEST_F(GenericEntryWindows, APostedEntryEmptiesTheWindowButTheRegistrationDate)
{
    auto* window = show(new MCMG);
    postTwoRows(window, QStringLiteral("250"));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
    const QStringList lines = dump("mc");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("| 00011 | 250 | 0 | 1 | Giroconto  |"))) << lines[1].toStdString();
    EXPECT_EQ(find<MaskedEdit>(window, QStringLiteral("text1"))->text(), QStringLiteral("15/03/") + year());
    EXPECT_EQ(find<EditField>(window, QStringLiteral("text4"))->text(), QString());
    EXPECT_EQ(find<EditField>(window, QStringLiteral("conto(0)"))->text(), QString());
    window->close();
}

TEST_F(GenericEntryWindows, ARevisionClosedWithoutConfirmingLeavesTheEntry)
{
    auto* entry = show(new MCMG);
    postTwoRows(entry, QStringLiteral("250"));
    entry->close();
    const QStringList journal = dump("mc"), chart = dump("pc");
    SelectedEntryNumber = QStringLiteral("1");
    auto* revision = show(new MCMG2);
    EXPECT_EQ(find<EditField>(revision, QStringLiteral("text2"))->text(), QStringLiteral("12"));
    EXPECT_EQ(find<EditField>(revision, QStringLiteral("text4"))->text(), QStringLiteral("Giroconto"));
    EXPECT_EQ(find<EditField>(revision, QStringLiteral("conto(1)"))->text(), QStringLiteral("Iva vendite"));
    revision->close();
    EXPECT_EQ(dump("mc"), journal);
    EXPECT_EQ(dump("pc"), chart);

    // Confirmed with other amounts: a new entry, the old one gone, the balances moved.
    revision = show(new MCMG2);
    type(revision, QStringLiteral("dare(0)"), QStringLiteral("300"));
    type(revision, QStringLiteral("avere(1)"), QStringLiteral("300"));
    QTest::mouseClick(find<QPushButton>(revision, QStringLiteral("command1")), Qt::LeftButton);
    const QStringList revised = dump("mc");
    ASSERT_EQ(revised.size(), 3);
    EXPECT_TRUE(revised[1].startsWith(QStringLiteral("00000003 |"))) << revised[1].toStdString();
    EXPECT_TRUE(revised[1].contains(QStringLiteral("| 300 | 0 | 3 |"))) << revised[1].toStdString();

    // "&Elimina" takes it off the books.
    SelectedEntryNumber = QStringLiteral("3");
    revision = show(new MCMG2);
    QTest::mouseClick(find<QPushButton>(revision, QStringLiteral("command2")), Qt::LeftButton);
    EXPECT_EQ(dump("mc").size(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
