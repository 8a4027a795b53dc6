#pragma once

#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/Isam.h"

#include <QString>
#include <sqlite3.h>

#include <functional>

// Line `i` of a sales register over `customers` customers from code "00100" on, in the year 2026
// but one line in twenty dated 2025, with amounts of both signs; the caller puts in the VAT code,
// rate and VAT.
inline SalesVatRecord SalesRegisterLine(int i, int customers)
{
    SalesVatRecord r;
    r.CustomerCode = QStringLiteral("%1").arg(100 + (i * 7) % customers, 5, 10, QChar(u'0'));
    r.DocumentDate = QStringLiteral("%1/%2/%3").arg(1 + i % 28, 2, 10, QChar(u'0')).arg(1 + i % 12, 2, 10, QChar(u'0'))
                         .arg((i / 3) % 20 == 0 ? QStringLiteral("2025") : QStringLiteral("2026"));
    r.TaxableAmount = (i % 9 == 0 ? -1 : 1) * ((i * 37) % 900000) / 100.0;
    r.Month = r.DocumentDate.mid(3, 2);
    r.DocumentNumber = QStringLiteral("%1").arg(i % 100000, 5, 10, QChar(u'0'));
    r.VatRegister = QStringLiteral("1");
    r.RegistrationDate = r.DocumentDate;
    return r;
}

// Writes the lines `line(0)` to `line(lines - 1)` into the sales register of the chosen company and
// year, made here, in one unit of work, and into the table "iv" of `db`, made here too (key, date,
// customer, taxable amount, VAT code, rate and VAT), inside the transaction the caller holds.
inline void WriteSalesRegister(sqlite3* db, int lines, const std::function<SalesVatRecord(int i)>& line)
{
    sqlite3_exec(db, "CREATE TABLE iv(k TEXT PRIMARY KEY, date TEXT, customer TEXT, taxable REAL, vatcode TEXT, rate TEXT, vat REAL)",
                 nullptr, nullptr, nullptr);
    const QString name = ArchiveFullName(ArchiveDefs::SalesVatRegister);
    CreateArchive(name, ArchiveDefs::SalesVatRegister);
    ArchiveHandle handle = 0;
    VmxOpen(name, 0, 3, handle);
    VmxBeginWork();
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO iv VALUES(?1,?2,?3,?4,?5,?6,?7)", -1, &insert, nullptr);
    for (int i = 0; i < lines; ++i) {
        const SalesVatRecord r = line(i);
        const QString k = QStringLiteral(" %1").arg(i + 1, 7, 10, QChar(u'0'));
        VmxPut(handle, k, r, WriteMode::Insert);
        const QByteArray texts[] = {k.toUtf8(), r.DocumentDate.toUtf8(), r.CustomerCode.toUtf8()};
        for (int t = 0; t < 3; ++t)
            sqlite3_bind_text(insert, t + 1, texts[t].constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 4, r.TaxableAmount);
        const QByteArray vatCode = r.VatCode.toUtf8(), rate = r.VatRate.toUtf8();
        sqlite3_bind_text(insert, 5, vatCode.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, rate.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 7, r.VatAmount);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    VmxCommitWork();
    VmxClose(handle);
    sqlite3_finalize(insert);
}
