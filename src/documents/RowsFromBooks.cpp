#include "documents/RowsFromBooks.h"

#include "accounts/AccountLookup.h"
#include "core/messages/ShowMessage.h"
#include "documents/DocumentDraft.h"
#include "documents/RowVat.h"
#include "journal/EntryLineComparison.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// One row being made: the account and the code by their place in BookedRows.
struct Cell {
    std::size_t account;
    std::size_t code;
    Money taxable;
    Money vat;
    bool vatToCost = false;
};

int signOf(Money amount)
{
    return amount < Money() ? -1 : amount > Money() ? 1 : 0;
}

Money magnitude(Money amount)
{
    return amount < Money() ? -amount : amount;
}

// Whether an amount after place `k` is still to be spread.
bool leftAfter(const std::vector<Money>& left, std::size_t k)
{
    return std::any_of(left.begin() + std::ptrdiff_t(k) + 1, left.end(), [](Money m) { return !m.isZero(); });
}

// `amount` in the proportion of `part` to `whole` (not 0), to the cent, half away from zero.
Money proportion(Money amount, Money part, Money whole)
{
    return Money::fromCents(std::llround(double(amount.cents()) * double(part.cents()) / double(whole.cents())));
}

// The register lines as a posting writes them, to compare taken in any order.
std::vector<std::tuple<QString, qint64, qint64>> sorted(const std::vector<VatCodeGroup>& groups)
{
    std::vector<std::tuple<QString, qint64, qint64>> lines;
    for (const VatCodeGroup& group : groups)
        lines.emplace_back(group.code, group.taxable.cents(), group.vat.cents());
    std::ranges::sort(lines);
    return lines;
}

} // namespace

BookedRows BookedRowsOf(const LoadedEntry& entry, const QStringList& vatAccounts, bool rowsCredited, const QString& toCostWords,
                        const std::vector<VatCodeGroup>& registered, bool registerNegated)
{
    BookedRows booked;
    for (const VatCodeGroup& line : registered)
        booked.codes.push_back(registerNegated ? VatCodeGroup{line.code, -line.taxable, -line.vat} : line);
    if (entry.lines.empty())
        return booked;
    const QString toCost = toCostWords.isEmpty() ? QString() : entry.lines.front().second.Description + toCostWords;
    for (std::size_t k = 1; k < entry.lines.size(); ++k) {
        const JournalLineRecord& line = entry.lines[k].second;
        if (vatAccounts.contains(line.AccountCode))
            continue;
        const Money debit = Money::fromDouble(line.Debit), credit = Money::fromDouble(line.Credit);
        const CounterAccountGroup group{AccountNameOrCode(line.AccountCode), rowsCredited ? credit - debit : debit - credit};
        (!toCost.isEmpty() && line.Description == toCost ? booked.vatToCost : booked.accounts).push_back(group);
    }
    return booked;
}

std::optional<DocumentRows> RowsOfBooked(const BookedRows& booked)
{
    const std::vector<CounterAccountGroup>& accounts = booked.accounts;
    const std::vector<VatCodeGroup>& codes = booked.codes;
    std::vector<Money> accountLeft, taxableLeft, vatLeft;
    for (const CounterAccountGroup& account : accounts)
        accountLeft.push_back(account.amount);
    for (const VatCodeGroup& code : codes) {
        taxableLeft.push_back(code.taxable);
        vatLeft.push_back(code.vat);
    }
    std::vector<Cell> cells;
    const auto take = [&](std::size_t i, std::size_t j, Money taxable, Money vat, bool toCost) {
        cells.push_back({i, j, taxable, vat, toCost});
        accountLeft[i] -= taxable;
        taxableLeft[j] -= taxable;
        vatLeft[j] -= vat;
    };

    // A non-deductible VAT that went to cost was a row of its own: on its account, under a
    // non-deductible code whose VAT holds it, beside its share of that code's taxable amount.
    for (const CounterAccountGroup& toCost : booked.vatToCost) {
        const auto account = std::ranges::find(accounts, toCost.name, &CounterAccountGroup::name);
        std::size_t j = 0;
        while (j < codes.size()
               && !(NonDeductibleVatCode(codes[j].code) && signOf(vatLeft[j]) == signOf(toCost.amount)
                    && magnitude(vatLeft[j]) >= magnitude(toCost.amount)))
            ++j;
        if (account == accounts.end() || j == codes.size())
            return std::nullopt;
        const std::size_t i = std::size_t(account - accounts.begin());
        // The taxable amount that goes with that VAT, as a row at the code's rate would hold it.
        const Money share = codes[j].vat.isZero() ? Money() : proportion(codes[j].taxable, toCost.amount, codes[j].vat);
        const int sign = signOf(share);
        if (sign == 0 || signOf(accountLeft[i]) != sign || signOf(taxableLeft[j]) != sign)
            return std::nullopt;
        const Money taxable = std::min({magnitude(share), magnitude(accountLeft[i]), magnitude(taxableLeft[j])}) * sign;
        take(i, j, taxable, toCost.amount, true);
    }

    // The rest spread in order: each account's amount over the codes from where the last one
    // stopped, so that one account and one code make one row.
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < accounts.size() && accountLeft[i].isZero())
            ++i;
        while (j < codes.size() && taxableLeft[j].isZero())
            ++j;
        if (i == accounts.size() || j == codes.size())
            break;
        Money taxable;
        if (!leftAfter(accountLeft, i))
            taxable = taxableLeft[j];
        else if (!leftAfter(taxableLeft, j))
            taxable = accountLeft[i];
        else if (signOf(accountLeft[i]) == signOf(taxableLeft[j]))
            taxable = magnitude(accountLeft[i]) < magnitude(taxableLeft[j]) ? accountLeft[i] : taxableLeft[j];
        else
            taxable = accountLeft[i];
        take(i, j, taxable, Money(), false);
    }
    const auto spread = [](const std::vector<Money>& left) { return std::ranges::all_of(left, &Money::isZero); };
    if (!spread(accountLeft) || !spread(taxableLeft))
        return std::nullopt;

    // Each code's VAT over its rows in the proportion of their taxable amounts, what the rounding
    // leaves on its last row.
    for (std::size_t code = 0; code < codes.size(); ++code) {
        if (vatLeft[code].isZero())
            continue;
        std::vector<Cell*> rows;
        Money taxable;
        for (Cell& cell : cells) {
            if (cell.code == code && !cell.vatToCost) {
                rows.push_back(&cell);
                taxable += cell.taxable;
            }
        }
        // A code's rows add up to its taxable amount, which is not 0 when it has any.
        if (rows.empty())
            return std::nullopt;
        Money given;
        for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
            rows[r]->vat = proportion(vatLeft[code], rows[r]->taxable, taxable);
            given += rows[r]->vat;
        }
        rows.back()->vat = vatLeft[code] - given;
    }
    if (cells.size() > std::size_t(DocumentRowCount))
        return std::nullopt;
    // The accounts in the order of their lines, as the rows first named them.
    std::ranges::stable_sort(cells, {}, &Cell::account);
    DocumentRows rows;
    for (std::size_t r = 0; r < cells.size(); ++r)
        rows[r] = {accounts[cells[r].account].name, cells[r].taxable, codes[cells[r].code].code, cells[r].vat};
    return rows;
}

RowsShown DocumentRowsShown(const LoadedEntry& entry, const BookedRows& booked, const std::vector<VatCodeGroup>& registered,
                            const std::function<RowsPosting(const DocumentRows&)>& posting)
{
    // Typed rows that carry every amount are whole: an account renamed or gone since is the
    // confirmation's to refuse, by the name the row still shows.
    const DocumentRows typed = DocumentRowsOfTyped(entry.rows);
    if (LinesCarryTheAmounts(posting(typed).lines, entry))
        return {typed, false};
    if (const auto rebuilt = RowsOfBooked(booked)) {
        const RowsPosting posted = posting(*rebuilt);
        if (LinesPostTheEntry(posted.lines, entry) && sorted(posted.registerLines) == sorted(registered))
            return {*rebuilt, false};
    }
    return {typed, true};
}

bool RefusedAsRowsLost(bool lost, bool asShown)
{
    if (!lost || !asShown)
        return false;
    Beep();
    ShowMessage(RowsLostText, MessageStyle::Exclamation, QStringLiteral("Errore"));
    return true;
}
