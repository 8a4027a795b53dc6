/*
 * Stores and recalls the choices proposed for the next document of an account. Callers work with
 * account names while the archive holds codes, so names become codes on the way in and codes
 * become names on the way out. Reading and writing each open the entry defaults archive and close
 * it again, and both pass through its shared buffers.
 */
#include "documents/DocumentDefaults.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"

namespace {

QString nameOfCode(const QString& code)
{
    return !code.isEmpty() && FindAccountByCode(code) == ArchiveStatus::Ok ? AccountArchive.Read.Name : QString();
}

QString codeOfName(const QString& name)
{
    QString code;
    return !name.isEmpty() && FindAccountByName(name, code) == ArchiveStatus::Ok ? code : QString();
}

} // namespace

// Prefix "FV" and an account with code "00012" give "FV00012".
std::optional<QString> DocumentDefaultsKey(const QString& prefix, const QString& accountName)
{
    const QString code = codeOfName(accountName);
    if (code.isEmpty())
        return std::nullopt;
    return prefix + code;
}

std::optional<DocumentDefaults> ReadDocumentDefaults(const QString& key)
{
    OpenEntryDefaultsArchive();
    QString indexKey, primaryKey;
    EntryDefaultsRecord& stored = EntryDefaultsArchive.Read;
    // A Handle of 0 means the archive is not open; the read is then skipped and the result is the
    // same as for a missing record.
    const bool found = EntryDefaultsArchive.Handle != 0
        && VmxGet(EntryDefaultsArchive.Handle, 0, ReadMode::Equal, key, indexKey, primaryKey, stored) == ArchiveStatus::Ok;
    // The copy keeps the values independent of the shared buffer once the archive is closed and
    // the account lookups below run.
    const EntryDefaultsRecord record = stored;
    CloseEntryDefaultsArchive();
    if (!found)
        return std::nullopt;
    return DocumentDefaults{nameOfCode(record.CounterAccount), record.VatCode, nameOfCode(record.TakingsAccount)};
}

void RememberDocumentDefaults(const QString& key, const DocumentDefaults& defaults)
{
    EntryDefaultsRecord& record = EntryDefaultsArchive.Write;
    record.clear();
    record.CounterAccount = codeOfName(defaults.counterAccount);
    record.VatCode = defaults.vatCode;
    record.TakingsAccount = codeOfName(defaults.headerAccount);
    OpenEntryDefaultsArchive();
    // A failed open drops the defaults silently; a failed write shows only in LastArchiveStatus.
    if (EntryDefaultsArchive.Handle != 0)
        LastArchiveStatus = VmxPut(EntryDefaultsArchive.Handle, key, record, WriteMode::Write);
    CloseEntryDefaultsArchive();
}
