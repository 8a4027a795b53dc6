#include "documents/RevisedDueDates.h"

#include "core/dates/DateForms.h"
#include "core/duedates/DueSchedule.h"
#include "core/duedates/InstalmentPlan.h"
#include "core/text/SentenceList.h"
#include "documents/DocumentRows.h"
#include "parties/OpenItemLines.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

// What the books show settled of a document of `amount` whose own due dates are `held`: the due
// dates settled, and what collections and payments in the journal naming it (`collected`) took
// beyond them, amounts on account, as the journal shows them whatever the open due dates were
// changed to by hand (none may be left). A shortfall the journal does not show (an amount lowered
// by hand) settles nothing.
struct Settled {
    Money dueDates;
    Money onAccount;
    Money total() const { return dueDates + onAccount; }
};

Settled settledOf(const HeldItems& held, Money amount, Money collected)
{
    const Money dueDates = TotalOf(held) - OpenSum(held);
    // Reckoned in the document's own sign: a credit note's are below 0.
    const auto own = [negative = amount < Money()](Money m) { return negative ? -m : m; };
    return {dueDates, own(std::max(Money(), own(collected - dueDates)))};
}

QString partyWord(bool supplier)
{
    return supplier ? QStringLiteral("fornitore") : QStringLiteral("cliente");
}

QString collectionsWord(bool supplier)
{
    return supplier ? QStringLiteral("pagamenti") : QStringLiteral("incassi");
}

DocumentIdentity correctedIdentity(const DueDateRequest& owed, const QString& partyCode, bool supplier)
{
    return DueDateIdentity(supplier ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance, partyCode, owed.reference,
                           owed.documentDate);
}

// Whether the corrected document names another open item of the journal than the old one did: the
// lines of other entries naming the old one stay there. The journal's open item keeps no register.
bool openItemMoves(const RevisionReading& r)
{
    DocumentIdentity was = IdentityOf(r.old, r.supplier);
    was.vatRegister.reset();
    return !SameDocument(ScheduleKind::CustomerRemittance, was, correctedIdentity(r.owed, r.partyCode, r.supplier));
}

// Whether the corrected document leaves what its due dates follow as `old` had it: the party, the
// number (by its value), the document date and the amount.
bool followedAsTheyWere(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool supplier)
{
    return SameDocument(supplier ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance, IdentityOf(old, supplier),
                        correctedIdentity(owed, partyCode, supplier))
        && owed.amount == old.amount;
}

// The due dates of a revised document, not its own alone, are left as they stand: what to
// update by hand. With one of them settled the new ones owe less what was settled of the document,
// which the program cannot tell.
QString leftByRevisionText(const RevisionReading& r, bool partyChanged)
{
    QString now = QStringLiteral("ora ");
    if (partyChanged)
        now += QStringLiteral("di %1, ").arg(r.owed.partyName);
    now += DueDatesNumberAndDate(r.supplier, r.owed.reference, r.owed.documentDate) + QStringLiteral(", totale ")
         + DocumentAmountText(Magnitude(r.owed.amount)) + (AnySettled(r.held) ? QStringLiteral(" meno quanto già saldato di esso") : QString());
    return QStringLiteral("Il documento è stato registrato, ma le scadenze %1 sono rimaste come erano: %2. Eliminare in Scadenzari, "
                          "Variazione, quelle ancora aperte di questo documento e inserire in Scadenzari, Registrazione, quelle nuove "
                          "(%3).")
        .arg(DueDatesNumberAndDate(r.supplier, r.old.reference, r.old.documentDate),
             HeldCauseText(r.ownership.owner, TotalOf(r.held), false, r.old, r.supplier), now);
}

QString instalmentsText(const PlannedOpenItems& planned)
{
    QStringList instalments;
    for (const DueInstalment& instalment : planned.plan.instalments)
        instalments << QStringLiteral("%1 al %2").arg(DocumentAmountText(Magnitude(instalment.amount)), YmdToDate(instalment.dueDate));
    return SentenceList(instalments);
}

// The due dates the terms give the corrected document (`planned`), for the user to insert by hand:
// less what was settled of it when a due date under its number and date is settled.
QString plannedByRevisionText(const RevisionReading& r, const PlannedOpenItems& planned)
{
    return QStringLiteral("Le scadenze del documento %1 secondo le condizioni di pagamento sono: %2%3.")
        .arg(DueDatesNumberAndDate(r.supplier, r.owed.reference, r.owed.documentDate), instalmentsText(planned),
             AnySettled(r.held) ? QStringLiteral(", meno quanto già saldato di questo documento") : QString());
}

// The refusal of another party for a document whose due dates are not told apart: one of them is
// settled (`settled`), or lines of other entries name its open item.
QString sharedPartyChangedText(const DocumentDueDates& old, bool settled, bool supplier)
{
    const QString of = DueDatesNumberAndDate(supplier, old.reference, old.documentDate);
    const QString cause = settled ? QStringLiteral("Alcune scadenze %1 risultano già saldate").arg(of)
                                  : QStringLiteral("Vi sono altre registrazioni riferite al %1 (%2 o note di credito)")
                                        .arg(of, collectionsWord(supplier));
    return cause
         + QStringLiteral(" e lo scadenzario non distingue le scadenze di questo documento: il %1 non può essere cambiato. Il documento "
                          "resta com'era.")
               .arg(partyWord(supplier));
}

// The refusal of a total below what the books show settled under the document's number and date,
// when the schedule does not tell its due dates apart.
QString sharedTotalBelowSettledText(const DocumentDueDates& old, Money settled, bool supplier)
{
    return QStringLiteral("Sulle scadenze %1 risulta già saldato %2 e lo scadenzario non distingue le scadenze di questo documento: "
                          "il totale del documento non può essere inferiore. Il documento resta com'era.")
        .arg(DueDatesNumberAndDate(supplier, old.reference, old.documentDate), DocumentAmountText(Magnitude(settled)));
}

// A document given another number or date, its party the same: lines of other entries that name
// its old open item (collections, payments, amounts on account, an invoice's credit notes) are
// those entries' own and stay on it; once the revision is committed the user is told how to join
// them to the document.
QString linesLeftText(const RevisionReading& r)
{
    const bool creditNote = r.old.amount < Money();
    const QString document = creditNote ? QStringLiteral("nota di credito") : QStringLiteral("fattura");
    return QStringLiteral("Le registrazioni di altri movimenti riferite alla %1 %2, come %3%4, restano riferite a quel numero e a quella "
                          "data: per abbinare alla %1 %5 quelle che la riguardano usare Prima nota, Variazione riferimento partita.")
        .arg(document, DueDatesNumberAndDate(r.supplier, r.old.reference, r.old.documentDate), collectionsWord(r.supplier),
             creditNote ? QString() : QStringLiteral(" o note di credito"),
             DueDatesNumberAndDate(r.supplier, r.owed.reference, r.owed.documentDate));
}

DueDatesPlan refused(const QString& text)
{
    DueDatesPlan plan;
    plan.way = DueDatesWay::Refuse;
    plan.refusal = text;
    return plan;
}

HeldItems opensOf(const HeldItems& held)
{
    HeldItems opens;
    std::copy_if(held.begin(), held.end(), std::back_inserter(opens), [](const HeldDueDate& due) { return !due.settled(); });
    return opens;
}

// What the open due dates owe when together they owe `rest`: each as it stood, the difference shared
// among them as instalments share an amount, so that what was collected on account of one stays
// off it; shared anew when that would leave one owing nothing or the other way round.
std::vector<Money> openAmounts(const HeldItems& opens, Money rest)
{
    const std::vector<Money> shares = ShareAmount(rest - OpenSum(opens), int(opens.size()));
    std::vector<Money> amounts;
    for (std::size_t i = 0; i < opens.size(); ++i) {
        const Money amount = opens[i].amount() + shares[i];
        if (amount.isZero() || (amount < Money()) != (rest < Money()))
            return ShareAmount(rest, int(opens.size()));
        amounts.push_back(amount);
    }
    return amounts;
}

// A new due date of `amount` for the corrected document due on `dueDate`, among the bank receipts
// or the direct remittances.
PlannedOpenItems besides(const RevisionReading& r, const QString& dueDate, Money amount, bool bankReceipt)
{
    const auto schedule = ChooseDueSchedule(r.supplier ? QStringLiteral("f") : QStringLiteral("c"),
                                            bankReceipt ? QStringLiteral("rb") : QStringLiteral("rd"), amount);
    return {r.partyCode, *schedule, InstalmentPlan{amount < Money(), {{dueDate, amount}}}};
}

// One in the schedule of `last`, due on its date.
PlannedOpenItems besides(const HeldDueDate& last, const RevisionReading& r, Money amount)
{
    return besides(r, last.item.dueDate, amount,
                   r.supplier ? last.item.paymentKind == QLatin1String("rb") : last.schedule.kind == ScheduleKind::CustomerBankReceipt);
}

// What was collected on account, settled among the direct remittances (a settled due date there
// is no bank receipt to present): due on the first due date of `held`, or, none left, on the day
// of the last collection.
PlannedOpenItems onAccountRecord(const RevisionReading& r, const HeldItems& held, Money amount)
{
    return besides(r, held.empty() ? r.collected.lastDate : held.front().item.dueDate, amount, false);
}

// What the terms make of the corrected amount, less the due dates of `own` settled, sharing `rest`:
// nothing when the terms give no due date.
std::optional<PlannedOpenItems> restFromTerms(const RevisionReading& r, Money rest, const HeldItems& own)
{
    if (!r.terms || r.terms->plan.instalments.empty())
        return std::nullopt;
    std::vector<QString> settled;
    for (const HeldDueDate& due : own) {
        if (due.settled())
            settled.push_back(due.item.dueDate);
    }
    PlannedOpenItems planned = *r.terms;
    planned.plan = RemainingInstalments(planned.plan, settled, rest);
    return planned;
}

// The open due dates of `opens` given `amounts`, and, `rekeyed`, the corrected party, number and
// date; their dates kept.
void rewriteOpens(DueDatesPlan& plan, const HeldItems& opens, const std::vector<Money>& amounts, bool rekeyed)
{
    for (std::size_t i = 0; i < opens.size(); ++i) {
        const std::optional<Money> amount = amounts[i] == opens[i].amount() ? std::nullopt : std::optional(amounts[i]);
        if (rekeyed || amount)
            plan.rewritten.push_back({opens[i], amount});
    }
}

// Another party takes the open due dates, nothing of them settled, as they stand: their dates and
// amounts, the difference of a corrected total shared among them.
DueDatesPlan moved(const RevisionReading& r, const HeldItems& opens)
{
    DueDatesPlan plan;
    plan.way = DueDatesWay::MoveToParty;
    std::vector<Money> amounts;
    if (r.owed.amount != r.old.amount && !opens.empty())
        amounts = openAmounts(opens, r.owed.amount);
    else
        std::transform(opens.begin(), opens.end(), std::back_inserter(amounts), [](const HeldDueDate& due) { return due.amount(); });
    rewriteOpens(plan, opens, amounts, true);
    return plan;
}

// The open due dates of `own` deleted and, from the terms, the corrected document's made.
DueDatesPlan anew(const RevisionReading& r, const HeldItems& own)
{
    DueDatesPlan plan;
    plan.way = DueDatesWay::Anew;
    plan.removed = opensOf(own);
    if (r.fromTerms && r.terms && !r.terms->plan.instalments.empty())
        plan.written = r.terms;
    return plan;
}

// Part of the old document settled, its open due dates short of its amount, what the journal shows
// collected, or what they follow changed with the due dates not asked from the terms.
DueDatesPlan spreadRest(const RevisionReading& r, bool asTheyWere)
{
    const HeldItems& held = r.ownership.own;
    const Settled settled = settledOf(held, r.old.amount, r.collected.amount);
    // An amount on account left its due date with the residual on the day the user chose: the
    // terms never give that, and it is no change by hand to make anew. With none left, the user
    // removed them.
    if (asTheyWere && !settled.onAccount.isZero() && !held.empty())
        return {};
    if (r.partyCode != r.old.customerCode) {
        if (AnySettled(held))
            return refused(SettledPartyChangedText(r.supplier));
        if (!settled.onAccount.isZero())
            return refused(OnAccountPartyChangedText(settled.onAccount, r.supplier));
        // Only lowered by hand: nothing collected stays with the party.
        return r.fromTerms ? anew(r, held) : moved(r, held);
    }
    const Money settledPart = settled.total();
    const Money rest = r.owed.amount - settledPart;
    if (!rest.isZero() && (r.owed.amount.isZero() || (rest < Money()) != (r.owed.amount < Money())))
        return refused(TotalBelowSettledText(Magnitude(settledPart)));

    DueDatesPlan plan;
    plan.way = DueDatesWay::SpreadRest;
    const bool rekeyed = r.owed.reference != r.old.reference || r.owed.documentDate != r.old.documentDate;
    const HeldItems opens = opensOf(held);
    for (const HeldDueDate& due : held) {
        if (due.settled() && rekeyed)
            plan.rewritten.push_back({due, std::nullopt});
    }
    // What was collected on account stays on the old number and date with the lines that took it:
    // a settled due date of the corrected document records it, so that its later revisions count it
    // whether or not the user joins those lines to the new number.
    if (openItemMoves(r) && !settled.onAccount.isZero()) {
        plan.onAccount = onAccountRecord(r, held, settled.onAccount);
        plan.onAccountDate = r.collected.lastDate;
    }
    if (rest.isZero()) {
        plan.removed = opens;
        return plan;
    }
    if (r.fromTerms || opens.empty()) {
        if (auto planned = restFromTerms(r, rest, held)) {
            plan.removed = opens;
            plan.written = std::move(planned);
            return plan;
        }
    }
    // None left at all: the user removed them, and none is asked from the terms (or they give none).
    if (held.empty())
        return plan;
    if (opens.empty())
        plan.written = besides(held.back(), r, rest);
    else
        rewriteOpens(plan, opens, openAmounts(opens, rest), rekeyed);
    return plan;
}

// Not the old document's own alone.
DueDatesPlan leaveShared(const RevisionReading& r)
{
    const bool partyChanged = r.partyCode != r.old.customerCode;
    if (partyChanged) {
        // Whose the money collected on them is cannot be told: it stays on the party's account.
        if (AnySettled(r.held))
            return refused(sharedPartyChangedText(r.old, true, r.supplier));
        if (r.named)
            return refused(sharedPartyChangedText(r.old, false, r.supplier));
    }
    if (r.ownership.owner == DueDatesOwner::MoreThanOwed && !partyChanged) {
        // Whoever's they are, what the books show settled under its number and date is not given back.
        const Money collected = r.old.amount < Money() ? -r.collected.amount : r.collected.amount;
        const Money settled = std::max(Magnitude(TotalOf(r.held) - OpenSum(r.held)), collected);
        if (Magnitude(r.owed.amount) < settled)
            return refused(sharedTotalBelowSettledText(r.old, settled, r.supplier));
    }
    DueDatesPlan plan;
    plan.way = DueDatesWay::LeaveShared;
    plan.leftNotices << leftByRevisionText(r, partyChanged);
    if (r.fromTerms && r.terms && !r.terms->plan.instalments.empty())
        plan.leftNotices << plannedByRevisionText(r, *r.terms);
    return plan;
}

// Where the terms put their due dates, as the schedules hold them.
ScheduleKind scheduleOf(const DueSchedule& schedule)
{
    if (schedule.archive == QLatin1String("sf"))
        return ScheduleKind::Supplier;
    return schedule.archive == QLatin1String("st") ? ScheduleKind::CustomerBankReceipt : ScheduleKind::CustomerRemittance;
}

// An open due date as the comparison of what stands and what a plan leaves sees it: its date, its
// amount, its schedule, a supplier's kind.
using OpenDue = std::tuple<QString, Money, ScheduleKind, QString>;

OpenDue openDueOf(const HeldDueDate& due, std::optional<Money> amount)
{
    return {due.item.dueDate, amount.value_or(due.amount()), due.schedule.kind,
            due.schedule.kind == ScheduleKind::Supplier ? due.item.paymentKind : QString()};
}

// The open due dates `plan` leaves of those `standing`, and those it writes.
std::vector<OpenDue> openAfter(const DueDatesPlan& plan, const HeldItems& standing)
{
    std::vector<OpenDue> after;
    for (const HeldDueDate& due : standing) {
        const bool gone = std::any_of(plan.removed.begin(), plan.removed.end(), [&](const HeldDueDate& r) { return r.item.key == due.item.key; });
        const auto rewrite = std::find_if(plan.rewritten.begin(), plan.rewritten.end(),
                                          [&](const DueDateRewrite& w) { return w.due.item.key == due.item.key; });
        if (!gone)
            after.push_back(openDueOf(due, rewrite == plan.rewritten.end() ? std::nullopt : rewrite->amount));
    }
    if (plan.written) {
        const ScheduleKind kind = scheduleOf(plan.written->schedule);
        for (const DueInstalment& instalment : plan.written->plan.instalments)
            after.emplace_back(instalment.dueDate, instalment.amount, kind,
                               kind == ScheduleKind::Supplier ? plan.written->schedule.kind : QString());
    }
    return after;
}

// The user said the due dates under its number and date, more than its amount, are the document's
// own: the revision makes them what it owes.
bool takenAsOwn(const RevisionReading& r)
{
    return r.ownership.owner == DueDatesOwner::MoreThanOwed && r.fromTerms && r.owed.anew && r.partyCode == r.old.customerCode;
}

// The open due dates of the document's own (`own`) owed other than what the books show it still
// owes (changed or removed by hand; with the owner Unclaimed maybe a removed document's) and the
// revision replaced them: what they were, what it owed, what they owe now. Nothing when they owed
// what it owed or stay as they were.
QString replacedByHandText(const RevisionReading& r, const HeldItems& own, const DueDatesPlan& plan)
{
    const HeldItems opens = opensOf(own);
    const Money before = OpenSum(opens);
    const Money owed = r.old.amount - settledOf(own, r.old.amount, r.collected.amount).total();
    Money after;
    for (const OpenDue& due : openAfter(plan, opens))
        after += std::get<1>(due);
    if (before == owed || after == before)
        return {};
    const QString of = DueDatesNumberAndDate(r.supplier, r.old.reference, r.old.documentDate);
    const QString how = r.ownership.owner == DueDatesOwner::Unclaimed ? QStringLiteral("forse rimaste da un documento eliminato o cambiate a mano")
                                                                        : QStringLiteral("cambiate a mano");
    const QString were = before.isZero()
                           ? QStringLiteral("Non vi erano scadenze aperte del documento %1, eliminate a mano o mai inserite").arg(of)
                           : QStringLiteral("Le scadenze aperte del documento %1 erano per %2, %3").arg(of, DocumentAmountText(Magnitude(before)), how);
    const QString now = DueDatesNumberAndDate(r.supplier, r.owed.reference, r.owed.documentDate);
    const QString are = after.isZero()
                          ? QStringLiteral("non vi sono scadenze aperte del documento %1").arg(now)
                          : QStringLiteral("le scadenze aperte del documento %1 sono per %2").arg(now, DocumentAmountText(Magnitude(after)));
    return QStringLiteral("Il documento è stato registrato. %1, mentre del documento restava da saldare %2: ora %3.")
        .arg(were, DocumentAmountText(Magnitude(owed)), are);
}

DueDatesPlan planOf(const RevisionReading& r, bool asTheyWere)
{
    const DueDatesOwner owner = r.ownership.owner;
    // Nothing settled: the due dates the terms give are what it owes, whoever's the open ones were.
    const bool fromTermsWhateverHeld = owner == DueDatesOwner::Unclaimed && r.fromTerms;
    const HeldItems& own = r.ownership.own;
    if (owner != DueDatesOwner::Own && !fromTermsWhateverHeld)
        return leaveShared(r);
    // What the journal shows collected counts whatever the schedule holds, none at all included.
    if (!fromTermsWhateverHeld && (PartlySettled(own, r.old.amount) || !r.collected.amount.isZero()))
        return spreadRest(r, asTheyWere);
    if (!r.fromTerms && r.partyCode != r.old.customerCode)
        return moved(r, own);
    if (!r.fromTerms && !opensOf(own).empty())
        // Not asked from the terms: the open due dates it has stay, under its corrected number and
        // date, and owe the corrected total.
        return spreadRest(r, asTheyWere);
    return anew(r, own);
}

} // namespace

Money OpenSum(const HeldItems& held)
{
    Money sum;
    for (const HeldDueDate& due : held)
        sum += due.settled() ? Money() : due.amount();
    return sum;
}

Money TotalOf(const HeldItems& held)
{
    Money total;
    for (const HeldDueDate& due : held)
        total += due.amount();
    return total;
}

bool AnySettled(const HeldItems& held)
{
    return std::any_of(held.begin(), held.end(), [](const HeldDueDate& due) { return due.settled(); });
}

bool PartlySettled(const HeldItems& held, Money documentAmount)
{
    return AnySettled(held) || (!held.empty() && OpenSum(held) != documentAmount);
}

Money Magnitude(Money amount)
{
    return amount < Money() ? -amount : amount;
}

HeldOwnership OwnershipOf(const DocumentDueDates& of, const HeldItems& held, bool another, bool named)
{
    if (held.empty())
        return {};
    if (another)
        return {DueDatesOwner::AnotherDocument, {}};
    if (Magnitude(TotalOf(held)) <= Magnitude(of.amount))
        return {DueDatesOwner::Own, held};
    if (!named && !AnySettled(held))
        return {DueDatesOwner::Unclaimed, held};
    if (!named && OpenSum(held) == of.amount)
        return {DueDatesOwner::Own, opensOf(held)};
    return {DueDatesOwner::MoreThanOwed, {}};
}

bool KeepsDueDatesUnread(const DocumentDueDates& old, const DueDateRequest& owed, const QString& partyCode, bool fromTerms, bool supplier)
{
    return followedAsTheyWere(old, owed, partyCode, supplier) && !(fromTerms && owed.anew);
}

bool RevisionNeedsTerms(bool fromTerms, const HeldItems& held)
{
    return fromTerms || (!held.empty() && opensOf(held).empty());
}

DueDatesPlan PlanRevisedDueDates(const RevisionReading& read)
{
    // What the user left or put right by hand stays while nothing the due dates follow changes.
    const bool asTheyWere = followedAsTheyWere(read.old, read.owed, read.partyCode, read.supplier);
    if (asTheyWere && !(read.fromTerms && read.owed.anew))
        return {};
    const bool asOwn = takenAsOwn(read);
    RevisionReading taken;
    if (asOwn) {
        taken = read;
        taken.ownership = {DueDatesOwner::Own, read.held};
    }
    const RevisionReading& r = asOwn ? taken : read;
    DueDatesPlan plan = planOf(r, asTheyWere);
    // Made anew from terms that give none, or from what they give already: those standing stay.
    if (asTheyWere && (!plan.written || !plan.changesOpenDueDates(opensOf(r.ownership.own))))
        return {};
    const bool replaced = plan.way == DueDatesWay::SpreadRest || plan.way == DueDatesWay::Anew || plan.way == DueDatesWay::MoveToParty;
    // Asked, the question told the user already.
    if (replaced && !r.owed.anew)
        plan.replacedNotice = replacedByHandText(r, r.ownership.own, plan);
    if (plan.way != DueDatesWay::Refuse && r.partyCode == r.old.customerCode && r.named && openItemMoves(r))
        plan.linesLeftNotice = linesLeftText(r);
    return plan;
}

bool DueDatesPlan::changesOpenDueDates(const HeldItems& standing) const
{
    std::vector<OpenDue> before;
    for (const HeldDueDate& due : standing)
        before.push_back(openDueOf(due, std::nullopt));
    std::vector<OpenDue> after = openAfter(*this, standing);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    return before != after;
}

QString DueDatesNumber(bool supplier, const QString& reference)
{
    return ScheduleInvoiceNumber(supplier ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance, reference);
}

QString DueDatesNumberAndDate(bool supplier, const QString& reference, const QString& documentDate)
{
    return QStringLiteral("n. %1 del %2").arg(DueDatesNumber(supplier, reference), YmdToDate(documentDate));
}

QString HeldCauseText(DueDatesOwner owner, Money total, bool open, const DocumentDueDates& of, bool supplier)
{
    if (owner == DueDatesOwner::AnotherDocument)
        return QStringLiteral("il %1 ha un altro documento con lo stesso numero e la stessa data e lo scadenzario non distingue quelle "
                              "di questo documento")
            .arg(partyWord(supplier));
    return QStringLiteral("vi risultano scadenze %1per %2, più del totale del documento (%3), forse rimaste da un documento eliminato "
                          "o inserite a mano")
        .arg(open ? QStringLiteral("aperte ") : QString(), DocumentAmountText(Magnitude(total)), DocumentAmountText(Magnitude(of.amount)));
}

QString SettledPartyChangedText(bool supplier)
{
    return QStringLiteral("Alcune scadenze del documento risultano già saldate: il %1 non può essere cambiato. Il documento resta "
                          "com'era.")
        .arg(partyWord(supplier));
}

QString OnAccountPartyChangedText(Money onAccount, bool supplier)
{
    return QStringLiteral("Sul documento risultano già %1 acconti per %2: il %3 non può essere cambiato. Il documento resta com'era.")
        .arg(supplier ? QStringLiteral("pagati") : QStringLiteral("incassati"), DocumentAmountText(Magnitude(onAccount)),
             partyWord(supplier));
}

QString TotalBelowSettledText(Money settled)
{
    return QStringLiteral("Il totale del documento non può essere inferiore a quanto già saldato sulle sue scadenze (%1). Il "
                          "documento resta com'era.")
        .arg(DocumentAmountText(settled));
}
