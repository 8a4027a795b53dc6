// The closing and opening entry windows, used through their controls on the test company.
#include "journal_windows/JournalWindowFixture.h"
#include "yearend/windows/ClosingDialog.h"
#include "yearend_windows/ClosingAccounts.h"

#include <QPointer>
#include <QPushButton>

#include <functional>
#include <vector>

namespace {

// The tests find each control by its object name. A QPointer to the window tells whether it
// closed, being null once the window is deleted.
class ClosingWindow : public JournalWindowTest {
protected:
    void SetUp() override
    {
        JournalWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(PutClosingAccounts());
        // An account of nature "p" with 500 on it, beside the accounts of nature "e". The income
        // statement closing must leave it alone, which the count of two new lines in the first
        // test shows.
        ASSERT_NO_FATAL_FAILURE(PutClosingAccount("09903", "Società Forlì", "s", "p", 0, 500));
    }
    static void click(QWidget* window, const char* button)
    {
        QTest::mouseClick(find<QPushButton>(window, QLatin1String(button)), Qt::LeftButton);
        // Lets the pending events run, the deferred deletion of a closed window among them, so the
        // tests can look at their QPointer right after the click.
        QTest::qWait(0);
    }
    // The second of January of the working year. The tests strip the slashes from the returned
    // copy to get the digits to type.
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
    // A real date, but of 1999: only the check against the working year can refuse it.
    type(window, QStringLiteral("text1"), QStringLiteral("02011999"));
    click(window, "command1");
    ASSERT_FALSE(window.isNull());
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(dump("mc"), before);

    type(window, QStringLiteral("text1"), date().remove(u'/'));
    // The letter is dropped as it is typed and the digits around it stay.
    type(window, QStringLiteral("text3"), QStringLiteral("4x2"));
    EXPECT_EQ(find<QLineEdit>(window, QStringLiteral("text3"))->text(), QStringLiteral("42"));
    // Emptied so that the count of one below covers only what the posting itself shows.
    messages.shown.clear();
    click(window, "command1");
    EXPECT_TRUE(window.isNull());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("L'operazione successiva"))) << messages.shown[0].text.toStdString();
    const QStringList lines = dump("mc");
    // One revenue to close makes two lines, its own and that of the transit account.
    ASSERT_EQ(lines.size(), before.size() + 2);
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Chiusura a profitti e perdite")));

    // The same closing again, with a good date: the window closes as after a posting, but the
    // message differs and the journal stays the same.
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
    // This kind shows its reminder as the window opens, before anything is clicked.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("CHIUSURA CONTI PATRIMONIALI"));
    // No "Bilancio di chiusura" in this chart: the focus goes back to the transit field.
    type(closing, QStringLiteral("text1"), date().remove(u'/'));
    // The date typed above is valid, so only the transit account can hold the entry back.
    const QStringList before = dump("mc");
    find<QLineEdit>(closing, QStringLiteral("text2"))->setText(QStringLiteral("Bilancio di chiusura"));
    click(closing, "command1");
    ASSERT_FALSE(closing.isNull());
    EXPECT_EQ(dump("mc"), before);
    closing->close();

    QPointer<ClosingDialog> opening = show(new ClosingDialog(ClosingKind::Opening));
    EXPECT_EQ(find<QLineEdit>(opening, QStringLiteral("text2"))->text(), QStringLiteral("Bilancio apertura"));
    // Emptied so that the message found below comes from the click and not from the opening of the
    // window.
    messages.shown.clear();
    click(opening, "command1");
    ASSERT_FALSE(opening.isNull()) << "an untouched date is not today's here";
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("La data inserita non è valida"));
    EXPECT_EQ(dump("mc"), before);
    opening->close();
}

// A date refused by Tab or by a click into the transit account, or a transit account refused by a
// click into the date, typed again: OK clicked from the field, or reached by Tab and pressed by
// Space, posts the entry on the date and the account the window shows; an untouched date is
// today's.
TEST_F(ClosingWindow, TheEntryPostedIsTheOneShown)
{
    // Fixes the day the windows take as today's, so the case of the untouched date can expect 0308
    // on any day the test is run.
    TodayText = QStringLiteral("08/03/") + year();
    // Types day 32 of month 13, leaves the field in the way given and expects one message and the
    // focus back on the date. The 3012 typed next has no year; the window adds the working one,
    // hence the 1230 expected in the cases.
    const auto refusedDate = [this](QWidget* window, const std::function<void()>& leave) {
        type(window, QStringLiteral("text1"), QStringLiteral("3213"));
        leave();
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text1"));
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("La data inserita non è valida"));
        type(window, QStringLiteral("text1"), QStringLiteral("3012"));
    };
    struct Case {
        const char* name;
        std::function<void(QWidget*)> steps;
        QString date;  // of every line, "yyyymmdd"
    };
    const std::vector<Case> cases = {
        {"the date untouched", [](QWidget*) {}, year() + QStringLiteral("0308")},
        {"a date refused by Tab",
         [&](QWidget* window) { refusedDate(window, [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }); },
         year() + QStringLiteral("1230")},
        {"a date refused by a click into the transit account",
         [&](QWidget* window) {
             refusedDate(window, [window] { QTest::mouseClick(find<QWidget>(window, QStringLiteral("text2")), Qt::LeftButton); });
         },
         year() + QStringLiteral("1230")},
        {"a transit account refused by a click into the date",
         [this](QWidget* window) {
             type(window, QStringLiteral("text1"), QStringLiteral("3012"));
             type(window, QStringLiteral("text2"), QStringLiteral("Nessuno"));
             // The beeps are never reset between the cases, so the check is on the difference. A
             // refused transit account beeps, where a refused date shows a message.
             const int beeps = messages.beeps;
             QTest::mouseClick(find<QWidget>(window, QStringLiteral("text1")), Qt::LeftButton);
             EXPECT_EQ(messages.beeps, beeps + 1);
             EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("text2"));
             type(window, QStringLiteral("text2"), QStringLiteral("Profitti e perdite"));
         },
         year() + QStringLiteral("1230")},
    };
    for (const Case& c : cases) {
        for (const bool byKey : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (byKey ? ", Space" : ", clicked"));
            // Puts back the 150 that the round before closed. Without it the second of the eight
            // rounds would find no revenue to post.
            ASSERT_NO_FATAL_FAILURE(PutClosingAccounts());
            // An empty status record takes away the mark of a closing already made, which would
            // otherwise end the round with "Operazione già effettuata".
            ASSERT_EQ(VmxPut(YearStatusArchive.Handle, QStringLiteral("1"), YearStatusRecord{}, WriteMode::Write), 0);
            const QStringList before = dump("mc");
            QPointer<ClosingDialog> window = show(new ClosingDialog(ClosingKind::IncomeStatement));
            messages.shown.clear();
            c.steps(window);
            // Drops the message of a date refused in the steps, so that the one message counted
            // below is that of the posting.
            messages.shown.clear();
            if (byKey) {
                auto* ok = find<QPushButton>(window, QStringLiteral("command1"));
                // Three Tabs at most: if OK cannot be reached the loop ends and the check after it
                // fails, instead of going round the fields for ever.
                for (int tabs = 0; tabs < 3 && QApplication::focusWidget() != ok; ++tabs)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), ok);
                QTest::keyClick(ok, Qt::Key_Space);
                QTest::qWait(0);
            } else {
                click(window, "command1");
            }
            EXPECT_TRUE(window.isNull());
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("L'operazione successiva")));
            // The journal is not emptied between rounds, so the lines of this one are those after
            // the earlier ones.
            const QStringList posted = dump("mc").mid(before.size());
            // Without this check an empty list would pass the loop below with nothing compared.
            ASSERT_FALSE(posted.isEmpty());
            for (const QString& line : posted)
                EXPECT_TRUE(line.contains(c.date)) << line.toStdString();
            EXPECT_TRUE(posted.join(u'\n').contains(QStringLiteral("09901"))) << "the transit account shown";
        }
    }
}

} // namespace
