// The change and the deletion of one due date of a schedule, as the change window makes them: each
// takes the due date's lock and reads it again first; a write the disk refuses at any point leaves
// the due date as it was.
#include "accounts/ChartFixture.h"
#include "parties/ScheduleChange.h"
#include "parties/StoredScheduleItems.h"
#include "support/FaultyDisk.h"

#include <sqlite3.h>

namespace {

class ScheduleChangeFaults : public ChartFixture {
protected:
    void SetUp() override
    {
        PutScheduleItem(ScheduleKind::Supplier, {QStringLiteral("00000001"), QStringLiteral("000077"), QStringLiteral("20110310"),
                                                 QStringLiteral("00200"), 1007, QStringLiteral("20110430"), {}, QStringLiteral("rd")});
    }
    static ScheduleItem shown()
    {
        return {QStringLiteral("00000001"), QStringLiteral("000077"), QStringLiteral("20110310"), QStringLiteral("00200"), 1007,
                QStringLiteral("20110430"), {}, QStringLiteral("rd")};
    }
};

// Each write or sync of a change, then of a deletion, fails in turn: nothing is written, the
// change reports the failure once, the deletion leaves its status for its window to tell.
TEST_F(ScheduleChangeFaults, AWriteThatFailsAnywhereLeavesTheDueDateAsItWas)
{
    const QStringList before = StoredScheduleItems(ScheduleKind::Supplier);
    const struct {
        const char* name;
        std::function<ItemWrite()> write;
        std::size_t boxes;
    } cases[] = {
        {"changed", [] { return ChangeScheduleItem(ScheduleKind::Supplier, shown(), 1000, QStringLiteral("15/05/2011")); }, 2},
        {"deleted", [] { return DeleteScheduleItem(ScheduleKind::Supplier, shown()); }, 0},
    };
    FaultyDisk disk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        disk.countWrites();
        int writes = 0;
        ASSERT_EQ(c.write(), ItemWrite::Done);
        writes = disk.writesCounted();
        // The due date put back as it was.
        OnSchedule(ScheduleKind::Supplier, [](auto& slot, void (*open)(), void (*close)()) {
            open();
            VmxDelete(slot.Handle, QStringLiteral("00000001"));
            close();
        });
        SetUp();
        ASSERT_GT(writes, 0);
        for (const int code : {SQLITE_FULL, SQLITE_IOERR}) {
            for (int n = 1; n <= writes; ++n) {
                SCOPED_TRACE(QStringLiteral("fault %1 at write %2 of %3").arg(code).arg(n).arg(writes).toStdString());
                messages.shown.clear();
                disk.failWrite(n, code);
                EXPECT_EQ(c.write(), ItemWrite::Failed);
                disk.failWrite(0, SQLITE_OK);
                EXPECT_NE(LastArchiveStatus, ArchiveStatus::Ok);
                EXPECT_EQ(StoredScheduleItems(ScheduleKind::Supplier), before);
                EXPECT_EQ(messages.shown.size(), c.boxes);
            }
        }
    }
}

} // namespace
