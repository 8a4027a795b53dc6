#pragma once

#include <span>

struct AccountRecord;

// The accounts every new chart receives, in the order they are written. A mastro is its own
// mastro and has no conto; a conto is its own conto. Codes below 50 belong to them.
struct FixedAccount {
    const char* code;
    const char* name;
    const char* level;   // "m" mastro, "cc" conto, "s" sottoconto
    const char* nature;  // "p" balance sheet, "e" income statement
    const char* mastro;
    const char* conto;   // empty for a mastro
    const char* typeTag; // "x" mastri and conti, "s" sottoconti
    int position;        // position of its write in status reports
};

std::span<const FixedAccount> FixedAccounts();

// Sets in `account` the members a fixed account is written with: name, level, nature, mastro,
// conto, sort key and the two tagged names. The other members stay as they are.
void FillFixedAccount(const FixedAccount& fixed, AccountRecord& account);
