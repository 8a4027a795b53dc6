// Conversions between typed, stored and digit forms of dates.
#include "core/dates/DateForms.h"

#include <gtest/gtest.h>

namespace {

TEST(DateForms, ConvertBetweenTypedStoredAndDigitForms)
{
    EXPECT_EQ(DateToYmd(QStringLiteral("05/03/2011")), QStringLiteral("20110305"));
    EXPECT_EQ(YmdToDmyDigits(QStringLiteral("20110305")), QStringLiteral("05032011"));
    EXPECT_EQ(DmyDigitsToDate(QStringLiteral("05032011")), QStringLiteral("05/03/2011"));
    EXPECT_EQ(DmyDigitsToDate(YmdToDmyDigits(DateToYmd(QStringLiteral("29/02/2024")))), QStringLiteral("29/02/2024"));
}

TEST(DateForms, ShortTextsGiveTheSameCutsOfWhatIsThere)
{
    EXPECT_EQ(DateToYmd(QString()), QString());
    EXPECT_EQ(YmdToDmyDigits(QString()), QString());
    EXPECT_EQ(DmyDigitsToDate(QString()), QStringLiteral("//"));
    // The pieces are cut by position, without checking separators: the last four characters
    // "5/03", then "03" from the fourth, then the first two, "05".
    EXPECT_EQ(DateToYmd(QStringLiteral("05/03")), QStringLiteral("5/030305"));
    // The year is the last four characters, so with only four digits it repeats the day and month.
    EXPECT_EQ(DmyDigitsToDate(QStringLiteral("0503")), QStringLiteral("05/03/0503"));
}

} // namespace
