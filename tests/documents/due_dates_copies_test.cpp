// Two copies of the program on one due date: what one copy read of it before the other changed it
// is never written back. A due date on screen in the change window, or chosen for a collection, a
// payment or an amount on account, is refused in words once another copy changed it; a revision
// takes what another copy wrote while it ran, or is refused in words, whatever the moment.
#include "PurchaseFixture.h"

#include "documents/CollectionPositions.h"
#include "documents/CollectionPosting.h"
#include "parties/ScheduleChange.h"
#include "parties/StoredScheduleItems.h"
#include "support/WorkerProcess.h"

#include <csignal>
#include <functional>
#include <memory>

namespace {

class DueDatesMeanwhile : public PurchaseFixture {
protected:
    void SetUp() override
    {
        PurchaseFixture::SetUp();
        putCash();
    }
    // Fresh books with every account these copies use.
    static std::unique_ptr<Books> freshBooks()
    {
        auto run = std::make_unique<Books>();
        putBooks();
        putPurchaseBooks();
        putCash();
        return run;
    }
    static void putCash()
    {
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00004", .name = "Attività", .level = "m", .mastro = "00004"},
                 {.code = "00010", .name = "Disponibilità liquide", .level = "cc", .mastro = "00004", .conto = "00010"},
                 {.code = "00030", .name = "Cassa", .level = "s", .mastro = "00004", .conto = "00010"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }

    // The item under `key` as the schedule holds it now; none when it is gone.
    static std::optional<ScheduleItem> stored(ScheduleKind kind, const char* key)
    {
        std::optional<ScheduleItem> found;
        ScanByDueDate(kind, QString(), [&](const ScheduleItem& item) {
            if (item.key == QLatin1String(key))
                found = item;
            return true;
        });
        return found;
    }

    // The other copy, started on the books of `run` with `arguments`, once it has read what it works
    // on and stopped: `meanwhile` runs here, then the copy goes on. What it printed.
    static QStringList heldWhile(const Books& run, const QList<QByteArray>& arguments, const std::function<void()>& meanwhile)
    {
        WorkerProcess other =
            StartWorkerProcess(QStringLiteral("collection-worker"), QList<QByteArray>{QFile::encodeName(run.dir.path())} + arguments);
        EXPECT_TRUE(WaitForWorkerStop(other)) << "the other copy never read the due date";
        meanwhile();
        kill(other.pid, SIGCONT);
        QStringList said;
        const int end = FinishWorkerProcess(other, [&](const QByteArray& line) { said << QString::fromUtf8(line).trimmed(); });
        EXPECT_EQ(end, 0) << WorkerEndText(other, end);
        return said;
    }

    // Sales invoice 12 of 2.050,00 whose 30/04 due date was collected: its 31/05 one, key
    // 00000002, is open. Its entry.
    static QString partlyCollected(const DocumentKind& kind = SalesInvoiceKind)
    {
        const auto posted = PostDocument(MakeDocumentDraft(kind, header(threeRows()), threeRows()),
                                         kind.deferredVat ? DeferredVatSalesInvoicePositions : SalesInvoicePositions);
        EXPECT_TRUE(posted);
        SettleScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000001"), QStringLiteral("20110430"));
        return posted ? posted->entryNumber : QString();
    }
    // The sales document of `entry` revised with its box unticked: its number, or its total.
    static void reviseSales(const QString& entry, const DocumentKind& kind, const char* number, const DocumentRows& rows)
    {
        const DocumentPositions& positions = kind.deferredVat ? RevisedDeferredVatSalesInvoicePositions : Positions;
        const auto loaded = LoadDocument(entry, kind, positions);
        ASSERT_TRUE(loaded && loaded->heldDueDates == HeldDueDates::PartlySettled);
        DocumentDraft corrected = MakeDocumentDraft(kind, header(rows, "Società Forlì", number), rows);
        corrected.dueDates.reset();
        ASSERT_TRUE(ReplaceDocument(*loaded, corrected, positions));
    }
};

// Copy B shows the open due date of a partly collected invoice in the change window and moves it
// ten days on; copy A meanwhile collects 10,00 on account of it, revises the invoice or removes
// it. B's change is refused and the due date stays as A left it.
TEST_F(DueDatesMeanwhile, TheChangeWindowNeverWritesBackWhatItReadBeforeAnotherCopyChangedIt)
{
    DocumentRows raised = threeRows();
    raised[2] = {QStringLiteral("Prestazioni di servizi"), euros(600), QStringLiteral("01"), euros(132)};
    const struct {
        const char* name;
        std::function<void(const QString& entry)> meanwhile;
        QString said;
        std::optional<double> amount;  // what the due date owes after; none when it is gone
    } cases[] = {
        {"collected on account",
         [](const QString&) {
             const ScheduleItem item = *stored(ScheduleKind::CustomerRemittance, "00000002");
             const CollectionHeader h{QStringLiteral("10/04/2011"), QStringLiteral("8"),     QStringLiteral("10/04/2011"),
                                      QStringLiteral("Acconto"),    QStringLiteral("Società Forlì"), QStringLiteral("Cassa"),
                                      euros(10)};
             const OnAccountAmount amount{h, QStringLiteral("10,00"), QStringLiteral("12"), QStringLiteral("15/03/2011")};
             ASSERT_TRUE(PostOnAccount(CustomerCollection(), amount, {item, QStringLiteral("12"), QStringLiteral("15/03/2011")}, euros(1015),
                                       QStringLiteral("31/05/2011"), OnAccountCollectionPositions)
                             .posted);
         },
         "C", 1015},
        {"the invoice revised", [&](const QString& entry) { reviseSales(entry, SalesInvoiceKind, "12", raised); }, "C", 1147},
        {"the invoice removed",
         [](const QString& entry) {
             const auto loaded = LoadDocument(entry, SalesInvoiceKind, Positions);
             ASSERT_TRUE(loaded && RemoveDocument(*loaded, Positions));
         },
         "R", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = freshBooks();
        const QString entry = partlyCollected();
        const QStringList said = heldWhile(*run, {"change", "00000002", "held"}, [&] { c.meanwhile(entry); });
        EXPECT_EQ(said, (QStringList{"S", c.said}));
        const auto now = stored(ScheduleKind::CustomerRemittance, "00000002");
        ASSERT_EQ(now.has_value(), c.amount.has_value());
        if (now) {
            EXPECT_EQ(now->amount, *c.amount);
            EXPECT_EQ(now->dueDate, QStringLiteral("20110531"));
        }
    }
}

// Copy B lists the open due date of a partly collected invoice in the change window and asks to
// delete it; copy A meanwhile removes it, or collects 10,00 on account of it. B's deletion says
// what became of it (as its window then tells the user) and leaves the schedule as A left it.
TEST_F(DueDatesMeanwhile, AChangeWindowsDeletionOfADueDateAnotherCopyRemovedOrChangedLeavesItAsThatCopyLeftIt)
{
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        QString said;
        std::optional<double> amount;
    } cases[] = {
        {"removed", [] { RemoveStoredScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000002")); }, "R", std::nullopt},
        {"collected on account",
         [] { RewriteStoredScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000002"), [](ScheduleItem& i) { i.amount -= 10; }); },
         "C", 1015},
        {"left alone", [] {}, "D", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = freshBooks();
        partlyCollected();
        EXPECT_EQ(heldWhile(*run, {"delete", "00000002"}, c.meanwhile), (QStringList{"S", c.said}));
        const auto now = stored(ScheduleKind::CustomerRemittance, "00000002");
        ASSERT_EQ(now.has_value(), c.amount.has_value());
        if (now) {
            EXPECT_EQ(now->amount, *c.amount);
        }
    }
}

// Copy B chooses the open due date of a partly settled document for a collection, a payment or an
// amount on account; copy A meanwhile corrects the document's number, its box unticked, so that
// the due date now names the corrected number. B's posting is refused, nothing written, and the
// due date stays open under the corrected number.
TEST_F(DueDatesMeanwhile, AChosenDueDateWhoseDocumentAnotherCopyRenumberedIsRefused)
{
    const struct {
        const char* name;
        const char* how;
        ScheduleKind schedule;
        std::function<QString()> post;
        std::function<void(const QString& entry)> renumber;
        QString reference;  // the due date's after the renumbering
    } cases[] = {
        {"a sales invoice collected", "collection", ScheduleKind::CustomerRemittance, [] { return partlyCollected(); },
         [](const QString& e) { reviseSales(e, SalesInvoiceKind, "13", threeRows()); }, "100013"},
        {"a deferred-VAT invoice collected", "collection", ScheduleKind::CustomerRemittance,
         [] { return partlyCollected(DeferredVatSalesInvoiceKind); },
         [](const QString& e) { reviseSales(e, DeferredVatSalesInvoiceKind, "13", threeRows()); }, "100013"},
        {"a sales invoice collected on account", "onaccount", ScheduleKind::CustomerRemittance, [] { return partlyCollected(); },
         [](const QString& e) { reviseSales(e, SalesInvoiceKind, "13", threeRows()); }, "100013"},
        {"a purchase invoice paid", "payment", ScheduleKind::Supplier,
         [] {
             PurchaseDraft draft = invoice("1");
             const auto posted = PostPurchaseDocument(draft, PurchaseInvoicePositions);
             EXPECT_TRUE(posted);
             SettleScheduleItem(ScheduleKind::Supplier, QStringLiteral("00000001"), QStringLiteral("20110430"));
             return posted ? posted->entryNumber : QString();
         },
         [](const QString& e) {
             const auto loaded = LoadPurchaseDocument(e, RevisedPurchaseInvoicePositions);
             ASSERT_TRUE(loaded && loaded->heldDueDates == HeldDueDates::PartlySettled);
             DocumentHeader h = loaded->header;
             h.number = QStringLiteral("78");
             PurchaseDraft corrected = MakePurchaseDraft(h, loaded->protocol, loaded->rows, false, std::nullopt, PurchaseDueDates::None);
             ASSERT_TRUE(ReplacePurchaseDocument(*loaded, corrected, RevisedPurchaseInvoicePositions));
         },
         "000078"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = freshBooks();
        const QString entry = c.post();
        QStringList before;
        const QStringList said = heldWhile(*run, {"chosen", c.how, "00000002"}, [&] {
            c.renumber(entry);
            before = purchaseDumps() + records(ArchiveDefs::CustomerRemittanceSchedule);
        });
        EXPECT_EQ(said, (QStringList{"S", "C"}));
        EXPECT_EQ(purchaseDumps() + records(ArchiveDefs::CustomerRemittanceSchedule), before);
        const auto open = stored(c.schedule, "00000002");
        ASSERT_TRUE(open);
        EXPECT_EQ(open->reference, c.reference);
        EXPECT_TRUE(open->settlementDate.isEmpty());
    }
}

// Copy B revises an invoice of 20,50 whose 30/04 due date was collected, raising it to 54,92 with
// its box unticked; at each moment of its unit at which another copy may write the schedule, copy
// A (here) adds 7,00 by hand to the open due date, or deletes it, unless B holds it locked. B's
// revision takes what A wrote, or is refused in words with the invoice as it was; never is A's
// change written over, nor a bare archive box shown.
TEST_F(DueDatesMeanwhile, ARevisionNeverWritesOverWhatAnotherCopyWroteWhileItRan)
{
    DocumentRows small = threeRows();
    for (DocumentRow& row : small) {
        row.taxable = Money::fromCents(row.taxable.cents() / 100);
        row.vat = Money::fromCents(row.vat.cents() / 100);
    }
    for (const bool deleted : {false, true}) {
        int refused = 0;
        for (int moment = 1;; ++moment) {
            SCOPED_TRACE((deleted ? "deleted at moment " : "raised by hand at moment ") + std::to_string(moment));
            ASSERT_LT(moment, 200);
            const Books run;
            // The VAT codes too, which the other copy opens.
            VmxClose(VatCodeArchive.Handle);
            ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
            ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
            putVatCodes();
            putBooks();
            ASSERT_TRUE(PostDocument(draft(small, "Società Forlì", "1"), SalesInvoicePositions));
            SettleScheduleItem(ScheduleKind::CustomerRemittance, QStringLiteral("00000001"), QStringLiteral("20110430"));
            // Open before B starts, so that asking whether B holds the due date reads nothing B may hold.
            ArchiveHandle schedule = 0;
            ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::CustomerRemittanceSchedule), 0, 3, schedule), 0);
            WorkerProcess b = StartWorkerProcess(QStringLiteral("document-worker"),
                                                 {QFile::encodeName(run.dir.path()), "keep:1", QByteArray::number(moment)});
            const bool held = WaitForWorkerStop(b);
            bool changed = false;
            if (held) {
                // B writes the schedule only once it holds the due date: until then A may read and write it.
                const bool free = VmxLockedElsewhere(schedule, QStringLiteral("00000002")) == ArchiveStatus::Ok;
                const auto open = free ? stored(ScheduleKind::CustomerRemittance, "00000002") : std::nullopt;
                if (open) {
                    const ItemWrite written = deleted ? DeleteScheduleItem(ScheduleKind::CustomerRemittance, *open)
                                                      : ChangeScheduleItem(ScheduleKind::CustomerRemittance, *open, open->amount + 7,
                                                                           QStringLiteral("31/05/2011"));
                    ASSERT_EQ(written, ItemWrite::Done);
                    changed = true;
                }
                kill(b.pid, SIGCONT);
            }
            QStringList said;
            bool replaced = false;
            const int end = FinishWorkerProcess(b, [&](const QByteArray& line) {
                if (line.startsWith("M "))
                    said << QString::fromUtf8(line.mid(2)).trimmed();
                replaced = replaced || line.trimmed() == "R";
            });
            VmxClose(schedule);
            ASSERT_EQ(end, 0) << WorkerEndText(b, end);
            // What stays open: the due date as A left it, and, when B went through, what the
            // raised invoice owes more (34,42 on the 20,50 it owed). An amount A raised before B
            // read it makes the due dates more than the invoice: B then leaves them, and says so.
            // A due date A deleted before B read it settled nothing: B's invoice then owes all but
            // its settled 10,25, and B says it replaced what was deleted by hand.
            const Money handLeft = changed ? (deleted ? Money() : euros(17.25)) : euros(10.25);
            Money open;
            for (const QString& due : StoredScheduleItems(ScheduleKind::CustomerRemittance)) {
                if (due.section(QStringLiteral(" | "), 6, 6).isEmpty())
                    open += Money::fromDouble(due.section(QStringLiteral(" | "), 4, 4).toDouble());
            }
            if (replaced && (said.isEmpty() || (changed && deleted))) {
                EXPECT_EQ(open, changed && deleted ? euros(44.67) : handLeft + euros(34.42));
                if (changed && deleted) {
                    EXPECT_EQ(said, QStringList{QStringLiteral(
                                        "Il documento è stato registrato. Non vi erano scadenze aperte del documento n. 1 del 15/03/2011, "
                                        "eliminate a mano o mai inserite, mentre del documento restava da saldare 10,25: ora le scadenze "
                                        "aperte del documento n. 1 del 15/03/2011 sono per 44,67.")});
                } else {
                    EXPECT_TRUE(said.isEmpty());
                }
            } else if (replaced) {
                EXPECT_TRUE(changed && !deleted);
                ASSERT_EQ(said.size(), 1);
                EXPECT_TRUE(said[0].startsWith(QStringLiteral("Il documento è stato registrato, ma le scadenze n. 1 del 15/03/2011 sono "
                                                              "rimaste come erano: vi risultano scadenze per 27,50")))
                    << said[0].toStdString();
                EXPECT_EQ(open, handLeft);
            } else {
                EXPECT_TRUE(changed);
                EXPECT_EQ(said, QStringList{DueDateChangedMeanwhileText(deleted)});
                EXPECT_EQ(open, handLeft);
                EXPECT_EQ(records(ArchiveDefs::JournalArchive).value(0).section(QStringLiteral(" | "), 8, 8), QStringLiteral("1"));
                ++refused;
            }
            if (!held)
                break;
        }
        // Some moment fell between B's reading of the due dates and its locks.
        EXPECT_GT(refused, 0) << (deleted ? "deleted" : "raised");
    }
}

} // namespace
