// What the archive engine holds of the system: descriptors, and signals of resource limits.
#include "core/isam/Isam.h"
#include "support/ProgramCopies.h"
#include "support/TempDataDir.h"

#include <QDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

// A working day of windows opening an archive, writing and closing it, under a small limit of
// open files: every close gives its descriptors back.
TEST(ArchiveResources, OpenWriteCloseCyclesKeepTheDescriptorCountConstant)
{
    TempDataDir dir;
    const QString name = dir.archive(QStringLiteral("mc"));
    ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, QStringLiteral("x8$,#")), 0);
    const int failed = RunInCopies(1, [name](int) {
        const struct rlimit limit = {256, 256};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return false;
        DynamicRecord record(*FieldSpec::parse(QStringLiteral("x8$,#")));
        int before = -1;
        for (int cycle = 0; cycle < 3000; ++cycle) {
            ArchiveHandle h = 0;
            if (VmxOpen(name, 0, 3, h) != 0)
                return false;
            record.text(1) = QString::number(cycle % 7);
            record.number(2) = cycle;
            if (VmxPut(h, QStringLiteral("%1").arg(cycle % 50), record, WriteMode::Write) != 0 || VmxClose(h) != 0)
                return false;
            if (cycle == 0)
                before = openDescriptors();
        }
        return openDescriptors() == before;
    });
    EXPECT_EQ(failed, 0);
}

// A file-size limit of the process stops writes with "disk full", and the program goes on.
TEST(ArchiveResources, WriteBeyondTheFileSizeLimitGivesStatus11)
{
    TempDataDir dir;
    const QString name = dir.archive(QStringLiteral("mc"));
    ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, QStringLiteral("$")), 0);
    const int failed = RunInCopies(1, [name](int) {
        const struct rlimit limit = {256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return false;
        ArchiveHandle h = 0;
        if (VmxOpen(name, 0, 3, h) != 0)
            return false;
        DynamicRecord record(*FieldSpec::parse(QStringLiteral("$")));
        record.text(1) = QString(1000, u'x');
        std::int16_t status = 0;
        int written = 0;
        while (status == 0 && written < 1000)
            status = VmxPut(h, QStringLiteral("%1").arg(written++), record, WriteMode::Insert);
        return status == ArchiveStatus::DiskFull && VmxClose(h) == 0;
    });
    EXPECT_EQ(failed, 0);
}

} // namespace
