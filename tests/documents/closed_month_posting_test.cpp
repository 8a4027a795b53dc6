// Documents registered into, revised in or removed from a month whose VAT register was printed for
// good or whose settlement was stored for good: refused with one message under the posting lock,
// nothing written; an open month of the same year still takes them.
#include "PurchaseFixture.h"
#include "TakingsFixture.h"

#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "support/WorkerProcess.h"

#include <QFile>
#include <csignal>

#include <functional>

namespace {

// Tail of a refusal, with its leading space: an expected text is an opening ending in "il mese di
// ", then the month's name, then this. The comparison is exact, so spaces and accents matter.
const QString AskDate = QStringLiteral(" è chiuso. Inserire una data di registrazione in un periodo aperto.");
// The takings register goes by the document date.
const QString AskDocumentDate = QStringLiteral(" è chiuso. Inserire una data del documento in un periodo aperto.");
// A removal can be helped by no other date.
const QString Stays = QStringLiteral(" è chiuso. Le registrazioni di un periodo chiuso non possono essere annullate.");
// The month inside this text is the last one settled, so it fits only while the settlement stands
// at March. The month appended by the caller is the one the refused document falls in, and the two
// can differ.
const QString Settled = QStringLiteral("La liquidazione iva è stata stampata in definitiva al mese di Marzo: il mese di ");

// Puts sales, purchases and takings on one set of books, so that a single closure can be tried
// against all three. Tests post their documents while March is open, close it, and pass the
// forbidden operations to expectRefused.
class ClosedMonthPostings : public PurchaseFixture {
protected:
    // The base comes first: the takings accounts hang under parents such as 00001 and 00008 that
    // the sales books create.
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        TakingsFixture::putTakingsBooks();
        // MonthNames counts from 1 and ItalianMonthNames from 0, so month 3 takes entry 2,
        // "Marzo". The refusals compared in these tests spell the month in Italian.
        for (int month = 1; month <= 12; ++month)
            MonthNames[month] = QString::fromUtf8(ItalianMonthNames[month - 1]);
    }

    static QStringList everything()
    {
        // dumps() covers the sales archives and the shared counters, journal and accounts; the
        // loop adds the registers and the schedule that purchases and takings write, so a partial
        // write of any of the three kinds is noticed.
        QStringList all = dumps();
        for (const ArchiveDefinition& def : {ArchiveDefs::PurchaseVatRegister, ArchiveDefs::SupplierSchedule, ArchiveDefs::ReceiptsVatRegister})
            all += records(def);
        return all;
    }

    struct Attempt {
        const char* what;
        // Runs later, inside expectRefused, so whatever it captures by reference must still be
        // alive then. It returns true when the operation went through.
        std::function<bool()> post;
        QString refusal;
    };
    // Each attempt refused with its one message, every archive as it was.
    void expectRefused(const std::vector<Attempt>& attempts)
    {
        for (const Attempt& attempt : attempts) {
            SCOPED_TRACE(attempt.what);
            // Taken afresh for each attempt, so an attempt that does write something is not blamed
            // on the next one.
            const QStringList before = everything();
            // Drops the messages of earlier postings and attempts; the counts below are for this
            // attempt alone.
            boxes.shown.clear();
            boxes.beeps = 0;
            EXPECT_FALSE(attempt.post());
            // ASSERT, since the next lines read element 0; when it fails, the remaining attempts
            // are not run.
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].text, attempt.refusal);
            EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errore"));
            EXPECT_EQ(boxes.beeps, 1);
            EXPECT_EQ(everything(), before);
        }
        // Leaves no messages behind, so a later check that nothing was shown speaks only of what
        // was posted after the refusals.
        boxes.shown.clear();
    }

    static DocumentDraft salesOn(const char* date, const char* number, const char* vatRegister = "1")
    {
        DocumentRows rows = threeRows();
        DocumentHeader h = header(rows, "Società Forlì", number);
        // Both dates are moved together, so the document falls in the same month whichever of them
        // is looked at.
        h.registrationDate = h.documentDate = QLatin1String(date);
        h.vatRegister = QLatin1String(vatRegister);
        return MakeDocumentDraft(SalesInvoiceKind, h, rows);
    }

    // The sales documents of March (and one of February), new or taken off the books: invoice 12
    // of 15/03 and invoice 20 of 10/04 are posted first; `closed` begins each refusal.
    struct SalesOfMarch {
        // Empty when posting or loading failed; tests must check both before calling attempts(),
        // which dereferences them.
        std::optional<LoadedDocument> march, april;
        std::vector<Attempt> attempts(const QString& closed) const;
    };
    // Must run while March and April are still open. It returns a value and so can only use
    // EXPECT, which is why its callers assert on the two documents.
    static SalesOfMarch postSalesOfMarch()
    {
        SalesOfMarch sales;
        EXPECT_TRUE(PostDocument(draft(threeRows()), SalesInvoicePositions));  // 15/03, register 1
        const auto posted = PostDocument(salesOn("10/04/2011", "20"), SalesInvoicePositions);
        EXPECT_TRUE(posted);
        // The counters start at zero, so the first invoice is entry 1; the second is loaded by the
        // entry number its posting returned.
        sales.march = LoadDocument(QStringLiteral("1"), SalesInvoiceKind, Positions);
        if (posted)
            sales.april = LoadDocument(posted->entryNumber, SalesInvoiceKind, Positions);
        return sales;
    }
};

std::vector<ClosedMonthPostings::Attempt> ClosedMonthPostings::SalesOfMarch::attempts(const QString& closed) const
{
    // The lambdas below capture these references, which point into this object. It must outlive
    // the returned attempts, so do not call this on a temporary.
    const LoadedDocument& loaded = *march;
    const LoadedDocument& later = *april;
    // Closing March closes the months before it too, hence the February case. A revision is
    // refused on either side: 15/03 to 10/04 because the old date is closed, 10/04 to 31/03
    // because the new one is. The credit note and the deferred VAT invoice keep the fixture's date
    // of 15/03. New documents take unused numbers and revisions keep their own, so the month is
    // the one thing to object to.
    return {
        {"invoice", [] { return PostDocument(salesOn("25/03/2011", "13"), SalesInvoicePositions).has_value(); }, closed + "Marzo" + AskDate},
        {"credit note", [] { return PostDocument(creditNoteDraft(threeRows(), "Società Forlì", "14"), SalesInvoicePositions).has_value(); },
         closed + "Marzo" + AskDate},
        {"deferred VAT", [] { return PostDocument(deferredDraft(threeRows(), "Società Forlì", "15"), DeferredVatSalesInvoicePositions).has_value(); },
         closed + "Marzo" + AskDate},
        {"February", [] { return PostDocument(salesOn("28/02/2011", "16"), SalesInvoicePositions).has_value(); }, closed + "Febbraio" + AskDate},
        {"revision out of March", [&loaded] { return ReplaceDocument(loaded, salesOn("10/04/2011", "12"), Positions).has_value(); },
         closed + "Marzo" + AskDate},
        {"revision into March", [&later] { return ReplaceDocument(later, salesOn("31/03/2011", "20"), Positions).has_value(); },
         closed + "Marzo" + AskDate},
        {"removal", [&loaded] { return RemoveDocument(loaded, Positions); }, closed + "Marzo" + Stays},
    };
}

TEST_F(ClosedMonthPostings, SalesDocumentsOfAMonthPrintedOrSettledForGoodAreRefused)
{
    const SalesOfMarch sales = postSalesOfMarch();
    ASSERT_TRUE(sales.march && sales.april);
    const auto& april = sales.april;
    // The third argument is the last month printed for good, here for sales register 1. It is set
    // after the postings, as March would no longer take invoice 12.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regiv1"), 0, QStringLiteral("03")));
    expectRefused(sales.attempts(QStringLiteral("Il registro iva vendite 1 è stato stampato in definitiva al mese di Marzo: il mese di ")));

    // Another register, never printed, is closed by the settlement alone.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("02")));
    // Accepted although register 1 is printed to March: that closure does not reach register 2,
    // and a settlement standing at February leaves March open.
    EXPECT_TRUE(PostDocument(salesOn("25/03/2011", "13", "2"), SalesInvoicePositions));
    // Moving the settlement from "02" to "03" is the sole change before the same register refuses
    // a March date.
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("03")));
    expectRefused({{"register 2", [] { return PostDocument(salesOn("31/03/2011", "14", "2"), SalesInvoicePositions).has_value(); },
                    Settled + "Marzo" + AskDate}});
    // Both the old date, 10/04, and the new one, 11/04, lie after the closed months, so the
    // revision passes with both closures in place.
    EXPECT_TRUE(ReplaceDocument(*april, salesOn("11/04/2011", "20"), Positions));
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ClosedMonthPostings, PurchasesAndTakingsOfAMonthPrintedOrSettledForGoodAreRefused)
{
    // Registered on 15/03 with protocol 4, and loaded back before the closure so that there is
    // something to remove.
    PurchaseDraft earlier = invoice("4");
    ASSERT_TRUE(PostPurchaseDocument(earlier, PurchaseInvoicePositions));
    const auto purchase = LoadPurchaseDocument(QStringLiteral("1"), RevisedPurchaseInvoicePositions);
    ASSERT_TRUE(purchase);
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("regia1"), 0, QStringLiteral("03")));
    const QString printed = QStringLiteral("Il registro iva acquisti 1 è stato stampato in definitiva al mese di Marzo: il mese di ");
    PurchaseDraft march = invoice("5");  // registered 15/03
    expectRefused({
        {"purchase invoice", [&] { return PostPurchaseDocument(march, PurchaseInvoicePositions).has_value(); }, printed + "Marzo" + AskDate},
        {"purchase removal", [&] { return RemovePurchaseDocument(*purchase, RevisedPurchaseInvoicePositions); }, printed + "Marzo" + Stays},
    });
    // Still the protocol of the first invoice: the refused one, with protocol 5, did not use up a
    // number.
    EXPECT_EQ(ChosenCompany::counterValue("prot1"), 4);
    DocumentHeader other = purchaseHeader(purchaseRows());
    // Same date and protocol as the refused invoice, but in a register that was not printed, so it
    // is accepted.
    other.vatRegister = QStringLiteral("2");
    PurchaseDraft secondRegister = MakePurchaseDraft(other, QStringLiteral("5"), purchaseRows(), false, std::nullopt, PurchaseDueDates::FromTerms);
    ASSERT_TRUE(PostPurchaseDocument(secondRegister, PurchaseInvoicePositions));

    // Posted and loaded before the settlement closes March, for the revision and the removal
    // below.
    DocumentDraft takingsOfEarlier = TakingsFixture::takings("6");
    const auto postedTakings = PostTakings(takingsOfEarlier, TakingsEntryPositions);
    ASSERT_TRUE(postedTakings);
    const auto takings = LoadTakings(postedTakings->entryNumber, RevisedTakingsPositions);
    ASSERT_TRUE(takings);
    ASSERT_TRUE(ChosenCompany::putCounter(QStringLiteral("liqiva"), 0, QStringLiteral("03")));
    DocumentDraft takingsOfMarch = TakingsFixture::takings("7");  // taken 14/03, registered 15/03
    // Registered in April, the takings of 31 March still stand in March.
    DocumentHeader april = TakingsFixture::takingsHeader(TakingsFixture::takingsRows(), "7");
    // Registration falls in open April and the document date in closed March. A check on the
    // registration date would let these takings through.
    april.registrationDate = QStringLiteral("02/04/2011");
    april.documentDate = QStringLiteral("31/03/2011");
    DocumentDraft registeredInApril = MakeTakingsDraft(april, TakingsFixture::takingsRows());
    // The refusals ask for another document date, not another registration date; the removal,
    // which no date can help, has the text that ends in `Stays`.
    expectRefused({
        {"takings", [&] { return PostTakings(takingsOfMarch, TakingsEntryPositions).has_value(); }, Settled + "Marzo" + AskDocumentDate},
        {"takings registered in April", [&] { return PostTakings(registeredInApril, TakingsEntryPositions).has_value(); },
         Settled + "Marzo" + AskDocumentDate},
        {"takings revision", [&] { return ReplaceTakings(*takings, takingsOfMarch, RevisedTakingsPositions).has_value(); },
         Settled + "Marzo" + AskDocumentDate},
        {"takings removal", [&] { return RemoveTakings(*takings, RevisedTakingsPositions); }, Settled + "Marzo" + Stays},
    });
    // Stays at the number of the takings posted before the settlement; neither refused number 7
    // was counted.
    EXPECT_EQ(ChosenCompany::counterValue("co1"), 6);
}

// While another copy of the program closes March for good (its settlement, then its sales register
// printed), every document of the months it closes is refused at once, nothing written; once that
// copy is gone the month takes them again.
TEST_F(ClosedMonthPostings, DocumentsOfAMonthAnotherCopyIsClosingAreRefused)
{
    const SalesOfMarch sales = postSalesOfMarch();
    ASSERT_TRUE(sales.march && sales.april);
    // Starts another copy on the same data directory and has it hold month 3 of the given counter.
    // Waiting for it to stop is essential: otherwise a posting could run before the month is held,
    // and the outcome would depend on timing.
    const auto holding = [&](const char* counter) {
        WorkerProcess holder = StartWorkerProcess(QStringLiteral("period-worker"),
                                                  {QFile::encodeName(books.dir.path()), "hold", counter, "3"});
        EXPECT_TRUE(WaitForWorkerStop(holder)) << "the closing copy never held March";
        return holder;
    };
    const auto gone = [](WorkerProcess& holder) {
        // SIGKILL cannot be handled, so the copy dies without finishing or undoing its closing;
        // the month has to open again merely because the process is gone. The worker's remaining
        // output is ignored.
        kill(holder.pid, SIGKILL);
        FinishWorkerProcess(holder, [](const QByteArray&) {});
    };

    WorkerProcess settling = holding("liqiva");
    const QString closing = QStringLiteral("La liquidazione iva è in stampa definitiva su un'altra postazione: il mese di ");
    PurchaseDraft purchase = invoice("5");  // registered 15/03
    DocumentDraft takingsOfMarch = TakingsFixture::takings("7");  // taken 14/03
    // The same attempts as for a finished closure, February included, with an opening that says
    // the settlement is being printed elsewhere. Purchases and takings are added because a
    // settlement closes their registers too.
    std::vector<Attempt> attempts = sales.attempts(closing);
    attempts.push_back({"purchase invoice", [&] { return PostPurchaseDocument(purchase, PurchaseInvoicePositions).has_value(); },
                        closing + "Marzo" + AskDate});
    attempts.push_back({"takings", [&] { return PostTakings(takingsOfMarch, TakingsEntryPositions).has_value(); }, closing + "Marzo" + AskDocumentDate});
    expectRefused(attempts);
    // April stays open to revisions even while the other copy is holding March.
    EXPECT_TRUE(ReplaceDocument(*sales.april, salesOn("11/04/2011", "20"), Positions));
    // This copy must be gone before the next one starts, or its hold on the settlement would go on
    // refusing every register.
    gone(settling);

    // A register closing holds no other register.
    WorkerProcess printing = holding("regiv1");
    expectRefused({{"invoice", [] { return PostDocument(salesOn("25/03/2011", "13"), SalesInvoicePositions).has_value(); },
                    QStringLiteral("Il registro iva vendite 1 è in stampa definitiva su un'altra postazione: il mese di Marzo") + AskDate}});
    // The very draft refused during the settlement now passes: a sales register being printed does
    // not hold the purchase register, nor sales register 2 below.
    EXPECT_TRUE(PostPurchaseDocument(purchase, PurchaseInvoicePositions));
    EXPECT_TRUE(PostDocument(salesOn("25/03/2011", "13", "2"), SalesInvoicePositions));
    gone(printing);
    WorkerProcess printingPurchases = holding("regia1");
    // Protocol 6 and supplier number 78 differ from those of the purchase just posted, so the held
    // register is the one reason left to refuse it.
    PurchaseDraft another = invoice("6", purchaseRows(), false, "Società Forlì Forniture", "78");
    expectRefused({{"purchase invoice", [&] { return PostPurchaseDocument(another, PurchaseInvoicePositions).has_value(); },
                    QStringLiteral("Il registro iva acquisti 1 è in stampa definitiva su un'altra postazione: il mese di Marzo") + AskDate}});
    gone(printingPurchases);
    // Invoice 13 in register 1 was refused while that register was held; its acceptance shows that
    // the killed copies left March open.
    EXPECT_TRUE(PostDocument(salesOn("25/03/2011", "13"), SalesInvoicePositions));
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
