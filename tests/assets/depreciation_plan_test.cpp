// The depreciation plan: the computed plan, the rebalancing after an edit of a rate, and the keys
// the plan's cells take.
#include "assets/DepreciationPlan.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives the plan through its life: RecomputePlan fills a GridRowArray from the asset's fields,
// RebalancePlanAfterEdit changes that array in place after one cell is edited, and FilterPlanKey
// and LockBookedRowEdit decide what a cell lets in. Most edit tests start from planned(), then
// read whole columns back with column(), so that a row added or dropped shows up as a different
// length. Refused calls are checked twice, by the outcome returned and by the plan staying as it
// was.
PlanFields fields(double toDepreciate, double rate, bool half, const char* date = "15/03/2011")
{
    // The amount is given twice, with 0 already depreciated between, so what is left to depreciate
    // equals the whole amount.
    return {toDepreciate, 0, toDepreciate, rate, QString::fromLatin1(date), half};
}

GridRowArray planned(double toDepreciate, double rate, bool half)
{
    ScriptedMessagePresenter messages;
    GridRowArray plan;
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
    // cannot stand in a function that returns one.
    EXPECT_EQ(RecomputePlan(fields(toDepreciate, rate, half), plan), PlanOutcome::Planned);
    return plan;
}

std::vector<double> column(const GridRowArray& plan, int col)
{
    std::vector<double> values;
    for (int row = 0; row <= plan.lastPlanRow(); ++row)
        values.push_back(plan.number(row, col));
    return values;
}

// Edited plans hold unrounded products of doubles. Passing them through Money brings them to the
// nearest cent, so they can be compared with plain literals by ==.
std::vector<double> cents(const std::vector<double>& values)
{
    std::vector<double> rounded;
    for (double v : values)
        rounded.push_back(double(Money::fromDouble(v).cents()) / 100);
    return rounded;
}

TEST(ComputedPlan, RatesYearsAndQuotasAtEachRate)
{
    struct Case {
        double amount;
        double rate;
        bool half;
        std::vector<double> rates;
        std::vector<double> quotas;  // empty: not checked here
    };
    const std::vector<double> fifty(50, 2.0);
    // Half the rate in the first year leaves 99 %: 49 years at 2 make 98, and the last year takes
    // the remaining 1.
    std::vector<double> fiftyOne{1};
    fiftyOne.insert(fiftyOne.end(), 49, 2.0);
    fiftyOne.push_back(1);
    // The last year takes what the rounded years leave, not its own product. For 12345.67 at 20
    // with the half year, 1234.57 and four times 2469.13 make 11111.09, so the last quota is
    // 1234.58, a cent above the first. For 1000.01 at 33.33, three times 333.30 leave 0.11, where
    // 0.01 % alone would give 0.10.
    const Case cases[] = {
        {1000, 20, false, {20, 20, 20, 20, 20}, {200, 200, 200, 200, 200}},
        {1000, 20, true, {10, 20, 20, 20, 20, 10}, {100, 200, 200, 200, 200, 100}},
        // Without the half first year no year goes above the rate: what the years at the rate
        // leave of 100 % is a last year of its own.
        {1000, 40, false, {40, 40, 20}, {400, 400, 200}},
        {1000, 40, true, {20, 40, 40}, {200, 400, 400}},
        {1000, 30, false, {30, 30, 30, 10}, {300, 300, 300, 100}},
        {1000, 30, true, {15, 30, 30, 25}, {150, 300, 300, 250}},
        {1000, 35, false, {35, 35, 30}, {350, 350, 300}},
        {1000, 12, false, {12, 12, 12, 12, 12, 12, 12, 12, 4}, {120, 120, 120, 120, 120, 120, 120, 120, 40}},
        {1000, 15, false, {15, 15, 15, 15, 15, 15, 10}, {150, 150, 150, 150, 150, 150, 100}},
        {1000, 100, false, {100}, {1000}},
        {1000, 100, true, {50, 50}, {500, 500}},
        {1000, 2, false, fifty, {}},
        {1000, 2, true, fiftyOne, {}},
        {100, 33.33, false, {33.33, 33.33, 33.33, 0.01}, {33.33, 33.33, 33.33, 0.01}},
        {1000.01, 33.33, false, {33.33, 33.33, 33.33, 0.01}, {333.30, 333.30, 333.30, 0.11}},
        {1000.01, 20, false, {20, 20, 20, 20, 20}, {200, 200, 200, 200, 200.01}},
        {12345.67, 20, true, {10, 20, 20, 20, 20, 10}, {1234.57, 2469.13, 2469.13, 2469.13, 2469.13, 1234.58}},
    };
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.amount) + " at " + std::to_string(c.rate) + (c.half ? " half" : "");
        const GridRowArray plan = planned(c.amount, c.rate, c.half);
        EXPECT_EQ(column(plan, PlanColumn::OrdinaryRate), c.rates) << name;
        EXPECT_EQ(column(plan, PlanColumn::TotalRate), c.rates) << name;
        if (!c.quotas.empty()) {
            EXPECT_EQ(column(plan, PlanColumn::TotalQuota), c.quotas) << name;
        }
        // Every plan adds up to the amount, to the ten-thousandth, and no year takes more than the
        // rate gives but for the cent of the rounding.
        EXPECT_EQ(PlanQuotaTotal(plan), FourDecimalAmount::fromDouble(c.amount)) << name;
        // The extra cent makes room for the last year's share of the rounding: 1000.01 at 20 gives
        // 200.00 a year, and the fifth year takes 200.01, exactly this limit.
        const Money atTheRate = QuotaToTheCent(c.amount * c.rate / 100) + Money::fromCents(1);
        for (int row = 0; row <= plan.lastPlanRow(); ++row) {
            EXPECT_LE(plan.number(row, PlanColumn::TotalRate), c.rate) << name << " row " << row;
            EXPECT_LE(Money::fromDouble(plan.number(row, PlanColumn::TotalQuota)), atTheRate) << name << " row " << row;
        }
        for (int row = 0; row <= plan.lastPlanRow(); ++row) {
            EXPECT_EQ(plan.text(row, PlanColumn::Number), QString::number(row + 1)) << name;
            EXPECT_EQ(plan.text(row, PlanColumn::Year), QString::number(2011 + row)) << name;
            EXPECT_EQ(plan.number(row, PlanColumn::Cost), c.amount) << name;
            EXPECT_EQ(plan.number(row, PlanColumn::RateChange), 0) << name;
            EXPECT_EQ(plan.number(row, PlanColumn::AnticipatedRate), 0) << name;
            EXPECT_EQ(plan.text(row, PlanColumn::Note), QString()) << name;
        }
    }
}

TEST(ComputedPlan, TheOrdinaryQuotaStaysUnrounded)
{
    // The same plan rounds its total quota to 333.30, while the ordinary quota keeps 333.303333.
    // The last row keeps 0.100001 here, although its total quota is 0.11.
    const GridRowArray plan = planned(1000.01, 33.33, false);
    EXPECT_DOUBLE_EQ(plan.number(0, PlanColumn::OrdinaryQuota), 1000.01 * 33.33 / 100);
    EXPECT_DOUBLE_EQ(plan.number(2, PlanColumn::OrdinaryQuota), 1000.01 * 33.33 / 100);
    EXPECT_DOUBLE_EQ(plan.number(3, PlanColumn::OrdinaryQuota), 1000.01 * 0.01 / 100);
}

TEST(ComputedPlan, RefusalsLeaveThePlanAsItWas)
{
    struct Case {
        PlanFields fields;
        PlanOutcome outcome;
        const char* message;  // nullptr: a beep alone
    };
    const Case cases[] = {
        {{100, 150, 0, 20, "15/03/2011", false}, PlanOutcome::Refused, "Importo da ammortizzare negativo"},
        {{100, 100, 0, 20, "15/03/2011", false}, PlanOutcome::Refused, "Importo da ammortizzare uguale a zero"},
        {{100, 0, 100, 0, "15/03/2011", false}, PlanOutcome::Refused, nullptr},
        {{100, 0, 0, 20, "15/03/2011", false}, PlanOutcome::Refused, nullptr},
        {{100, 0, 100, 1.5, "15/03/2011", false}, PlanOutcome::Refused, "La percentuale non può essere minore del 2%"},
        {{100, 0, 100, 150, "15/03/2011", false}, PlanOutcome::Refused, "La percentuale non può essere maggiore del 100%"},
        {{100, 0, 100, 20, "31/04/2011", false}, PlanOutcome::BadDate, "La data inserita non è valida"},
    };
    for (const Case& c : cases) {
        GridRowArray plan = planned(1000, 20, false);
        // Created once planned() is done with its own presenter, so the counts below cover the
        // refused call alone. RecomputePlan is not handed this object, yet its messages arrive
        // here.
        ScriptedMessagePresenter messages;
        EXPECT_EQ(RecomputePlan(c.fields, plan), c.outcome) << (c.message ? c.message : "beep");
        EXPECT_EQ(plan.rowCount(), 5);
        EXPECT_EQ(messages.beeps, 1);
        if (c.message) {
            // Fatal, because the next lines read shown[0], which does not exist when nothing was
            // said.
            ASSERT_EQ(messages.shown.size(), 1u) << c.message;
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(messages.shown[0].style, 48);
        } else {
            EXPECT_TRUE(messages.shown.empty());
        }
    }
}

TEST(RateField, TwoToHundredPass)
{
    // Both limits belong to the accepted range. A rate of 0 gets the text of the minimum here,
    // while RecomputePlan answers the same rate with a beep alone.
    const struct {
        double rate;
        const char* message;
    } cases[] = {{2, nullptr}, {100, nullptr}, {33.33, nullptr}, {1.99, "La percentuale non può essere minore del 2%"},
                 {0, "La percentuale non può essere minore del 2%"}, {100.01, "La percentuale non può essere maggiore del 100%"}};
    for (const auto& c : cases) {
        ScriptedMessagePresenter messages;
        EXPECT_EQ(CheckRateOnLeave(c.rate), c.message == nullptr) << c.rate;
        ASSERT_EQ(messages.shown.size(), c.message ? 1u : 0u) << c.rate;
        if (c.message) {
            EXPECT_EQ(messages.shown[0].text, QString::fromUtf8(c.message));
        }
    }
}

// The years of a plan: those at the rate that fit in 100 % (after the half first year, when
// asked), and one more for what they leave.
TEST(PlanYears, TheYearsAtTheRateAndOneForTheRest)
{
    // Even a tiny rest costs a year: at 28.57 with the half year, 14.285 and three times 28.57
    // make 99.995, and the missing 0.005 becomes a fifth row. At 40 the half year costs no extra
    // row, since 20, 40 and 40 already make 100.
    const struct {
        double rate;
        int years;
        int yearsWithHalf;
    } cases[] = {{20, 5, 6},    {40, 3, 3},     {30, 4, 4},  {15, 7, 8},  {100, 1, 2},    {2, 50, 51},
                 {33.33, 4, 4}, {3, 34, 34},    {12.5, 8, 9}, {80, 2, 2}, {28.57, 4, 5},  {99.99, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(planned(1000, c.rate, false).rowCount(), c.years) << c.rate;
        EXPECT_EQ(planned(1000, c.rate, true).rowCount(), c.yearsWithHalf) << c.rate << " half";
    }
}

// An edit typed into a plan of `rows` equal rows of 1000.
struct EditCase {
    const char* name;
    int rows;
    double rate;       // the rate field when the cell is left
    int row;
    int column;
    const char* typed;
    std::vector<double> totalRates;
    // Left empty where only the rates are checked.
    std::vector<double> totalQuotas;
};

TEST(PlanEdit, TheRatesAddUpToHundredAgain)
{
    // Rows after the edited one absorb the change. With +30 on the second row, 20, 50 and 20 make
    // 90, so the fourth row is cut to 10 and the fifth dropped. A rate is held at 0, so -25 on 20
    // frees only 20. With the rate field at 10, the last row falls to 10 as well and two more rows
    // of 10 follow. An anticipated 10 leaves the row's total rate at 20 but raises its quota to
    // 300, taking its 10 from the last row.
    const EditCase cases[] = {
        {"+10 in row 2 of ten rows of 10", 10, 10, 1, PlanColumn::RateChange, "10", {10, 20, 10, 10, 10, 10, 10, 10, 10}, {}},
        {"-5 in row 2 of ten rows of 10", 10, 10, 1, PlanColumn::RateChange, "-5", {10, 5, 10, 10, 10, 10, 10, 10, 10, 10, 5}, {}},
        {"+30 on the second of five rows of 20", 5, 20, 1, PlanColumn::RateChange, "30", {20, 50, 20, 10}, {200, 500, 200, 100}},
        {"-25 on a row of 20", 5, 20, 0, PlanColumn::RateChange, "-25", {0, 20, 20, 20, 20, 20}, {0, 200, 200, 200, 200, 200}},
        {"-10 on the first row appends a row of 10", 5, 20, 0, PlanColumn::RateChange, "-10", {10, 20, 20, 20, 20, 10},
         {100, 200, 200, 200, 200, 100}},
        {"+10 on the last row is cut back", 5, 20, 4, PlanColumn::RateChange, "10", {20, 20, 20, 20, 20}, {200, 200, 200, 200, 200}},
        {"10 anticipated on the first row", 5, 20, 0, PlanColumn::AnticipatedRate, "10", {20, 20, 20, 20, 10},
         {300, 200, 200, 200, 100}},
        {"the rate field at 10 when -10 is typed", 5, 10, 0, PlanColumn::RateChange, "-10", {10, 20, 20, 20, 10, 10, 10},
         {100, 200, 200, 200, 100, 100, 100}},
        {"a decimal comma", 5, 20, 0, PlanColumn::RateChange, "-2,5", {17.5, 20, 20, 20, 20, 2.5},
         {175, 200, 200, 200, 200, 25}},
    };
    for (const EditCase& c : cases) {
        // Rates of 10 or 20 divide 100 evenly, so the plan starts as equal rows without a smaller
        // last one.
        GridRowArray plan = planned(1000, 100.0 / c.rows, false);
        const PlanEdit done = RebalancePlanAfterEdit(plan, c.row, c.column, QString::fromLatin1(c.typed), c.rate, 1000);
        EXPECT_EQ(done, PlanEdit::Done) << c.name;
        EXPECT_EQ(column(plan, PlanColumn::TotalRate), c.totalRates) << c.name;
        if (!c.totalQuotas.empty()) {
            EXPECT_EQ(cents(column(plan, PlanColumn::TotalQuota)), c.totalQuotas) << c.name;
        }
        // The cell keeps the text as typed, decimal comma included, even where its effect was cut
        // back, as with +10 on the last row.
        EXPECT_EQ(plan.text(c.row, c.column), QString::fromLatin1(c.typed)) << c.name;
        // Added rows go on numbering and dating from the row before them.
        for (int row = 0; row <= plan.lastPlanRow(); ++row) {
            EXPECT_EQ(plan.number(row, PlanColumn::Number), row + 1) << c.name;
            EXPECT_EQ(plan.number(row, PlanColumn::Year), 2011 + row) << c.name;
            EXPECT_EQ(plan.number(row, PlanColumn::Cost), 1000) << c.name;
        }
    }
}

TEST(PlanEdit, AfterAnEditTheQuotasAreUnroundedProducts)
{
    // 30 % gave 300, 300, 400; a 0 typed again in the first row adds a fourth row of 10 %.
    GridRowArray plan = planned(1000, 30, false);
    ASSERT_EQ(RebalancePlanAfterEdit(plan, 0, PlanColumn::RateChange, "0", 30, 1000), PlanEdit::Done);
    EXPECT_EQ(column(plan, PlanColumn::TotalQuota), (std::vector<double>{300, 300, 300, 100}));

    plan = planned(1000.01, 33.33, false);
    // Typing 0 changes no rate but still works the quotas out again, so the first total goes from
    // the rounded 333.30 to 333.303333.
    ASSERT_EQ(RebalancePlanAfterEdit(plan, 0, PlanColumn::RateChange, "0", 33.33, 1000.01), PlanEdit::Done);
    EXPECT_DOUBLE_EQ(plan.number(0, PlanColumn::TotalQuota), 1000.01 * 33.33 / 100);
}

TEST(PlanEdit, ATotalAboveTheAmountIsKeptAndSaid)
{
    // The anticipated quota of the last row comes on top of the rates that make 100.
    GridRowArray plan = planned(1000, 20, false);
    // No later row is left to give up the 10 %, so the quotas come to 1100 against 1000. The
    // outcome is a warning and not a refusal: the edit stays in the plan.
    EXPECT_EQ(RebalancePlanAfterEdit(plan, 4, PlanColumn::AnticipatedRate, "10", 20, 1000), PlanEdit::TotalExceeds);
    EXPECT_EQ(plan.number(4, PlanColumn::AnticipatedQuota), 100);
    EXPECT_EQ(PlanTotalExceedsText(), QStringLiteral("Il totale delle quote annuali è maggiore all'importo da ammortizzare"));
}

TEST(PlanEdit, AnEditThatWouldPassSixtyOneYearsIsRefusedWithThePlanAsItWas)
{
    GridRowArray plan = planned(1000, 2, true);  // 51 rows
    const GridRowArray before = plan;
    // The first year at 0 % and 0,1 % a year afterwards would need 19 more rows.
    EXPECT_EQ(RebalancePlanAfterEdit(plan, 0, PlanColumn::RateChange, "-1", 0.1, 1000), PlanEdit::TooLong);
    // The rows between keep 49 times 2, or 98, and the last falls to 0.1; the missing 1.9 needs 19
    // rows, and 51 with 19 makes 70, over the limit of 61.
    EXPECT_EQ(plan.rowCount(), 51);
    EXPECT_EQ(column(plan, PlanColumn::TotalRate), column(before, PlanColumn::TotalRate));
    // The refused edit leaves the old text in the cell, not the -1 that was typed.
    EXPECT_EQ(plan.text(0, PlanColumn::RateChange), QStringLiteral("0"));
    // A rate field emptied to 0 would add rows without end.
    EXPECT_EQ(RebalancePlanAfterEdit(plan, 0, PlanColumn::RateChange, "-1", 0, 1000), PlanEdit::TooLong);
    EXPECT_EQ(PlanTooLongText(), QStringLiteral("Il piano di ammortamento non può superare 61 anni"));
    // Within the limit the edit goes through.
    EXPECT_EQ(RebalancePlanAfterEdit(plan, 0, PlanColumn::RateChange, "-1", 1, 1000), PlanEdit::Done);
    // At 1 % the first year gives 0, the next 49 give 98 and the last 1, so a single added row
    // makes 100.
    EXPECT_EQ(plan.rowCount(), 52);
}

TEST(PlanEdit, TheNoteIsStoredAlone)
{
    GridRowArray plan = planned(1000, 20, false);
    // The rate of 50 differs from the plan's 20 on purpose: had the note set off a rebalancing,
    // the rows would not stay five.
    EXPECT_EQ(RebalancePlanAfterEdit(plan, 2, PlanColumn::Note, QStringLiteral("Società Forlì"), 50, 1000), PlanEdit::Done);
    EXPECT_EQ(plan.text(2, PlanColumn::Note), QStringLiteral("Società Forlì"));
    EXPECT_EQ(plan.rowCount(), 5);
}

TEST(PlanKeys, TheFilterOfTheCells)
{
    // Keys typed one after the other into an empty cell: the accepted ones make its text.
    const struct {
        int column;
        const char* keys;
        const char* text;  // what the cell holds afterwards
        int refused;
    } cases[] = {
        {PlanColumn::AnticipatedRate, "100", "10", 1},
        {PlanColumn::RateChange, "100", "10", 1},
        {PlanColumn::AnticipatedRate, "99,99", "99,99", 0},
        {PlanColumn::AnticipatedRate, "1,2,5", "1,25", 1},
        {PlanColumn::RateChange, "-5", "-5", 0},
        {PlanColumn::AnticipatedRate, "-5", "5", 1},
        {PlanColumn::RateChange, "5-", "5", 1},
        {PlanColumn::RateChange, "1a", "1", 1},
        {PlanColumn::Note, "Forlì -100,,", "Forlì -100,,", 0},
    };
    // The filter judges a key against the text already in the cell, so the text grows only by
    // accepted keys. After a refusal typing goes on: in "1,2,5" the second comma is dropped and
    // the 5 still lands, giving "1,25". A minus passes only in the rate change and only as the
    // first character; the note takes what the rate cells refuse.
    for (const auto& c : cases) {
        QString text;
        int refused = 0;
        for (const QChar key : QString::fromUtf8(c.keys)) {
            if (FilterPlanKey(c.column, text, key.unicode()))
                text += key;
            else
                ++refused;
        }
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.keys;
        EXPECT_EQ(refused, c.refused) << c.keys;
    }
    // These control codes are no text to add, so they must pass even where the cell already holds
    // two digits.
    for (int key : {8, 9, 13})
        EXPECT_TRUE(FilterPlanKey(PlanColumn::RateChange, QStringLiteral("99"), key)) << key;
}

} // namespace

namespace {

TEST(ChangedPlan, PlanningAgainAsksFirstAndSaysNothingOfTheAmounts)
{
    GridRowArray plan = planned(1000, 20, false);
    ScriptedMessagePresenter messages;
    // A mark that planning again would wipe, since a computed plan has empty notes; finding it
    // later shows that the plan was not touched.
    plan.SetItem(0, PlanColumn::Note, QStringLiteral("kept"));
    const GridRowArray before = plan;

    // More already depreciated than the amount: the change plans all the same, once confirmed.
    PlanFields f = fields(1000, 25, false);
    f.alreadyDepreciated = 1500;
    // Queued before the call, because the question is put and answered inside RecomputePlan.
    messages.queueAnswer(MessageResult::No);
    EXPECT_EQ(RecomputePlan(f, plan, PlanUse::Change), PlanOutcome::Refused);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Ricalcolare il piano di ammortamento?"));
    EXPECT_EQ(messages.shown[0].style, 292);
    EXPECT_EQ(plan.rowCount(), before.rowCount());
    EXPECT_EQ(plan.text(0, PlanColumn::Note), QStringLiteral("kept"));

    messages.queueAnswer(MessageResult::Yes);
    EXPECT_EQ(RecomputePlan(f, plan, PlanUse::Change), PlanOutcome::Planned);
    EXPECT_EQ(column(plan, PlanColumn::TotalRate), (std::vector<double>{25, 25, 25, 25}));
    // One question for each of the two calls and nothing more: the 1500 already depreciated drew
    // no message.
    EXPECT_EQ(messages.shown.size(), 2u);

    // A bad date is said before the question, which then is not asked.
    messages.shown.clear();
    EXPECT_EQ(RecomputePlan(fields(1000, 20, false, "31/04/2011"), plan, PlanUse::Change), PlanOutcome::BadDate);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text, QStringLiteral("Ricalcolare il piano di ammortamento?"));
}

TEST(ChangedPlan, ADecimalRateWithTheHalfFirstYear)
{
    const GridRowArray plan = planned(1000, 33.33, true);
    // The halved rate keeps its third decimal: 16.665 and twice 33.33 make 83.325, which leaves
    // 16.675, slightly more than the first year.
    EXPECT_EQ(column(plan, PlanColumn::TotalRate), (std::vector<double>{16.665, 33.33, 33.33, 16.675}));
}

TEST(ChangedPlan, BookedRowsStayAsBooked)
{
    const GridRowArray before = planned(1000.01, 33.33, false);  // 333.30, 333.30, 333.41
    const GridRowArray fiveRows = planned(1000, 20, false);
    ScriptedMessagePresenter messages;
    // Value-initialised, so rows not set below count as not booked.
    BookedRowFlags booked{};
    booked[0] = 1;
    booked[1] = 1;

    struct Case {
        const char* name;
        int row;
        int column;
        const char* typed;
        PlanEdit outcome;
    };
    // With flags given, going over the amount no longer changes the outcome. An anticipated 50 on
    // the third row makes 83.33 %, about 833.31, which with the two booked 333.30 passes 1000.01,
    // yet the edit is Done.
    const Case cases[] = {
        {"the adjustment of a booked row", 0, PlanColumn::RateChange, "-5", PlanEdit::Booked},
        {"the anticipated rate of a booked row", 1, PlanColumn::AnticipatedRate, "5", PlanEdit::Booked},
        {"an unbooked row brought to nothing", 2, PlanColumn::RateChange, "-40", PlanEdit::Done},
        {"the note of a booked row", 0, PlanColumn::Note, "pagato", PlanEdit::Done},
        {"an unbooked row, the total no longer compared", 2, PlanColumn::AnticipatedRate, "50", PlanEdit::Done},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, since the edit changes the plan in place.
        GridRowArray plan = before;
        EXPECT_EQ(RebalancePlanAfterEdit(plan, c.row, c.column, QString::fromLatin1(c.typed), 33.33, 1000.01, &booked), c.outcome)
            << c.name;
        if (c.outcome != PlanEdit::Done) {
            EXPECT_EQ(column(plan, PlanColumn::TotalRate), column(before, PlanColumn::TotalRate)) << c.name;
            EXPECT_EQ(plan.text(c.row, c.column), before.text(c.row, c.column)) << c.name;
        }
        // The booked rows keep their rounded totals: their quotas are not worked out again.
        EXPECT_EQ(plan.number(0, PlanColumn::TotalQuota), 333.30) << c.name;
        // Worked out again these would become 333.303333, so the exact comparison tells a kept
        // quota from a recomputed one.
        EXPECT_EQ(plan.number(1, PlanColumn::TotalQuota), 333.30) << c.name;
    }
    // Rebalancing reports through its return value alone, even when it refuses; telling the user
    // is left to the caller.
    EXPECT_TRUE(messages.shown.empty());

    // A plan whose booked rows come last: an edit before them that would drop one is refused.
    BookedRowFlags lastBooked{};
    lastBooked[4] = 1;
    GridRowArray plan = fiveRows;
    // The edited row is not booked itself. Raising it to 50 lets 50, 20, 20 and 10 make 100, which
    // would drop the fifth row, and that one is booked.
    EXPECT_EQ(RebalancePlanAfterEdit(plan, 0, PlanColumn::RateChange, "30", 20, 1000, &lastBooked), PlanEdit::Booked);
    EXPECT_EQ(plan.rowCount(), 5);
    EXPECT_EQ(column(plan, PlanColumn::TotalRate), column(fiveRows, PlanColumn::TotalRate));

    // The lock needs both a booked row and a column other than the note; the next two lines take
    // away one condition at a time.
    EXPECT_TRUE(LockBookedRowEdit(booked, 1, PlanColumn::RateChange));
    EXPECT_FALSE(LockBookedRowEdit(booked, 1, PlanColumn::Note));
    EXPECT_FALSE(LockBookedRowEdit(booked, 2, PlanColumn::RateChange));
}

} // namespace
