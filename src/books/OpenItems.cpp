/*
 * Groups an account's journal lines into items in one pass, then turns them into list rows and
 * text. ReadOpenItems starts a new item when the reference changes, so it relies on the scan
 * bringing equal references together. StatementRows filters the items by balance before
 * StatementListLine formats each row.
 */
#include "books/OpenItems.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "journal/JournalListLayouts.h"
#include "journal/JournalScan.h"

namespace {

namespace site {
using namespace ArchiveOperation;
// Reads of the journal that fail otherwise than at its end.
constexpr ArchiveCallSite ItemsPosition = CallSite(Read, ArchiveDefs::JournalArchive, 1111);
constexpr ArchiveCallSite ItemsRead = CallSite(Read, ArchiveDefs::JournalArchive, 1112);
} // namespace site

} // namespace

AccountOpenItems ReadOpenItems(const QString& code)
{
    AccountOpenItems account;
    OpenJournalArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        account.whole = false;
        return account;
    }
    QString lastReference;
    account.whole = ScanJournal(10, code, StartKey::Included, site::ItemsPosition, site::ItemsRead,
                                [&](const QString& key, const JournalLineRecord& line) {
        if (!line.OpenItemReference.startsWith(code))
            return false;
        // The prefix alone is not enough: with code 12, a reference beginning 123 passes the test
        // above, so another account's line is skipped without ending the scan.
        if (line.AccountCode != code)
            return true;
        // The empty check lets the first line open an item even if its reference equals the
        // initial empty lastReference; back() below needs an element.
        if (account.items.empty() || line.OpenItemReference != lastReference) {
            account.items.emplace_back();
            lastReference = line.OpenItemReference;
        }
        OpenItem& item = account.items.back();
        JournalListRow row = JournalListRowOf(key, line);
        row.accountCode = code;
        item.balance += Money::fromDouble(line.Debit) - Money::fromDouble(line.Credit);
        item.lines.push_back(std::move(row));
        return true;
    });
    CloseJournalArchive();
    return account;
}

JournalListRows StatementRows(const AccountOpenItems& account, StatementView view)
{
    JournalListRows rows;
    for (const OpenItem& item : account.items) {
        // Debit 100.00 less credit 60.00 leaves 40.00, shown in both views; a further credit of
        // 40.00 leaves the item to History.
        if (view == StatementView::OpenItems && !item.open())
            continue;
        JournalListRow separator;
        separator.separator = true;
        rows.push_back(separator);
        rows.insert(rows.end(), item.lines.begin(), item.lines.end());
    }
    return rows;
}

QString StatementListLine(const JournalListRow& row)
{
    if (row.separator)
        return QStringLiteral(" ");
    return OpenItemRowText(row) + QString(9, u' ') + row.key;
}
