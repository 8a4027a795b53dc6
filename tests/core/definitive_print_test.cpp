// A definitive print asks its question while it holds none of the periods it closes, then holds
// them and reads its counters again: the question answered is not asked twice, one that differs
// lets them go and is asked in its turn, as is, in its own words, the question whose months left
// out gained lines meanwhile; No holds and prints nothing.
#include "core/archives/ProgramArchives.h"
#include "core/counters/DefinitivePrint.h"
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class DefinitivePrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter the print is given has to exist, as its record is read before the sequence
        // rule is asked.
        ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regiv1"), 0));
        // MonthNames is filled from 1 to 12 out of a table that starts at 0, so month 2 becomes
        // Febbraio, as the question about gained lines spells it.
        for (int month = 1; month <= 12; ++month)
            MonthNames[month] = QString::fromUtf8(ItalianMonthNames[month - 1]);
    }

    // The periods, held while one lives.
    class Periods : public HeldPeriods {
    public:
        // Sets the test's flag for exactly as long as the object lives. It keeps only a reference,
        // so the flag has to outlive it.
        explicit Periods(bool& held) : m_held(held) { m_held = true; }
        ~Periods() override { m_held = false; }

    private:
        bool& m_held;
    };

    TempDataDir dir;
    ChosenCompany chosen;
    ScriptedMessagePresenter boxes;
};

// Take the row where the question changes: q is asked and confirmed, the periods are held, the
// rule now says r, the periods are let go, r is asked and confirmed, and they are held again. That
// makes two questions and two holds; answering No to r stops at one hold.
TEST_F(DefinitivePrint, TheQuestionIsAskedWithNoPeriodHeldAndAskedAgainWhenItDiffersOnceTheyAre)
{
    const QString q = QStringLiteral("Confermare la stampa definitiva?"), r = QStringLiteral("Confermare ancora?");
    const QString gained = QStringLiteral("Nel frattempo sono state effettuate registrazioni nei mesi di Febbraio e Aprile, che non sono stati "
                                          "stampati in definitivo e saranno chiusi. Confermare la stampa definitiva?");
    // Months left out, by number, with their lines. Going from this map to the next one adds lines
    // in February and April, so the same question q has to be put again in other words; going the
    // other way only loses lines, and the first answer stands.
    const LinesByMonth februaryLine{{2, {QStringLiteral("a")}}};
    const LinesByMonth februaryAndAprilLines{{2, {QStringLiteral("a"), QStringLiteral("b")}}, {4, {QStringLiteral("c")}}};
    const struct Case {
        const char* name;
        std::vector<SequenceQuestion> rule;  // what the sequence rule says each time, the last from then on
        std::vector<int> answers;
        DefinitiveRun end;
        QStringList asked;
        // How many times the periods are taken; a question declined at the start must leave this
        // at 0.
        int holds;
    } cases[] = {
        {"follows on", {QString()}, {}, DefinitiveRun::Recorded, {}, 1},
        {"declined", {q}, {MessageResult::No}, DefinitiveRun::Declined, {q}, 0},
        {"confirmed", {q}, {MessageResult::Yes}, DefinitiveRun::Recorded, {q}, 1},
        {"another question once held", {q, r}, {MessageResult::Yes, MessageResult::Yes}, DefinitiveRun::Recorded, {q, r}, 2},
        {"another question once held, declined", {q, r}, {MessageResult::Yes, MessageResult::No}, DefinitiveRun::Declined, {q, r}, 1},
        {"a question once held", {QString(), q}, {MessageResult::Yes}, DefinitiveRun::Recorded, {q}, 2},
        {"no question once held", {q, QString()}, {MessageResult::Yes}, DefinitiveRun::Recorded, {q}, 1},
        {"months left out gained lines once held", {{q, februaryLine}, {q, februaryAndAprilLines}}, {MessageResult::Yes, MessageResult::Yes},
         DefinitiveRun::Recorded, {q, gained}, 2},
        {"months left out gained lines once held, declined", {{q, februaryLine}, {q, februaryAndAprilLines}},
         {MessageResult::Yes, MessageResult::No}, DefinitiveRun::Declined, {q, gained}, 1},
        {"months left out lost lines once held", {{q, februaryAndAprilLines}, {q, februaryLine}}, {MessageResult::Yes},
         DefinitiveRun::Recorded, {q}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.shown.clear();
        boxes.answers.assign(c.answers.begin(), c.answers.end());
        bool held = false;
        int holds = 0;
        std::size_t ruled = 0;
        std::vector<bool> heldWhileAsked;
        // Notes, at the moment each box is up, whether the periods are held.
        boxes.whileShown = [&] { heldWhileAsked.push_back(held); };
        // Stays false when the printing step is never reached, so one check below covers both
        // declined and recorded runs.
        bool printedHeld = false;
        const DefinitiveRun end = PrintDefinitively(
            {{{QStringLiteral("regiv1"), {805, 804}}},
             [&](const std::vector<CounterRecord>&) { return c.rule[std::min(ruled++, c.rule.size() - 1)]; },
             [&](std::vector<CounterRecord>& written) {
                 printedHeld = held;
                 written.assign(1, CounterRecord());
                 return BookOutput::Printed;
             },
             [&]() -> std::unique_ptr<HeldPeriods> {
                 ++holds;
                 // Ownership passes to the print, which lets the periods go by destroying the
                 // object.
                 return std::make_unique<Periods>(held);
             }});
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(boxes.texts(), c.asked);
        // One false for each question expected: nobody else is kept waiting while the user thinks.
        EXPECT_EQ(heldWhileAsked, std::vector<bool>(c.asked.size(), false));
        EXPECT_EQ(holds, c.holds);
        EXPECT_EQ(printedHeld, c.end == DefinitiveRun::Recorded);
        // Whatever the outcome, nothing is still held on return.
        EXPECT_FALSE(held);
    }
}

} // namespace
