// The plan of a revision's due dates, made from what was read, for invoices and credit notes of
// customers and suppliers: what it does over the cases of the user's hand changes, collections and
// corrections, and, wherever it writes, that the schedule then owes what the document owes less
// what the books show settled.
#include "core/duedates/DueSchedule.h"
#include "documents/RevisedDueDates.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A document of 2.050,00 (negated for a credit note) dated 15/03/2011 of party "00100": an
// invoice due in halves on 30/04 and 31/05, a credit note at sight.
struct Document {
    const char* name;
    bool supplier;
    bool creditNote;
    Money amount(double euros) const { return Money::fromDouble(creditNote ? -euros : euros); }
    ScheduleKind kind() const { return supplier ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance; }
    QString reference(const char* number = "12") const
    {
        return supplier ? QStringLiteral("0000") + QLatin1String(number) : QStringLiteral("1000") + QLatin1String(number);
    }
};

HeldDueDate due(const Document& d, const char* key, double euros, const char* dueDate, bool settled = false)
{
    return {{d.kind(), 1},
            {QLatin1String(key), d.reference(), QStringLiteral("20110315"), QStringLiteral("00100"), d.amount(euros).toDouble(),
             QLatin1String(dueDate), settled ? QStringLiteral("20110410") : QString(), d.supplier ? QStringLiteral("rd") : QString()}};
}

// What the terms give `amount` of the document.
PlannedOpenItems terms(const Document& d, Money amount, const char* party = "00100")
{
    const auto schedule = ChooseDueSchedule(d.supplier ? QStringLiteral("f") : QStringLiteral("c"), QStringLiteral("rd"), amount);
    InstalmentPlan plan{d.creditNote, {}};
    if (d.creditNote) {
        plan.instalments = {{QStringLiteral("20110315"), amount}};
    } else {
        const std::vector<Money> halves = ShareAmount(amount, 2);
        plan.instalments = {{QStringLiteral("20110430"), halves[0]}, {QStringLiteral("20110531"), halves[1]}};
    }
    return {QLatin1String(party), *schedule, plan};
}

// The document's due dates as posted.
HeldItems posted(const Document& d)
{
    if (d.creditNote)
        return {due(d, "00000001", 2050, "20110315")};
    return {due(d, "00000001", 1025, "20110430"), due(d, "00000002", 1025, "20110531")};
}

// The revision of the document as posted, corrected to `total` (or as it was), its box ticked.
RevisionReading reading(const Document& d, HeldItems held, double total = 2050)
{
    RevisionReading r;
    r.old = {QStringLiteral("00100"), d.reference(), QStringLiteral("20110315"), d.amount(2050), QStringLiteral("1")};
    r.owed = {QStringLiteral("Società Forlì"), d.amount(total), d.reference(), QStringLiteral("20110315")};
    r.partyCode = QStringLiteral("00100");
    r.fromTerms = true;
    r.supplier = d.supplier;
    r.held = std::move(held);
    r.ownership = OwnershipOf(r.old, r.held, false, false);
    r.terms = terms(d, r.owed.amount);
    return r;
}

// What stands open once the plan is carried out: the open due dates it neither deletes nor takes
// to another party's new ones, with their amounts, and those it writes.
Money openAfter(const RevisionReading& r, const DueDatesPlan& plan)
{
    Money open;
    for (const HeldDueDate& held : r.held) {
        const bool gone = std::any_of(plan.removed.begin(), plan.removed.end(), [&](const HeldDueDate& d) { return d.item.key == held.item.key; });
        const auto rewritten = std::find_if(plan.rewritten.begin(), plan.rewritten.end(),
                                            [&](const DueDateRewrite& w) { return w.due.item.key == held.item.key; });
        if (!held.settled() && !gone)
            open += rewritten == plan.rewritten.end() ? held.amount() : rewritten->amount.value_or(held.amount());
    }
    if (plan.written) {
        for (const DueInstalment& instalment : plan.written->plan.instalments)
            open += instalment.amount;
    }
    return open;
}

TEST(RevisedDueDatesPlan, OwesWhatTheDocumentOwesLessWhatWasSettled)
{
    const Document documents[] = {
        {"sales invoice", false, false},
        {"customer credit note", false, true},
        {"purchase invoice", true, false},
        {"supplier credit note", true, true},
    };
    struct Case {
        const char* name;
        std::function<RevisionReading(const Document&)> read;
        DueDatesWay way;
        double settled = 0;  // what the books show settled of an invoice, for the debt the schedule is left owing
        double creditNoteSettled = -1;  // of a credit note, when not the same
        std::function<QString(const Document&)> refusal{};
    };
    const auto raisedByHand = [](const Document& d) {
        HeldItems held = posted(d);
        held[0].item.amount += d.amount(7).toDouble();
        return held;
    };
    const auto loweredByHand = [](const Document& d) {
        HeldItems held = posted(d);
        held.back().item.amount = d.amount(500).toDouble();
        return held;
    };
    const auto firstSettled = [](const Document& d) {
        HeldItems held = posted(d);
        held[0].item.settlementDate = QStringLiteral("20110410");
        return held;
    };
    // 200,00 collected on account of the first due date, its residual moved to 15/04.
    const auto onAccount = [](const Document& d, RevisionReading r) {
        r.held[0].item.amount -= d.amount(200).toDouble();
        r.held[0].item.dueDate = QStringLiteral("20110415");
        r.ownership = OwnershipOf(r.old, r.held, false, true);
        r.named = true;
        r.collected = {d.amount(200), QStringLiteral("20110410")};
        return r;
    };
    // The same, its due dates then all removed by hand.
    const auto onAccountNoneLeft = [](const Document& d, RevisionReading r) {
        r.named = true;
        r.collected = {d.amount(200), QStringLiteral("20110410")};
        return r;
    };
    const auto asked = [](RevisionReading r) {
        r.owed.anew = true;
        return r;
    };
    const auto otherParty = [](const Document& d, RevisionReading r, bool fromTerms) {
        r.owed.partyName = QStringLiteral("Rossi Spa");
        r.partyCode = QStringLiteral("00103");
        r.fromTerms = fromTerms;
        r.terms = terms(d, r.owed.amount, "00103");
        return r;
    };
    const auto unticked = [](RevisionReading r) {
        r.fromTerms = false;
        r.terms.reset();
        return r;
    };
    const Case cases[] = {
        {"unchanged", [](const Document& d) { return reading(d, posted(d)); }, DueDatesWay::Keep},
        {"raised by hand, unchanged", [&](const Document& d) { return reading(d, raisedByHand(d)); }, DueDatesWay::Keep},
        {"raised by hand, made anew as asked", [&](const Document& d) { return asked(reading(d, raisedByHand(d))); }, DueDatesWay::Anew},
        {"lowered by hand, made anew as asked", [&](const Document& d) { return asked(reading(d, loweredByHand(d))); },
         DueDatesWay::SpreadRest},
        {"as the terms give them, asked", [&](const Document& d) { return asked(reading(d, posted(d))); }, DueDatesWay::Keep},
        {"typed by hand for terms that give none, asked",
         [&](const Document& d) {
             RevisionReading r = asked(reading(d, raisedByHand(d)));
             r.terms.reset();
             return r;
         },
         DueDatesWay::Keep},
        {"moved by hand, total raised", [](const Document& d) {
             HeldItems held = posted(d);
             held.back().item.dueDate = QStringLiteral("20110715");
             return reading(d, held, 2172);
         },
         DueDatesWay::Anew},
        {"first settled, total raised, unticked", [&](const Document& d) { return unticked(reading(d, firstSettled(d), 2172)); },
         DueDatesWay::SpreadRest, 1025, 2050},
        {"first settled, total raised, ticked", [&](const Document& d) { return reading(d, firstSettled(d), 2172); },
         DueDatesWay::SpreadRest, 1025, 2050},
        {"first settled, total lowered below it",
         [&](const Document& d) { return unticked(reading(d, firstSettled(d), d.creditNote ? 2000 : 1000)); }, DueDatesWay::Refuse, 0,
         -1, [](const Document& d) { return TotalBelowSettledText(Money::fromDouble(d.creditNote ? 2050 : 1025)); }},
        {"on account, unchanged, asked", [&](const Document& d) { return asked(onAccount(d, reading(d, posted(d)))); }, DueDatesWay::Keep},
        {"on account, total raised, unticked", [&](const Document& d) { return unticked(onAccount(d, reading(d, posted(d), 2172))); },
         DueDatesWay::SpreadRest, 200},
        {"on account, renumbered, unticked",
         [&](const Document& d) {
             RevisionReading r = unticked(onAccount(d, reading(d, posted(d))));
             r.owed.reference = d.reference("13");
             return r;
         },
         DueDatesWay::SpreadRest, 200},
        {"on account, another party", [&](const Document& d) { return otherParty(d, onAccount(d, reading(d, posted(d))), false); },
         DueDatesWay::Refuse, 0, -1, [&](const Document& d) { return OnAccountPartyChangedText(d.amount(200), d.supplier); }},
        {"lowered by hand, another party, unticked",
         [&](const Document& d) { return otherParty(d, reading(d, loweredByHand(d)), false); }, DueDatesWay::MoveToParty},
        {"lowered by hand, another party, ticked", [&](const Document& d) { return otherParty(d, reading(d, loweredByHand(d)), true); },
         DueDatesWay::Anew},
        {"unchanged, another party, unticked", [&](const Document& d) { return otherParty(d, reading(d, posted(d)), false); },
         DueDatesWay::MoveToParty},
        {"settled, another party", [&](const Document& d) { return otherParty(d, reading(d, firstSettled(d)), false); },
         DueDatesWay::Refuse, 0, -1, [](const Document& d) { return SettledPartyChangedText(d.supplier); }},
        {"total raised, unticked", [&](const Document& d) { return unticked(reading(d, posted(d), 2172)); }, DueDatesWay::SpreadRest},
        {"total lowered, unticked", [&](const Document& d) { return unticked(reading(d, posted(d), 1800)); }, DueDatesWay::SpreadRest},
        {"renumbered, unticked",
         [&](const Document& d) {
             RevisionReading r = unticked(reading(d, posted(d)));
             r.owed.reference = d.reference("13");
             return r;
         },
         DueDatesWay::SpreadRest},
        {"renumbered, total raised, unticked",
         [&](const Document& d) {
             RevisionReading r = unticked(reading(d, posted(d), 2172));
             r.owed.reference = d.reference("13");
             return r;
         },
         DueDatesWay::SpreadRest},
        {"never scheduled, total raised, unticked", [&](const Document& d) { return unticked(reading(d, {}, 2172)); },
         DueDatesWay::Anew},
        {"on account, all removed by hand, total raised", [&](const Document& d) { return onAccountNoneLeft(d, reading(d, {}, 2172)); },
         DueDatesWay::SpreadRest, 200},
        {"on account, all removed by hand, another party",
         [&](const Document& d) { return otherParty(d, onAccountNoneLeft(d, reading(d, {})), true); }, DueDatesWay::Refuse, 0, -1,
         [&](const Document& d) { return OnAccountPartyChangedText(d.amount(200), d.supplier); }},
        {"another document of its number and date", [](const Document& d) {
             RevisionReading r = reading(d, posted(d), 2172);
             r.ownership = OwnershipOf(r.old, r.held, true, false);
             return r;
         },
         DueDatesWay::LeaveShared},
    };
    for (const Document& d : documents) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.name) + ": " + c.name);
            const RevisionReading r = c.read(d);
            const DueDatesPlan plan = PlanRevisedDueDates(r);
            EXPECT_EQ(plan.way, c.way);
            if (c.refusal) {
                EXPECT_EQ(plan.refusal, c.refusal(d));
            }
            if (plan.way == DueDatesWay::Keep) {
                EXPECT_TRUE(plan.rewritten.empty() && plan.removed.empty() && !plan.written && !plan.onAccount);
                continue;
            }
            if (plan.way == DueDatesWay::Refuse || plan.way == DueDatesWay::LeaveShared)
                continue;
            if (r.held.empty() && !r.fromTerms) {
                // Never scheduled and not asked from the terms: it stays with none.
                EXPECT_TRUE(plan.rewritten.empty() && !plan.written && !plan.onAccount);
                continue;
            }
            if (!r.fromTerms && plan.way == DueDatesWay::MoveToParty && r.owed.amount == r.old.amount) {
                // Another party takes them as they stand: what was lowered by hand stays lowered.
                EXPECT_EQ(openAfter(r, plan), OpenSum(r.held));
                EXPECT_EQ(plan.rewritten.size(), r.held.size());
                continue;
            }
            const double settled = d.creditNote && c.creditNoteSettled >= 0 ? c.creditNoteSettled : c.settled;
            EXPECT_EQ(openAfter(r, plan), r.owed.amount - d.amount(settled)) << openAfter(r, plan).toDouble();
            // What was collected on account stays recorded, settled, under a corrected number.
            const bool renumbered = r.owed.reference != r.old.reference && !r.collected.amount.isZero();
            EXPECT_EQ(plan.onAccount.has_value(), renumbered);
            if (plan.onAccount) {
                EXPECT_EQ(plan.onAccount->plan.instalments.at(0).amount, d.amount(200));
                EXPECT_EQ(plan.onAccountDate, QStringLiteral("20110410"));
            }
        }
    }
}

// What a customer paying by bank receipts had collected on account is recorded, settled, among
// the direct remittances: a bank receipt is listed and presented whether settled or not.
TEST(RevisedDueDatesPlan, AnAmountOnAccountIsRecordedAmongTheRemittances)
{
    const Document d{"sales invoice", false, false};
    HeldItems held = posted(d);
    for (HeldDueDate& due : held)
        due.schedule.kind = ScheduleKind::CustomerBankReceipt;
    held[0].item.amount -= 200;
    RevisionReading r = reading(d, held);
    r.fromTerms = false;
    r.owed.reference = d.reference("13");
    r.collected = {Money::fromDouble(200), QStringLiteral("20110410")};
    r.named = true;
    const DueDatesPlan plan = PlanRevisedDueDates(r);
    ASSERT_TRUE(plan.onAccount);
    EXPECT_EQ(plan.onAccount->schedule.archive, QStringLiteral("sd"));
    EXPECT_EQ(plan.onAccount->plan.instalments.at(0).amount, Money::fromDouble(200));
}

// Another register alone leaves the journal's open item as it was (it keeps no register): the lines
// naming it still name the document, nothing is recorded for them and nothing is said.
TEST(RevisedDueDatesPlan, AnotherRegisterAloneLeavesTheOpenItem)
{
    const Document d{"sales invoice", false, false};
    HeldItems held = posted(d);
    held[0].item.amount -= 200;
    RevisionReading r = reading(d, held);
    r.fromTerms = false;
    r.owed.reference = QStringLiteral("200012");
    r.collected = {Money::fromDouble(200), QStringLiteral("20110410")};
    r.named = true;
    const DueDatesPlan plan = PlanRevisedDueDates(r);
    EXPECT_EQ(plan.way, DueDatesWay::SpreadRest);
    EXPECT_FALSE(plan.onAccount);
    EXPECT_TRUE(plan.linesLeftNotice.isEmpty());
    EXPECT_EQ(plan.rewritten.size(), 2u);
}

} // namespace
