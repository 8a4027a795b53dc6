/*
 * Keeps the typed rows in a fixed array and turns them into entry lines and back. A row counts as
 * used by its account name alone, and the check and the lines both follow that test.
 */
#include "journal/EntryRowStore.h"

EntryRowStore::EntryRowStore(QString empty) : m_empty(std::move(empty))
{
    // Default rows hold empty texts, so the text of an unused row has to be put in here.
    clear();
}

void EntryRowStore::clear()
{
    m_rows.fill({m_empty, m_empty, 0, 0});
}

bool EntryRowStore::namesAccount(int row) const
{
    const QString& name = m_rows[std::size_t(row)].account;
    return !name.isEmpty() && name != QLatin1String(" ");
}

std::optional<EntryRowFault> EntryRowStore::check() const
{
    std::array<QString, Rows> accounts;
    std::array<double, Rows> debits{}, credits{};
    for (int r = 0; r < Rows; ++r) {
        // A single blank is passed on as empty, while the row's amounts still go to the check.
        if (namesAccount(r))
            accounts[std::size_t(r)] = m_rows[std::size_t(r)].account;
        debits[std::size_t(r)] = m_rows[std::size_t(r)].debit;
        credits[std::size_t(r)] = m_rows[std::size_t(r)].credit;
    }
    return CheckEntryRows(accounts, debits, credits, ImbalanceToTheCent);
}

std::vector<EntryDraftLine> EntryRowStore::lines() const
{
    std::vector<EntryDraftLine> lines;
    for (int r = 0; r < Rows; ++r) {
        if (!namesAccount(r))
            continue;
        const StoredEntryRow& row = m_rows[std::size_t(r)];
        lines.push_back({row.account, row.description, Money::fromDouble(row.debit), Money::fromDouble(row.credit)});
    }
    return lines;
}

void EntryRowStore::fill(const std::vector<EntryDraftLine>& lines)
{
    clear();
    // Of 120 lines, the first 100 are kept.
    for (std::size_t i = 0; i < lines.size() && i < std::size_t(Rows); ++i)
        m_rows[i] = {lines[i].accountName, lines[i].description, lines[i].debit.toDouble(), lines[i].credit.toDouble()};
}
