// Opening and reading a damaged archive: the fuzz input damages a sound archive's records file
// (cut short, bytes changed); opening, scanning every index both ways, lookups, a write and a
// delete give statuses, and every scan ends.
#include "FuzzInput.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <unistd.h>

namespace {

constexpr const char* Spec = "x8$,$,#,A3%,x5$";
constexpr int KeyLength = 8;
constexpr int Records = 60;
// Far more entries than the damaged file can hold: a scan that reaches it does not end.
constexpr int StepLimit = 20000;

QString folder;
QByteArray soundImage;
int iteration = 0;

QString archiveName(int n)
{
    return folder + QStringLiteral("a%1").arg(n);
}

void removeArchive(const QString& name)
{
    for (const char* ext : {archive_files::DefinitionExt, archive_files::DataExt, archive_files::LockExt})
        QFile::remove(archive_files::filePath(name, ext));
    QFile::remove(archive_files::filePath(name, archive_files::DataExt) + QStringLiteral("-journal"));
}

// Reads one index to its end in one direction; the number of entries read.
int scan(ArchiveHandle h, int index, int mode, DynamicRecord& record)
{
    QString indexKey, primaryKey;
    int steps = 0;
    while (VmxGet(h, index, mode, QString(), indexKey, primaryKey, record) == 0)
        FUZZ_CHECK(++steps < StepLimit);
    return steps;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    folder = base + QStringLiteral("/zelpa-fuzz-%1/").arg(::getpid());
    QDir().mkpath(folder);
    std::atexit([] { QDir(folder).removeRecursively(); });
    const QString name = archiveName(0);
    FUZZ_CHECK(VmxCreate(name, KeyLength, 0, 0, 0, QString::fromLatin1(Spec)) == 0);
    ArchiveHandle h = 0;
    FUZZ_CHECK(VmxOpen(name, 0, 3, h) == 0);
    DynamicRecord r(*FieldSpec::parse(QString::fromLatin1(Spec)));
    for (int i = 0; i < Records; ++i) {
        r.text(1) = QStringLiteral("D%1").arg(i % 7);
        r.text(2) = QStringLiteral("riga %1 ").repeated(i % 5 + 1).arg(i);
        r.number(3) = i * 1.5;
        r.int16(4, i % 3) = std::int16_t(i);
        r.text(5) = QStringLiteral("C%1").arg(i % 11);
        FUZZ_CHECK(VmxPut(h, QStringLiteral("%1").arg(i * 3, 8, 10, QChar(u'0')), r, WriteMode::Insert) == 0);
    }
    VmxClose(h);
    QFile data(archive_files::filePath(name, archive_files::DataExt));
    FUZZ_CHECK(data.open(QIODevice::ReadOnly));
    soundImage = data.readAll();
    return 0;
}

// Input: a first byte below 32 cuts the file at the length of the next two bytes; then patches
// of three bytes each, a 16-bit offset (modulo the file's length) and the byte to put there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray image = soundImage;
    std::size_t at = 0;
    if (size >= 3 && data[0] < 32) {
        image.truncate(((data[1] << 8) | data[2]) % (image.size() + 1));
        at = 3;
    }
    for (; at + 3 <= size && !image.isEmpty(); at += 3)
        image[((data[at] << 8) | data[at + 1]) % image.size()] = char(data[at + 2]);

    const QString name = archiveName(++iteration);
    FUZZ_CHECK(archive_files::writeDefinition(name, {KeyLength, QString::fromLatin1(Spec)}));
    QFile lock(archive_files::filePath(name, archive_files::LockExt));
    FUZZ_CHECK(lock.open(QIODevice::WriteOnly));
    lock.close();
    QFile file(archive_files::filePath(name, archive_files::DataExt));
    FUZZ_CHECK(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();

    ArchiveHandle h = 0;
    const std::int16_t opened = VmxOpen(name, 0, 3, h);
    FUZZ_CHECK(opened != ArchiveStatus::Missing);  // the records file is there: never "create it anew"
    if (opened == 0) {
        DynamicRecord r(*FieldSpec::parse(QString::fromLatin1(Spec)));
        for (int index : {0, 1, 5}) {
            VmxBOF(h, index);
            scan(h, index, ReadMode::Next, r);
            scan(h, index, ReadMode::Previous, r);
        }
        QString indexKey, primaryKey;
        for (const char* key : {"00000000", "00000090", "00000177", "zzz"})
            VmxGet(h, 0, ReadMode::Equal, QString::fromLatin1(key), indexKey, primaryKey, r);
        VmxGet(h, 1, ReadMode::Equal, QStringLiteral("D3"), indexKey, primaryKey, r);
        scan(h, 1, ReadMode::Next, r);
        r.text(1) = QStringLiteral("nuovo");
        VmxPut(h, QStringLiteral("00000090"), r, WriteMode::Write);
        VmxPut(h, QStringLiteral("99999999"), r, WriteMode::Insert);
        VmxDelete(h, QStringLiteral("00000003"));
        VmxBOF(h, 0);
        scan(h, 0, ReadMode::Next, r);
        FUZZ_CHECK(VmxClose(h) == 0);
    }
    removeArchive(name);
    return 0;
}
