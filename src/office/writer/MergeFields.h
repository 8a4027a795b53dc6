#pragma once

#include <QString>

#include <optional>
#include <span>

class QTextDocument;
struct AccountRecord;

// The numbered fields of a word-processor document and the merge fields among them: fields whose
// whole text is a token such as "[Cap]", filled with a customer's, supplier's or agent's data.
// Fields are numbered 1, 2, 3 ... in the order they stand in the text.

int FieldCount(const QTextDocument& document);
// The text of field n; nothing when there is no field n.
std::optional<QString> FieldText(const QTextDocument& document, int n);
// Gives field n a new text in the format of its first character; false when there is no field n.
// A field given an empty text is gone, and the fields after it move down one number.
bool SetFieldText(QTextDocument& document, int n, const QString& text);

// Only the first fields of a document take part in a merge.
constexpr int MergedFieldLimit = 100;

// The sets of tokens filled, and the account member each token takes.
enum class MergeSet {
    Print,       // the eight tokens, telephone and fax included
    LetterData,  // the six tokens of the name and address ("Inserisce dati nei campi", circular letters)
};

struct MergeToken {
    const char* token;
    QString AccountRecord::*member;
    bool addressData;  // among the six of the name and address
};

std::span<const MergeToken> MergeTokens();

// Fills the fields 1 to 100 whose text equals a token of the set exactly (same letter case, no blank
// around it) with the account's member; returns how many fields were filled.
int FillMergeFields(QTextDocument& document, const AccountRecord& account, MergeSet set);

// The recipient of a merge: the first account of the chart named `name` in the name index; nothing
// when the name is empty, no account has it or that account is no customer, supplier or agent.
// Archive statuses are not reported.
std::optional<AccountRecord> MergeRecipient(const QString& name);
