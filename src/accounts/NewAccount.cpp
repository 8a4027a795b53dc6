/*
 * Saves a new mastro, conto or sottoconto in the chart. SaveNewAccount checks the input and reads
 * the parent, then takes the counter's lock, looks the name up again, draws a number, fills the
 * shared write record and inserts it. The lookups share AccountArchive.Read, so what is needed
 * from the parent is copied out before the next lookup. Each failure returns at once, and the lock
 * object frees the counter on every way out.
 */
#include "accounts/NewAccount.h"

#include "accounts/ChartScan.h"
#include "accounts/ContoCounter.h"
#include "accounts/Refusal.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/counters/Counters.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"

namespace {

// Where the new account's archive calls are reported.
namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadSottocontoParent = CallSite(Read, ArchiveDefs::AccountArchive, 192);
constexpr ArchiveCallSite ReadContoParent = CallSite(Read, ArchiveDefs::AccountArchive, 193);
constexpr ArchiveCallSite LockRefused = CallSite(Read, ArchiveDefs::CounterArchive, 189);
constexpr CounterPositions DrawNumber = {189, 190};
constexpr ArchiveCallSite ReleaseCounter = CallSite(Write, ArchiveDefs::CounterArchive, 191);
constexpr ArchiveCallSite WriteAccount = CallSite(Write, ArchiveDefs::AccountArchive, 194);
constexpr ArchiveCallSite FlushChart = CallSite(Write, ArchiveDefs::AccountArchive, 195);
} // namespace site

// A copy of the parent's fields that outlives the shared read record. For a conto the parent is a
// mastro, for a sottoconto a conto.
struct Parent {
    QString code;
    QString mastroCode;
    QString nature;
};

// Looks for the whole name in index 1, across all account types, and overwrites
// AccountArchive.Read, so nothing read earlier may still be needed there.
bool nameTaken(const QString& name)
{
    QString indexKey, code;
    LastArchiveStatus = VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, name, indexKey, code, AccountArchive.Read);
    return LastArchiveStatus == ArchiveStatus::Ok;
}

// Finds the parent by name and reports a failed read at `site`; the caller then refuses the save.
std::optional<Parent> readParent(const QString& name, const ArchiveCallSite& site)
{
    QString indexKey, code;
    if (ArchiveCall(site, VmxGet(AccountArchive.Handle, 1, ReadMode::Equal, name, indexKey, code, AccountArchive.Read))
        != ArchiveStatus::Ok)
        return std::nullopt;
    return Parent{code, AccountArchive.Read.MastroCode, AccountArchive.Read.Nature};
}

// Shows the refusal and builds the unsaved result, whose fault tells the window where to send the
// user.
NewAccountResult refused(const QString& text, NewAccountFault fault)
{
    RefuseInput(text);
    return {false, fault, {}};
}

QString missingParentText(ChartLevel level)
{
    return level == ChartLevel::Conto ? QStringLiteral("Non è stato associato nessun mastro")
                                      : QStringLiteral("Non è stato associato nessun conto");
}

// Customers, suppliers and agents hang from fixed conti that only their own windows fill.
QString reservedContoText(const QString& code)
{
    // These are codes of conti, so the test makes sense only for the parent of a sottoconto.
    if (code == QLatin1String("00005"))
        return QStringLiteral("Il conto selezionato è riservato ai clienti");
    if (code == QLatin1String("00006"))
        return QStringLiteral("Il conto selezionato è riservato ai fornitori");
    if (code == QLatin1String("00007"))
        return QStringLiteral("Il conto selezionato è riservato agli agenti");
    return {};
}

// Sort keys are mastro, conto and sottoconto codes of five digits each, with zeros for the levels
// below. Mastro 00012 gives "000120000000000", its conto 00034 "000120003400000" and a sottoconto
// 00056 under that "000120003400056". Parents thus sort before their children, and the chart tree
// relies on this layout to find a sottoconto's conto.
void fillRecord(const NewAccountInput& input, const QString& name, const QString& code, const Parent& parent)
{
    AccountRecord& account = AccountArchive.Write;
    // The write record is shared, and fields not set below, such as the conto code of a mastro,
    // must not keep an earlier account's values.
    account.clear();
    account.Name = name;
    account.OpeningBalance = input.openingBalance;
    account.ClosingBalance = input.openingBalance;
    switch (input.level) {
    case ChartLevel::Mastro:
        account.Level = QStringLiteral("m");
        account.Nature = input.incomeStatement ? QStringLiteral("e") : QStringLiteral("p");
        account.MastroCode = code;
        account.SortKey = code + QStringLiteral("0000000000");
        break;
    case ChartLevel::Conto:
        account.Level = QStringLiteral("cc");
        account.Nature = parent.nature;
        // The parent is itself the mastro, so its own code is used; a sottoconto takes the mastro
        // code stored in its conto.
        account.MastroCode = parent.code;
        account.ContoCode = code;
        account.SortKey = parent.code + code + QStringLiteral("00000");
        break;
    case ChartLevel::Sottoconto:
        account.Level = QStringLiteral("s");
        account.Nature = parent.nature;
        account.MastroCode = parent.mastroCode;
        account.ContoCode = parent.code;
        account.SortKey = parent.mastroCode + parent.code + code;
        break;
    }
    const bool sottoconto = input.level == ChartLevel::Sottoconto;
    // Mastri and conti share the tag "x", which keeps them apart from sottoconti in searches by
    // tag and name.
    account.TypeTaggedName = (sottoconto ? QStringLiteral("s") : QStringLiteral("x")) + name;
    account.GroupTaggedName = QStringLiteral("ss") + name;
}

} // namespace

QStringList ChartNamesOfType(const QString& type)
{
    QStringList names;
    // Index 1 mixes the types in name order, so the scan reads the whole chart and filters;
    // stopping at another type would lose names.
    ScanChart(1, QString(), [&](const QString&, const AccountRecord& account) {
        if (account.Level == type)
            names << account.Name;
        return true;
    });
    return names;
}

NewAccountResult SaveNewAccount(const NewAccountInput& input)
{
    const NotSavedOnRefusal notSaved(QStringLiteral("La voce del piano dei conti non è stata registrata"));
    const QString name = input.description.trimmed();
    const QString duplicate = QStringLiteral("Descrizione già registrata");
    // A first look without the lock, so that a plain duplicate is refused before the counter is
    // touched.
    if (nameTaken(name))
        return refused(duplicate, NewAccountFault::Description);
    if (input.level != ChartLevel::Mastro && !input.parentName)
        return refused(missingParentText(input.level), NewAccountFault::Parent);
    if (name.isEmpty())
        return refused(QStringLiteral("Non è stata inserita nessuna descrizione"), NewAccountFault::Description);

    // Stays empty for a mastro, for which fillRecord does not use it.
    Parent parent;
    if (input.level != ChartLevel::Mastro) {
        const std::optional<Parent> read = readParent(*input.parentName, input.level == ChartLevel::Sottoconto ? site::ReadSottocontoParent : site::ReadContoParent);
        if (!read)
            return refused(missingParentText(input.level), NewAccountFault::Parent);
        parent = *read;
    }

    // Declared here so that it lives until the function returns, covering the second name check,
    // the draw and the write.
    const ContoCounterLock lock(site::ReleaseCounter);
    if (!lock.held()) {
        ReportArchiveError(site::LockRefused);
        return {};
    }
    // Another copy of the program may have saved the name since the first look.
    if (nameTaken(name))
        return refused(duplicate, NewAccountFault::Description);
    bool atEnd = false;
    const std::int32_t number = AdvanceCounterUpTo(ContoCounter, LastAccountNumber, atEnd, site::DrawNumber);
    if (atEnd) {
        return refused(ContoCounterFullText(), NewAccountFault::None);
    }
    // No number was drawn; the result carries no fault, so the user is not sent to a field.
    if (number == 0)
        return {};
    // The number drawn stays used: the counter never goes back.
    if (input.level == ChartLevel::Sottoconto) {
        // Checked after the draw, so a refusal here leaves a gap in the codes.
        if (const QString reserved = reservedContoText(parent.code); !reserved.isEmpty())
            return refused(reserved, NewAccountFault::Parent);
    }

    const QString code = FiveDigitKey(number);
    fillRecord(input, name, code, parent);
    // Insert rather than replace: should the code already exist, the write fails and the account
    // there stays as it is.
    if (ArchiveCall(site::WriteAccount, VmxPut(AccountArchive.Handle, code, AccountArchive.Write, WriteMode::Insert))
        != ArchiveStatus::Ok)
        return {};
    // The record is already written, so a failed flush is reported but the item still counts as
    // saved.
    ArchiveCall(site::FlushChart, VmxFlush(AccountArchive.Handle));
    return {true, NewAccountFault::None, code};
}
