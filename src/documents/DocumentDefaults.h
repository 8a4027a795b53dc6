#pragma once

#include <QString>
#include <optional>

// The choices a document window remembers for the next document of the same account, in the
// entry defaults "nx": the key is the document's prefix ("FV", "FA", "CO", "IF", "PF") followed by
// the account's code ("CO" followed by "00000" for the one record of the takings). Each window
// keeps the members it has: the first row's counter-account and VAT code, and the takings
// account; accounts are kept by code and handed over by name. No status is reported: defaults
// that cannot be read or written are only not proposed.
struct DocumentDefaults {
    QString counterAccount;  // member 1
    QString vatCode;         // member 2
    QString headerAccount;   // member 3
    bool operator==(const DocumentDefaults&) const = default;
};

// The key of the defaults of `prefix` for the account named `accountName`; none when no account
// bears that name.
std::optional<QString> DocumentDefaultsKey(const QString& prefix, const QString& accountName);

// The defaults stored under `key`, each account by its name (empty when its code is no longer in
// the chart); none without a record.
std::optional<DocumentDefaults> ReadDocumentDefaults(const QString& key);

// Stores `defaults` under `key` (insert or replace), each account name by its code (empty when no
// account bears the name); the members a window does not keep are written empty.
void RememberDocumentDefaults(const QString& key, const DocumentDefaults& defaults);
