// The archive dump tool, as later checks use it.
#include "core/isam/ArchiveDump.h"
#include "core/isam/Isam.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct RunResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool to its end and keeps its two output streams apart, so a test can compare the
// printed records exactly and show the error text when that fails.
RunResult runDump(const QString& archive)
{
    QProcess p;
    p.start(toolsDir() + QStringLiteral("/archive-dump"), {archive});
    p.waitForFinished(60000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(ArchiveDumpTool, PrintsDefinitionAndRecordsInKeyOrder)
{
    TempDataDir dir;
    // Members are numbered from 1 and array elements from 0, so number(5, 2) below is the third
    // element of A3#. Element 1 is never set and prints as 0.
    const QString spec = QStringLiteral("x8$,#,%,&,A3#,A2$");
    ASSERT_EQ(VmxCreate(dir.archive(QStringLiteral("zz")), 8, 0, 0, 0, spec), 0);
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(dir.archive(QStringLiteral("zz")), 0, 3, h), 0);
    DynamicRecord r(*FieldSpec::parse(spec));
    r.text(1) = QStringLiteral("Società");
    r.number(2) = 1234.5;
    r.int16(3) = -7;
    r.int32(4) = 100000;
    r.number(5, 0) = 0.1;
    r.number(5, 2) = -99999999.99;
    // The line break must come out as a backslash and an n, or the record would spread over two
    // lines.
    r.text(6, 1) = QStringLiteral("riga\nnuova");
    ASSERT_EQ(VmxPut(h, QStringLiteral("00000002"), r, WriteMode::Insert), 0);
    // Clearing keeps the first record's values out of the second, whose unset members must print
    // as empty texts and zeros.
    r.clear();
    r.number(2) = 1e20;
    // The lower key is inserted last, so output in order of writing would fail.
    ASSERT_EQ(VmxPut(h, QStringLiteral("00000001"), r, WriteMode::Insert), 0);
    VmxClose(h);

    // Created as "zz" and asked for as "ZZ": the case of the name must not matter.
    const RunResult result = runDump(dir.archive(QStringLiteral("ZZ")));
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out,
              QStringLiteral("key=8 spec=x8$,#,%,&,A3#,A2$\n"
                             "00000001 |  | 100000000000000000000 | 0 | 0 | 0,0,0 | ,\n"
                             "00000002 | Società | 1234.5 | -7 | 100000 | 0.1,0,-99999999.99 | ,riga\\nnuova\n"));
}

TEST(ArchiveDumpTool, MissingOrDamagedArchiveFailsWithAMessage)
{
    TempDataDir dir;
    RunResult missing = runDump(dir.archive(QStringLiteral("none")));
    EXPECT_NE(missing.exitCode, 0);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("archivio mancante"))) << missing.err.toStdString();

    ASSERT_EQ(VmxCreate(dir.archive(QStringLiteral("bad")), 2, 0, 0, 0, QStringLiteral("$")), 0);
    // The upper-case name is the one on disk; on a case-sensitive file system another spelling
    // would create a new file and leave the archive intact.
    QFile data(dir.path() + QStringLiteral("BAD.ISD"));
    ASSERT_TRUE(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
    data.write(QByteArray(8192, 'z'));
    data.close();
    RunResult damaged = runDump(dir.archive(QStringLiteral("bad")));
    EXPECT_NE(damaged.exitCode, 0);
    EXPECT_TRUE(damaged.err.contains(QStringLiteral("danneggiato"))) << damaged.err.toStdString();
}

} // namespace
