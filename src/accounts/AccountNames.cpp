#include "accounts/AccountNames.h"

#include "core/archives/ProgramArchives.h"

const AccountNames::Account& AccountNames::find(const QString& code)
{
    const auto known = m_accounts.find(code);
    if (known != m_accounts.end())
        return known->second;
    Account account;
    QString indexKey;
    LastArchiveStatus = VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, code, indexKey, account.code, m_record);
    if (m_readSite)
        ReportArchiveError(*m_readSite);
    if (LastArchiveStatus == ArchiveStatus::Ok)
        account.name = m_record.Name;
    else
        account.code.clear();
    return m_accounts.emplace(code, std::move(account)).first->second;
}
