// The revision of a document something of which was collected or paid, on account or whole, after
// its due dates were removed, raised or lowered by hand: the schedule owes what the journal owes
// less nothing it collected, a change of party is refused while an amount on account stands, the
// due dates above the total are asked about, and a hand change replaced is told.
#include "PurchaseFixture.h"

#include "core/text/SentenceList.h"
#include "documents/CreditNotePositions.h"
#include "documents/RevisedDueDates.h"
#include "parties/StoredScheduleItems.h"

#include <functional>
#include <optional>

namespace {

// A document of the fixture's: a sales invoice of 2.050,00 due in halves on 30/04 and 31/05, a
// customer's credit note of 2.050,00 due on its date, a purchase invoice of 2.014,00 in halves, a
// supplier's credit note of 122,00 due on its date.
struct Kind {
    const char* name;
    bool supplier;
    bool creditNote;
    ScheduleKind schedule() const { return supplier ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance; }
    const char* party() const { return supplier ? "00200" : "00100"; }
    // Amounts as the document's due dates hold them: a credit note's below 0.
    double own(double euros) const { return creditNote ? -euros : euros; }
    QString numberAndDate(const char* number = nullptr) const
    {
        return QStringLiteral("n. %1 del %2")
            .arg(QLatin1String(number ? number : supplier ? "77" : "12"), supplier ? QStringLiteral("10/03/2011") : QStringLiteral("15/03/2011"));
    }
};

const Kind SalesInvoice{"sales invoice", false, false};
const Kind CustomerCreditNote{"customer credit note", false, true};
const Kind PurchaseInvoice{"purchase invoice", true, false};
const Kind SupplierCreditNote{"supplier credit note", true, true};

enum class Collected { OnAccount, FirstWholeAndOnAccount, FirstWhole, Nothing };
enum class ByHand { Removed, Raised7, RaisedAboveTotal, Lowered };
enum class Change { None, TotalRaised, Renumbered, AnotherParty };

class RevisionCollectedDueDates : public PurchaseFixture {
protected:
    static QString post(const Kind& k)
    {
        if (!k.supplier) {
            const auto posted = k.creditNote ? PostDocument(creditNoteDraft(threeRows()), CustomerCreditNotePositions)
                                             : PostDocument(draft(threeRows()), SalesInvoicePositions);
            EXPECT_TRUE(posted);
            return posted ? posted->entryNumber : QString();
        }
        DocumentRows rows = purchaseRows();
        if (k.creditNote) {
            rows = {};
            rows[0] = {QStringLiteral("Acquisto merci"), euros(100), QStringLiteral("01"), euros(22)};
        }
        PurchaseDraft d = MakePurchaseDraft(purchaseHeader(rows), QStringLiteral("1"), rows, false,
                                                  k.creditNote ? std::optional(CreditedInvoice{"70", "01/03/2011"}) : std::nullopt,
                                                  k.creditNote ? PurchaseDueDates::OneAtSight : PurchaseDueDates::FromTerms);
        const auto posted = PostPurchaseDocument(d, k.creditNote ? SupplierCreditNotePositions : PurchaseInvoicePositions);
        EXPECT_TRUE(posted);
        return posted ? posted->entryNumber : QString();
    }

    static void collect(const Kind& k, Collected what)
    {
        if (what == Collected::FirstWhole || what == Collected::FirstWholeAndOnAccount)
            collectFirst(k.supplier);
        if (what == Collected::OnAccount || what == Collected::FirstWholeAndOnAccount) {
            // 50,00 on account of the open due date left, its residual due on 15/05.
            const char* key = what == Collected::OnAccount ? "00000001" : "00000002";
            const auto item = ScheduleItemByKey(k.schedule(), QLatin1String(key));
            ASSERT_TRUE(item);
            onAccountOf(key, item->amount - k.own(50), "20110515", k.supplier);
        }
    }

    // The open due date of the first key still open changed as `how` says, or all the open ones removed.
    static void change(const Kind& k, ByHand how)
    {
        const QStringList keys{"00000001", "00000002"};
        bool changed = false;
        for (const QString& key : keys) {
            const auto item = ScheduleItemByKey(k.schedule(), key);
            if (!item || !item->settlementDate.isEmpty())
                continue;
            if (how == ByHand::Removed) {
                RemoveStoredScheduleItem(k.schedule(), key);
                continue;
            }
            if (changed)
                continue;
            const double by = how == ByHand::Raised7 ? 7 : how == ByHand::RaisedAboveTotal ? 100 : -300;
            RewriteStoredScheduleItem(k.schedule(), key, [&](ScheduleItem& i) { i.amount += k.own(by); });
            changed = true;
        }
    }

    // The document of `entry` revised as `what` says, its box ticked or not; asked, the answer
    // given. Whether it went through.
    bool revise(const Kind& k, const QString& entry, Change what, bool ticked, int answer)
    {
        const char* number = what == Change::Renumbered ? "13" : k.supplier ? "77" : "12";
        boxes.queueAnswer(answer);
        if (!k.supplier) {
            const DocumentKind& kind = k.creditNote ? CustomerCreditNoteKind : SalesInvoiceKind;
            const DocumentPositions& positions = k.creditNote ? RevisedCustomerCreditNotePositions : Positions;
            const auto loaded = LoadDocument(entry, kind, positions);
            EXPECT_TRUE(loaded);
            if (!loaded)
                return false;
            DocumentRows rows = threeRows();
            if (what == Change::TotalRaised)
                rows[2] = {QStringLiteral("Prestazioni di servizi"), euros(600), QStringLiteral("01"), euros(132)};
            const char* customer = what == Change::AnotherParty ? "Rossi Spa" : "Società Forlì";
            DocumentDraft corrected = k.creditNote ? creditNoteDraft(rows, customer, number) : draft(rows, customer, number);
            if (!ticked)
                corrected.dueDates.reset();
            else
                corrected.dueDates->anew = AskRevisedDueDatesAnew(*loaded, corrected, positions);
            boxes.answers.clear();
            return ReplaceDocument(*loaded, corrected, positions).has_value();
        }
        const PurchasePositions& positions = k.creditNote ? RevisedSupplierCreditNotePositions : RevisedPurchaseInvoicePositions;
        const auto loaded = LoadPurchaseDocument(entry, positions);
        EXPECT_TRUE(loaded);
        if (!loaded)
            return false;
        DocumentRows rows = loaded->rows;
        if (what == Change::TotalRaised && k.creditNote)
            rows[0] = {QStringLiteral("Acquisto merci"), euros(150), QStringLiteral("01"), euros(33)};
        else if (what == Change::TotalRaised)
            rows[2] = {QStringLiteral("Spese telefoniche"), euros(600), QStringLiteral("02"), euros(60)};
        DocumentHeader h = loaded->header;
        h.number = QLatin1String(number);
        if (what == Change::AnotherParty)
            h.partyName = QStringLiteral("Verdi Snc");
        h.total = DocumentTotal(rows);
        const PurchaseDueDates due = !ticked ? PurchaseDueDates::None : k.creditNote ? PurchaseDueDates::OneAtSight : PurchaseDueDates::FromTerms;
        PurchaseDraft corrected = MakePurchaseDraft(h, loaded->protocol, rows, false, k.creditNote ? std::optional(loaded->credited) : std::nullopt, due);
        if (corrected.dueDates)
            corrected.dueDates->anew = AskRevisedDueDatesAnew(*loaded, corrected, positions);
        boxes.answers.clear();
        return ReplacePurchaseDocument(*loaded, corrected, positions).has_value();
    }

    // The settled due dates of the party: "reference amount".
    static QStringList settledOf(const Kind& k)
    {
        QStringList settled;
        for (const QString& record : StoredScheduleItems(k.schedule())) {
            const QStringList m = record.split(QStringLiteral(" | "));
            if (m[3] == QLatin1String(k.party()) && !m[6].isEmpty())
                settled << m[1] + u' ' + m[4];
        }
        settled.sort();
        return settled;
    }
};

// The texts the revision shows.
QString askedText(const Kind& k, const char* instalments)
{
    return QStringLiteral("Le scadenze aperte del documento %1 non sono quelle che gli danno le condizioni di pagamento: %2. "
                          "Sostituirle con queste ?")
        .arg(k.numberAndDate(), QString::fromUtf8(instalments));
}
QString replacedText(const Kind& k, const char* were, const char* owed, const char* now, const char* number = nullptr)
{
    const QString before = were ? QStringLiteral("Le scadenze aperte del documento %1 erano per %2, cambiate a mano").arg(k.numberAndDate(), QLatin1String(were))
                                : QStringLiteral("Non vi erano scadenze aperte del documento %1, eliminate a mano o mai inserite").arg(k.numberAndDate());
    return QStringLiteral("Il documento è stato registrato. %1, mentre del documento restava da saldare %2: ora le scadenze aperte del "
                          "documento %3 sono per %4.")
        .arg(before, QLatin1String(owed), k.numberAndDate(number), QLatin1String(now));
}
QString leftText(const Kind& k, const char* dues, const char* total, const char* now)
{
    return QStringLiteral("Il documento è stato registrato, ma le scadenze %1 sono rimaste come erano: vi risultano scadenze per %2, più "
                          "del totale del documento (%3), forse rimaste da un documento eliminato o inserite a mano. Eliminare in "
                          "Scadenzari, Variazione, quelle ancora aperte di questo documento e inserire in Scadenzari, Registrazione, "
                          "quelle nuove (ora %4, totale %5).")
        .arg(k.numberAndDate(), QLatin1String(dues), QLatin1String(total), k.numberAndDate(), QLatin1String(now));
}
QString byTheTermsText(const Kind& k, const char* instalments)
{
    return QStringLiteral("Le scadenze del documento %1 secondo le condizioni di pagamento sono: %2.")
        .arg(k.numberAndDate(), QString::fromUtf8(instalments));
}

// Each kind of document, something collected or paid of it, its due dates changed by hand, then
// revised: what the schedule owes the document is what the journal owes, save where the revision
// leaves the due dates as the user left them (a refusal, a No).
TEST_F(RevisionCollectedDueDates, TheScheduleOwesWhatTheJournalOwesWhateverItHeld)
{
    const struct {
        const Kind& kind;
        Collected collected;
        ByHand byHand;
        Change change;
        bool ticked;
        int answer;
        bool done;
        QStringList said;
        bool asTheUserLeftThem = false;  // refused, or left as they stand: the schedule owes what the user left
        QStringList settled{};           // the settled due dates the revision leaves, when it records one
    } cases[] = {
        // None left at all: what was collected on account is still off what the new due dates owe.
        {SalesInvoice, Collected::OnAccount, ByHand::Removed, Change::TotalRaised, true, 0, true,
         {replacedText(SalesInvoice, nullptr, "2.000,00", "2.122,00")}},
        {CustomerCreditNote, Collected::OnAccount, ByHand::Removed, Change::TotalRaised, true, 0, true,
         {replacedText(CustomerCreditNote, nullptr, "2.000,00", "2.122,00")}},
        {PurchaseInvoice, Collected::OnAccount, ByHand::Removed, Change::TotalRaised, true, 0, true,
         {replacedText(PurchaseInvoice, nullptr, "1.964,00", "2.074,00")}},
        {SupplierCreditNote, Collected::OnAccount, ByHand::Removed, Change::TotalRaised, true, 0, true,
         {replacedText(SupplierCreditNote, nullptr, "72,00", "133,00")}},
        {SalesInvoice, Collected::FirstWholeAndOnAccount, ByHand::Removed, Change::TotalRaised, true, 0, true,
         {replacedText(SalesInvoice, nullptr, "975,00", "1.097,00")}},
        // Unchanged, the box ticked: the question offers what it still owes.
        {SupplierCreditNote, Collected::OnAccount, ByHand::Removed, Change::None, true, MessageResult::Yes, true,
         {askedText(SupplierCreditNote, "72,00 al 10/03/2011")}},
        {SalesInvoice, Collected::OnAccount, ByHand::Removed, Change::None, true, MessageResult::Yes, true,
         {askedText(SalesInvoice, "1.000,00 al 30/04/2011 e 1.000,00 al 31/05/2011")}},
        {PurchaseInvoice, Collected::OnAccount, ByHand::Removed, Change::None, true, MessageResult::No, true,
         {askedText(PurchaseInvoice, "982,00 al 30/04/2011 e 982,00 al 31/05/2011")}, true},
        // Another party: refused as when the due date stands.
        {SupplierCreditNote, Collected::OnAccount, ByHand::Removed, Change::AnotherParty, false, 0, false,
         {OnAccountPartyChangedText(Money::fromDouble(-50), true)}, true},
        {SalesInvoice, Collected::OnAccount, ByHand::Removed, Change::AnotherParty, true, 0, false,
         {OnAccountPartyChangedText(Money::fromDouble(50), false)}, true},
        {SalesInvoice, Collected::OnAccount, ByHand::Raised7, Change::AnotherParty, false, 0, false,
         {OnAccountPartyChangedText(Money::fromDouble(50), false)}, true},
        // Renumbered: the amount on account recorded as it was collected, none left or raised by hand.
        {SalesInvoice, Collected::OnAccount, ByHand::Removed, Change::Renumbered, false, 0, true,
         {QStringLiteral("Le registrazioni di altri movimenti riferite alla fattura n. 12 del 15/03/2011, come incassi o note di credito, "
                         "restano riferite a quel numero e a quella data: per abbinare alla fattura n. 13 del 15/03/2011 quelle che la "
                         "riguardano usare Prima nota, Variazione riferimento partita.")},
         true, {"100013 50"}},
        {SalesInvoice, Collected::FirstWholeAndOnAccount, ByHand::Raised7, Change::Renumbered, false, 0, true,
         {replacedText(SalesInvoice, "982,00", "975,00", "975,00", "13"),
          QStringLiteral("Le registrazioni di altri movimenti riferite alla fattura n. 12 del 15/03/2011, come incassi o note di credito, "
                         "restano riferite a quel numero e a quella data: per abbinare alla fattura n. 13 del 15/03/2011 quelle che la "
                         "riguardano usare Prima nota, Variazione riferimento partita.")},
         false, {"100013 1025", "100013 50"}},
        {PurchaseInvoice, Collected::OnAccount, ByHand::Raised7, Change::Renumbered, false, 0, true,
         {replacedText(PurchaseInvoice, "1.971,00", "1.964,00", "1.964,00", "13"),
          QStringLiteral("Le registrazioni di altri movimenti riferite alla fattura n. 77 del 10/03/2011, come pagamenti o note di credito, "
                         "restano riferite a quel numero e a quella data: per abbinare alla fattura n. 13 del 10/03/2011 quelle che la "
                         "riguardano usare Prima nota, Variazione riferimento partita.")},
         false, {"000013 50"}},
        // Raised above the total: asked; Yes makes them what it owes, No leaves them, told.
        {SalesInvoice, Collected::OnAccount, ByHand::RaisedAboveTotal, Change::TotalRaised, true, MessageResult::Yes, true,
         {askedText(SalesInvoice, "1.061,00 al 30/04/2011 e 1.061,00 al 31/05/2011")}},
        {CustomerCreditNote, Collected::OnAccount, ByHand::RaisedAboveTotal, Change::TotalRaised, true, MessageResult::Yes, true,
         {askedText(CustomerCreditNote, "2.122,00 al 15/03/2011")}},
        {PurchaseInvoice, Collected::FirstWhole, ByHand::RaisedAboveTotal, Change::TotalRaised, true, MessageResult::Yes, true,
         {askedText(PurchaseInvoice, "1.117,00 al 31/05/2011")}},
        {SupplierCreditNote, Collected::OnAccount, ByHand::RaisedAboveTotal, Change::TotalRaised, true, MessageResult::No, true,
         {askedText(SupplierCreditNote, "133,00 al 10/03/2011"), leftText(SupplierCreditNote, "172,00", "122,00", "183,00"),
          byTheTermsText(SupplierCreditNote, "183,00 al 10/03/2011")},
         true},
        // Lowered by hand, replaced by what it owes: told.
        {PurchaseInvoice, Collected::Nothing, ByHand::Lowered, Change::TotalRaised, false, 0, true,
         {replacedText(PurchaseInvoice, "1.714,00", "2.014,00", "2.124,00")}},
        {CustomerCreditNote, Collected::OnAccount, ByHand::Lowered, Change::Renumbered, true, 0, true,
         {replacedText(CustomerCreditNote, "1.700,00", "2.000,00", "2.000,00", "13"),
          QStringLiteral("Le registrazioni di altri movimenti riferite alla nota di credito n. 12 del 15/03/2011, come incassi, restano "
                         "riferite a quel numero e a quella data: per abbinare alla nota di credito n. 13 del 15/03/2011 quelle che la "
                         "riguardano usare Prima nota, Variazione riferimento partita.")},
         false, {"100013 -50"}},
    };
    for (const auto& c : cases) {
        static const char* const collected[] = {"on account", "one due date whole and on account", "one due date whole", "nothing"};
        static const char* const byHand[] = {"removed", "raised by 7,00", "raised above the total", "lowered"};
        static const char* const changes[] = {"unchanged", "total raised", "renumbered", "another party"};
        SCOPED_TRACE(std::string(c.kind.name) + ", collected " + collected[int(c.collected)] + ", due dates " + byHand[int(c.byHand)]
                     + " by hand, " + changes[int(c.change)] + (c.ticked ? ", ticked" : ", unticked"));
        const Books run;
        putBooks();
        putPurchaseBooks();
        const QString entry = post(c.kind);
        collect(c.kind, c.collected);
        change(c.kind, c.byHand);
        const Money left = scheduleOwes(c.kind.party());
        boxes.shown.clear();
        EXPECT_EQ(revise(c.kind, entry, c.change, c.ticked, c.answer), c.done);
        EXPECT_EQ(boxes.texts(), c.said) << boxes.texts().join(u'\n').toStdString();
        for (const auto& shown : boxes.shown) {
            if (shown.text.endsWith(QStringLiteral("Sostituirle con queste ?"))) {
                EXPECT_EQ(shown.style, MessageStyle::QuestionNo);
            }
        }
        const Money owes = scheduleOwes(c.kind.party());
        if (c.asTheUserLeftThem) {
            EXPECT_EQ(owes, left);
        } else {
            EXPECT_EQ(owes, journalOwes(c.kind.party(), c.kind.supplier)) << owes.toDouble();
        }
        if (!c.settled.isEmpty()) {
            EXPECT_EQ(settledOf(c.kind), c.settled);
        }
        // The other party keeps nothing of it.
        const char* other = c.kind.supplier ? "00203" : "00103";
        EXPECT_EQ(scheduleOwes(other), journalOwes(other, c.kind.supplier));
    }
}

} // namespace
