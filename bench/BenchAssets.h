#pragma once

#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/isam/RecordCodec.h"
#include "RawAccountTable.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sqlite3.h>

// The assets the asset benchmarks read and write: asset i ("00001" on) is "Bene 000001" on, of
// 1000 at 10 % from 15/03/2011 with a whole plan of ten years, none booked; in the engine's archive
// and in a raw SQLite table "assets" with one column per member of the asset record.

inline QString BenchAssetDescription(int i)
{
    return QStringLiteral("Bene %1").arg(i, 6, 10, QChar(u'0'));
}

inline QString BenchAssetKey(int i)
{
    return QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'));
}

inline FixedAssetRecord BenchAsset(int i)
{
    FixedAssetRecord a;
    a.Description = BenchAssetDescription(i);
    a.Category = QStringLiteral("Automezzi");
    a.AssetClass = QStringLiteral("Classe 1");
    a.DepreciationPercent = 10;
    a.PurchaseDate = QStringLiteral("15/03/2011");
    a.Cost = a.ToDepreciate = 1000;
    a.LastPlanRow = 9;
    for (std::size_t r = 0; r < 10; ++r) {
        a.PlanYear[r] = std::int16_t(2011 + r);
        a.PlanCost[r] = 1000;
        a.PlanOrdinaryRate[r] = a.PlanTotalRate[r] = 10;
        a.PlanOrdinaryQuota[r] = a.PlanTotalQuota[r] = 100;
    }
    return a;
}

// Points the program at company `company` in `dataDir` and gives it `assets` assets, unless its
// asset archive is there already.
inline void MakeBenchAssets(const QString& dataDir, const QString& company, int assets)
{
    DataPath = dataDir + u'/';
    CompanyCode = company;
    const QString name = ArchiveFullName(ArchiveDefs::FixedAssetArchive);
    if (archive_files::exists(name))
        return;
    CreateArchive(name, ArchiveDefs::FixedAssetArchive);
    VmxOpen(name, 0, 3, FixedAssetArchive.Handle);
    VmxBeginWork();
    for (int i = 1; i <= assets; ++i)
        VmxPut(FixedAssetArchive.Handle, BenchAssetKey(i), BenchAsset(i), WriteMode::Write);
    VmxCommitWork();
    VmxClose(FixedAssetArchive.Handle);
}

// A plan array as the raw table holds it, as long as the record's: the text of its 61 slots, the
// first `used` of them `first`, slot `marked` 1 and the others 0.
inline QByteArray BenchSlotText(const QByteArray& first, int used, int marked = -1)
{
    QByteArray text;
    for (int r = 0; r < 61; ++r)
        text += (r == marked ? QByteArray("1") : r < used ? first : QByteArray("0")) + ',';
    return text;
}

// The same assets in the raw SQLite database at `path`, unless it is there already. With
// `storedSize`, each row ends in a column "pad" of zeros that makes it as long as the record the
// archive stores for the asset (the members as text take about a quarter of it), so that a rewrite
// of the row writes the same pages as a rewrite of the record.
inline void MakeRawBenchAssets(const QString& path, int assets, bool storedSize = false)
{
    sqlite3* db = nullptr;
    if (!OpenRawDatabase(path, db)) {
        sqlite3_close(db);
        return;
    }
    CreateRawTable(db, "assets", FixedAssetRecord::Spec);
    if (storedSize)
        sqlite3_exec(db, "ALTER TABLE assets ADD COLUMN pad BLOB NOT NULL DEFAULT x''", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    const QByteArray sql = QByteArray("INSERT INTO assets(pk, m1, m2, m3, m4, m6, m7, m9, m10, m17, m18, m19, m21, m22, m25, m27")
                           + (storedSize ? ", pad" : "")
                           + ") VALUES(?1, ?2, 'Automezzi', 'Classe 1', 10, '15/03/2011', 1000, 1000, 9, ?3, ?4, ?5, ?5, ?6, ?6, ?7"
                           + (storedSize ? ", zeroblob(?8))" : ")");
    sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr);
    QByteArray years;
    for (int r = 0; r < 61; ++r)
        years += (r < 10 ? QByteArray::number(2011 + r) : QByteArray("0")) + ',';
    const QByteArray costs = BenchSlotText("1000", 10), rates = BenchSlotText("10", 10), quotas = BenchSlotText("100", 10),
                     flags = BenchSlotText("0", 0);
    int pad = 0;
    if (storedSize) {
        QByteArray stored;
        record_codec::encode(BenchAsset(1), stored);
        // The texts of the row's members and its four numbers; the same for every asset.
        const qsizetype row = BenchAssetKey(1).size() + BenchAssetDescription(1).size() + 9 + 8 + 10 + 4 * 8 + years.size()
                              + costs.size() + 2 * rates.size() + 2 * quotas.size() + flags.size();
        pad = int(std::max<qsizetype>(0, stored.size() - row));
    }
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 1; i <= assets; ++i) {
        const QByteArray key = BenchAssetKey(i).toUtf8();
        const QByteArray name = BenchAssetDescription(i).toUtf8();
        sqlite3_bind_text(insert, 1, key.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, years.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, costs.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, rates.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 6, quotas.constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 7, flags.constData(), -1, SQLITE_STATIC);
        if (storedSize)
            sqlite3_bind_int(insert, 8, pad);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
