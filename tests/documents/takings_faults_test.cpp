// A write that fails anywhere in the posting, the replacement or the removal of takings leaves
// every archive as it was, the number counter included, and is reported once.
#include "TakingsFixture.h"

#include "support/FaultyDisk.h"

#include <memory>
#include <sqlite3.h>

namespace {

// Each run starts on fresh books holding posted takings (entry 1, number 1); `operation` is tried
// once to count its writes and syncs, and again on fresh books with each failing in turn.
void failEachWrite(const std::function<bool(const LoadedDocument&)>& operation)
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    const auto books = [&] {
        auto fresh = std::make_unique<DocumentFixture::Books>();
        DocumentFixture::putBooks();
        TakingsFixture::putTakingsBooks();
        DocumentDraft first = TakingsFixture::takings("1");
        EXPECT_TRUE(PostTakings(first, TakingsEntryPositions));
        return fresh;
    };
    int writes = 0;
    {
        const auto counted = books();
        const auto loaded = LoadTakings(QStringLiteral("1"), RevisedTakingsPositions);
        ASSERT_TRUE(loaded);
        disk.countWrites();
        ASSERT_TRUE(operation(*loaded));
        writes = disk.writesCounted();
    }
    ASSERT_GT(writes, 8);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(QStringLiteral("fault %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
            const auto fresh = books();
            const auto loaded = LoadTakings(QStringLiteral("1"), RevisedTakingsPositions);
            ASSERT_TRUE(loaded);
            const QStringList before = TakingsFixture::takingsDumps();
            boxes.shown.clear();
            disk.failWrite(n, code);
            EXPECT_FALSE(operation(*loaded));
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(TakingsFixture::takingsDumps(), before);
            EXPECT_EQ(ChosenCompany::counterValue("co1"), 1);
            ASSERT_EQ(boxes.shown.size(), 2u);  // the disk's box and the call's report
            EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Errore: "))) << boxes.shown[1].text.toStdString();
            EXPECT_EQ(DocumentFixture::loggedReports(), 1);
        }
    }
}

class TakingsFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
        DocumentFixture::putVatCodes();
    }
    void TearDown() override { VmxClose(VatCodeArchive.Handle); }

    TempDataDir dir;
};

TEST_F(TakingsFaults, TakingsPostWholeOrNotAtAll)
{
    failEachWrite([](const LoadedDocument&) {
        DocumentDraft draft = TakingsFixture::takings("2");
        return PostTakings(draft, TakingsEntryPositions).has_value();
    });
}

TEST_F(TakingsFaults, ARevisionReplacesWholeOrNotAtAll)
{
    failEachWrite([](const LoadedDocument& loaded) {
        DocumentRows rows = loaded.rows;
        rows[3] = TakingsFixture::grossRow("Prestazioni di servizi", 20, "02", 10);
        DocumentHeader header = loaded.header;
        header.total = DocumentTotal(rows);
        DocumentDraft draft = MakeTakingsDraft(header, rows);
        return ReplaceTakings(loaded, draft, RevisedTakingsPositions).has_value();
    });
}

TEST_F(TakingsFaults, ARemovalRemovesWholeOrNotAtAll)
{
    failEachWrite([](const LoadedDocument& loaded) { return RemoveTakings(loaded, RevisedTakingsPositions); });
}

} // namespace
