// Due dates and amounts of the instalments of a document under its payment terms.
#include "core/duedates/DueSchedule.h"
#include "core/duedates/InstalmentPlan.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Instalments, first instalment, due day, August rule, skip August.
PaymentTermsRecord terms(int instalments, int first, int dueDay, int augustRule = 0, int skipAugust = 0)
{
    // The defaults of 0 leave both August settings off, so a row of the table names them only when
    // it tests them.
    PaymentTermsRecord t;
    t.Kind = QStringLiteral("rd");
    t.Instalments = std::int16_t(instalments);
    t.FirstInstalment = std::int16_t(first);
    t.DueDay = std::int16_t(dueDay);
    t.AugustRule = std::int16_t(augustRule);
    t.SkipAugust = std::int16_t(skipAugust);
    return t;
}

// Gives the dates in the order of the plan. Comparing whole lists therefore checks the number of
// instalments and their order as well as each date.
QStringList dueDates(const InstalmentPlan& plan)
{
    QStringList dates;
    for (const DueInstalment& i : plan.instalments)
        dates << i.dueDate;
    return dates;
}

// Dates are written as year, month and day without separators. The first instalment is counted in
// months from the document: 1 with a January document gives February, 3 with one of 20 November
// 2011 gives 20 February 2012.
TEST(InstalmentPlan, DueDatesFollowTheTermsThroughTheCalendar)
{
    struct Case {
        const char* what;
        PaymentTermsRecord rule;
        const char* documentDate;
        QStringList expected;
    };
    // Due day 0 keeps the document's day, cut to the length of the month (31 January gives 28
    // February), and 30 means the month's end, so March gives the 31st. Another day moves forward
    // to its next occurrence: with day 10, 15 March plus one month is 15 April, already past the
    // 10th, so 10 May; from 5 March it is 10 April. August rule 1 puts an August date on the 31st;
    // rule 2 puts an August or December date on the 15th of the next month. Skipping August moves
    // the instalment to September, and later ones follow from there.
    const Case cases[] = {
        {"month ends", terms(3, 1, 30), "20110115", {"20110228", "20110331", "20110430"}},
        {"day 10 after the 15th", terms(2, 1, 10), "20110315", {"20110510", "20110610"}},
        {"day 10 before the 10th", terms(2, 1, 10), "20110305", {"20110410", "20110510"}},
        {"day 20 on the 20th", terms(1, 1, 20), "20110320", {"20110420"}},
        {"document day 31", terms(3, 1, 0), "20110131", {"20110228", "20110331", "20110430"}},
        {"document day 30, leap February", terms(1, 1, 0), "20240130", {"20240229"}},
        {"document day 30, common February", terms(1, 1, 0), "20230130", {"20230228"}},
        {"month end, February 2016", terms(1, 1, 30), "20160110", {"20160229"}},
        {"month end, February 2020", terms(1, 1, 30), "20200110", {"20200229"}},
        {"month end, February 2100", terms(1, 1, 30), "21000110", {"21000228"}},
        {"into the next year", terms(1, 3, 0), "20111120", {"20120220"}},
        {"four instalments over the year end", terms(4, 2, 15), "20111010", {"20111215", "20120115", "20120215", "20120315"}},
        {"skip August", terms(2, 2, 0, 0, 1), "20110610", {"20110910", "20111010"}},
        {"skip August, month end", terms(1, 2, 30, 0, 1), "20110610", {"20110930"}},
        {"August rule 1", terms(1, 2, 0, 1), "20110605", {"20110831"}},
        {"August rule 2, December", terms(1, 1, 0, 2), "20111120", {"20120115"}},
        {"August rule 2, August", terms(2, 1, 0, 2), "20110720", {"20110915", "20111020"}},
        {"August rule 2, month end", terms(1, 1, 30, 2), "20110705", {"20110915"}},
        // The August rules give the August instalment its own day; the later ones keep the terms' day.
        {"August rule 1, day 10", terms(2, 2, 10, 1), "20110605", {"20110831", "20110910"}},
        {"August rule 1, document day", terms(3, 2, 0, 1), "20110605", {"20110831", "20110905", "20111005"}},
        {"August rule 2, day 10", terms(2, 2, 10, 2), "20110605", {"20110915", "20111010"}},
        // Skipping August never lands in August, nor jumps over September.
        {"skip August, day 10 moving into August", terms(1, 1, 10, 0, 1), "20110615", {"20110910"}},
        {"skip August, day 10 from August", terms(1, 1, 10, 0, 1), "20110715", {"20110910"}},
    };
    for (const Case& c : cases) {
        // The amount plays no part here; it only has to be positive, since a negative one falls
        // due at once whatever the terms.
        const InstalmentPlan plan = PlanInstalments(c.rule, QString::fromLatin1(c.documentDate), Money::fromCents(10000));
        EXPECT_FALSE(plan.atSight) << c.what;
        EXPECT_EQ(dueDates(plan), c.expected) << c.what;
    }
}

// The division is done in whole cents, and the first instalment takes all that is left over: 10000
// in 3 is 3333 each with 1 over, so 3334 comes first. The remainder is not spread: 9999999999 in 4
// leaves 3, and all three cents go to the first.
TEST(InstalmentPlan, InstalmentsAddUpToTheCentWithTheRemainderFirst)
{
    struct Case {
        qint64 amount;
        int instalments;
        std::vector<qint64> shares;
    };
    // An amount smaller than the number of instalments still gives every instalment: 1 cent in 4
    // is one share of 1 and three of 0.
    const Case cases[] = {
        {10000, 3, {3334, 3333, 3333}},
        {1, 4, {1, 0, 0, 0}},
        {9999999999, 4, {2499999999 + 3, 2499999999, 2499999999, 2499999999}},
        {10000, 4, {2500, 2500, 2500, 2500}},
        {101, 2, {51, 50}},
    };
    for (const Case& c : cases) {
        const InstalmentPlan plan = PlanInstalments(terms(c.instalments, 1, 30), QStringLiteral("20110115"), Money::fromCents(c.amount));
        // Comparing the whole vector also catches a share too many or too few.
        std::vector<qint64> shares;
        for (const DueInstalment& i : plan.instalments)
            shares.push_back(i.amount.cents());
        EXPECT_EQ(shares, c.shares) << c.amount;
    }
}

TEST(InstalmentPlan, AtSightAndCreditNotesFallDueOnTheDocumentDate)
{
    // Terms with no instalments still give one, for the full amount on the document date, so a
    // caller finds at least this entry.
    const InstalmentPlan atSight = PlanInstalments(terms(0, 0, 0), QStringLiteral("20110305"), Money::fromCents(12345));
    EXPECT_TRUE(atSight.atSight);
    ASSERT_EQ(atSight.instalments.size(), 1u);
    EXPECT_EQ(atSight.instalments[0].dueDate, QStringLiteral("20110305"));
    EXPECT_EQ(atSight.instalments[0].amount, Money::fromCents(12345));

    // The terms ask for three instalments at month end, but the negative amount overrides them:
    // one instalment, with its sign kept.
    const InstalmentPlan creditNote = PlanInstalments(terms(3, 1, 30), QStringLiteral("20110305"), Money::fromCents(-5000));
    EXPECT_TRUE(creditNote.atSight);
    ASSERT_EQ(creditNote.instalments.size(), 1u);
    EXPECT_EQ(creditNote.instalments[0].dueDate, QStringLiteral("20110305"));
    EXPECT_EQ(creditNote.instalments[0].amount, Money::fromCents(-5000));
}

// The account type, the kind and the sign of the amount together decide the archive, its counter,
// the kind written and the first position.
TEST(DueSchedule, AccountTypeAndKindChooseTheSchedule)
{
    struct Case {
        const char* type;
        const char* kind;
        qint64 amount;
        const char* archive; // "" when nothing is written
        const char* counter;
        int archiveNumber;
        const char* kindWritten;
        int firstPosition;
    };
    // For type "c" a negative "rb" goes where "rd" goes, with that kind and position 66 instead of
    // 72. For "f" the archive and position stay the same and only the kind written turns to "rd".
    // Type "ag" shares the archive of "f". An empty kind gives no schedule even for "c", and
    // neither do types "s" and "m".
    const Case cases[] = {
        {"c", "rd", 100, "sd", "scaclird", 17, "rd", 66},
        {"c", "rb", 100, "st", "scaclitr", 18, "rb", 72},
        {"c", "rb", -100, "sd", "scaclird", 17, "rd", 66},
        {"f", "rb", 100, "sf", "scafornrd", 19, "rb", 78},
        {"f", "rb", -100, "sf", "scafornrd", 19, "rd", 78},
        {"ag", "rd", 100, "sf", "scafornrd", 19, "rd", 78},
        {"c", "", 100, "", "", 0, "", 0},
        {"c", "", -100, "", "", 0, "", 0},
        {"s", "rd", 100, "", "", 0, "", 0},
        {"m", "rb", 100, "", "", 0, "", 0},
    };
    for (const Case& c : cases) {
        const auto schedule = ChooseDueSchedule(QString::fromLatin1(c.type), QString::fromLatin1(c.kind), Money::fromCents(c.amount));
        // An empty archive name marks a row that expects no schedule. The loop must go on to the
        // next row here, because there is no value to read in the checks below.
        if (!*c.archive) {
            EXPECT_FALSE(schedule.has_value()) << c.type << c.kind;
            continue;
        }
        ASSERT_TRUE(schedule.has_value()) << c.type << c.kind;
        EXPECT_EQ(schedule->archive, QString::fromLatin1(c.archive));
        EXPECT_EQ(schedule->counter, QString::fromLatin1(c.counter));
        EXPECT_EQ(schedule->archiveNumber, c.archiveNumber);
        EXPECT_EQ(schedule->kind, QString::fromLatin1(c.kindWritten));
        EXPECT_EQ(schedule->firstPosition, c.firstPosition);
    }
    // There are two runs of three positions, one after the other: true gives the three from the
    // first position, 78 to 80, and false the next three, 81 to 83.
    const DueSchedule supplier = *ChooseDueSchedule(QStringLiteral("f"), QStringLiteral("rd"), Money::fromCents(1));
    EXPECT_EQ(supplier.positions(true), (std::array<int, 3>{78, 79, 80}));
    EXPECT_EQ(supplier.positions(false), (std::array<int, 3>{81, 82, 83}));
}

} // namespace
