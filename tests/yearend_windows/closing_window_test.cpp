// The closing and opening entry windows, used through their controls on the test company.
#include "journal_windows/JournalWindowFixture.h"
#include "yearend/windows/ClosingDialog.h"
#include "yearend_windows/ClosingAccounts.h"

#include <QPointer>
#include <QPushButton>

namespace {

class ClosingWindow : public JournalWindowTest {
protected:
    void SetUp() override
    {
        JournalWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(PutClosingAccounts());
        ASSERT_NO_FATAL_FAILURE(PutClosingAccount("09903", "Società Forlì", "s", "p", 0, 500));
    }
    static void click(QWidget* window, const char* button)
    {
        QTest::mouseClick(find<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
        QTest::qWait(0);
    }
    static QString date() { return QStringLiteral("02/01/") + year(); }
};

TEST_F(ClosingWindow, IncomeStatementClosingPostsOnceAndSaysWhatFollows)
{
    QPointer<ClosingDialog> window = show(new ClosingDialog(ClosingKind::IncomeStatement));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Chiusura conti economici"));
    EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("text2"))->text(), QStringLiteral("Profitti e perdite"));
    EXPECT_TRUE(messages.shown.empty());

    // A date outside the working year is refused at the click too: nothing reaches the journal.
    const QStringList before = dump("mc");
    type(window, QStringLiteral("text1"), QStringLiteral("02011999"));
    click(window, "command1");
    ASSERT_FALSE(window.isNull());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(dump("mc"), before);

    type(window, QStringLiteral("text1"), date().remove(u'/'));
    type(window, QStringLiteral("text3"), QStringLiteral("4x2"));
    EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("text3"))->text(), QStringLiteral("42"));
    messages.shown.clear();
    click(window, "command1");
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("L'operazione successiva"))) << messages.shown[0].text.toStdString();
    const QStringList lines = dump("mc");
    ASSERT_EQ(lines.size(), before.size() + 2);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Chiusura a profitti e perdite")));

    QPointer<ClosingDialog> again = show(new ClosingDialog(ClosingKind::IncomeStatement));
    type(again, QStringLiteral("text1"), date().remove(u'/'));
    click(again, "command1");
    EXPECT_TRUE(again.isNull());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Operazione già effettuata"));
    EXPECT_EQ(dump("mc"), lines);
}

TEST_F(ClosingWindow, ReminderBadTransitAndUntypedOpeningDate)
{
    QPointer<ClosingDialog> closing = show(new ClosingDialog(ClosingKind::BalanceSheet));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("CHIUSURA CONTI PATRIMONIALI"));
    // No "Bilancio di chiusura" in this chart: the focus goes back to the transit field.
    type(closing, QStringLiteral("text1"), date().remove(u'/'));
    const QStringList before = dump("mc");
    find<QLineEdit>(closing, QStringLiteral("text2"))->setText(QStringLiteral("Bilancio di chiusura"));
    click(closing, "command1");
    ASSERT_FALSE(closing.isNull());
    EXPECT_EQ(dump("mc"), before);
    closing->close();

    QPointer<ClosingDialog> opening = show(new ClosingDialog(ClosingKind::Opening));
    EXPECT_EQ(find<QLineEdit>(opening, QStringLiteral("text2"))->text(), QStringLiteral("Bilancio apertura"));
    messages.shown.clear();
    click(opening, "command1");
    ASSERT_FALSE(opening.isNull()) << "an untouched date is not today's here";
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(dump("mc"), before);
    opening->close();
}

} // namespace
