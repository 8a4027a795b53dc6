/*
 * Reads each account from the chart the first time its code is asked for and answers later
 * requests from memory.
 */
#include "accounts/AccountNames.h"

#include "core/archives/ProgramArchives.h"

int AccountNames::number(const QString& code)
{
    const auto known = m_numbers.find(code);
    if (known != m_numbers.end())
        return known->second;
    Account account;
    QString indexKey;
    LastArchiveStatus = VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, account.code, m_record);
    if (m_readSite && m_holding) {
        if (LastArchiveStatus != ArchiveStatus::Ok)
            m_heldStatuses.push_back(LastArchiveStatus);
    } else if (m_readSite) {
        ReportArchiveError(*m_readSite);
    }
    // A failed read is cached too, with empty code and name, so the same code is neither read nor
    // reported again.
    if (LastArchiveStatus == ArchiveStatus::Ok)
        account.name = m_record.Name;
    else
        account.code.clear();
    m_accounts.push_back(std::move(account));
    const int added = int(m_accounts.size()) - 1;
    // Keyed by the code as asked for, which the next request will repeat.
    m_numbers.emplace(code, added);
    return added;
}

void AccountNames::reportHeld()
{
    m_holding = false;
    for (const std::int16_t status : m_heldStatuses) {
        // ReportArchiveError is given only the site, so each held status is put back first.
        LastArchiveStatus = status;
        ReportArchiveError(*m_readSite);
    }
    m_heldStatuses.clear();
}
