#pragma once

// A journal of 200,000 lines written once through the engine into a folder in memory, and copies
// of it under names a run has not opened yet, for the benchmarks of whole-archive work.
#include "core/isam/Isam.h"
#include "core/records/JournalRecords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

namespace journal_file {

constexpr int JournalLines = 200000;

inline QString keyOf(int i) { return QStringLiteral("%1").arg(i, 8, 10, QChar(u'0')); }

struct Journal {
    QTemporaryDir dir{QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/zelpa-bench-XXXXXX")
                                                                         : QDir::tempPath() + QStringLiteral("/zelpa-bench-XXXXXX")};
    QString name = dir.path() + QStringLiteral("/2026ABmc");
    int copies = 0;

    Journal()
    {
        VmxCreate(name, JournalLineRecord::KeyLength, 0, 0, 0, QString::fromLatin1(JournalLineRecord::Spec));
        ArchiveHandle h = 0;
        VmxOpen(name, 0, 3, h);
        JournalLineRecord line;
        for (int i = 1; i <= JournalLines; ++i) {
            const int entry = (i + 3) / 4;
            line.RegistrationDate = QStringLiteral("2026%1%2").arg(1 + entry % 12, 2, 10, QChar(u'0')).arg(1 + entry % 28, 2, 10, QChar(u'0'));
            line.DocumentNumber = QStringLiteral("%1").arg(entry, 6, 10, QChar(u'0'));
            line.DocumentDate = line.RegistrationDate;
            line.AccountCode = QStringLiteral("%1").arg(51 + (i * 7919) % 997, 5, 10, QChar(u'0'));
            line.Debit = i % 2 ? (i % 100000) / 100.0 : 0;
            line.Credit = i % 2 ? 0 : (i % 100000) / 100.0;
            line.EntryNumber = QString::number(entry * 4 - 3);
            line.Description = QStringLiteral("Fattura n. %1 del cliente").arg(entry);
            line.OpenItemReference = line.AccountCode + line.DocumentDate + line.DocumentNumber;
            line.AccountCardKey = line.AccountCode + line.RegistrationDate;
            line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
            line.EntryKind = QStringLiteral("fv");
            line.VatRegister = QStringLiteral("1");
            VmxPut(h, keyOf(i), line, WriteMode::Insert);
        }
        VmxClose(h);
        std::printf("journal of %d lines: %lld bytes\n", JournalLines, QFileInfo(file(0, ".ISD")).size());
    }

    // The files of the journal, or of the copy `n`, with the extension `ext`.
    QString file(int n, const char* ext) const
    {
        return dir.path() + (n == 0 ? QStringLiteral("/2026ABMC") : QStringLiteral("/COPY%1").arg(n)) + QLatin1String(ext);
    }

    // The same archive under a name this run has not opened yet.
    QString freshCopy()
    {
        ++copies;
        for (const char* ext : {".ISD", ".ISM", ".ISF"})
            QFile::copy(file(0, ext), file(copies, ext));
        return dir.path() + QStringLiteral("/copy%1").arg(copies);
    }

    void removeCopy()
    {
        for (const char* ext : {".ISD", ".ISM", ".ISF"})
            QFile::remove(file(copies, ext));
    }
};

inline Journal& journal()
{
    static Journal j;
    return j;
}

} // namespace journal_file
