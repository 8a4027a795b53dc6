// Two copies of the program: copy A opens the revision of an invoice none of whose due dates is
// settled, and while its window is open copy B collects the first due date. A's confirmation sees
// the schedule as B left it: the collected due date stays settled and what the invoice still owes
// stays open, whether A's box is ticked or not. And an entry B revised or removed after A listed it
// is said so when A opens it.
#include "DocumentFixture.h"

#include "journal/JournalPosting.h"
#include "parties/StoredScheduleItems.h"
#include "support/WorkerProcess.h"

#include <cstring>

namespace {

class RevisionCollectedMeanwhile : public DocumentFixture {
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00004", .name = "Attività", .level = "m", .mastro = "00004"},
                 {.code = "00010", .name = "Disponibilità liquide", .level = "cc", .mastro = "00004", .conto = "00010"},
                 {.code = "00030", .name = "Cassa", .level = "s", .mastro = "00004", .conto = "00010"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }

    // The invoice's due dates: key, reference, document date, account, amount, due date, settlement.
    static QStringList duesOf(const QString& reference)
    {
        QStringList read;
        for (const QString& due : StoredScheduleItems(ScheduleKind::CustomerRemittance)) {
            if (due.section(QStringLiteral(" | "), 1, 1) == reference)
                read << due.section(QStringLiteral(" | "), 0, 6);
        }
        return read;
    }
};

TEST_F(RevisionCollectedMeanwhile, TheCollectedDueDateStaysSettledAndTheRestStaysOwed)
{
    const struct {
        const char* name;
        const char* number;
        bool ticked;
        QStringList expected;
    } cases[] = {
        // Nothing the due dates follow changed: the open due date as it stood, whatever the box.
        {"box ticked", "12", true,
         {"00000001 | 100012 | 20110315 | 00100 | 1025 | 20110430 | 20110410",
          "00000002 | 100012 | 20110315 | 00100 | 1025 | 20110531 | "}},
        {"box unticked", "13", false,
         {"00000003 | 100013 | 20110315 | 00100 | 1025 | 20110430 | 20110410",
          "00000004 | 100013 | 20110315 | 00100 | 1025 | 20110531 | "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto posted = PostDocument(draft(threeRows(), "Società Forlì", c.number), SalesInvoicePositions);
        ASSERT_TRUE(posted);
        const auto loaded = LoadDocument(posted->entryNumber, SalesInvoiceKind, Positions);
        ASSERT_TRUE(loaded);
        EXPECT_NE(loaded->heldDueDates, HeldDueDates::PartlySettled);

        WorkerProcess other = StartWorkerProcess(QStringLiteral("collection-worker"),
                                                 {QFile::encodeName(books.dir.path()), "item", duesOf(loaded->registerKey).value(0).left(8).toLatin1()});
        QStringList said;
        const int end = FinishWorkerProcess(other, [&](const QByteArray& line) { said << QString::fromLatin1(line).trimmed(); });
        ASSERT_EQ(end, 0) << WorkerEndText(other, end);
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].startsWith(QStringLiteral("P ")));

        DocumentDraft corrected = draft(loaded->rows, "Società Forlì", c.number);
        if (!c.ticked)
            corrected.dueDates.reset();
        boxes.shown.clear();
        ASSERT_TRUE(ReplaceDocument(*loaded, corrected, Positions));
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(duesOf(loaded->registerKey), c.expected);
    }
}

// Copy B revises, or removes, an invoice after copy A listed it: A opening its revision is told in
// words that the entry changed since the list was read, once, and nothing else is reported.
TEST_F(RevisionCollectedMeanwhile, ARevisionOpenedOnAnEntryAnotherCopyRevisedOrRemovedSaysSo)
{
    for (const char* mode : {"same", "remove"}) {
        SCOPED_TRACE(mode);
        const auto posted = PostDocument(draft(threeRows(), "Società Forlì", std::strcmp(mode, "same") == 0 ? "12" : "13"),
                                         SalesInvoicePositions);
        ASSERT_TRUE(posted);
        WorkerProcess other = StartWorkerProcess(QStringLiteral("document-worker"),
                                                 {QFile::encodeName(books.dir.path()), QByteArray(mode) + ':' + posted->entryNumber.toLatin1(), "0"});
        const int end = FinishWorkerProcess(other, [](const QByteArray&) {});
        ASSERT_EQ(end, 0) << WorkerEndText(other, end);

        boxes.shown.clear();
        const int reported = loggedReports();
        EXPECT_FALSE(LoadDocument(posted->entryNumber, SalesInvoiceKind, Positions));
        ASSERT_EQ(boxes.texts(), QStringList{EntryGoneSinceListedText(posted->entryNumber)});
        EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Errore"));
        EXPECT_EQ(loggedReports(), reported);
    }
}

} // namespace
