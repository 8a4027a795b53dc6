// The revision windows of documents with due dates, on documents one of whose due dates a
// collection or payment settled: whatever is changed and whether the box is ticked, the settled due
// date stays and what the revised document still owes stays open. A window opened on a document
// removed meanwhile says so and goes.
#include "DocumentWindowFixture.h"

#include "documents/CreditNotePositions.h"
#include "documents/PurchasePosting.h"
#include "documents/PurchasePositions.h"
#include "documents/SalesInvoicePositions.h"
#include "documents/windows/MCFA2.h"
#include "documents/windows/mcca2.h"
#include "documents/windows/mccv2.h"
#include "documents/windows/mcfv2.h"
#include "documents/windows/mcfv52.h"
#include "core/windows/messages/MESSAGG.h"
#include "journal/JournalPosting.h"
#include "parties/StoredScheduleItems.h"

#include <QPointer>

#include <functional>

namespace {

// The helpers post documents straight through the posting functions, not through the entry
// windows, so a test starts from an entry number it knows. That number goes into
// SelectedEntryNumber, a value shared with the windows, and must be set before a revision window
// is created. The schedule is then read back by reference, which a test has to build in the same
// form as the posting does.
class RevisionDueDatesWindows : public DocumentWindowTest {
protected:
    void SetUp() override
    {
        DocumentWindowTest::SetUp();
        // The supplier's terms matter to the expected figures: 30/60 days end of month on a
        // document of 15 March splits 1.220,00 into 610 at 30/04 and 610 at 31/05.
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00201", .name = "Acquisto merci", .level = "s", .mastro = "00004", .conto = "00010"},
                 {.code = "00202", .name = "Società Forlì Forniture", .level = "f", .paymentTerms = "Rimessa diretta 30/60 gg f.m."}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }

    // Number `number` of 15 March, one row of 1.000,00 at 22 % on `account`: 1.220,00.
    static DocumentHeader header(int number, const char* party)
    {
        // One day serves as both registration and document date. The total is a fixed 122000 cents
        // and must agree with the row built by oneRow, so change the two together.
        const QString day = QStringLiteral("15/03/") + year();
        return {day, QStringLiteral("1"), QString::number(number), day, QStringLiteral("Documento"), QString::fromUtf8(party),
                Money::fromCents(122000)};
    }
    static DocumentRows oneRow(const char* account)
    {
        DocumentRows rows;
        // Taxable 100000 cents plus 22000 of VAT gives the 122000 of the header. The other rows
        // stay empty.
        rows[0] = {QString::fromUtf8(account), Money::fromCents(100000), QStringLiteral("01"), Money::fromCents(22000)};
        return rows;
    }
    // Gives the entry number, or an empty string when posting fails. The check is an EXPECT
    // because the fatal ASSERT macros work only in functions returning void.
    static QString salesDocument(const DocumentKind& kind, const DocumentPositions& positions, int number)
    {
        DocumentHeader h = header(number, "Società Forlì");
        // Only a credit note names an invoice credited, here number 7 of the same day; for the
        // other kinds both fields stay blank.
        h.creditedNumber = kind.creditNote ? QStringLiteral("7") : QString();
        h.creditedDate = kind.creditNote ? h.documentDate : QString();
        const auto posted = PostDocument(MakeDocumentDraft(kind, h, oneRow("Vendita merci")), positions);
        EXPECT_TRUE(posted);
        return posted ? posted->entryNumber : QString();
    }
    // The number serves as both document number and protocol. A credit note carries the invoice it
    // credits and asks for one due date at sight, hence the single -1220 at 15/03 expected of it;
    // an invoice takes its due dates from the supplier's terms.
    static QString purchaseDocument(bool creditNote, int number)
    {
        const DocumentHeader h = header(number, "Società Forlì Forniture");
        PurchaseDraft draft = MakePurchaseDraft(h, QString::number(number), oneRow("Acquisto merci"), false,
                                                creditNote ? std::optional(CreditedInvoice{QStringLiteral("7"), h.documentDate}) : std::nullopt,
                                                creditNote ? PurchaseDueDates::OneAtSight : PurchaseDueDates::FromTerms);
        const auto posted = PostPurchaseDocument(draft, creditNote ? SupplierCreditNotePositions : PurchaseInvoicePositions);
        EXPECT_TRUE(posted);
        return posted ? posted->entryNumber : QString();
    }

    // The document's due dates under `reference`, in due-date order: "dd/mm amount", " saldata"
    // after a settled one.
    static QStringList dues(ScheduleKind kind, const QString& reference)
    {
        QStringList read;
        // The callback returns true on every item, so the scan runs to the end and due dates of
        // other documents are merely skipped.
        ScanByDueDate(kind, QString(), [&](const ScheduleItem& item) {
            // The date is stored as year, month, day without separators, so characters 6-7 are the
            // day and 4-5 the month: a date ending in 0430 reads "30/04". The year is left out of
            // the text.
            if (item.reference == reference)
                read << item.dueDate.mid(6, 2) + u'/' + item.dueDate.mid(4, 2) + u' ' + QString::number(item.amount)
                            + (item.settlementDate.isEmpty() ? QString() : QStringLiteral(" saldata"));
            return true;
        });
        return read;
    }
    // Settles the first due date under `reference`, as a collection or a payment does.
    static void settleFirst(ScheduleKind kind, const QString& reference)
    {
        QString key;
        // Returning true goes on and false stops. An item of another document blanks the key and
        // the scan goes on; the first match fills it and ends the scan. As items come in due-date
        // order, this is the earliest due date of the document.
        ScanByDueDate(kind, QString(), [&](const ScheduleItem& item) {
            key = item.reference == reference ? item.key : QString();
            return key.isEmpty();
        });
        // The key is still empty when nothing matched. This failure leaves the helper but not the
        // test that called it.
        ASSERT_FALSE(key.isEmpty()) << reference.toStdString();
        SettleScheduleItem(kind, key, year() + QStringLiteral("0410"));
    }
};

// The numeric value appears in the failure trace: 0 nothing, 1 description, 2 amount.
enum class Change { Nothing, Description, Amount };

TEST_F(RevisionDueDatesWindows, TheSettledDueDateStaysAndWhatIsOwedStaysOpen)
{
    // `post` takes a document number and gives the entry number; `open` creates the window later,
    // once that entry is selected. The amounts expected after a change come from 1.100,00 plus 22
    // %, that is 1.342,00: an invoice with 610 settled still owes 732, and a credit note with
    // -1220 settled leaves -122, written as a second due date beside the settled one.
    const struct Window {
        const char* name;
        std::function<QString(int)> post;
        std::function<QWidget*()> open;
        ScheduleKind schedule;
        bool supplier;
        QStringList unchanged, amountChanged;
    } windows[] = {
        {"sales invoice", [](int n) { return salesDocument(SalesInvoiceKind, SalesInvoicePositions, n); },
         [] { return static_cast<QWidget*>(new mcfv2); }, ScheduleKind::CustomerRemittance, false,
         {"30/04 610 saldata", "31/05 610"}, {"30/04 610 saldata", "31/05 732"}},
        {"deferred-VAT sales invoice",
         [](int n) { return salesDocument(DeferredVatSalesInvoiceKind, DeferredVatSalesInvoicePositions, n); },
         [] { return static_cast<QWidget*>(new mcfv52); }, ScheduleKind::CustomerRemittance, false,
         {"30/04 610 saldata", "31/05 610"}, {"30/04 610 saldata", "31/05 732"}},
        {"customer credit note", [](int n) { return salesDocument(CustomerCreditNoteKind, CustomerCreditNotePositions, n); },
         [] { return static_cast<QWidget*>(new mccv2); }, ScheduleKind::CustomerRemittance, false,
         {"15/03 -1220 saldata"}, {"15/03 -1220 saldata", "15/03 -122"}},
        {"purchase invoice", [](int n) { return purchaseDocument(false, n); }, [] { return static_cast<QWidget*>(new MCFA2); },
         ScheduleKind::Supplier, true, {"30/04 610 saldata", "31/05 610"}, {"30/04 610 saldata", "31/05 732"}},
        {"supplier credit note", [](int n) { return purchaseDocument(true, n); }, [] { return static_cast<QWidget*>(new mcca2); },
         ScheduleKind::Supplier, true, {"15/03 -1220 saldata"}, {"15/03 -1220 saldata", "15/03 -122"}},
    };
    // Raised before use, so the thirty combinations of window, change and tick take numbers 11 to
    // 40. A number of its own keeps the due dates of one round out of the next one's reading.
    int number = 10;
    for (const Window& w : windows) {
        for (const Change change : {Change::Nothing, Change::Description, Change::Amount}) {
            for (const bool ticked : {false, true}) {
                SCOPED_TRACE(std::string(w.name) + ", change " + std::to_string(int(change)) + (ticked ? ", ticked" : ", unticked"));
                ++number;
                // Number 11 becomes "000011" in the supplier schedule and "100011" in the customer
                // one. A reference in the wrong form would match nothing, and settleFirst would
                // fail.
                const QString reference = w.supplier ? QStringLiteral("%1").arg(number, 6, 10, QLatin1Char('0'))
                                                     : QStringLiteral("1%1").arg(number, 5, 10, QLatin1Char('0'));
                SelectedEntryNumber = w.post(number);
                // Settled before the window is created, so that the window opens on a document
                // already partly settled.
                settleFirst(w.schedule, reference);
                auto* revision = show(w.open());
                auto* box = find<QCheckBox>(revision, QStringLiteral("Check1"));
                // With a due date settled the box opens unticked; on a sales invoice with none
                // settled it opens ticked, as the next test expects.
                EXPECT_FALSE(box->isChecked());
                // The click is aimed near the left edge because a check box answers only over its
                // mark and text, and the default click at the centre of a wide one could miss
                // both.
                if (ticked)
                    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
                EXPECT_EQ(box->isChecked(), ticked);
                if (change == Change::Description)
                    type(revision, QStringLiteral("text4"), QStringLiteral("Documento corretto"));
                // Retyping the first row is what changes the total, from 1.220,00 to 1.342,00. The
                // account must suit the side of the document, purchase or sale.
                if (change == Change::Amount)
                    typeRow(revision, 0, w.supplier ? QStringLiteral("Acquisto merci") : QStringLiteral("Vendita merci"),
                            QStringLiteral("1100"), QStringLiteral("01"));
                // Cleared here so that the check below concerns only what the confirmation says.
                messages.shown.clear();
                // The window may be deleted when it closes. QPointer turns null in that case, so
                // the test below can tell a deleted window from a hidden one without touching
                // freed memory.
                const QPointer<QWidget> shown(revision);
                click(revision, "command1");
                EXPECT_TRUE(messages.shown.empty()) << messages.shown.front().text.toStdString();
                EXPECT_TRUE(shown.isNull() || !shown->isVisible());
                // The tick plays no part in the choice of expected list: both rounds must end with
                // the same due dates.
                EXPECT_EQ(dues(w.schedule, reference), change == Change::Amount ? w.amountChanged : w.unchanged);
            }
        }
    }
}

// A sales invoice whose 31/05 due date was moved by hand to 15/07, revised in its window with only
// its description changed, the box as it opens (ticked): the user is asked, and the due dates stay
// as they stand unless the answer is Yes.
TEST_F(RevisionDueDatesWindows, DueDatesMovedByHandAreMadeAnewOnlyWhenTheUserSaysSo)
{
    for (const int answer : {MessageResult::No, MessageResult::Yes}) {
        SCOPED_TRACE(answer);
        // The answer's value is added so that the two rounds post different numbers and read
        // different references.
        const int number = 40 + answer;
        const QString reference = QStringLiteral("1%1").arg(number, 5, 10, QLatin1Char('0'));
        SelectedEntryNumber = salesDocument(SalesInvoiceKind, SalesInvoicePositions, number);
        QString moved;
        // Unlike settleFirst, this scan does not stop at a match, so `moved` ends up holding the
        // key of the last due date, the one at 31/05.
        ScanByDueDate(ScheduleKind::CustomerRemittance, QString(), [&](const ScheduleItem& item) {
            if (item.reference == reference)
                moved = item.key;
            return true;
        });
        RewriteStoredScheduleItem(ScheduleKind::CustomerRemittance, moved,
                                  [](ScheduleItem& item) { item.dueDate = year() + QStringLiteral("0715"); });
        auto* revision = show(new mcfv2);
        EXPECT_TRUE(find<QCheckBox>(revision, QStringLiteral("Check1"))->isChecked());
        type(revision, QStringLiteral("text4"), QStringLiteral("Documento corretto"));
        messages.shown.clear();
        // Queued before the click, because the question is asked and answered while the click is
        // being handled.
        messages.queueAnswer(answer);
        click(revision, "command1");
        ASSERT_EQ(messages.shown.size(), 1u);
        // The question lists the due dates the terms would give, 30/04 and 31/05, and not the
        // 15/07 now stored. The first arg fills %1 with the number, the second fills every %2 with
        // the year.
        EXPECT_EQ(messages.shown[0].text,
                  QStringLiteral("Le scadenze aperte del documento n. %1 del 15/03/%2 non sono quelle che gli danno le condizioni di "
                                 "pagamento: 610,00 al 30/04/%2 e 610,00 al 31/05/%2. Sostituirle con queste ?")
                      .arg(number)
                      .arg(year()));
        // Yes brings back 31/05; No keeps the date moved by hand, though the description is
        // revised either way.
        const QStringList expected{"30/04 610", answer == MessageResult::Yes ? "31/05 610" : "15/07 610"};
        EXPECT_EQ(dues(ScheduleKind::CustomerRemittance, reference), expected);
    }
}

// What a revision or removal says of due dates it leaves for the user to update by hand (another
// invoice of the number and date, due dates above the document's amount, the due dates the terms
// give, another party refused) stands whole in the message box, at its longest: six-digit numbers,
// amounts in millions, long supplier names, four instalments.
TEST_F(RevisionDueDatesWindows, WhatIsLeftToUpdateByHandStandsWholeInTheMessageBox)
{
    // The description is the link to the suppliers below: their paymentTerms repeat it letter for
    // letter.
    PaymentTermsRecord terms;
    terms.Description = QStringLiteral("R.D. 30/60/90/120 gg f.m.");
    terms.Kind = QStringLiteral("rd");
    terms.Instalments = 4;
    terms.FirstInstalment = 1;
    terms.DueDay = 30;
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), 0, 3, h), 0);
    ASSERT_EQ(VmxPut(h, QStringLiteral("0099"), terms, WriteMode::Write), 0);
    VmxClose(h);
    const char* first = "Fornitori Riuniti dell'Emilia Romagna Srl";
    const char* second = "Forniture Industriali della Romagna Spa";
    for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
             {.code = "00203", .name = first, .level = "f", .paymentTerms = "R.D. 30/60/90/120 gg f.m."},
             {.code = "00204", .name = second, .level = "f", .paymentTerms = "R.D. 30/60/90/120 gg f.m."}})
        ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    // VAT is worked out at 22 %: 8.000.000 taxable gives 1.760.000 and a total of 9.760.000, which
    // keeps the amounts in the messages long.
    const auto rows = [](double taxable) {
        DocumentRows r;
        r[0] = {QStringLiteral("Acquisto merci"), Money::fromDouble(taxable), QStringLiteral("01"), Money::fromDouble(taxable * 0.22)};
        return r;
    };
    const auto draft = [&](const char* party, const char* number, const QString& date, const char* protocol, double taxable) {
        const DocumentRows r = rows(taxable);
        // The total is taken from the rows, so a corrected taxable amount cannot disagree with its
        // header.
        const DocumentHeader h{QStringLiteral("31/03/") + year(), QStringLiteral("1"), QLatin1String(number), date,
                               QStringLiteral("Fattura acquisto"), QString::fromUtf8(party), DocumentTotal(r)};
        return MakePurchaseDraft(h, QLatin1String(protocol), r, false, std::nullopt, PurchaseDueDates::FromTerms);
    };
    const QString march = QStringLiteral("15/03/") + year();
    // Collects the texts across the steps, since messages.shown is cleared before each of them.
    QStringList said;
    const auto post = [&](PurchaseDraft d) {
        const auto posted = PostPurchaseDocument(d, PurchaseInvoicePositions);
        EXPECT_TRUE(posted);
        return posted ? posted->entryNumber : QString();
    };
    // Loads the entry anew each time, so a settlement made since the last step is taken into
    // account, and keeps the registration date it was stored with. It gives the entry number of
    // the revised document, or an empty string when the revision is refused.
    const auto revise = [&](const QString& entry, PurchaseDraft corrected) {
        const auto loaded = LoadPurchaseDocument(entry, RevisedPurchaseInvoicePositions);
        EXPECT_TRUE(loaded);
        corrected.header.registrationDate = loaded->header.registrationDate;
        messages.shown.clear();
        const auto posted = ReplacePurchaseDocument(*loaded, corrected, RevisedPurchaseInvoicePositions);
        for (const auto& box : messages.shown)
            said << box.text;
        return posted ? posted->entryNumber : QString();
    };

    // Two invoices alike in supplier, number, date and amount, told apart by protocol 1 and 2.
    const QString a = post(draft(first, "123456", march, "1", 8000000));
    const QString b = post(draft(first, "123456", march, "2", 8000000));
    // Another invoice of the number and date: the party, number, date and amount corrected.
    revise(a, draft(second, "654321", QStringLiteral("31/03/") + year(), "1", 8100000));
    QString key;
    // Stops at the very first item, with no look at its reference. It comes after the revision of
    // the first invoice, so that one ran with nothing settled.
    ScanByDueDate(ScheduleKind::Supplier, QString(), [&](const ScheduleItem& item) {
        key = item.key;
        return false;
    });
    SettleScheduleItem(ScheduleKind::Supplier, key, year() + QStringLiteral("0410"));
    // Due dates above its amount, one settled: another party refused, then the amount corrected.
    revise(b, draft(second, "123456", march, "2", 8000000));
    // Starts again from the same entry, which relies on the refused revision just before having
    // left it in place. The number returned is the one to load from here on.
    const QString revised = revise(b, draft(first, "123456", march, "2", 8100000));
    const auto loaded = LoadPurchaseDocument(revised, RevisedPurchaseInvoicePositions);
    ASSERT_TRUE(loaded);
    messages.shown.clear();
    EXPECT_TRUE(RemovePurchaseDocument(*loaded, RevisedPurchaseInvoicePositions));
    for (const auto& box : messages.shown)
        said << box.text;
    // Three revisions and a removal must give six texts. The count is checked first, or a message
    // that never appeared would pass the loop below unnoticed.
    ASSERT_EQ(said.size(), 6) << said.join(u'\n').toStdString();

    for (const QString& text : said) {
        SCOPED_TRACE(text.toStdString());
        // The box takes its text, style and title from these shared values, so they are set before
        // it is created.
        MessageBoxText = text;
        MessageBoxStyle = MessageStyle::Exclamation;
        MessageBoxTitle = QStringLiteral("ATTENZIONE");
        MESSAGG box;
        box.show();
        const auto* label = box.findChild<QLabel*>(QStringLiteral("Label1"));
        ASSERT_NE(label, nullptr);
        // heightForWidth gives the height the wrapped text needs at the label's actual width; if
        // it exceeded the label's height, the last lines would be cut off.
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
    }
}

// Another copy removed the document after the journal's list was read (a revision removes it too):
// its revision window says so in words, once, and goes.
TEST_F(RevisionDueDatesWindows, ARevisionOpenedOnAnEntryRemovedMeanwhileSaysSoAndGoes)
{
    // `postAndRemove` returns the number of an entry that no longer exists, as a list read earlier
    // would still hold it.
    const struct {
        const char* name;
        std::function<QString()> postAndRemove;
        std::function<QWidget*()> open;
    } windows[] = {
        {"sales invoice",
         [] {
             const QString entry = salesDocument(SalesInvoiceKind, SalesInvoicePositions, 60);
             const auto loaded = LoadDocument(entry, SalesInvoiceKind, RevisedSalesInvoicePositions);
             // Removal works on a loaded document, and is not tried if the loading failed.
             EXPECT_TRUE(loaded && RemoveDocument(*loaded, RevisedSalesInvoicePositions));
             return entry;
         },
         [] { return static_cast<QWidget*>(new mcfv2); }},
        {"purchase invoice",
         [] {
             const QString entry = purchaseDocument(false, 61);
             const auto loaded = LoadPurchaseDocument(entry, RevisedPurchaseInvoicePositions);
             EXPECT_TRUE(loaded && RemovePurchaseDocument(*loaded, RevisedPurchaseInvoicePositions));
             return entry;
         },
         [] { return static_cast<QWidget*>(new MCFA2); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        SelectedEntryNumber = w.postAndRemove();
        messages.shown.clear();
        // Shown as the journal's review shows it; it goes before it is ever active.
        const QPointer<QWidget> shown(w.open());
        // With this set, a window that closes itself is also deleted, and `shown` then becomes
        // null.
        shown->setAttribute(Qt::WA_DeleteOnClose);
        shown->show();
        // Lets events already queued run, so that a close the window has posted to itself takes
        // effect before the checks.
        QCoreApplication::processEvents();
        // Deletion on close is deferred, so the window may by now be gone or merely hidden; either
        // will do.
        EXPECT_TRUE(shown.isNull() || !shown->isVisible());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, EntryGoneSinceListedText(SelectedEntryNumber));
    }
}

} // namespace
