#pragma once

#include "accounts/ChartPrint.h"
#include "core/archives/ProgramArchives.h"
#include "core/print/ReportSequence.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

// The chart print by mastro made from raw SQLite rows: a table "accounts" with the printed members
// as columns (name, mastro, level, nature, opening, debit, credit, balance) and an index on the sort
// key, read in that order once for each nature, each account's line laid out into the pages of the
// print preview's print control under the print's own page heading, as the print lays them out.
class RawChartPrint {
public:
    explicit RawChartPrint(sqlite3* db)
    {
        sqlite3_prepare_v2(db, "SELECT name, mastro, level, nature, opening, debit, credit, balance FROM accounts ORDER BY sortkey", -1,
                           &m_scan, nullptr);
    }
    ~RawChartPrint() { sqlite3_finalize(m_scan); }
    RawChartPrint(const RawChartPrint&) = delete;
    RawChartPrint& operator=(const RawChartPrint&) = delete;

    // Both passes laid out and the document shown in the preview; the rows read.
    int print()
    {
        const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString rule(95, QChar(0x00AF));
        ReportSequence report(true, [&](int page) {
            return QStringList{rule,
                               QStringLiteral("Data: ") + today + QString(24, u' ') + QStringLiteral("PIANO DEI CONTI") + QString(31, u' ')
                                   + QStringLiteral("Pag. ") + u' ' + QString::number(page),
                               CompanyArchive.Read.Name,
                               rule,
                               QStringLiteral("Descrizione                          Saldo iniz.    Progr. dare   Progr. avere    Saldo finale")};
        }, rule);
        report.begin();
        int rows = 0;
        for (const QLatin1String nature : {QLatin1String("p"), QLatin1String("e")}) {
            if (nature == QLatin1String("e"))
                report.printUncountedLine(QStringLiteral(" "));
            QString previousMastro = QStringLiteral("0");
            while (sqlite3_step(m_scan) == SQLITE_ROW) {
                ++rows;
                if (text(3) != nature)
                    continue;
                const QString mastro = text(1);
                if (mastro != previousMastro) {
                    report.printLine(QStringLiteral(" "));
                    previousMastro = mastro;
                }
                const QString level = text(2);
                if (level == QLatin1String("m") || level == QLatin1String("cc") || level == QLatin1String("s") || level == QLatin1String("ag"))
                    report.printLine(ChartPrintLine(level, text(0), sqlite3_column_double(m_scan, 4), sqlite3_column_double(m_scan, 5),
                                                    sqlite3_column_double(m_scan, 6), sqlite3_column_double(m_scan, 7), true));
                report.breakPageIfFull();
            }
            sqlite3_reset(m_scan);
        }
        report.finish({});
        return rows;
    }

private:
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_scan, column)), sqlite3_column_bytes(m_scan, column));
    }

    sqlite3_stmt* m_scan = nullptr;
};
