#pragma once

#include <QString>
#include <QStringList>

// Type-ahead completion of a name typed into a field: from three characters on, the field
// proposes the first name of a name index that begins with the typed text in any letter case,
// shown in its own letters with the proposed rest selected.

// Where the names come from.
struct TypeAheadSource {
    bool history = false;  // the description history "dx" rather than the chart of accounts
    int index = 1;         // the chart's index searched
    QString tag;           // put before the typed text to make the key (the type-tag index 58)
    QStringList types;     // the chart types that may complete and count as exact; empty: every type
    // A character typed over a proposal is left to the field, which types it in place of the
    // proposed rest, and only the character after it proposes again.
    bool plainKeyOverProposal = false;
};

namespace TypeAhead {
// Any account of the chart, by name.
inline const TypeAheadSource WholeChart{false, 1, QString(), QStringList()};
// Sottoconti, customers, suppliers and agents, by name.
inline const TypeAheadSource PostableAccounts{false, 1, {}, {QStringLiteral("s"), QStringLiteral("c"), QStringLiteral("f"), QStringLiteral("ag")}};
// Customers, suppliers and agents, by the group "cf" and name.
inline const TypeAheadSource CustomersAndSuppliers{false, 59, QStringLiteral("cf"), {QStringLiteral("c"), QStringLiteral("f"), QStringLiteral("ag")}};
// The descriptions of registered entries: reads on past names that do not fit, to the first that does.
inline const TypeAheadSource DescriptionHistory{true, 1, QString(), QStringList()};
} // namespace TypeAhead

// The text of a field and its selection (the caret when the length is 0).
struct TypedField {
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// True when the field shows a proposal: a selection that runs to the end of the text.
bool ShowsProposal(const TypedField& field);

// Runs one key typed into `field` (its character code; 8 Backspace). A key left to the field
// keeps its code, and the field stays as it was: the caret moved back into the text, Tab, Enter,
// other control keys, Backspace on an empty field or over a proposal (the field deletes the
// proposed rest), any key over a proposal for a source that says so. A key taken (set to 0) has
// changed the field: Backspace removes the last character; another character is added (in place
// of a proposed rest), and from three characters on the name that follows the text in the
// source's index is proposed when it begins with the text. Archive statuses are not reported.
void DescriptionTypeAhead(TypedField& field, int& keyAscii, const TypeAheadSource& source);
