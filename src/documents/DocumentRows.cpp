/*
 * Reads and writes amount fields, adds up and groups a document's nine rows, and finds the first
 * incomplete row. The functions keep no state and leave the rows as they are.
 * CheckPurchaseDocument asks for the imbalance before the row faults; MakePurchaseDraft later
 * builds entry lines and register lines from the two groupings.
 */
#include "documents/DocumentRows.h"

#include "core/money/NumberFormat.h"

#include <algorithm>

QString DocumentAmountText(Money amount)
{
    return FormatAmount(amount, QStringLiteral("###,###,##0.00"));
}

std::optional<Money> DocumentAmountOfText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return Money();
    return ParseAmount(text);
}

Money DocumentTotal(const DocumentRows& rows)
{
    Money total;
    for (const DocumentRow& row : rows)
        total += row.taxable + row.vat;
    return total;
}

std::vector<CounterAccountGroup> GroupByCounterAccount(const DocumentRows& rows)
{
    // The inner braces put one empty group in the list, so the unnamed group comes first even when
    // no row falls into it.
    std::vector<CounterAccountGroup> groups{{}};
    for (const DocumentRow& row : rows) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.name == row.counterAccount; });
        // Inserting may move the list's storage, so the iterator is taken anew from insert.
        if (group == groups.end())
            group = groups.insert(groups.end(), {row.counterAccount, {}});
        // Taxable 100 on "A", 50 on "B" and -30 on "A" give "A" 70, then "B" 50.
        group->amount += row.taxable;
    }
    return groups;
}

std::vector<VatCodeGroup> GroupByVatCode(const DocumentRows& rows)
{
    // Codes match as text, so "1" and "01" make two groups.
    std::vector<VatCodeGroup> groups{{}};
    for (const DocumentRow& row : rows) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.code == row.vatCode; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {row.vatCode, {}, {}});
        group->taxable += row.taxable;
        group->vat += row.vat;
    }
    return groups;
}

std::optional<DocumentRowFault> FindDocumentRowFault(const DocumentRows& rows)
{
    using F = DocumentRowField;
    struct Test {
        bool (*holds)(const DocumentRow&);
        F field;
        const char* message;
    };
    // The order decides the message: a row with only a taxable amount fails the second and third
    // tests, and the user is sent to the counter-account first.
    static constexpr Test tests[] = {
        {[](const DocumentRow& r) { return !r.counterAccount.isEmpty() && r.taxable.isZero(); }, F::Taxable,
         "E' STATA INSERITA LA CONTROPARTITA MA NON L'IMPONIBILE"},
        {[](const DocumentRow& r) { return r.counterAccount.isEmpty() && !r.taxable.isZero(); }, F::CounterAccount,
         "E' STATO INSERITO L'IMPONIBILE MA NON LA CONTROPARTITA "},
        {[](const DocumentRow& r) { return !r.taxable.isZero() && r.vatCode.isEmpty(); }, F::VatCode,
         "E' STATO INSERITO L'IMPONIBILE MA NON IL CODICE IVA"},
        {[](const DocumentRow& r) { return !r.vat.isZero() && r.counterAccount.isEmpty(); }, F::CounterAccount,
         "E' STATO INSERITO UN IMPORTO IVA MA NON LA CONTROPARTITA"},
        {[](const DocumentRow& r) { return !r.vat.isZero() && r.vatCode.isEmpty(); }, F::VatCode,
         "E' STATO INSERITO UN IMPORTO IVA MA NON IL CODICE IVA"},
    };
    for (int i = 0; i < DocumentRowCount; ++i) {
        for (const Test& test : tests) {
            if (test.holds(rows[std::size_t(i)]))
                return DocumentRowFault{i, test.field, QString::fromUtf8(test.message)};
        }
    }
    return std::nullopt;
}

Money DocumentImbalance(Money total, const DocumentRows& rows)
{
    const Money difference = total - DocumentTotal(rows);
    // Total 120 against rows of 122 gives -2, returned as 2.
    return difference < Money() ? -difference : difference;
}
