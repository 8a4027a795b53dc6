#include "journal/GenericEntry.h"

#include "accounts/AccountNames.h"
#include "core/dates/DateForms.h"
#include "core/text/NumericText.h"
#include "core/text/SignPositionText.h"
#include "journal/EntryLineComparison.h"

#include <algorithm>

namespace {

// Where the entry's own description ends in every line's (built as the description, one blank and
// the line's additional description): the longest part the lines share that a blank follows in
// each; -1 when there is none.
qsizetype sharedDescriptionEnd(const LoadedEntry& loaded)
{
    QString shared = loaded.lines.front().second.Description;
    for (const auto& [key, line] : loaded.lines) {
        qsizetype same = 0;
        while (same < shared.size() && same < line.Description.size() && shared[same] == line.Description[same])
            ++same;
        shared.truncate(same);
    }
    for (qsizetype end = shared.size(); end >= 0; end = shared.lastIndexOf(u' ', end - 1)) {
        if (std::ranges::all_of(loaded.lines, [end](const auto& line) {
                return line.second.Description.size() > end && line.second.Description[end] == u' ';
            }))
            return end;
        if (end == 0)
            break;
    }
    return -1;
}

// The rows of the entry as its lines hold it: each line's account named from the chart, its
// additional description what follows the entry's own, its amounts.
void rowsFromLines(const LoadedEntry& loaded, AccountNames& accounts, EntryDraft& entry)
{
    const qsizetype end = sharedDescriptionEnd(loaded);
    entry.description = end < 0 ? QString() : loaded.lines.front().second.Description.left(end);
    for (const auto& [key, line] : loaded.lines)
        entry.lines.push_back({accounts.name(line.AccountCode), line.Description.mid(end + 1), Money::fromDouble(line.Debit),
                               Money::fromDouble(line.Credit)});
}

// The typed rows that name an account, as lines.
std::vector<EntryDraftLine> typedLines(const LoadedEntry& loaded)
{
    std::vector<EntryDraftLine> lines;
    for (const auto& [key, row] : loaded.rows) {
        if (!row.AccountName.isEmpty())
            lines.push_back({row.AccountName, row.TaxableOrDescription, Money::fromDouble(LeadingNumberValue(row.VatCodeOrDebit)),
                             Money::fromDouble(LeadingNumberValue(row.VatOrCredit))});
    }
    return lines;
}

// The entry's description from the first line's without the first typed row's additional
// description.
QString typedDescription(const LoadedEntry& loaded)
{
    const JournalLineRecord& first = loaded.lines.front().second;
    // The line description is the entry's, one blank, and the first row's additional description.
    const qsizetype tail = loaded.rows.empty() ? 0 : loaded.rows.front().second.TaxableOrDescription.size() + 1;
    return loaded.rows.empty()                 ? first.Description.trimmed()
           : first.Description.size() < tail ? QString()
                                             : first.Description.left(first.Description.size() - tail);
}

} // namespace

std::vector<EntryRowRecord> GenericEntryRows(const std::vector<EntryDraftLine>& lines)
{
    std::vector<EntryRowRecord> rows(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        rows[i].AccountName = lines[i].accountName;
        rows[i].TaxableOrDescription = lines[i].description;
        rows[i].VatCodeOrDebit = SignedNumberText(lines[i].debit.toDouble());
        rows[i].VatOrCredit = SignedNumberText(lines[i].credit.toDouble());
    }
    return rows;
}

EntryDraft GenericEntryOfLoaded(const LoadedEntry& loaded)
{
    EntryDraft entry;
    if (loaded.lines.empty())
        return entry;
    const JournalLineRecord& first = loaded.lines.front().second;
    entry.registrationDate = DmyDigitsToDate(YmdToDmyDigits(first.RegistrationDate));
    entry.documentDate = DmyDigitsToDate(YmdToDmyDigits(first.DocumentDate));
    const qint64 documentNumber = first.DocumentNumber.toLongLong();
    entry.documentNumber = documentNumber == 0 ? QString() : QString::number(documentNumber);
    std::vector<EntryDraftLine> typed = typedLines(loaded);
    if (LinesPostTheEntry(typed, loaded)) {
        entry.lines = std::move(typed);
        entry.description = typedDescription(loaded);
    } else {
        AccountNames accounts;
        rowsFromLines(loaded, accounts, entry);
    }
    entry.rows = GenericEntryRows(entry.lines);
    return entry;
}
