// Corrections of single journal lines: the deletion of one line and the open-item references.
#include "JournalFixture.h"

#include "core/archives/ArchiveOpenClose.h"
#include "journal/JournalListRows.h"
#include "journal/OpenItemReferences.h"
#include "journal/SingleLineDeletion.h"
#include "support/FaultyDisk.h"

#include <sqlite3.h>

namespace {

using LineCorrections = JournalFixture;

// Two Yes delete the one line and nothing else; a No to either question, or a line gone meanwhile,
// changes nothing; a deletion that fails is told.
TEST_F(LineCorrections, OneLineIsDeletedAfterTwoYes)
{
    // Under every write from the start, those of the units of work included.
    FaultyDisk disk;
    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    const QStringList before = dumps();
    struct Case {
        std::vector<int> answers;
        LineDeletion result;
        std::size_t questions;
    };
    const Case declined[] = {{{MessageResult::No}, LineDeletion::Declined, 1},
                             {{MessageResult::Yes, MessageResult::No}, LineDeletion::Declined, 2},
                             {{MessageResult::Closed}, LineDeletion::Declined, 1}};
    for (const Case& c : declined) {
        boxes.shown.clear();
        for (int answer : c.answers)
            boxes.queueAnswer(answer);
        EXPECT_EQ(DeleteSingleJournalLine(QStringLiteral("00000002")), c.result);
        EXPECT_EQ(boxes.shown.size(), c.questions);
        EXPECT_EQ(dumps(), before);
    }
    boxes.shown.clear();
    EXPECT_EQ(DeleteSingleJournalLine(QStringLiteral("00000009")), LineDeletion::NotFound);
    EXPECT_TRUE(boxes.shown.empty());

    boxes.queueAnswer(MessageResult::Yes);
    boxes.queueAnswer(MessageResult::Yes);
    EXPECT_EQ(DeleteSingleJournalLine(QStringLiteral("00000002")), LineDeletion::Deleted);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].style, 292);
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Attenzione - Confermare solo se si è sicuri dell'operazione richiesta"));
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("Riconfermare la cancellazione ?"));
    QStringList after = before;
    after.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("00000002 |")); });
    EXPECT_EQ(dumps(), after);  // balances, rows and the other lines as they were

    ASSERT_TRUE(PostJournalEntry(fourLines(), Positions));
    disk.failWrite(1, SQLITE_IOERR);
    boxes.shown.clear();
    boxes.queueAnswer(MessageResult::Yes);
    boxes.queueAnswer(MessageResult::Yes);
    EXPECT_EQ(DeleteSingleJournalLine(QStringLiteral("00000006")), LineDeletion::Failed);
    disk.failWrite(0, SQLITE_OK);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_TRUE(boxes.shown.back().text.endsWith(QStringLiteral(" 417"))) << boxes.shown.back().text.toStdString();
    EXPECT_EQ(dump(ArchiveDefs::JournalArchive).filter(QStringLiteral("00000006 |")).size(), 1);
}

class OpenItems : public JournalFixture {
protected:
    // Posts entries whose lines on 00101 carry the references of documents 7, 8 and 9.
    void SetUp() override
    {
        JournalFixture::SetUp();
        for (const char* number : {"8", "7", "9"}) {
            EntryDraft entry = fourLines();
            entry.documentNumber = QLatin1String(number);
            ASSERT_TRUE(PostJournalEntry(entry, Positions));
        }
    }
    // The listed lines as "key:reference", "-" for a separator.
    static QStringList listed(const QString& account)
    {
        QStringList out;
        for (const JournalListRow& row : ListOpenItemLines(account))
            out << (row.separator ? QStringLiteral("-") : row.key + u':' + row.openItemReference.right(6));
        return out;
    }
};

// The account's lines by reference, each open item after a separator; lines of other accounts and
// lines without a reference are not listed, and the scan stops at the next account's references.
TEST_F(OpenItems, LinesAreListedByOpenItem)
{
    EXPECT_EQ(listed(QStringLiteral("00101")),
              (QStringList{"-", "00000005:000007", "-", "00000001:000008", "-", "00000009:000009"}));
    EXPECT_EQ(listed(QStringLiteral("00100")), QStringList());
    ClearOpenItemReferences({QStringLiteral("00000005")});
    EXPECT_EQ(listed(QStringLiteral("00101")), (QStringList{"-", "00000001:000008", "-", "00000009:000009"}));
}

// Grouping gives every selected line the reference of the first one still there; clearing empties
// them; nothing but the references changes.
TEST_F(OpenItems, GroupingAndClearingRewriteOnlyTheReference)
{
    const QStringList before = dumps();
    GroupOpenItemLines({QStringLiteral("00000099"), QStringLiteral("00000001"), QStringLiteral("00000009")});
    EXPECT_EQ(listed(QStringLiteral("00101")), (QStringList{"-", "00000005:000007", "-", "00000001:000008", "00000009:000008"}));
    QStringList changed = dumps();
    ASSERT_EQ(changed.size(), before.size());
    int differing = 0;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (changed[i] == before[i])
            continue;
        ++differing;
        EXPECT_EQ(QString(changed[i]).replace(QStringLiteral("0010120110315000008"), QStringLiteral("0010120110315000009")),
                  before[i]);
    }
    EXPECT_EQ(differing, 1);

    ClearOpenItemReferences({QStringLiteral("00000001"), QStringLiteral("00000009")});
    EXPECT_EQ(listed(QStringLiteral("00101")), (QStringList{"-", "00000005:000007"}));
    EXPECT_EQ(boxes.shown.size(), 0u);
}

} // namespace
