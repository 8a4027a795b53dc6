// Amounts in cents: conversions from stored doubles, VAT rounding, Italian formatting and parsing.
#include "core/money/DecimalDigits.h"
#include "core/money/Money.h"
#include "core/money/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// The rate is a percentage, and a result halfway between two cents moves away from zero on both
// sides: 10 percent of 225 cents is 22.5, so the negative amount gives -23, not -22.
TEST(Money, VatRoundsHalfAwayFromZeroToTheCent)
{
    struct Case {
        qint64 taxableCents;
        double rate;
        qint64 vatCents;
    };
    // The rows with halves are 1025 at 10 (102.5), 475 at 22 (104.5) and their negative kin. The
    // two large rows go beyond 32 bits and must still be right to the last cent.
    const Case cases[] = {
        {1025, 10, 103},
        {475, 22, 105},
        {-225, 10, -23},
        {-475, 22, -105},
        {1000, 8.5, 85},
        {333, 4, 13},
        {0, 22, 0},
        {9999999999, 22, 2200000000},   // 21.999.999,9978
        {1234567891, 22, 271604936},    // 2.716.049,3602
    };
    for (const Case& c : cases)
        EXPECT_EQ(VatAmount(Money::fromCents(c.taxableCents), c.rate).cents(), c.vatCents)
            << c.taxableCents << " at " << c.rate;
}

// The VAT contained in a VAT-inclusive amount: the net rounded to the cent, the cent moved to the
// VAT where the VAT of the net would overshoot the gross, the negative amount the mirror.
TEST(Money, ExtractVatSplitsTheGrossIntoNetAndVat)
{
    // In every row net and VAT add up to the gross exactly, which is the rule to keep when the
    // rounding is changed.
    struct Case {
        qint64 grossCents;
        double rate;
        qint64 netCents, vatCents;
    };
    // Take 104 at 10 percent: 104 / 1.10 is 94.5, rounded to 95, and its VAT of 9.5 rounds to 10.
    // Together they make 105, one more than the gross, so the net drops to 94 and the VAT stays
    // 10. For 1 cent at 21 percent the net rounds to the whole cent and nothing is left for VAT.
    const Case cases[] = {
        {12100, 21, 10000, 2100},
        {1005, 21, 830, 175},   // 8,31 + VAT 1,75 would be 10,06: the cent goes to the VAT
        {1000, 21, 826, 174},   // 8,26 + VAT 1,73 is 9,99: stays
        {12200, 22, 10000, 2200},
        {108, 22, 88, 20},
        {1000, 22, 820, 180},
        {104, 10, 94, 10},
        {1000, 10, 909, 91},
        {117, 4, 112, 5},
        {1000, 4, 962, 38},
        {1000, 0, 1000, 0},
        {0, 21, 0, 0},
        {1, 21, 1, 0},
    };
    for (const Case& c : cases) {
        // Each row runs a second time with the sign turned, and both parts must be the exact
        // negatives.
        for (const qint64 sign : {1, -1}) {
            const ExtractedVat split = ExtractVat(Money::fromCents(sign * c.grossCents), c.rate);
            EXPECT_EQ(split.net.cents(), sign * c.netCents) << sign * c.grossCents << " at " << c.rate;
            EXPECT_EQ(split.vat.cents(), sign * c.vatCents) << sign * c.grossCents << " at " << c.rate;
        }
    }
}

// A double seldom holds a decimal figure exactly. The conversion has to round the figure as it
// would be written, so 1.005 gives 101 cents although the stored value lies slightly below it.
TEST(Money, FromDoubleTakesTheDecimalFiguresNotTheirBinaryNeighbours)
{
    struct Case {
        double euros;
        qint64 cents;
    };
    // The smallest values matter too: 0.005 is a half and goes up to 1 cent, -0.004 goes to 0, and
    // 1e-320, a number near the bottom of what a double can hold, must give plain 0.
    const Case cases[] = {
        {0.1 + 0.2, 30},
        {2.675, 268},   // stored as 2.67499999...
        {1.005, 101},
        {-1.005, -101},
        {0.005, 1},
        {-0.004, 0},
        {99999999.99, 9999999999},
        {-99999999.99, -9999999999},
        {1e-320, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Money::fromDouble(c.euros).cents(), c.cents) << c.euros;

    // Amounts in cents, amounts between cents, and amounts too large to keep, whole or saturated:
    // the cents and the ten-thousandths are those of the figures written out.
    const auto units = [](const DecimalDigits& d) {
        // Joins integer and decimal digits into one whole number, so "2" and "68" become 268. If
        // the number does not fit in 64 bits, the conversion fails and the largest or smallest
        // value stands in, by sign.
        bool ok = false;
        const qint64 magnitude = (d.integerDigits + d.fractionDigits).toLongLong(&ok);
        if (!ok)
            return d.negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        return d.negative ? -magnitude : magnitude;
    };
    // 1e17 euros are 10^19 cents, more than a qint64 can hold, so this value and 1e300 test the
    // saturation. 0.00005, 0.00015 and -2.00005 fall halfway between two ten-thousandths.
    std::vector<double> amounts = {0.0, -0.0, 1e13, -1e13, 9.5e13, 1e17, -1e17, 1e300, 0.00005, 0.00015, -2.00005};
    for (double v = 0.013; v < 1e16; v = v * 3.7 + 0.011)
        amounts.insert(amounts.end(), {v, -v, std::round(v * 100) / 100, -std::round(v * 100) / 100});
    // Each amount is checked against its written digits twice: to the cent with the default rule
    // for halves, and to the ten-thousandth with halves to even, where 0.00005 gives 0 units and
    // 0.00015 gives 2.
    for (const double v : amounts) {
        EXPECT_EQ(Money::fromDouble(v).cents(), units(DecimalDigits::fromDouble(v, 2))) << v;
        EXPECT_EQ(FourDecimalAmount::fromDouble(v).units(), units(DecimalDigits::fromDouble(v, 4, HalfRounding::ToEven))) << v;
    }
}

// The value is first taken as its fifteen significant digits and only then rounded to the decimals
// asked for, so the noise beyond the fifteenth digit never decides a rounding.
TEST(Money, DecimalFiguresOfADoubleAreThoseOfItsFifteenDigitsRounded)
{
    struct Case {
        double value;
        int decimals;
        HalfRounding halves;
        const char* figures;  // sign, integer digits, "." and decimals
    };
    const auto away = HalfRounding::AwayFromZero;
    const auto even = HalfRounding::ToEven;
    // 1234567890123.45 has exactly fifteen digits and ends in a half when one decimal is wanted:
    // away from zero gives .5, to even gives .4. The double just above 0.29 still reads as 0.29,
    // and its further decimals are filled with zeros. Rounding may add a digit, as
    // 9999999999999.99 becomes 10000000000000, and a negative value that rounds to zero loses its
    // sign.
    const Case cases[] = {
        {1234567890123.45, 1, away, "1234567890123.5"},
        {1234567890123.45, 1, even, "1234567890123.4"},
        {-1234567890123.45, 1, away, "-1234567890123.5"},
        {9999999999999.99, 2, away, "9999999999999.99"},
        {9999999999999.99, 0, away, "10000000000000"},
        {12345678901234.5, 0, away, "12345678901235"},
        {12345678901234.5, 0, even, "12345678901234"},
        {0.125, 2, away, "0.13"},
        {0.125, 2, even, "0.12"},
        {-0.05, 1, away, "-0.1"},
        {-0.05, 0, away, "0"},
        {0.1 + 0.2, 4, away, "0.3000"},
        {std::nextafter(0.29, 1.0), 20, away, "0.29000000000000000000"},
        {2.675, 3, away, "2.675"},
        {0.25, 1, even, "0.2"},
        {0.25, 1, away, "0.3"},
        {7, 0, away, "7"},
    };
    for (const Case& c : cases) {
        const DecimalDigits d = DecimalDigits::fromDouble(c.value, c.decimals, c.halves);
        // The point is added only when decimals were asked for, since with none there are no
        // fraction digits to follow it.
        const QString figures = (d.negative ? QStringLiteral("-") : QString()) + d.integerDigits
                                + (c.decimals > 0 ? u'.' + d.fractionDigits : QString());
        EXPECT_EQ(figures, QLatin1String(c.figures)) << c.value << " to " << c.decimals;
    }
    // An amount in cents reads back as those cents, however many decimals are asked for.
    for (qint64 cents = 1; cents < 1000000000000000; cents = cents * 7 + 3) {
        // The amounts stay below 10^15 cents, so they have at most fifteen digits and a double can
        // give all of them back.
        for (const qint64 signedCents : {cents, -cents}) {
            // With 0 or 1 decimals both ways have to round alike, with 3 or 4 both have to add
            // zeros.
            for (int decimals = 0; decimals <= 4; ++decimals) {
                const DecimalDigits fromDouble = DecimalDigits::fromDouble(double(signedCents) / 100, decimals);
                // The 2 says that the whole number passed in carries two decimals. This way never
                // goes through a double, which makes it the measure for the other.
                const DecimalDigits fromCents = DecimalDigits::fromScaled(signedCents, 2, decimals);
                EXPECT_EQ(fromDouble.integerDigits + u'.' + fromDouble.fractionDigits, fromCents.integerDigits + u'.' + fromCents.fractionDigits)
                    << signedCents << " cents to " << decimals;
                // The sign is kept apart from the digits, so it needs a check of its own; it
                // matters where a small negative amount rounds to zero, such as -10 cents to no
                // decimals.
                EXPECT_EQ(fromDouble.negative, fromCents.negative) << signedCents;
            }
        }
    }
}

// Sums are made in whole cents. Adding 0.1 ten times as doubles ends slightly below 1, while here
// it is exactly 100 cents.
TEST(Money, LargeAmountsKeepEveryCentThroughSumsAndStorage)
{
    Money total;
    for (int i = 0; i < 10; ++i)
        total += Money::fromDouble(0.1);
    EXPECT_EQ(total, Money::fromCents(100));

    // 99.999.999,99 is past the 32-bit range when counted in cents. One more cent must carry
    // through all the digits, and the way to a double and back must lose nothing.
    const Money big = Money::fromDouble(99999999.99);
    EXPECT_EQ(big + Money::fromDouble(0.01), Money::fromCents(10000000000));
    EXPECT_EQ(big.toDouble(), 99999999.99);
    EXPECT_EQ(Money::fromDouble(big.toDouble()), big);
    EXPECT_EQ((big - big * 2).cents(), -9999999999);
}

// These patterns are written with a comma for thousands and a point for decimals, and the text
// comes out the other way round: "#,##0.00" turns 1200 into "1.200,00".
TEST(NumberFormat, ProgramPatternsGiveItalianFigures)
{
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // Without a comma in the pattern nothing is grouped, and digits beyond the pattern's length
    // are kept: "#0.00" gives "1234567,89". A "#" shows no digit for zero, so 0 and 0.4 give an
    // empty text, while each "0" forces a digit and 42 becomes "00042". Rounding comes before
    // grouping, so 999.995 gains its thousands point as "1.000,00", and -0.004 shows no minus.
    const Case cases[] = {
        {1234.56, "###,###,##0.00", "1.234,56"},
        {-1234.56, "###,###,##0.00", "-1.234,56"},
        {0, "###,###,##0.00", "0,00"},
        {-0.004, "###,###,##0.00", "0,00"},
        {99999999.99, "###,###,##0.00", "99.999.999,99"},
        {1e9, "####,###,##0.00", "1.000.000.000,00"},
        {123456.785, "##,###,##0.00", "123.456,79"},
        {999.995, "###,##0.00", "1.000,00"},
        {1200, "#,##0.00", "1.200,00"},
        {1234567.891, "#0.00", "1234567,89"},
        {2.675, "#0.00", "2,68"},
        {-2.5, "######0.00", "-2,50"},
        {2.5399, "###0.00", "2,54"},
        {0, "###", ""},
        {0.4, "#", ""},
        {0.5, "#", "1"},
        {1234, "######", "1234"},
        {7, "##0", "7"},
        {42, "00000", "00042"},
        {12345678, "00000000", "12345678"},
        {3.14159, "0.00", "3,14"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.value << " " << c.pattern;
}

// Amounts in cents follow the same patterns, rounded away from zero when the pattern has no
// decimals: 150 cents give "2" and -150 give "-2". At -49 cents the result is zero, and the minus
// goes with it.
TEST(NumberFormat, AmountsFormatExactly)
{
    EXPECT_EQ(FormatAmount(Money::fromCents(123456), QStringLiteral("###,###,##0.00")), QStringLiteral("1.234,56"));
    EXPECT_EQ(FormatAmount(Money::fromCents(-9999999999), QStringLiteral("###,###,##0.00")), QStringLiteral("-99.999.999,99"));
    EXPECT_EQ(FormatAmount(Money::fromCents(150), QStringLiteral("###")), QStringLiteral("2"));
    EXPECT_EQ(FormatAmount(Money::fromCents(-150), QStringLiteral("##0")), QStringLiteral("-2"));
    EXPECT_EQ(FormatAmount(Money::fromCents(-49), QStringLiteral("##0")), QStringLiteral("0"));
}

// Here the pattern itself is already Italian, with the point for thousands and the comma for
// decimals. The two kinds of pattern must not be mixed up: "0,000" means three decimals here, so
// 0.5 gives "0,500".
TEST(NumberFormat, SheetPatternsAreWrittenTheItalianWayRound)
{
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // A lone "#" before the comma group still hides zero, so 0 with "#.###" is empty, while
    // "#.##0" shows "0".
    const Case cases[] = {
        {1234.5, "#.##0,00", "1.234,50"},
        {-1234.5, "#.##0,00", "-1.234,50"},
        {1234567.5, "###.##0,00", "1.234.567,50"},
        {1234.56, "#.##0,0", "1.234,6"},
        {0, "#.###", ""},
        {1234, "#.###", "1.234"},
        {0, "#.##0", "0"},
        {1234.56, "0,0", "1234,6"},
        {0.5, "0,000", "0,500"},
        {7, "#", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatSheetNumber(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text))
            << c.value << " " << c.pattern;
}

// A point followed by three digits separates thousands, so "1.234" is 1234 euros, or 123400 cents.
// Blanks around the text, a leading plus and a missing integer part are accepted, and a single
// decimal counts as tenths: "10,5" is 1050.
TEST(NumberFormat, ParsesItalianAmounts)
{
    struct Case {
        const char* text;
        qint64 cents;
    };
    const Case cases[] = {
        {"1.234,56", 123456},
        {"1234,56", 123456},
        {"-1.234,56", -123456},
        {" 10,5 ", 1050},
        {"99.999.999,99", 9999999999},
        {"1.234", 123400},
        {"0", 0},
        {",5", 50},
        {"+3", 300},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseAmount(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(parsed->cents(), c.cents) << c.text;
    }
}

// Points must stand at every third digit or not at all, which refuses "1.5" and "1234" grouped as
// in "1.234.5678". At most two decimals may follow the comma, and a comma with nothing after it is
// refused as well. "1.5" could be meant as one and a half, but it is not read that way.
TEST(NumberFormat, RefusesAmountsItCannotReadWithoutGuessing)
{
    for (const char* text : {"", " ", "-", "abc", "1.5", "1,234", "1.23,4", "12.34.567", "1.234.5678", "1,2,3",
                             "--1", "1 000", "1e3", "12a", "1.234,", "1234567890123456"})
        EXPECT_FALSE(ParseAmount(QString::fromLatin1(text)).has_value()) << text;
}

// These texts are already in the form the pattern writes, so they must come back letter for
// letter. "10,5" would not belong here, since it comes back as "10,50".
TEST(NumberFormat, ParsedAmountsFormatBackUnchanged)
{
    for (const char* text : {"99.999.999,99", "-0,01", "1.000.000,00", "0,00"}) {
        const auto parsed = ParseAmount(QString::fromLatin1(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(FormatAmount(*parsed, QStringLiteral("###,###,##0.00")), QString::fromLatin1(text));
    }
}

// A record keeps an amount as an 8-byte number: what it cannot give back to the cent is refused
// when typed, with the reason.
TEST(NumberFormat, RefusesAmountsARecordCannotKeepToTheCent)
{
    // The refusal starts at another value than the one expected, so None below proves that the
    // call has set it. Leading zeros do not count towards the size: "0000000000000001,01" is just
    // 1,01.
    for (const char* text : {"9.999.999.999.999,99", "-9999999999999,99", "0000000000000001,01", "1.234.567.890.123,45"}) {
        AmountRefusal why = AmountRefusal::TooLarge;
        const auto parsed = ParseAmount(QString::fromLatin1(text), &why);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(why, AmountRefusal::None);
        // This is the property the limit protects: the amount turned into a double and back is the
        // same to the cent.
        EXPECT_EQ(Money::fromDouble(parsed->toDouble()), *parsed) << text;
    }
    // 10000000000000 is one cent above the largest amount accepted. The last text has 22 digits,
    // too many for a 64-bit number, and must still be reported as too large rather than
    // unreadable.
    for (const char* text : {"12.345.678.901.234,56", "10000000000000", "-99.999.999.999.999,99", "1234567890123456789012"}) {
        AmountRefusal why = AmountRefusal::None;
        EXPECT_FALSE(ParseAmount(QString::fromLatin1(text), &why).has_value()) << text;
        EXPECT_EQ(why, AmountRefusal::TooLarge) << text;
    }
    EXPECT_EQ(AmountRefusalText(AmountRefusal::TooLarge), QStringLiteral("Importo troppo grande: il massimo è 9.999.999.999.999,99"));
    // A text that is not an amount gives a reason of its own, so the user is not told that "1,234"
    // is too large.
    AmountRefusal why = AmountRefusal::None;
    EXPECT_FALSE(ParseAmount(QStringLiteral("1,234"), &why).has_value());
    EXPECT_EQ(why, AmountRefusal::Unreadable);
    EXPECT_EQ(AmountRefusalText(why), QStringLiteral("Importo non valido"));
    // When nothing was refused there is no message to show.
    EXPECT_TRUE(AmountRefusalText(AmountRefusal::None).isEmpty());
}

} // namespace
