// The three validators of typed dates: calendar, leap years, year limits, empty masks, messages.
#include "core/RunValues.h"
#include "core/dates/DateValidation.h"
#include "core/messages/ShowMessage.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

using Validator = bool (*)(QString&);

// The text afterwards matters because validators take it by reference and may clear it.
struct Case {
    const char* text;
    bool valid;
    const char* textAfter; // what the caller's variable holds afterwards
};

// Runs one validator over a table: a valid date passes silently and unchanged; a refused one
// beeps once and shows exactly the one message.
void expectCases(Validator validate, std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        // A new presenter for each row keeps the counts of boxes and beeps from adding up over the
        // table.
        ScriptedMessagePresenter presenter;
        QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(validate(text), c.valid) << c.text;
        EXPECT_EQ(text, QString::fromUtf8(c.textAfter)) << c.text;
        if (c.valid) {
            EXPECT_TRUE(presenter.shown.empty()) << c.text;
            EXPECT_EQ(presenter.beeps, 0) << c.text;
        } else {
            ASSERT_EQ(presenter.shown.size(), 1u) << c.text;
            EXPECT_EQ(presenter.shown[0].text, QStringLiteral("La data inserita non è valida"));
            EXPECT_EQ(presenter.shown[0].style, 48);
            EXPECT_EQ(presenter.shown[0].title, QStringLiteral("Errore"));
            EXPECT_EQ(presenter.beeps, 1) << c.text;
        }
    }
}

// Both year limits are included. 2000 is a leap year because 400 divides it, while 1900 is not, so
// the same day and month pass in one and fail in the other. Dashes pass as well as slashes.
TEST(DateValidation, ValidateDateKnowsTheGregorianCalendarFrom1900To2099)
{
    expectCases(ValidateDate, {
        {"29/02/2000", true, "29/02/2000"},
        {"29/02/2012", true, "29/02/2012"},
        {"29/02/2024", true, "29/02/2024"},
        {"29/02/2028", true, "29/02/2028"},
        {"01/01/1900", true, "01/01/1900"},
        {"31/12/2099", true, "31/12/2099"},
        {"30/04/2011", true, "30/04/2011"},
        {"05-03-2011", true, "05-03-2011"},
        {"29/02/1900", false, "29/02/1900"},
        {"29/02/2011", false, "29/02/2011"},
        {"30/02/2012", false, "30/02/2012"},
        {"31/04/2011", false, "31/04/2011"},
        {"31/06/2011", false, "31/06/2011"},
        {"31/09/2011", false, "31/09/2011"},
        {"31/11/2011", false, "31/11/2011"},
        {"32/01/2011", false, "32/01/2011"},
        {"05/13/2011", false, "05/13/2011"},
        {"05/00/2011", false, "05/00/2011"},
        {"31/12/1899", false, "31/12/1899"},
        {"01/01/2100", false, "01/01/2100"},
    });
}

// In this table the texts cleared are those whose first two characters give no day above zero:
// "00", "ab", "__" or nothing. When a day can be read, as in "1a" or " 5", the text is refused but
// kept, so the user can correct it. Length is strict too: a trailing blank is enough to refuse a
// good date.
TEST(DateValidation, MalformedTextIsRefusedAndOnlyEmptyFormsAreCleared)
{
    expectCases(ValidateDate, {
        {"__/__/____", false, ""},
        {"__/__/__", false, ""},
        {"", false, ""},
        {"00/03/2011", false, ""},
        {"ab/03/2011", false, ""},
        {"__/03/2011", false, ""},
        {"5/3/2011", false, "5/3/2011"},
        {"05/03/11", false, "05/03/11"},
        {"05/03/201", false, "05/03/201"},
        {"05/03/2011 ", false, "05/03/2011 "},
        {"05/03/201_", false, "05/03/201_"},
        {"1a/03/2011", false, "1a/03/2011"},
        {"05/0a/2011", false, "05/0a/2011"},
        {"05/03/20x1", false, "05/03/20x1"},
        {"05/03/-011", false, "05/03/-011"},
        {" 5/03/2011", false, " 5/03/2011"},
    });
}

// The wider range does not loosen the calendar: 2100 is an allowed year, yet 29/02/2100 is refused
// because 2100 is not a leap year.
TEST(DateValidation, From1850AllowsYears1850To2100)
{
    expectCases(ValidateDateFrom1850, {
        {"01/01/1850", true, "01/01/1850"},
        {"31/12/2100", true, "31/12/2100"},
        {"29/02/2000", true, "29/02/2000"},
        {"31/12/1849", false, "31/12/1849"},
        {"01/01/2101", false, "01/01/2101"},
        {"29/02/1900", false, "29/02/1900"},
        {"29/02/2100", false, "29/02/2100"},
        {"__/__/____", false, ""},
        {"12/o5/1960", false, "12/o5/1960"},
    });
}

TEST(DateValidation, WorkingYearDatesMustLieInTheChosenYear)
{
    // CurrentYear is shared by the whole program and is not restored afterwards, so a test of this
    // validator has to set or clear it first.
    CurrentYear = QStringLiteral("2020");
    expectCases(ValidateDateInWorkingYear, {
        {"29/02/2020", true, "29/02/2020"},
        {"01/01/2020", true, "01/01/2020"},
        {"31/12/2020", true, "31/12/2020"},
        {"29/02/2021", false, "29/02/2021"},
        {"01/01/2019", false, "01/01/2019"},
        {"01/01/2021", false, "01/01/2021"},
        {"30/02/2020", false, "30/02/2020"},
        {"31/04/2020", false, "31/04/2020"},
        {"1a/03/2020", false, "1a/03/2020"},
        {"__/__/____", false, ""},
    });
    CurrentYear = QStringLiteral("2028");
    expectCases(ValidateDateInWorkingYear, {{"29/02/2028", true, "29/02/2028"}});
    // 2100 lies beyond the limit of ValidateDate, but here the chosen year alone sets the range:
    // 28 February passes, and 29 February fails only because the year is not a leap one.
    CurrentYear = QStringLiteral("2100");
    expectCases(ValidateDateInWorkingYear, {{"29/02/2100", false, "29/02/2100"}, {"28/02/2100", true, "28/02/2100"}});
}

TEST(DateValidation, NoWorkingYearChosenAcceptsNoDate)
{
    CurrentYear.clear();
    // An empty working year must not be read as zero, or a date in the year 0000 would match it.
    expectCases(ValidateDateInWorkingYear, {{"01/01/0000", false, "01/01/0000"}, {"05/03/2011", false, "05/03/2011"}});
}

} // namespace
