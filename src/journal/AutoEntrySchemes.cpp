/*
 * Finds, lists, checks, stores and deletes the entry schemes kept in the "ax" archive. Each
 * archive operation holds an OpenSchemes for its own scope and gives up when the archive did not
 * open. Records pass through the archive's shared Read and Write buffers and are converted to and
 * from AutoEntryScheme, so callers never hold a buffer. Statuses go through the global
 * LastArchiveStatus, which the next call overwrites. Saving does not run the checks itself:
 * CheckSchemeBeforeSave has to be called first.
 */
#include "journal/AutoEntrySchemes.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite StoreScheme = CallSite(Write, ArchiveDefs::AutoEntryTemplateArchive, 275);
constexpr ArchiveCallSite DeleteScheme = CallSite(Delete, ArchiveDefs::AutoEntryTemplateArchive, 2750);
} // namespace site

namespace {

// "ax" open for one operation: closed again however the operation ends.
class OpenSchemes {
public:
    // The status is kept in m_open at once, because later archive calls reuse LastArchiveStatus.
    OpenSchemes() { OpenAutoEntryTemplateArchive(); m_open = LastArchiveStatus == ArchiveStatus::Ok; }
    ~OpenSchemes() { CloseAutoEntryTemplateArchive(); }
    bool open() const { return m_open; }

private:
    bool m_open = false;
};

AutoEntryScheme SchemeOfRecord(AutoEntryTemplateRecord& record)
{
    AutoEntryScheme scheme;
    scheme.description = record.Description;
    // Unused rows are copied too, so a row keeps the same index in the scheme and in the record.
    for (int k = 0; k < AutoEntryScheme::Rows; ++k)
        scheme.rows[std::size_t(k)] = {record.rowAccount(k), record.rowText(k), record.rowSide(k)};
    return scheme;
}

void FillRecord(AutoEntryTemplateRecord& record, const AutoEntryScheme& scheme)
{
    // The Write buffer is shared by successive saves; clearing it keeps the previous scheme's
    // contents out of this one.
    record.clear();
    record.Description = scheme.description;
    for (int k = 0; k < AutoEntryScheme::Rows; ++k) {
        const SchemeRow& row = scheme.rows[std::size_t(k)];
        record.rowAccount(k) = row.account;
        record.rowText(k) = row.description;
        record.rowSide(k) = row.side;
    }
}

// Never returns an empty optional, so a check can report and stop in a single return statement.
std::optional<SchemeSaveFault> refuse(SchemeSaveFault fault, const QString& text)
{
    Beep();
    ShowMessage(text, MessageStyle::Exclamation, QStringLiteral("Errore"));
    return fault;
}

} // namespace

std::optional<AutoEntryScheme> FindAutoEntryScheme(const QString& code)
{
    OpenSchemes schemes;
    if (!schemes.open())
        return std::nullopt;
    QString indexKey, primaryKey;
    AutoEntryTemplateRecord& record = AutoEntryTemplateArchive.Read;
    // A code that is not stored and a read that fails both end as an empty result.
    LastArchiveStatus = VmxGet(AutoEntryTemplateArchive.Handle, 0, ReadMode::Equal, code, indexKey, primaryKey, record);
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return std::nullopt;
    return SchemeOfRecord(record);
}

QStringList AutoEntrySchemeCodes()
{
    QStringList codes;
    OpenSchemes schemes;
    if (!schemes.open())
        return codes;
    // Places the scan before the first key, so that the first Next read returns the first scheme.
    // With two schemes stored, two reads add a code each and the third ends the loop.
    LastArchiveStatus = VmxBOF(AutoEntryTemplateArchive.Handle, 0);
    QString indexKey, primaryKey;
    while (LastArchiveStatus == ArchiveStatus::Ok) {
        LastArchiveStatus = VmxGet(AutoEntryTemplateArchive.Handle, 0, ReadMode::Next, QString(), indexKey, primaryKey,
                                   AutoEntryTemplateArchive.Read);
        // Tested again inside the loop, since the read that ends the scan brings no code to add.
        if (LastArchiveStatus == ArchiveStatus::Ok)
            codes << primaryKey;
    }
    return codes;
}

std::optional<SchemeSaveFault> CheckSchemeBeforeSave(const QString& code, const AutoEntryScheme& scheme)
{
    if (code.isEmpty())
        return refuse({SchemeSaveFault::NoCode}, QStringLiteral("NON E' STATA INSERITA LA CAUSALE"));
    for (int k = 0; k < AutoEntryScheme::Rows; ++k) {
        const SchemeRow& row = scheme.rows[std::size_t(k)];
        // The index returned counts from 0: if the second row names an account without a side, the
        // fault is {NoSide, 1}. A row with only a description passes.
        if (!row.account.isEmpty() && row.side.isEmpty())
            return refuse({SchemeSaveFault::NoSide, k}, QStringLiteral("NON E' STATA INSERITA LA SCELTA DARE/AVERE"));
    }
    const auto onSide = [&](const char* side) {
        // The comparison is exact, so only a lower-case "d" or "a" counts.
        return std::count_if(scheme.rows.begin(), scheme.rows.end(), [&](const SchemeRow& row) { return row.side == QLatin1String(side); });
    };
    if (onSide("d") == 0)
        return refuse({SchemeSaveFault::NoDebit}, QStringLiteral("NON E' STATA INSERITA NESSUNA VOCE IN DARE"));
    if (onSide("a") == 0)
        return refuse({SchemeSaveFault::NoCredit}, QStringLiteral("NON E' STATA INSERITA NESSUNA VOCE IN AVERE"));
    return std::nullopt;
}

bool SaveAutoEntryScheme(const QString& code, const AutoEntryScheme& scheme)
{
    OpenSchemes schemes;
    if (!schemes.open())
        return false;
    FillRecord(AutoEntryTemplateArchive.Write, scheme);
    if (!ArchiveCallOk(site::StoreScheme, VmxPut(AutoEntryTemplateArchive.Handle, code, AutoEntryTemplateArchive.Write, WriteMode::Write)))
        return false;
    // A flush is not reported.
    LastArchiveStatus = VmxFlush(AutoEntryTemplateArchive.Handle);
    // The result speaks for the write alone; the flush status does not change it.
    return true;
}

bool DeleteAutoEntryScheme(const QString& code)
{
    OpenSchemes schemes;
    // The && skips the delete when the archive did not open, and the result is then false.
    return schemes.open() && ArchiveCallOk(site::DeleteScheme, VmxDelete(AutoEntryTemplateArchive.Handle, code));
}
