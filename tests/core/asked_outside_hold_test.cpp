// Work that holds what other copies wait for asks nothing while it holds it: it lets the hold go,
// shows its boxes, takes the hold again and checks again; a question answered Yes is never asked
// again as it stands, only, where what it was about has changed beyond what the Yes covers, in
// words that say what changed. A question asked while a posting lock or a close's months are held
// is shown all the same and kept for the tests to fail on.
#include "core/counters/AskedOutsideHold.h"
#include "core/counters/PostingLock.h"
#include "core/entry/VatMonthsClosing.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

const QString Q = QStringLiteral("Registrare con il numero successivo?");
const QString Note = QStringLiteral("Il codice iva Q7 non risulta più registrato nella tabella iva.");

// What one check finds: a refusal, notices, a question about a number.
struct Found {
    bool refused = false;
    QStringList notices;
    QString question;  // empty: none
    int about = 0;
};

// The question asked again about a number that rose since the Yes; a number that fell, the Yes covers.
std::optional<WorkBox> rose(const int& then, const int& now)
{
    if (now <= then)
        return std::nullopt;
    return WorkBox{QStringLiteral("Il numero è passato da %1 a %2: registrare?").arg(then).arg(now), MessageStyle::QuestionYes, QString(), true};
}
const QString From3To4 = QStringLiteral("Il numero è passato da 3 a 4: registrare?");
const QString From4To5 = QStringLiteral("Il numero è passato da 4 a 5: registrare?");

TEST(AskOutsideHold, AsksWithNothingHeldAndAnewWhereWhatItAskedAboutChanged)
{
    const struct Case {
        const char* name;
        bool heldFirst;
        bool hasHold = true;
        std::vector<Found> checks;  // what each check finds, the last from then on
        std::vector<int> answers{};
        bool holdFails = false;
        WorkAsked end = WorkAsked::GoesOn;
        QStringList shown{};
        int holdsTaken = 0;
        bool yesCoversEveryChange = false;  // asked without words for a change
    } cases[] = {
        {"nothing to ask, held from the start", true, true, {{}}, {}, false, WorkAsked::GoesOn, {}, 0},
        {"nothing to ask, held once checked", false, true, {{}}, {}, false, WorkAsked::GoesOn, {}, 1},
        {"asked, Yes, the same once held again", true, true, {{false, {}, Q, 3}}, {MessageResult::Yes}, false, WorkAsked::GoesOn, {Q}, 1},
        {"asked, Yes, what it was about changed meanwhile: asked in words that say so", true, true, {{false, {}, Q, 3}, {false, {}, Q, 4}},
         {MessageResult::Yes, MessageResult::Yes}, false, WorkAsked::GoesOn, {Q, From3To4}, 2},
        {"asked anew, No", true, true, {{false, {}, Q, 3}, {false, {}, Q, 4}}, {MessageResult::Yes, MessageResult::No}, false,
         WorkAsked::Declined, {Q, From3To4}, 1},
        {"asked anew, Yes: what that Yes was about is what changes count from", true, true,
         {{false, {}, Q, 3}, {false, {}, Q, 4}, {false, {}, Q, 5}, {false, {}, Q, 5}},
         {MessageResult::Yes, MessageResult::Yes, MessageResult::Yes}, false, WorkAsked::GoesOn, {Q, From3To4, From4To5}, 3},
        {"asked, Yes, a change the Yes covers", true, true, {{false, {}, Q, 4}, {false, {}, Q, 3}}, {MessageResult::Yes}, false,
         WorkAsked::GoesOn, {Q}, 1},
        {"asked, Yes, covering every change", true, true, {{false, {}, Q, 3}, {false, {}, Q, 4}}, {MessageResult::Yes}, false,
         WorkAsked::GoesOn, {Q}, 1, true},
        {"asked, Yes, nothing to ask once held again", true, true, {{false, {}, Q, 3}, {}}, {MessageResult::Yes}, false,
         WorkAsked::GoesOn, {Q}, 1},
        {"asked, No", true, true, {{false, {}, Q, 3}}, {MessageResult::No}, false, WorkAsked::Declined, {Q}, 0},
        {"asked, closed unanswered", true, true, {{false, {}, Q, 3}}, {MessageResult::Closed}, false, WorkAsked::Declined, {Q}, 0},
        {"a notice, then the question", true, true, {{false, {Note}, Q, 3}, {false, {}, Q, 3}}, {MessageResult::Ok, MessageResult::Yes}, false,
         WorkAsked::GoesOn, {Note, Q}, 1},
        {"a notice alone, not held yet", false, true, {{false, {Note}, {}, 0}, {}}, {}, false, WorkAsked::GoesOn, {Note}, 1},
        {"refused once held again", true, true, {{false, {}, Q, 3}, {true, {}, {}, 0}}, {MessageResult::Yes}, false, WorkAsked::Refused, {Q}, 1},
        {"the hold not taken again", true, true, {{false, {}, Q, 3}}, {MessageResult::Yes}, true, WorkAsked::NotHeld, {Q}, 1},
        {"nothing to hold", false, false, {{false, {Note}, Q, 3}, {true, {}, {}, 0}}, {MessageResult::Ok, MessageResult::Yes}, false,
         WorkAsked::GoesOn, {Note, Q}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedMessagePresenter boxes;
        boxes.answers.assign(c.answers.begin(), c.answers.end());
        bool held = c.heldFirst;
        std::vector<bool> heldWhileShown;
        boxes.whileShown = [&] { heldWhileShown.push_back(held); };
        int holds = 0;
        std::size_t checked = 0;
        AnsweredYes<int> answered;
        HeldWork work;
        if (c.hasHold) {
            work.hold = [&] {
                ++holds;
                held = !c.holdFails;
                return held;
            };
            work.letGo = [&] { held = false; };
        }
        work.check = [&] {
            const Found& f = c.checks[std::min(checked++, c.checks.size() - 1)];
            WorkCheck found;
            found.refused = f.refused;
            for (const QString& notice : f.notices)
                found.notices.push_back({notice, MessageStyle::Exclamation, QStringLiteral("Errore")});
            if (!f.question.isEmpty())
                found.question = answered.unlessCovered({f.question, MessageStyle::QuestionYes, QString(), true}, f.about,
                                                        c.yesCoversEveryChange ? AnsweredYes<int>::Again() : rose);
            return found;
        };
        EXPECT_EQ(AskOutsideHold(work, c.heldFirst), c.end);
        EXPECT_EQ(boxes.texts(), c.shown);
        EXPECT_EQ(heldWhileShown, std::vector<bool>(c.shown.size(), false));
        EXPECT_EQ(holds, c.holdsTaken);
        EXPECT_EQ(held, c.hasHold && (c.end == WorkAsked::GoesOn || c.end == WorkAsked::Refused));
        EXPECT_EQ(boxes.beeps, int(std::count_if(c.shown.begin(), c.shown.end(), [](const QString& text) { return text != Note; })));
    }
}

class QuestionsWhileHeld : public ::testing::Test {
protected:
    TempDataDir dir;
    ChosenCompany chosen;
    ScriptedMessagePresenter boxes;
};

// Under a posting lock, or while a close holds its months, a question is a fault of the program:
// it is shown all the same, as asked, and answered by the user, never taken for No unseen; it is
// kept for the tests to fail on. A box that asks nothing waits until the hold goes; under a posting
// lock the question comes after those kept before it.
TEST_F(QuestionsWhileHeld, AreShownAsAskedAndKeptAsAFault)
{
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("mc"), 0));
    for (const bool posting : {true, false}) {
        SCOPED_TRACE(posting ? "posting lock" : "months closing");
        boxes.shown.clear();
        {
            std::optional<PostingLock> lock;
            std::optional<VatMonthsClosing> months;
            if (posting)
                lock.emplace();
            else
                months.emplace(QStringLiteral("liqiva"), 3);
            EXPECT_EQ(ShowMessage(Note, MessageStyle::Exclamation, QStringLiteral("Errore")), MessageResult::Ok);
            EXPECT_TRUE(boxes.shown.empty());
            if (posting)
                boxes.queueAnswer(MessageResult::Ok);  // the box kept, shown before the question
            boxes.queueAnswer(MessageResult::Yes);
            EXPECT_EQ(ShowMessage(Q, MessageStyle::QuestionYes, QString()), MessageResult::Yes);
            EXPECT_EQ(boxes.texts(), posting ? (QStringList{Note, Q}) : QStringList{Q});
        }
        EXPECT_EQ(boxes.texts(), posting ? (QStringList{Note, Q}) : (QStringList{Q, Note}));
        EXPECT_EQ(QuestionsAskedWhileHolding(), QStringList{Q});
        ForgetQuestionsAskedWhileHolding();
        boxes.queueAnswer(MessageResult::No);
        EXPECT_EQ(ShowMessage(Q, MessageStyle::QuestionYes, QString()), MessageResult::No);
        EXPECT_EQ(QuestionsAskedWhileHolding(), QStringList{});
    }
}

} // namespace
