#include "documents/CollectionRevision.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/money/NumberFormat.h"
#include "core/text/NumericText.h"
#include "journal/JournalPosting.h"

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
