// Two copies of the program register in one register: copy A types a number (takings) or protocol
// (purchase) copy B registered first, and A's user leaves the question about the first free number
// open. Meanwhile A holds no posting lock: B registers its next document at once. Answered Yes, A
// takes the lock again and posts with the first free number as it is then, without asking again
// when that number moved while the question was open: the Yes took the first free number;
// answered No, or killed while it is open, A leaves the books as they were.
#include "PurchaseFixture.h"
#include "TakingsFixture.h"

#include "support/KilledCopies.h"
#include "support/WorkerProcess.h"

#include <gmock/gmock.h>

#include <csignal>

namespace {

// The register a copy types into.
struct NumberedRegister {
    const char* name;
    const char* worker;  // purchase-worker's kind
    const char* counter;
    ArchiveDefinition vatRegister;
    int keyMember;  // the register member naming the document: the register digit and the number
};

const NumberedRegister Takings{"Takings", "takings", "co1", ArchiveDefs::ReceiptsVatRegister, 10};
const NumberedRegister Purchases{"Purchases", "purchase", "prot1", ArchiveDefs::PurchaseVatRegister, 11};

void PrintTo(const NumberedRegister& book, std::ostream* os)
{
    *os << book.name;
}

// What A's user does with the question, and what the other copy does meanwhile.
enum class Meanwhile { Nothing, BRegistersTheNextNumber };
enum class User { Yes, No, Killed };

struct QuestionOpen {
    const char* name;
    Meanwhile meanwhile;
    User user;
    int questions;  // how many times A asks
    int posted;     // the number A posts; 0 for none
};

void PrintTo(const QuestionOpen& row, std::ostream* os)
{
    *os << row.name;
}

// How a copy's one document ended.
struct Typed {
    int questions = 0;
    int posted = 0;  // the number committed; 0 for none
    int end = -1;
};

class NumberQuestionCopies : public PurchaseFixture, public ::testing::WithParamInterface<std::tuple<NumberedRegister, QuestionOpen>> {
public:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        TakingsFixture::putTakingsBooks();
    }

    WorkerProcess start(const NumberedRegister& book, int number, const QByteArrayList& more = {}) const
    {
        return StartWorkerProcess(QStringLiteral("purchase-worker"), QByteArrayList{QFile::encodeName(books.dir.path()), "typed", book.worker,
                                                                                   QByteArray::number(number)}
                                                                         + more);
    }
    static Typed finish(WorkerProcess& worker)
    {
        Typed typed;
        typed.end = FinishWorkerProcess(worker, [&](const QByteArray& line) {
            if (line == "Q")
                ++typed.questions;
            else if (line.startsWith("P "))
                typed.posted = line.split(' ').value(1).toInt();
        });
        return typed;
    }
    // Another copy registers `number`, to its end.
    Typed registerIn(const NumberedRegister& book, int number) const
    {
        WorkerProcess worker = start(book, number);
        const Typed typed = finish(worker);
        EXPECT_EQ(typed.end, 0) << WorkerEndText(worker, typed.end);
        return typed;
    }

    static QStringList everything() { return purchaseDumps() + records(ArchiveDefs::ReceiptsVatRegister); }

    // Whether another copy holds the posting lock, or the register counter's lock.
    static bool postingLockHeldElsewhere(const NumberedRegister& book)
    {
        return VmxLockedElsewhere(CounterArchive.Handle, QLatin1String(book.counter)) != ArchiveStatus::Ok
            || VmxLockedElsewhere(CounterArchive.Handle, QStringLiteral("mc")) != ArchiveStatus::Ok;
    }

    // The numbers of the documents the register's lines name, in order, each once.
    static QList<int> registered(const NumberedRegister& book)
    {
        QList<int> numbers;
        for (const QString& line : records(book.vatRegister)) {
            const int number = line.section(QStringLiteral(" | "), book.keyMember, book.keyMember).mid(1).toInt();
            if (numbers.isEmpty() || numbers.back() != number)
                numbers << number;
        }
        return numbers;
    }
};

TEST_P(NumberQuestionCopies, TheOtherCopyPostsWhileTheQuestionIsOpen)
{
    const auto& [book, row] = GetParam();
    ASSERT_EQ(registerIn(book, 1).posted, 1);
    ASSERT_EQ(registerIn(book, 2).posted, 2);

    WorkerProcess a = start(book, 2, {row.user == User::No ? "declines" : "asks"});
    ASSERT_TRUE(WaitForWorkerStop(a)) << "copy A never asked";
    if (postingLockHeldElsewhere(book)) {
        kill(a.pid, SIGKILL);
        finish(a);
        FAIL() << "copy A holds the posting lock while its user decides";
    }
    QList<int> expected{1, 2};
    if (row.meanwhile == Meanwhile::BRegistersTheNextNumber) {
        EXPECT_EQ(registerIn(book, 3).posted, 3);
        expected << 3;
    }
    const QStringList beforeTheAnswer = everything();
    kill(a.pid, row.user == User::Killed ? SIGKILL : SIGCONT);
    const Typed typed = finish(a);
    if (row.user == User::Killed) {
        EXPECT_EQ(typed.end, 128 + SIGKILL);
        EXPECT_EQ(everything(), beforeTheAnswer);
        EXPECT_EQ(registerIn(book, 4).posted, 4) << "the next document after the copy killed";
        expected << 4;
        EXPECT_EQ(registered(book), expected);
        return;
    }
    ASSERT_EQ(typed.end, 0) << WorkerEndText(a, typed.end);
    EXPECT_EQ(typed.questions, row.questions);
    EXPECT_EQ(typed.posted, row.posted);
    if (row.posted == 0) {
        EXPECT_EQ(everything(), beforeTheAnswer);
    } else {
        expected << row.posted;
        EXPECT_EQ(ChosenCompany::counterValue(QLatin1String(book.counter)), row.posted);
    }
    EXPECT_EQ(registered(book), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Registers, NumberQuestionCopies,
    ::testing::Combine(::testing::Values(Takings, Purchases),
                       ::testing::Values(QuestionOpen{"Yes", Meanwhile::Nothing, User::Yes, 1, 3},
                                         QuestionOpen{"YesAfterTheFreeNumberMoved", Meanwhile::BRegistersTheNextNumber, User::Yes, 1, 4},
                                         QuestionOpen{"No", Meanwhile::BRegistersTheNextNumber, User::No, 1, 0},
                                         QuestionOpen{"Killed", Meanwhile::BRegistersTheNextNumber, User::Killed, 1, 0})),
    [](const ::testing::TestParamInfo<std::tuple<NumberedRegister, QuestionOpen>>& info) {
        return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
    });

// Copy A, whose number was taken, asks with nothing held, answers Yes and is killed at each of its
// writes in turn: the books stay as they were, until the run that gets through has registered the
// first free number whole.
class NumberQuestionKills : public NumberQuestionCopies {};

TEST_P(NumberQuestionKills, ACopyKilledAfterItsQuestionLeavesTheBooksWhole)
{
    const NumberedRegister& book = std::get<0>(GetParam());
    ASSERT_EQ(registerIn(book, 1).posted, 1);
    ASSERT_EQ(registerIn(book, 2).posted, 2);
    KillAtEachWriteUntilThrough(
        [&](int step) {
            WorkerProcess a = start(book, 1, {"asks", QByteArray::number(step)});
            if (WaitForWorkerStop(a)) {
                EXPECT_FALSE(postingLockHeldElsewhere(book)) << "copy A holds the posting lock while its user decides";
                kill(a.pid, SIGCONT);
            }
            return a;
        },
        everything);
    EXPECT_EQ(registered(book), (QList<int>{1, 2, 3}));
    EXPECT_EQ(ChosenCompany::counterValue(QLatin1String(book.counter)), 3);
}

INSTANTIATE_TEST_SUITE_P(Registers, NumberQuestionKills,
                         ::testing::Combine(::testing::Values(Takings, Purchases),
                                            ::testing::Values(QuestionOpen{"Yes", Meanwhile::Nothing, User::Yes, 1, 3})),
                         [](const ::testing::TestParamInfo<std::tuple<NumberedRegister, QuestionOpen>>& info) {
                             return std::string(std::get<0>(info.param).name);
                         });

} // namespace
