#pragma once

#include "DocumentFixture.h"
#include "support/FaultyDisk.h"

#include <functional>
#include <memory>
#include <optional>
#include <sqlite3.h>

// The books a run of FailEachWrite starts on: a data directory with company "AB", year 2011,
// filled by `put` with one document posted as entry 1, read back by `load` for the operation.
template <class Loaded>
struct FaultBooks {
    std::function<void()> put;
    std::function<std::optional<Loaded>()> load;
    std::function<QStringList()> dumps;  // every archive the operation writes
    int leastWrites = 10;                // the operation writes at least this many pages and syncs
};

// `operation` is tried once on fresh books to count its writes and syncs, then again on fresh
// books with each of them failing in turn (disk full, then an I/O error): it must say it did
// nothing, leave every archive as it was, and the failure be shown and logged once. `after`
// checks what else each failed run must have left alone.
template <class Loaded>
void FailEachWrite(const FaultBooks<Loaded>& books, const std::function<bool(const Loaded&)>& operation,
                   const std::function<void()>& after = {})
{
    ScriptedMessagePresenter boxes;
    FaultyDisk disk;
    const auto fresh = [&] {
        auto made = std::make_unique<DocumentFixture::Books>();
        books.put();
        return made;
    };
    int writes = 0;
    {
        const auto counted = fresh();
        const auto loaded = books.load();
        ASSERT_TRUE(loaded);
        disk.countWrites();
        ASSERT_TRUE(operation(*loaded));
        writes = disk.writesCounted();
    }
    ASSERT_GT(writes, books.leastWrites);
    for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
        for (int n = 1; n <= writes; ++n) {
            SCOPED_TRACE(QStringLiteral("fault %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
            const auto run = fresh();
            const auto loaded = books.load();
            ASSERT_TRUE(loaded);
            const QStringList before = books.dumps();
            boxes.shown.clear();
            disk.failWrite(n, code);
            EXPECT_FALSE(operation(*loaded));
            disk.failWrite(0, SQLITE_OK);
            EXPECT_EQ(books.dumps(), before);
            if (after)
                after();
            ASSERT_EQ(boxes.shown.size(), 2u);  // the disk's box and the call's report
            EXPECT_TRUE(boxes.shown[1].text.startsWith(QStringLiteral("Errore: "))) << boxes.shown[1].text.toStdString();
            EXPECT_EQ(DocumentFixture::loggedReports(), 1);
        }
    }
}

// The VAT codes, open for the books of every run.
class FaultsTest : public ::testing::Test {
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
