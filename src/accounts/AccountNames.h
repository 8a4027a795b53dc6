#pragma once

#include "core/isam/StatusReport.h"
#include "core/records/AccountRecord.h"

#include <QHash>
#include <QString>

#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

// The one way reports and lists name accounts: a cache that lives for one run of a report or one
// fill of a list, reading each account it meets once from the chart (by code, index 0), so that a
// year of journal lines costs one chart read per account instead of one per line. It belongs to
// the chart of accounts (subsystem 4), so every later subsystem's reports reach it: the journal
// view, review and prints, and the registers, cards and balance sheets to come take their account
// names from here rather than reading the chart line by line.
//
// It reads into a record of its own: the chart's program-wide buffers keep what the windows put
// there. The chart must be open.
class AccountNames {
public:
    struct Account {
        QString code;  // the code as the chart keys it; empty when the chart lacks the account
        QString name;  // member 1; empty when the chart lacks the account
    };

    // Reads that fail are left unreported.
    AccountNames() = default;
    // A read that fails is reported at `readSite`, once for each account.
    explicit AccountNames(const ArchiveCallSite& readSite) : m_readSite(readSite) {}

    // The account of `code`. Each read leaves its status in LastArchiveStatus. The reference stays
    // valid for the cache's life.
    const Account& find(const QString& code) { return at(number(code)); }
    const QString& name(const QString& code) { return find(code).name; }
    // The accounts are numbered 0, 1, 2... in the order the cache met them: a list of many rows
    // keeps the number of each row's account rather than its code and name.
    int number(const QString& code);
    const Account& at(int number) const { return m_accounts[std::size_t(number)]; }

    // From now on the reports of failed reads wait for reportHeld(): a report that names accounts
    // inside one read of another archive must not wait there for the user to close a box.
    void holdReports() { m_holding = true; }
    // The reports held, in the order of their reads; then reports go out at once again.
    void reportHeld();

private:
    std::optional<ArchiveCallSite> m_readSite;
    bool m_holding = false;
    std::vector<std::int16_t> m_heldStatuses;
    AccountRecord m_record;
    std::unordered_map<QString, int> m_numbers;
    std::deque<Account> m_accounts;  // by number; a deque, so that references stay valid
};
