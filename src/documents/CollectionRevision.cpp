#include "documents/CollectionRevision.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/NumberFormat.h"
#include "core/text/NumericText.h"
#include "documents/DocumentRows.h"
#include "journal/EntryLineComparison.h"
#include "journal/JournalPosting.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace ArchiveOperation;

// The name of the account `code`, read by its code (reported); empty when it cannot be read.
QString accountNameOf(const QString& code, int position)
{
    if (!ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, position), FindAccountByCode(code)))
        return {};
    return AccountArchive.Read.Name;
}

CollectionRow rowOf(const EntryRowRecord& typed)
{
    CollectionRow row;
    row.invoiceNumber = typed.AccountName;
    row.invoiceDate = typed.TaxableOrDescription;
    row.amountText = typed.VatCodeOrDebit;
    row.discountText = typed.VatOrCredit;
    row.amount = ParseAmount(row.amountText).value_or(Money());
    row.discount = ParseAmount(row.discountText).value_or(Money());
    return row;
}

// The rows as the party's lines hold them, in order: one for each line of an amount, naming the
// invoice of its open item; a discount line (" (abbuono)") gives its amount to the first row of
// its invoice without a discount. None when the lines make more rows than the window has, or a
// discount has no row.
std::optional<CollectionRows> rowsOfLines(const CollectionKind& kind, const LoadedEntry& loaded)
{
    CollectionRows rows;
    if (loaded.lines.size() < 2)
        return rows;
    const QString party = loaded.lines[1].second.AccountCode;
    const QString discountDescription = loaded.lines.front().second.Description + QStringLiteral(" (abbuono)");
    std::size_t count = 0;
    for (std::size_t k = 1; k < loaded.lines.size(); ++k) {
        const JournalLineRecord& line = loaded.lines[k].second;
        if (line.AccountCode != party)
            continue;
        const Money debit = Money::fromDouble(line.Debit), credit = Money::fromDouble(line.Credit);
        const Money amount = kind.partyCredited ? credit - debit : debit - credit;
        // The open item: the party's code, the invoice date "yyyymmdd" when typed, six digits.
        const QString item = line.OpenItemReference.mid(party.size());
        const qint64 number = item.right(6).toLongLong();
        const QString invoiceNumber = number == 0 ? QString() : QString::number(number);
        const QString invoiceDate = item.size() > 6 ? YmdToDate(item.left(8)) : QString();
        if (line.Description != discountDescription) {
            if (count == rows.size())
                return std::nullopt;
            CollectionRow& row = rows[count++];
            row.invoiceNumber = invoiceNumber;
            row.invoiceDate = invoiceDate;
            row.amountText = DocumentAmountText(amount);
            row.amount = amount;
            continue;
        }
        const auto row = std::find_if(rows.begin(), rows.begin() + std::ptrdiff_t(count), [&](const CollectionRow& r) {
            return r.invoiceNumber == invoiceNumber && r.invoiceDate == invoiceDate && r.discount.isZero();
        });
        if (row == rows.begin() + std::ptrdiff_t(count))
            return std::nullopt;
        row->discountText = DocumentAmountText(amount);
        row->discount = amount;
    }
    return rows;
}

} // namespace

std::optional<CollectionShown> LoadCollection(const CollectionKind& kind, const QString& entryNumber,
                                              const JournalPostingPositions& positions)
{
    auto loaded = LoadJournalEntry(entryNumber, positions);
    if (!loaded)
        return std::nullopt;
    CollectionShown shown;
    const JournalLineRecord& first = loaded->lines.front().second;
    CollectionHeader& header = shown.header;
    header.registrationDate = YmdToDate(first.RegistrationDate);
    const qint64 number = qint64(LeadingNumberValue(first.DocumentNumber));
    header.documentNumber = number == 0 ? QString() : QString::number(number);
    header.documentDate = YmdToDate(first.DocumentDate);
    header.description = first.Description;
    header.counterAccount = accountNameOf(first.AccountCode, positions.firstAccountRead);
    header.amount = Money::fromDouble(kind.partyCredited ? first.Debit : first.Credit);
    if (loaded->lines.size() > 1)
        header.partyName = accountNameOf(loaded->lines[1].second.AccountCode, positions.accountRead);

    // The first typed row always; a later one without an invoice number is no row of the window.
    std::size_t r = 0;
    for (std::size_t i = 0; i < loaded->rows.size() && r < shown.rows.size(); ++i) {
        const EntryRowRecord& typed = loaded->rows[i].second;
        if (i > 0 && typed.AccountName.isEmpty())
            continue;
        shown.rows[r++] = rowOf(typed);
    }
    shown.loaded = std::move(*loaded);
    // Typed rows that carry every amount are whole, whatever became of the accounts' names since.
    if (!LinesCarryTheAmounts(MakeCollectionEntry(kind, header, shown.rows).lines, shown.loaded)) {
        const auto rebuilt = rowsOfLines(kind, shown.loaded);
        if (rebuilt && LinesPostTheEntry(MakeCollectionEntry(kind, header, *rebuilt).lines, shown.loaded))
            shown.rows = *rebuilt;
        else
            shown.rowsLost = true;
    }
    return shown;
}

QString RevisionImbalanceText(Money difference)
{
    const qint64 cents = std::llabs(difference.cents());
    QString text = u' ' + QString::number(cents / 100);
    if (cents % 100 != 0) {
        QString decimals = QStringLiteral("%1").arg(cents % 100, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return text;
}

std::optional<PostedEntry> ReviseCollection(const CollectionKind& kind, const CollectionShown& shown, const CollectionHeader& header,
                                            const CollectionRows& rows, const JournalPostingPositions& positions)
{
    return ReplaceJournalEntry(shown.loaded, MakeCollectionEntry(kind, header, rows), positions);
}
