#include "journal/GenericEntry.h"

#include "core/dates/DateForms.h"
#include "core/text/NumericText.h"
#include "core/text/SignPositionText.h"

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
    for (const auto& [key, row] : loaded.rows) {
        if (row.AccountName.isEmpty())
            continue;
        entry.lines.push_back({row.AccountName, row.TaxableOrDescription, Money::fromDouble(LeadingNumberValue(row.VatCodeOrDebit)),
                               Money::fromDouble(LeadingNumberValue(row.VatOrCredit))});
    }
    // The line description is the entry's, one blank, and the first row's additional description.
    const qsizetype tail = loaded.rows.empty() ? 0 : loaded.rows.front().second.TaxableOrDescription.size() + 1;
    entry.description = loaded.rows.empty() ? first.Description.trimmed()
                        : first.Description.size() < tail ? QString()
                                                         : first.Description.left(first.Description.size() - tail);
    entry.rows = GenericEntryRows(entry.lines);
    return entry;
}
