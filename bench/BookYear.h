#pragma once

#include <QString>

#include <sqlite3.h>

// The year of books the benchmarks of the books printed from the journal and the VAT registers
// share: 200,000 journal lines (50,000 entries of four lines) spread over the twelve months of
// 2011, on a chart of 1,000 accounts; a third of the entries sales invoices with their lines in the
// sales VAT register, a third purchase invoices with their protocols and lines in the purchases
// VAT register, a third takings with their lines in the takings VAT register. Written once
// through the archive layer of company "AB", year 2011, in a folder of its own, and the same rows
// into one raw SQLite file beside them ("raw.db": tables accounts, mc, iv, ia, ic with one column
// per member and the same indexes) for the other side of each benchmark.
class BookYear {
public:
    static constexpr int Entries = 50'000;
    static constexpr int LinesPerEntry = 4;
    static constexpr int Lines = Entries * LinesPerEntry;
    static constexpr int Accounts = 1'000;

    // Writes the books under `folder` (made when missing).
    explicit BookYear(const QString& folder);
    ~BookYear();
    BookYear(const BookYear&) = delete;
    BookYear& operator=(const BookYear&) = delete;

    // The run values of the books (data directory, company, year, the company's name) with the
    // chart of accounts and the counters open in their program-wide slots, as a chosen company has them.
    void use() const;
    // The raw side's connection.
    sqlite3* raw() const { return m_raw; }
    const QString& folder() const { return m_folder; }

private:
    void writeArchives() const;
    void writeRaw();

    QString m_folder;
    sqlite3* m_raw = nullptr;
};

// The year of books of a benchmark's run, written at its first use into a temporary folder named
// after the benchmark ("bench-NAME-XXXXXX", in /dev/shm when it is writable), removed at the end.
BookYear& RunBookYear(const QString& benchmark);
