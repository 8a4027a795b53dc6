// The open-item reference window through its controls: the account named, refused or corrected,
// its lines listed, and the lines grouped.
#include "journal/JournalLines.h"
#include "journal/JournalListRows.h"
#include "journal/windows/VARRIFP.h"
#include "journal_windows/JournalWindowFixture.h"
#include "support/ChartEntries.h"

#include <QListWidget>

namespace {

class OpenItemReferenceWindow : public JournalWindowTest {
protected:
    void SetUp() override
    {
        JournalWindowTest::SetUp();
        ASSERT_TRUE(PutChartEntry({.code = "00103", .name = "Società Forlì", .level = "c"}));
        ASSERT_TRUE(PutChartEntry({.code = "00104", .name = "Rossi Spa", .level = "c"}));
        putLine(1, QStringLiteral("00103"), QStringLiteral("000001"));
        putLine(2, QStringLiteral("00103"), QStringLiteral("000002"));
        putLine(3, QStringLiteral("00104"), QStringLiteral("000003"));
    }
    // Journal line `number` on `account`, in the open item of document `document` of 10 January.
    static void putLine(int number, const QString& account, const QString& document)
    {
        JournalLineRecord line;
        line.RegistrationDate = year() + QStringLiteral("0110");
        line.AccountCode = account;
        line.Debit = 10;
        line.Description = QStringLiteral("Riga ") + QString::number(number);
        line.OpenItemReference = account + line.RegistrationDate + document;
        JournalLines::put(number, line);
    }
    // The account's lines by open item: the line keys, "-" before each item.
    static QStringList items(const QString& account)
    {
        QStringList out;
        for (const JournalListRow& row : ListOpenItemLines(account))
            out << (row.separator ? QStringLiteral("-") : row.key.right(1));
        return out;
    }
};

// The name refused as it is left (by Tab or a click on the list), corrected and left: the lines of
// the name shown are listed, and "Raggruppa", clicked or pressed by Alt+R, groups the lines chosen
// there into one open item.
TEST_F(OpenItemReferenceWindow, TheLinesListedAndGroupedAreThoseOfTheNameShown)
{
    const RefusedMove moves[] = {
        {"Tab", [](QWidget*, QWidget* name) { QTest::keyClick(name, Qt::Key_Tab); }},
        {"a click on the list", [](QWidget* window, QWidget*) { QTest::mouseClick(find<QWidget>(window, QStringLiteral("List1")), Qt::LeftButton); }},
    };
    for (const RefusedMove& move : moves) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(move.way) + (byKey ? ", Alt+R" : ", a click"));
            putLine(2, QStringLiteral("00103"), QStringLiteral("000002"));
            ASSERT_EQ(items(QStringLiteral("00103")), (QStringList{"-", "1", "-", "2"}));
            auto* window = show(new VARRIFP);
            auto* name = find<QLineEdit>(window, QStringLiteral("text1"));
            auto* list = find<QListWidget>(window, QStringLiteral("List1"));
            type(window, QStringLiteral("text1"), QStringLiteral("Rossi Spa"));
            QTest::keyClick(name, Qt::Key_Tab);
            ASSERT_EQ(list->count(), 2);
            type(window, QStringLiteral("text1"), QStringLiteral("Nessuno"));
            messages.beeps = 0;
            move.leave(window, name);
            EXPECT_EQ(messages.beeps, 1);
            ASSERT_EQ(QApplication::focusWidget(), name);
            EXPECT_EQ(list->count(), 0);
            type(window, QStringLiteral("text1"), QStringLiteral("Società Forlì"));
            QTest::keyClick(name, Qt::Key_Tab);
            ASSERT_EQ(list->count(), 4);
            for (const int row : {1, 3})
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            pressRegistra(find<QPushButton>(window, QStringLiteral("command1")), byKey);
            EXPECT_EQ(items(QStringLiteral("00103")), (QStringList{"-", "1", "2"}));
            EXPECT_EQ(items(QStringLiteral("00104")), (QStringList{"-", "3"}));
            EXPECT_EQ(messages.beeps, 1);
            EXPECT_TRUE(messages.shown.empty());
            window->close();
        }
    }
}

} // namespace
