// Archives that cannot be read or written: damaged files, a full disk, and how statuses are reported.
#include "core/RunValues.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/Isam.h"
#include "core/isam/StatusReport.h"
#include "core/messages/ShowMessage.h"
#include "support/FaultyDisk.h"
#include "support/TempDataDir.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Puts style, title and text into one string, so a single comparison covers all three. An empty
// title leaves two bars together, as in "16||OUT OF MEMORY".
QString line(const ScriptedMessagePresenter::Shown& s)
{
    return QStringLiteral("%1|%2|%3").arg(s.style).arg(s.title, s.text);
}

TEST(ArchiveFailures, DamagedDataFileGivesAStatusNeverACrash)
{
    TempDataDir dir;
    const QString name = dir.archive(QStringLiteral("mc"));
    ASSERT_EQ(VmxCreate(name, 8, 0, 0, 0, QStringLiteral("x8$,$,#")), 0);
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
    DynamicRecord r(*FieldSpec::parse(QStringLiteral("x8$,$,#")));
    for (int i = 0; i < 300; ++i) {
        r.text(1) = QStringLiteral("D%1").arg(i);
        r.text(2) = QString(200, u'x');
        // The counter is padded with zeros to eight places, so i = 7 gives "00000007" and no two
        // inserts share a key. The 300 texts of 200 characters make 60,000 characters, against the
        // 4096 bytes that the damage below spares.
        ASSERT_EQ(VmxPut(h, QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')), r, WriteMode::Insert), 0);
    }
    VmxClose(h);

    QFile data(dir.path() + QStringLiteral("MC.ISD"));
    ASSERT_TRUE(data.open(QIODevice::ReadWrite));
    const qint64 size = data.size();
    // The size is taken before the loop, so the bound stays put while it writes. Each step
    // overwrites the first 2048 of 4096 bytes: a file of 12288 bytes is hit at 4096 and 8192.
    for (qint64 at = 4096; at < size; at += 4096) {  // every page but the first
        data.seek(at);
        data.write(QByteArray(2048, char(0xA5)));
    }
    data.close();

    // The damage may show at the open or only during reading. Both ways end at the same check of
    // status below, and only an open that worked leaves a handle to read and close.
    std::int16_t status = VmxOpen(name, 0, 3, h);
    if (status == 0) {
        QString indexKey, primaryKey;
        int reads = 0;
        for (int index : {0, 1}) {
            VmxBOF(h, index);
            // The count goes up only after a successful read and is not reset between the indexes.
            // At the thousandth success the loop stops with status still 0, so damaged links that
            // lead in a circle fail the next check instead of running for ever.
            while ((status = VmxGet(h, index, ReadMode::Next, QString(), indexKey, primaryKey, r)) == 0 && ++reads < 1000) {
            }
            EXPECT_NE(status, 0);
        }
        VmxClose(h);
    }
    EXPECT_EQ(status, ArchiveStatus::IoError);

    ScriptedMessagePresenter messages;
    // ReportArchiveError takes operation, archive and position but no status. It reads that from
    // LastArchiveStatus, which must be set first.
    LastArchiveStatus = status;
    ReportArchiveError(5, 8, 120);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("ERRORE DISCO"));
}

TEST(ArchiveFailures, WriteOnAFullDiskGivesStatus11AndKeepsTheArchive)
{
    TempDataDir dir;
    FaultyDisk disk;
    const QString name = dir.archive(QStringLiteral("pc"));
    ASSERT_EQ(VmxCreate(name, 5, 0, 0, 0, QStringLiteral("x30$,#")), 0);
    ArchiveHandle h = 0;
    ASSERT_EQ(VmxOpen(name, 0, 3, h), 0);
    DynamicRecord r(*FieldSpec::parse(QStringLiteral("x30$,#")));
    r.text(1) = QStringLiteral("Cassa");
    ASSERT_EQ(VmxPut(h, QStringLiteral("00001"), r, WriteMode::Insert), 0);

    disk.setFull(true);
    r.text(1) = QStringLiteral("Banca");
    EXPECT_EQ(VmxPut(h, QStringLiteral("00002"), r, WriteMode::Insert), ArchiveStatus::DiskFull);
    disk.setFull(false);

    QString indexKey, primaryKey;
    EXPECT_EQ(VmxGet(h, 0, ReadMode::Equal, QStringLiteral("00001"), indexKey, primaryKey, r), 0);
    EXPECT_EQ(VmxGet(h, 0, ReadMode::Equal, QStringLiteral("00002"), indexKey, primaryKey, r), ArchiveStatus::NotFound);
    // Insert refuses a key that is already there, so success here shows that the write on the full
    // disk left no trace of "00002".
    EXPECT_EQ(VmxPut(h, QStringLiteral("00002"), r, WriteMode::Insert), 0);
    VmxClose(h);
}

// Reported through ArchiveCall, the form of every call site.
TEST(StatusReporting, BoxesAndLogFollowTheStatus)
{
    TempDataDir dir;
    TodayText = QStringLiteral("14/12/2026");
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    struct Case {
        std::int16_t status;
        int archive;
        QStringList boxes;  // style|title|text of each box, in order
        bool logged;
    };
    const QString detail13 = QStringLiteral("48|Errore durante operazione sugli archivi|Errore:  13\rOperazione: lettura dati\rArchivio: mov. contabili\rPosizione:  120");
    // Status 0 gives nothing, and 4 only a beep and a log entry. 13, 12, 11 and 18 have a box of
    // their own before the detail box, while 2 and -5 go straight to the detail. Numbers keep a
    // place for the sign, so 13 follows two spaces and -5 only one.
    const Case cases[] = {
        {0, 8, {}, false},
        {4, 8, {}, true},
        {13, 8, {QStringLiteral("16|Errore|ERRORE DOS"), detail13}, true},
        {12, 8, {QStringLiteral("16||OUT OF MEMORY"), QStringLiteral("48|Errore durante operazione sugli archivi|Errore:  12\rOperazione: lettura dati\rArchivio: mov. contabili\rPosizione:  120")}, true},
        {11, 8, {QStringLiteral("16|Errore|DISCO PIENO"), QStringLiteral("48|Errore durante operazione sugli archivi|Errore:  11\rOperazione: lettura dati\rArchivio: mov. contabili\rPosizione:  120")}, true},
        {18, 8, {QStringLiteral("16|Errore|TROPPI FILE APERTI"), QStringLiteral("48|Errore durante operazione sugli archivi|Errore:  18\rOperazione: lettura dati\rArchivio: mov. contabili\rPosizione:  120")}, true},
        {2, 40, {QStringLiteral("48|Errore durante operazione sugli archivi|Errore:  2\rOperazione: lettura dati\rArchivio: \rPosizione:  120")}, true},
        {-5, 52, {QStringLiteral("48|Errore durante operazione sugli archivi|Errore: -5\rOperazione: lettura dati\rArchivio: DX\rPosizione:  120")}, true},
    };
    for (const Case& c : cases) {
        // The log is removed and the presenter made anew for each case, so that file, boxes and
        // beeps come from this status alone.
        QFile::remove(EventLogPath());
        ScriptedMessagePresenter messages;
        LastArchiveStatus = 99;  // what an earlier call left
        EXPECT_EQ(ArchiveCall({ArchiveOperation::Read, c.archive, 120}, c.status), c.status);
        EXPECT_EQ(LastArchiveStatus, c.status);
        QStringList boxes;
        for (const auto& s : messages.shown)
            boxes << line(s);
        EXPECT_EQ(boxes, c.boxes) << c.status;
        EXPECT_EQ(messages.beeps, c.status == 0 ? 0 : 1) << c.status;
        EXPECT_EQ(QFile::exists(dir.path() + QStringLiteral("2011AB--.isx")), c.logged) << c.status;
    }
}

// One entry comes from a reported status, the other from WriteLogEntry called directly with
// LogMessageText. Status 4 is logged without a box.
TEST(StatusReporting, LogEntryIsFourLinesEndedByCarriageReturnAndLineFeed)
{
    TempDataDir dir;
    TodayText = QStringLiteral("01/02/2026");
    CompanyCode.clear();
    CurrentYear.clear();
    ScriptedMessagePresenter messages;
    LastArchiveStatus = 4;
    ReportArchiveError(5, 8, 3);
    LogMessageText = QStringLiteral("Uscita dal programma senza fare backup");
    WriteLogEntry();

    QFile log(dir.path() + QStringLiteral("--.isx"));  // no company chosen yet
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Splitting at the line feed leaves the carriage return on each piece. Two entries of four
    // lines hold eight line feeds, which gives nine pieces.
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_EQ(lines.size(), 9);  // two entries and the empty rest after the last line feed
    const QByteArray rule = "---------------\r";
    EXPECT_EQ(lines[0], rule);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^01/02/2026 \\d\\d:\\d\\d:\\d\\d\r$")).match(QString::fromLatin1(lines[1])).hasMatch()) << lines[1].constData();
    // Where the detail box has carriage returns between its parts, the log has single spaces,
    // which keeps the message on one line.
    EXPECT_EQ(lines[2], QByteArray("Errore:  4 Operazione: lettura dati Archivio: mov. contabili Posizione:  3\r"));
    EXPECT_EQ(lines[3], rule);
    EXPECT_EQ(lines[6], QByteArray("Uscita dal programma senza fare backup\r"));
    EXPECT_EQ(lines[7], rule);
    EXPECT_TRUE(lines[8].isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

// In a folder that does not exist the log cannot be created. The single box belongs to the status
// itself; the failed log write must add no second one.
TEST(StatusReporting, UnwritableLogIsSilent)
{
    DataPath = QStringLiteral("/nonexistent-folder/");
    ScriptedMessagePresenter messages;
    LastArchiveStatus = 1;
    ReportArchiveError(4, 1, 7);
    EXPECT_EQ(messages.shown.size(), 1u);
}

} // namespace
