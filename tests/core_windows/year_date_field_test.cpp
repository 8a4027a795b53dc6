// The date fields that offer the working year: entered without a date they start from the year's
// template; a date they hold, whoever put it there, stays as it is however the field is entered,
// and typed over whole it starts from the year again.
#include "core/RunValues.h"
#include "core/windows/fields/MaskedEdit.h"
#include "core/windows/fields/YearDateField.h"
#include "support/FocusSteps.h"
#include "support/WidgetTestApp.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

class YearDateField : public ::testing::Test {
protected:
    void SetUp() override
    {
        YearDateMask = QStringLiteral("__/__/2026");
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{before, date, after})
            layout->addWidget(w);
        StartDateFromYearOnEntry(date);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { YearDateMask.clear(); }

    void tabInto()
    {
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
    }
    void backtabInto()
    {
        after->setFocus();
        QTest::keyClick(after, Qt::Key_Backtab);
    }
    void clickInto()
    {
        before->setFocus();
        QTest::mouseClick(date, Qt::LeftButton);
    }

    WidgetTestApp app;
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    MaskedEdit* date = new MaskedEdit(&window);
    QLineEdit* after = new QLineEdit(&window);
};

TEST_F(YearDateField, OnlyAFieldWithoutADateStartsFromTheYear)
{
    struct Case {
        const char* holds;  // what the field holds before it is entered
        const char* shows;  // what it shows once entered
        int caret;          // after a click: where typing goes
    };
    const Case cases[] = {
        {"", "__/__/2026", 0},
        {"__/__/____", "__/__/2026", 0},
        {"__/__/2026", "__/__/2026", 0},
        {"17/03/2026", "17/03/2026", -1},  // a date the window put there (a line chosen, a proposal)
        {"05/04/2025", "05/04/2025", -1},  // of another year
        {"1_/__/2026", "1_/__/2026", 1},   // typed in part, to be finished
        {"32/03/2026", "32/03/2026", -1},  // refused, to be corrected
    };
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Tab", [this] { tabInto(); }}, {"Shift+Tab", [this] { backtabInto(); }}, {"click", [this] { clickInto(); }}};
    for (const Case& c : cases) {
        for (const auto& [way, enter] : ways) {
            SCOPED_TRACE(std::string(c.holds) + ", " + way);
            date->setEditMask(QString());
            date->setText(QLatin1String(c.holds));
            enter();
            ASSERT_TRUE(date->hasFocus());
            EXPECT_EQ(date->text(), QLatin1String(c.shows));
            EXPECT_EQ(date->EditMask(), QStringLiteral("%%/%%/%%%%"));
            if (c.caret >= 0 && QLatin1String(way) == QLatin1String("click")) {
                EXPECT_EQ(date->cursorPosition(), c.caret);
            }
            // Passing through changes nothing either.
            QTest::keyClick(date, Qt::Key_Tab);
            EXPECT_EQ(date->text(), QLatin1String(c.shows));
        }
    }
}

// A date selected whole (as Tab leaves it) typed over starts from the year, so that day and month
// are typed as in an empty field, or the whole date with another year; a click on the day types
// over day and month only.
TEST_F(YearDateField, ADateTypedOverStartsFromTheYear)
{
    struct Case {
        const char* typed;
        bool selectedWhole;
        const char* shows;
    };
    const Case cases[] = {
        {"1603", true, "16/03/2026"},
        {"16032025", true, "16/03/2025"},
        {"1", true, "1_/__/2026"},
        {"1603", false, "16/03/2025"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        date->setText(QStringLiteral("05/04/2025"));
        after->setFocus();
        if (c.selectedWhole) {
            tabInto();
            ASSERT_EQ(date->selectedText(), date->text());
        } else {
            ClickOnTheDay(date);
        }
        QTest::keyClicks(date, QLatin1String(c.typed));
        EXPECT_EQ(date->text(), QLatin1String(c.shows));
    }
}

// Given back by the program (a leave check that refused the date sets its text and the focus), the
// field holds the date with the caret past it, or short of the year where the typing stopped: the
// date typed again goes over the whole.
TEST_F(YearDateField, ADateGivenBackByTheProgramIsTypedAgainOverTheWhole)
{
    for (const int caret : {10, 6}) {
        SCOPED_TRACE(caret);
        after->setFocus();
        date->setEditMask(QStringLiteral("%%/%%/%%%%"));
        date->setText(QStringLiteral("32/03/2026"));
        date->setCursorPosition(caret);
        date->setFocus();
        EXPECT_EQ(date->selectedText(), date->text());
        QTest::keyClicks(date, QStringLiteral("1003"));
        EXPECT_EQ(date->text(), QStringLiteral("10/03/2026"));
    }
}

// Every place emptied by the user, however: the field shows the year's template, as one that holds
// no date.
TEST_F(YearDateField, ADateClearedShowsTheYearOnceMore)
{
    const std::pair<const char*, std::function<void()>> clearings[] = {
        {"Delete over the whole", [this] { QTest::keyClick(date, Qt::Key_Delete); }},
        {"Backspace over the whole", [this] { QTest::keyClick(date, Qt::Key_Backspace); }},
        {"Backspace over each digit",
         [this] {
             date->setCursorPosition(10);
             for (int digit = 0; digit < 8; ++digit)
                 QTest::keyClick(date, Qt::Key_Backspace);
         }},
    };
    for (const auto& [how, clear] : clearings) {
        SCOPED_TRACE(how);
        date->setEditMask(QString());
        date->setText(QStringLiteral("05/04/2025"));
        tabInto();
        ASSERT_EQ(date->selectedText(), date->text());
        clear();
        EXPECT_EQ(date->text(), QStringLiteral("__/__/2026"));
        EXPECT_EQ(date->cursorPosition(), 0);
        QTest::keyClicks(date, QStringLiteral("1603"));
        EXPECT_EQ(date->text(), QStringLiteral("16/03/2026"));
    }
}

TEST_F(YearDateField, AnEmptiedFieldStartsFromTheYearOnceMore)
{
    tabInto();
    QTest::keyClicks(date, QStringLiteral("1603"));
    QTest::keyClick(date, Qt::Key_Tab);
    EmptyDateField(date);
    EXPECT_EQ(date->text(), QString());
    EXPECT_EQ(date->EditMask(), QString());
    backtabInto();
    EXPECT_EQ(date->text(), QStringLiteral("__/__/2026"));
    EXPECT_EQ(date->cursorPosition(), 0);
}

} // namespace
