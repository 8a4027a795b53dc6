/*
 * Supplies the account card with its data: the yearly figures, the journal lines from a date, the
 * lines of a whole entry and the document behind a line. The three procedures that read the
 * journal first make sure it is open and give an empty result when LastArchiveStatus says it is
 * not. ReadLine leaves its record in the shared buffer JournalArchive.Read, from which its callers
 * go on. Entry lines are fixed-width text, and AccountCodeOfEntryLine relies on the layout that
 * EntryLinesOfJournalLine gives them.
 */
#include "books/AccountCard.h"

#include "accounts/AccountNames.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/money/NumberFormat.h"
#include "core/text/ColumnText.h"
#include "core/text/NumericText.h"
#include "journal/JournalListLayouts.h"
#include "journal/JournalScan.h"

#include <cmath>

namespace {

namespace site {
using namespace ArchiveOperation;
// Reads of the journal that fail otherwise than at its end.
constexpr ArchiveCallSite CardPosition = CallSite(Read, ArchiveDefs::JournalArchive, 1101);
constexpr ArchiveCallSite CardRead = CallSite(Read, ArchiveDefs::JournalArchive, 1102);
constexpr ArchiveCallSite EntryPosition = CallSite(Read, ArchiveDefs::JournalArchive, 1103);
constexpr ArchiveCallSite EntryRead = CallSite(Read, ArchiveDefs::JournalArchive, 1104);
} // namespace site

const QString FigurePattern = QStringLiteral("###,###,##0.00");
// This pattern is 13 characters long, one less than the 14 of an amount column in the entry list.
const QString LinePattern = QStringLiteral("##,###,##0.00");

// A zero amount becomes 14 blanks, so the columns after it keep their place.
void AppendEntryAmount(QString& text, double amount)
{
    if (amount == 0)
        text.resize(text.size() + 14, u' ');
    else
        AppendNumber(text, amount, LinePattern, 14);
}

// The journal stays open from one card to the next, as the posting engine keeps it: opening it
// costs more than a quiet account's card. Files made anew since (a restore, a rebuild, another
// copy) are opened again.
void KeepJournalOpen()
{
    KeepArchiveOpen(ArchiveDefs::JournalArchive);
}

// The line `key` into the journal's read buffer; false when it is not there.
bool ReadLine(const QString& key)
{
    QString indexKey, primaryKey;
    LastArchiveStatus = VmxGet(JournalArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, JournalArchive.Read);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

} // namespace

AccountCardFigures CardFigures(const AccountRecord& account)
{
    return {FormatNumber(account.OpeningBalance, FigurePattern), FormatNumber(account.ProgressiveDebit, FigurePattern),
            FormatNumber(account.ProgressiveCredit, FigurePattern), FormatNumber(account.ClosingBalance, FigurePattern)};
}

// The scan starts at the account code followed by the date: code "00123" from "20240101" starts at
// "0012320240101". In that index an account's lines stand together by date, so the first line of
// another account ends the card.
JournalListRows ListAccountCard(const QString& code, const QString& fromYmd)
{
    JournalListRows rows;
    KeepJournalOpen();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return rows;
    // Only the members a row holds, and the account that ends the card.
    static constexpr int Members[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ScanJournalInOneRead(11, code + fromYmd, site::CardPosition, site::CardRead, [&](const QString& key, const JournalLineRecord& line) {
        if (line.AccountCode != code)
            return false;
        // An earlier line is passed over without ending the scan.
        if (line.RegistrationDate < fromYmd)
            return true;
        JournalListRow row = JournalListRowOf(key, line);
        row.accountCode = code;
        rows.push_back(std::move(row));
        return true;
    }, Members);
    return rows;
}

QStringList AccountCardCells(const JournalListRow& row)
{
    QStringList cells = JournalViewCells(row);
    // The cells are counted from 0, so this removes the sixth; a change to the columns of the
    // journal view has to be matched here.
    cells.removeAt(5);  // the journal view's account column
    return cells;
}

QStringList EntryLinesOfJournalLine(const QString& key)
{
    QStringList lines;
    KeepJournalOpen();
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return lines;
    if (ReadLine(key)) {
        // The entry number is copied, not referenced, because the scan below reads the same
        // archive and may refill the buffer it came from.
        const QString entry = JournalArchive.Read.EntryNumber;
        AccountNames accounts;
        ScanJournal(8, entry, StartKey::Included, site::EntryPosition, site::EntryRead,
                    [&](const QString&, const JournalLineRecord& line) {
            if (line.EntryNumber != entry)
                return false;
            QString text;
            // The widths add up to 30 + 14 + 14 + 10 = 68, plus 5 for the code.
            text.reserve(73);
            AppendInColumn(text, accounts.name(line.AccountCode), 30);
            AppendEntryAmount(text, line.Debit);
            AppendEntryAmount(text, line.Credit);
            text.resize(text.size() + 10, u' ');
            text += line.AccountCode;
            lines.push_back(text);
            return true;
        });
    }
    return lines;
}

QString AccountCodeOfEntryLine(const QString& line)
{
    // The 10 blanks before the code make this work for short codes too: after "123" the last five
    // characters are two blanks and "123", and trimming leaves the code.
    return line.right(5).trimmed();
}

std::optional<JournalLineDocument> DocumentOfJournalLine(const QString& key)
{
    KeepJournalOpen();
    std::optional<JournalLineDocument> document;
    if (LastArchiveStatus == ArchiveStatus::Ok && ReadLine(key)) {
        const JournalLineRecord& line = JournalArchive.Read;
        JournalLineDocument found;
        // Purchases are identified by the VAT protocol and sales by the document number. Another
        // kind leaves registerKind at 0, which the test at the end turns into no document.
        if (line.EntryKind == QLatin1String("fa") || line.EntryKind == QLatin1String("ca")) {
            found.registerKind = 1;
            found.documentNumber = LeadingNumberValue(line.VatProtocol);
        } else if (line.EntryKind == QLatin1String("fv") || line.EntryKind == QLatin1String("cv")) {
            found.registerKind = 2;
            found.documentNumber = LeadingNumberValue(line.DocumentNumber);
        }
        found.registerNumber = int(std::lround(LeadingNumberValue(line.VatRegister)));
        if (found.registerKind != 0 && found.documentNumber != 0)
            document = found;
    }
    return document;
}
