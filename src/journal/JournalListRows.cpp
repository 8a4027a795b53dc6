/*
 * Scans the journal through one of its indexes and turns the lines into list rows, with a
 * separator wherever the entry or the open item changes. Both scans open the journal, position
 * themselves with firstFrom, step forward until a read fails or a bound is passed, then close it.
 * They share JournalArchive.Read as the line buffer, which each read fills anew, so a line is
 * copied into its row before the next step. The range scan packs its rows into JournalRangeRows,
 * which rebuilds a full row on request; the open-item scan builds full rows at once.
 */
#include "journal/JournalListRows.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "journal/EntryKinds.h"

namespace {

JournalListRow separatorRow()
{
    JournalListRow row;
    row.separator = true;
    return row;
}

// The first line whose value in `index` is not smaller than `from` (a partial key), unreported.
std::int16_t firstFrom(int index, const QString& from, QString& indexKey, QString& key, JournalLineRecord& line)
{
    const std::int16_t found = VmxGet(JournalArchive.Handle, index, ReadMode::Equal, from, indexKey, key, line);
    // Whatever the failure, the scan goes on with Next and an empty key, so it relies on the place
    // in the index where the failed lookup left it.
    if (found == ArchiveStatus::Ok)
        return found;
    return VmxGet(JournalArchive.Handle, index, ReadMode::Next, QString(), indexKey, key, line);
}

} // namespace

JournalListRow JournalListRowOf(const QString& key, const JournalLineRecord& line)
{
    JournalListRow row;
    row.key = key;
    row.entryNumber = line.EntryNumber;
    row.registrationDate = line.RegistrationDate;
    row.documentNumber = line.DocumentNumber;
    row.documentDate = line.DocumentDate;
    row.protocol = line.VatProtocol;
    row.description = line.Description;
    row.debit = line.Debit;
    row.credit = line.Credit;
    row.openItemReference = line.OpenItemReference;
    return row;
}

JournalListRow JournalRangeRows::operator[](std::size_t at) const
{
    const Row& stored = m_rows[at];
    JournalListRow row;
    // Tested before anything else: a separator's account is -1, which would index far outside
    // m_accounts below.
    if (stored.account == SeparatorAccount) {
        row.separator = true;
        return row;
    }
    const auto text = [&](Text which) {
        // A text begins where the one before it ends. With key "00000012" and entry number "345",
        // ends holds 8 and 11, so the entry number is the 3 characters from start + 8.
        const std::uint32_t from = which == 0 ? 0 : stored.ends[which - 1];
        return QStringView(m_text).mid(stored.start + from, stored.ends[which] - from).toString();
    };
    row.key = text(Key);
    row.entryNumber = text(EntryNumber);
    row.registrationDate = text(RegistrationDate);
    row.documentNumber = text(DocumentNumber);
    row.documentDate = text(DocumentDate);
    row.protocol = text(Protocol);
    row.description = text(Description);
    row.openItemReference = text(OpenItemReference);
    row.debit = stored.debit;
    row.credit = stored.credit;
    const Account& account = m_accounts[std::size_t(stored.account)];
    row.accountCode = account.code;
    row.accountName = account.name;
    return row;
}

void JournalRangeRows::clear()
{
    m_rows.clear();
    m_text.resize(0);  // unlike clear(), keeps the room
    // Numbering restarts at 0, so account numbers handed out earlier no longer hold.
    m_accounts.clear();
}

int JournalRangeRows::addAccount(const Account& account)
{
    m_accounts.push_back(account);
    return int(m_accounts.size()) - 1;
}

void JournalRangeRows::addSeparator()
{
    // Only start is given; the account keeps its default, SeparatorAccount, and that alone marks
    // the row.
    m_rows.push_back(Row{m_text.size()});
}

void JournalRangeRows::addLine(QStringView key, const JournalLineRecord& line, int account)
{
    Row row{m_text.size()};
    row.account = account;
    row.debit = line.Debit;
    row.credit = line.Credit;
    // The order must match the enum Text, because operator[] finds each text by its position.
    const QStringView texts[TextCount] = {key, line.EntryNumber, line.RegistrationDate, line.DocumentNumber, line.DocumentDate,
                                          line.VatProtocol, line.Description, line.OpenItemReference};
    for (int i = 0; i < TextCount; ++i) {
        m_text += texts[i];
        // Ends count from the row's own start, so 32 bits limit the length of one row, not of the
        // whole text.
        row.ends[std::size_t(i)] = std::uint32_t(m_text.size() - row.start);
    }
    m_rows.push_back(row);
}

void JournalRangeRows::removeRow(std::size_t row)
{
    // The row's characters stay in m_text until the next clear(); cutting them out would shift the
    // start of every later row.
    m_rows.erase(m_rows.begin() + std::ptrdiff_t(row));
}

void ListJournalRange(const QString& fromYmd, const QString& toYmd, const QString& kind, int accountReadPosition, JournalRangeRows& rows)
{
    // Done before the opening, so a failed opening leaves an empty list instead of the previous
    // range.
    rows.clear();
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return;
    const bool allKinds = kind == QLatin1String(AllEntryKinds);
    JournalLineRecord& line = JournalArchive.Read;
    QString indexKey, key;
    std::int16_t status = firstFrom(12, fromYmd, indexKey, key, line);
    QString lastEntry = QStringLiteral("0");
    AccountNames accounts = accountReadPosition == 0
        ? AccountNames()
        : AccountNames(CallSite(ArchiveOperation::Read, ArchiveDefs::AccountArchive, accountReadPosition));
    for (; status == ArchiveStatus::Ok; status = VmxGet(JournalArchive.Handle, 12, ReadMode::Next, QString(), indexKey, key, line)) {
        // Index 12 runs in date order and "yyyymmdd" compares as text like a date, so the first
        // later line ends the scan. Lines dated toYmd itself are still listed.
        if (!toYmd.isEmpty() && line.RegistrationDate > toYmd)
            break;
        // Skipped before the separator test, so an entry with no line of the wanted kind leaves no
        // lone separator.
        if (!allKinds && line.EntryKind != kind)
            continue;
        if (line.EntryNumber != lastEntry) {
            rows.addSeparator();
            lastEntry = line.EntryNumber;
        }
        // The cache numbers the accounts in the order met, as the rows do.
        const int account = accounts.number(line.AccountCode);
        // A number equal to the count means an account met for the first time. Lines on accounts
        // A, B, A get 0, 1, 0 against counts 0, 1, 2: the third adds nothing.
        if (account == rows.accountCount())
            rows.addAccount(accounts.at(account));
        rows.addLine(key, line, account);
    }
    CloseJournalArchive();
}

JournalRangeRows ListJournalRange(const QString& fromYmd, const QString& toYmd, const QString& kind, int accountReadPosition)
{
    JournalRangeRows rows;
    ListJournalRange(fromYmd, toYmd, kind, accountReadPosition, rows);
    return rows;
}

JournalListRows ListOpenItemLines(const QString& accountCode)
{
    JournalListRows rows;
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return rows;
    JournalLineRecord& line = JournalArchive.Read;
    QString indexKey, key;
    QString lastReference = QStringLiteral("0");
    for (std::int16_t status = firstFrom(10, accountCode, indexKey, key, line);
         status == ArchiveStatus::Ok && line.OpenItemReference.startsWith(accountCode);
         status = VmxGet(JournalArchive.Handle, 10, ReadMode::Next, QString(), indexKey, key, line)) {
        // The prefix test also lets through references of a longer code that begins with this one,
        // so the line's own account decides. Lines of the wanted account may still follow.
        if (line.AccountCode != accountCode)
            continue;
        if (line.OpenItemReference != lastReference) {
            rows.push_back(separatorRow());
            lastReference = line.OpenItemReference;
        }
        JournalListRow row = JournalListRowOf(key, line);
        row.accountCode = accountCode;
        rows.push_back(std::move(row));
    }
    CloseJournalArchive();
    return rows;
}
