/*
 * Decides whether a collection, a payment, a revision of either or an on-account amount may be
 * posted. Each public function checks the dates first, then runs a list of small checks in order
 * and stops at the first refusal. An empty result means that all passed; otherwise the message has
 * already been shown by refuse, except for date faults, which are only translated here from
 * CheckEntryDates. The functions change none of the data they are given.
 */
#include "documents/CollectionCheck.h"

#include "documents/CollectionRevision.h"

#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"
#include "journal/EntryDates.h"

#include <functional>
#include <vector>

namespace {

// Hands the fault back so that a check can show its message and return in one statement.
std::optional<CollectionFault> refuse(CollectionFault fault, const QString& text, const QString& title = QStringLiteral("Errore"))
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, title);
    return fault;
}

using Check = std::function<std::optional<CollectionFault>()>;

// Stopping at the first fault gives the user one message at a time, and lets a later check rely on
// what an earlier one in the list has established.
std::optional<CollectionFault> firstFault(const std::vector<Check>& checks)
{
    for (const Check& check : checks) {
        if (auto fault = check())
            return fault;
    }
    return std::nullopt;
}

// The returned check refers to the caller's objects instead of copying them, so it must run while
// they are alive. The same holds for the other check builders below.
Check partyCheck(const CollectionChecks& checks, const CollectionHeader& header)
{
    return [&]() -> std::optional<CollectionFault> {
        if (header.partyName.isEmpty())
            return refuse({CollectionField::Party}, checks.partyMissing);
        return std::nullopt;
    };
}

Check amountCheck(const CollectionChecks& checks, const CollectionHeader& header)
{
    return [&]() -> std::optional<CollectionFault> {
        // Only exactly 0 is refused; a negative amount passes.
        if (header.amount.isZero())
            return refuse({checks.amountKeepsFocus ? CollectionField::Nowhere : CollectionField::Amount}, checks.amountMissing);
        return std::nullopt;
    };
}

Check counterAccountCheck(const CollectionHeader& header)
{
    return [&]() -> std::optional<CollectionFault> {
        if (header.counterAccount.isEmpty())
            return refuse({CollectionField::CounterAccount}, QStringLiteral("NON E' STATA INSERITA LA CONTROPARTITA"));
        return std::nullopt;
    };
}

// The fault carries the row's index, counted from 0, of the first offending row. A surplus without
// an amount is refused too, because any discount other than 0 counts.
Check discountWithoutAmountCheck(const CollectionRows& rows)
{
    return [&]() -> std::optional<CollectionFault> {
        for (int i = 0; i < CollectionRowCount; ++i) {
            const CollectionRow& row = rows[std::size_t(i)];
            if (!row.discount.isZero() && row.amount.isZero())
                return refuse({CollectionField::RowAmount, i}, QStringLiteral("E' STATO INSERITO UN ABBUONO MA NON L'IMPORTO"));
        }
        return std::nullopt;
    };
}

} // namespace

std::optional<CollectionFault> CheckCollectionDates(const CollectionHeader& header, bool registrationNotBeforeDocument)
{
    const EntryDateRules rules{.registrationNotBeforeDocument = registrationNotBeforeDocument};
    switch (CheckEntryDates(header.registrationDate, header.documentDate, rules)) {
    case EntryDateFault::None: return std::nullopt;
    case EntryDateFault::Registration: return CollectionFault{CollectionField::RegistrationDate};
    case EntryDateFault::Document: return CollectionFault{CollectionField::DocumentDate};
    case EntryDateFault::Order: break;
    }
    // Still a refusal, though it names no field and no row: callers must test whether a fault is
    // present, not which field it holds.
    return CollectionFault{};
}

// Differs from CheckCollection in two ways: the order of the two dates is not checked, and the
// difference keeps its sign when passed to RevisionImbalanceText.
std::optional<CollectionFault> CheckCollectionRevision(const CollectionChecks& checks, const CollectionHeader& header,
                                                       const CollectionRows& rows)
{
    if (auto fault = CheckCollectionDates(header, false))
        return fault;
    return firstFault({partyCheck(checks, header), amountCheck(checks, header), counterAccountCheck(header),
                       discountWithoutAmountCheck(rows), [&]() -> std::optional<CollectionFault> {
                           // Discounts do not count: with an amount of 100 and rows of 60 and 30
                           // the difference is 10, whatever their discounts.
                           const Money imbalance = header.amount - SumRowAmounts(rows);
                           if (!imbalance.isZero())
                               return refuse({}, RevisionImbalanceText(imbalance), QStringLiteral("SBILANCIO"));
                           return std::nullopt;
                       }});
}

std::optional<CollectionFault> CheckCollection(const CollectionChecks& checks, const CollectionHeader& header,
                                               const CollectionRows& rows)
{
    if (auto fault = CheckCollectionDates(header, true))
        return fault;
    return firstFault({partyCheck(checks, header), amountCheck(checks, header), counterAccountCheck(header),
                       discountWithoutAmountCheck(rows),
                       [&]() -> std::optional<CollectionFault> {
                           // The difference shown as its magnitude, as the documents show it.
                           Money imbalance = header.amount - SumRowAmounts(rows);
                           // An amount of 100 against rows of 110 gives -10, shown as 10.
                           if (imbalance < Money())
                               imbalance = -imbalance;
                           if (!imbalance.isZero())
                               return refuse({}, FormatAmount(imbalance, QStringLiteral("#0.00")), QStringLiteral("SBILANCIO"));
                           return std::nullopt;
                       }});
}

// An empty `chosenAmount` means that no item is chosen, which is not the same as an item whose
// amount is 0.
std::optional<CollectionFault> CheckOnAccount(const CollectionChecks& checks, const CollectionHeader& header,
                                              std::optional<Money> chosenAmount, Money residual)
{
    if (auto fault = CheckCollectionDates(header, true))
        return fault;
    // A due date below 0 (a credit note's, or one made so by hand) takes no amount on account:
    // a residual above 0 would make it owed the other way, and none other is left to collect.
    const Check chosen = [&]() -> std::optional<CollectionFault> {
        // Must come before the sign test, which reads the value.
        if (!chosenAmount)
            return refuse({}, QStringLiteral("NON E' STATA SELEZIONATA LA FATTURA"));
        if (*chosenAmount < Money())
            return refuse({}, QStringLiteral("LA SCADENZA SCELTA E' NEGATIVA: NON SI REGISTRANO ACCONTI"));
        return std::nullopt;
    };
    const Check residualLeft = [&]() -> std::optional<CollectionFault> {
        // A residual of exactly 0 is refused as well, so an on-account posting has to leave
        // something open on the item.
        if (residual <= Money())
            return refuse({}, QStringLiteral("NON ESISTE IMPORTO RESIDUO DA INCASSARE"));
        return std::nullopt;
    };
    // Both lists hold the same five checks; the order only decides which message comes first. With
    // neither amount nor item, a payment reports the amount and a collection the missing item.
    if (checks.paymentOrder)
        return firstFault({partyCheck(checks, header), amountCheck(checks, header), counterAccountCheck(header), chosen, residualLeft});
    return firstFault({partyCheck(checks, header), chosen, amountCheck(checks, header), residualLeft, counterAccountCheck(header)});
}
