#pragma once

#include "core/money/Money.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The nine rows every document window types under its header: counter-account, taxable amount,
// VAT code and VAT amount. A row counts with the amounts it holds; the window's texts are read
// into rows when the document is checked and posted.
inline constexpr int DocumentRowCount = 9;

struct DocumentRow {
    QString counterAccount;  // an account name, empty for none
    Money taxable;
    QString vatCode;         // as typed: "01", "0" ... empty for none
    Money vat;
    bool operator==(const DocumentRow&) const = default;
};
using DocumentRows = std::array<DocumentRow, DocumentRowCount>;

// The amounts of a document as its fields show them, "###,###,##0.00" ("1.234,50").
QString DocumentAmountText(Money amount);
// What an amount field holds: an empty field is 0; otherwise the amount typed, none when the
// text is not an amount.
std::optional<Money> DocumentAmountOfText(const QString& text);

// The total of a document: the taxable and VAT amounts of its rows, added up. One sum for every
// document window, whatever the window calls it.
Money DocumentTotal(const DocumentRows& rows);

// The rows grouped by counter-account name (exactly as typed, case included) and by VAT code, in
// the order the rows first name them. The group of the empty name (the empty code) is always
// the first, so that rows without one fall into it.
struct CounterAccountGroup {
    QString name;
    Money amount;  // the taxable amounts of its rows
    bool operator==(const CounterAccountGroup&) const = default;
};
struct VatCodeGroup {
    QString code;
    Money taxable;
    Money vat;
    bool operator==(const VatCodeGroup&) const = default;
};
std::vector<CounterAccountGroup> GroupByCounterAccount(const DocumentRows& rows);
std::vector<VatCodeGroup> GroupByVatCode(const DocumentRows& rows);

// The field of a row that a refusal points the user to.
enum class DocumentRowField { CounterAccount, Taxable, VatCode, Vat };

struct DocumentRowFault {
    int row = 0;
    DocumentRowField field = DocumentRowField::CounterAccount;
    QString message;
    bool operator==(const DocumentRowFault&) const = default;
};

// The five tests of each row, row by row, the five of a row before the next row: a counter-account
// without a taxable amount; a taxable amount without counter-account or without VAT code; a VAT
// amount without counter-account or without VAT code. An amount counts whenever it is not 0, a
// negative one too, so that every amount of the document reaches an account and a VAT code and
// the entry balances. The first test that holds; none when every row passes.
std::optional<DocumentRowFault> FindDocumentRowFault(const DocumentRows& rows);

// How far the total stands from the sum of the rows, without sign; zero when they agree. Amounts
// are whole cents, so the comparison is exact.
Money DocumentImbalance(Money total, const DocumentRows& rows);
