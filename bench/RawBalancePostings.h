#pragma once

#include "RecordLockByte.h"

#include <QByteArray>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

// The raw side of a benchmark posting to balances as the engine does: the account, then its mastro
// and conto, each read whole and rewritten with its progressives and closing balance, under the
// record lock of its byte of the lock file (the account code plus one), kept until the commit.
// The table `pc.accounts` has one column "mN" per member of the account record.
class RawBalancePostings {
public:
    RawBalancePostings(sqlite3* db, int lockFd) : m_lockFd(lockFd)
    {
        sqlite3_prepare_v2(db, "SELECT * FROM pc.accounts WHERE pk = ?1", -1, &m_read, nullptr);
        sqlite3_prepare_v2(db, "UPDATE pc.accounts SET m10 = ?2, m11 = ?3, m12 = ?4 WHERE pk = ?1", -1, &m_write, nullptr);
    }
    ~RawBalancePostings()
    {
        sqlite3_finalize(m_read);
        sqlite3_finalize(m_write);
    }
    RawBalancePostings(const RawBalancePostings&) = delete;
    RawBalancePostings& operator=(const RawBalancePostings&) = delete;

    // The bytes locked, to be let go after the commit.
    bool post(const QByteArray& code, double debit, double credit, std::vector<int>& locked)
    {
        QByteArray mastro, conto;
        if (!addTo(code, debit, credit, locked, &mastro, &conto))
            return false;
        return (mastro == code || addTo(mastro, debit, credit, locked))
            && (conto.isEmpty() || conto == code || conto == mastro || addTo(conto, debit, credit, locked));
    }

private:
    bool addTo(const QByteArray& code, double debit, double credit, std::vector<int>& locked, QByteArray* mastro = nullptr,
               QByteArray* conto = nullptr)
    {
        const int at = code.toInt() + 1;
        LockRecordByte(m_lockFd, at, F_WRLCK);
        if (std::find(locked.begin(), locked.end(), at) == locked.end())
            locked.push_back(at);
        sqlite3_bind_text(m_read, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        bool ok = sqlite3_step(m_read) == SQLITE_ROW;
        double opening = 0, progressiveDebit = 0, progressiveCredit = 0;
        if (ok) {
            for (int col = 0; col < sqlite3_column_count(m_read); ++col)
                sqlite3_column_text(m_read, col);
            opening = sqlite3_column_double(m_read, 9);
            progressiveDebit = sqlite3_column_double(m_read, 10) + debit;
            progressiveCredit = sqlite3_column_double(m_read, 11) + credit;
            if (mastro)
                *mastro = reinterpret_cast<const char*>(sqlite3_column_text(m_read, 6));
            if (conto)
                *conto = reinterpret_cast<const char*>(sqlite3_column_text(m_read, 17));
        }
        sqlite3_reset(m_read);
        if (!ok)
            return false;
        sqlite3_bind_text(m_write, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(m_write, 2, progressiveDebit);
        sqlite3_bind_double(m_write, 3, progressiveCredit);
        sqlite3_bind_double(m_write, 4, opening + progressiveDebit - progressiveCredit);
        ok = sqlite3_step(m_write) == SQLITE_DONE;
        sqlite3_reset(m_write);
        return ok;
    }

    int m_lockFd;
    sqlite3_stmt* m_read = nullptr;
    sqlite3_stmt* m_write = nullptr;
};
