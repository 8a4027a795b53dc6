/*
 * Changes the name and opening balance of one account in two steps. The first looks the account up
 * by name and copies its code, name and opening balance out of the chart's read buffer. The second
 * takes that copy back with what was typed, checks both, and hands over to a rewrite under the
 * record lock. The archive may change between the steps, so the rewrite reads the record afresh
 * and lays the edited values over it. Lookups and rewrite share AccountArchive.Read, so each
 * successful read replaces the account left there before. The log entry is written only after a
 * successful rewrite.
 */
#include "accounts/AccountChange.h"

#include "accounts/AccountLookup.h"
#include "accounts/Refusal.h"
#include "core/archives/ProgramArchives.h"
#include "core/archives/RecordCopies.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"
#include "core/messages/ShowMessage.h"
#include "core/posting/AccountPosting.h"

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadUnderLock = CallSite(Read, ArchiveDefs::AccountArchive, 201);
constexpr ArchiveCallSite RewriteAccount = CallSite(Write, ArchiveDefs::AccountArchive, 199);
constexpr ArchiveCallSite FlushChart = CallSite(Write, ArchiveDefs::AccountArchive, 200);
} // namespace site

// The codes below 50 belong to the fixed accounts.
bool isFixed(const QString& code)
{
    // Leading zeros do not matter to toInt: "00049" gives 49 and is fixed, "00050" is not. Text
    // that is no number gives 0 and so counts as fixed.
    return code.toInt() < 50;
}

// The tags before the name in members 58 and 59, by the account's type. An account of another type
// (an agent) keeps the tags it carries.
void retagName(AccountRecord& account, const QString& oldName, const QString& newName)
{
    const QString& level = account.Level;
    // An "s" account renamed to "Cassa" gets "sCassa" in one member and "ssCassa" in the other.
    if (level == QLatin1String("s")) {
        account.TypeTaggedName = u's' + newName;
        account.GroupTaggedName = QStringLiteral("ss") + newName;
    } else if (level == QLatin1String("m") || level == QLatin1String("cc")) {
        account.TypeTaggedName = u'x' + newName;
        account.GroupTaggedName = QStringLiteral("ss") + newName;
    } else if (level == QLatin1String("c") || level == QLatin1String("f")) {
        // The type tag is the level itself here, while both levels share one group tag: "Alfa" at
        // level "f" gives "fAlfa" and "cfAlfa".
        account.TypeTaggedName = level + newName;
        account.GroupTaggedName = QStringLiteral("cf") + newName;
    } else {
        // Only the old name at the end is swapped, so the tag in front survives: "zzAlfa" renamed
        // from "Alfa" to "Beta" becomes "zzBeta". A member that does not end with the old name is
        // left alone.
        for (QString* tagged : {&account.TypeTaggedName, &account.GroupTaggedName}) {
            if (tagged->endsWith(oldName))
                *tagged = tagged->chopped(oldName.size()) + newName;
        }
    }
}

// Re-reads the account under its lock and rewrites it. False when it could not be read or written.
bool rewrite(const AccountChangeInput& input, const QString& newName)
{
    const QString& code = input.chosen.code;
    const ArchiveHandle chart = AccountArchive.Handle;
    // The lock comes before the read, so that the values carried into the rewrite are those of the
    // locked record. When the lock is not obtained there is nothing to release.
    if (!ArchiveCallOk(site::ReadUnderLock, WaitForRecordLock(chart, code)))
        return false;
    bool written = false;
    if (ArchiveCallOk(site::ReadUnderLock, FindAccountByCode(code))) {
        AccountRecord& account = AccountArchive.Read;
        // `account` refers to the read buffer, so the old name must be copied before the next line
        // overwrites it; retagName needs both.
        const QString oldName = account.Name;
        account.Name = newName;
        account.OpeningBalance = input.openingBalance;
        // Runs after the new opening balance is in the buffer, so that the balance written agrees
        // with it.
        ComputeAccountClosingBalance();
        retagName(account, oldName, newName);
        // VmxPut sends the Write record, so this copy must follow the last change made to Read.
        CopyAccountRecordForWrite();
        written = ArchiveCallOk(site::RewriteAccount, VmxPut(chart, code, AccountArchive.Write, WriteMode::Replace));
        if (written)
            ArchiveCall(site::FlushChart, VmxFlush(chart));
    }
    // Reached whether the read and the write succeeded or not: once taken, the lock is always
    // released here.
    VmxUnlock(chart, code);
    return written;
}

} // namespace

QString FixedAccountDefaultName(const QString& code)
{
    // The position gives the code: code 1 is the first name, and "00012" reads names[11], "Iva
    // vendite".
    static const char* const names[] = {
        "Crediti", "Debiti", "Ricavi", "Costi", "Crediti clienti", "Debiti verso fornitori", "Agenti",
        "Imposta valore aggiunto", "Ricavi diversi", "Costi diversi", "Iva acquisti", "Iva vendite",
        "Iva corrispettivi", "Iva indetraibile", "Abbuoni su acquisti", "Rivalsa spese trasporto",
        "Rivalsa spese imballo", "Rivalsa spese varie", "Rivalsa spese bollo", "Abbuoni su vendite",
        "Portafoglio effetti", "Crediti clienti ric. bancarie",
    };
    bool number = false;
    const int value = code.toInt(&number);
    // The table ends at code 22, so the fixed codes 23 to 49 have no default name and give an
    // empty text.
    if (!number || value < 1 || value > int(std::size(names)))
        return {};
    return QString::fromUtf8(names[value - 1]);
}

bool ChooseAccountToChange(const QString& name, ChosenAccount& chosen)
{
    QString code;
    if (FindAccountByName(name, code) != ArchiveStatus::Ok) {
        Beep();
        return false;
    }
    // The values are copied out because later lookups reuse the read buffer. `chosen` keeps its
    // former content when the lookup fails.
    chosen = {code, AccountArchive.Read.Name, AccountArchive.Read.OpeningBalance};
    // This is a warning and no refusal: the choice stands and the result is still true.
    if (isFixed(code)) {
        Beep();
        ShowMessage(QStringLiteral("Si sta variando un mastro o conto o sottoconto predefinito impostato dal programma. "
                                   "L'operazione è vivamente sconsigliata. In ogni caso se si cambia la descrizione si deve "
                                   "tenere presente che la voce del piano dei conti manterrà sempre la stessa funzione "
                                   "predefinita. L'impostazione originaria è: ")
                        + FixedAccountDefaultName(code),
                    MessageStyle::Exclamation, QStringLiteral("ATTENZIONE"));
    }
    return true;
}

AccountChangeResult SaveAccountChange(const AccountChangeInput& input)
{
    const NotSavedOnRefusal notSaved(QStringLiteral("La variazione non è stata salvata"));
    // A save applies to the account shown, never to one remembered from an earlier lookup.
    QString fieldCode;
    // The empty code is tested first, which spares the lookup when nothing was chosen. The codes
    // are compared because the field may have been retyped since and now name another account.
    if (input.chosen.code.isEmpty() || FindAccountByName(input.accountFieldText, fieldCode) != ArchiveStatus::Ok
        || fieldCode != input.chosen.code) {
        Beep();
        return AccountChangeResult::AccountField;
    }
    const QString newName = input.description.trimmed();
    if (newName.isEmpty()) {
        RefuseInput(QStringLiteral("Non è stata inserita la descrizione"));
        return AccountChangeResult::Description;
    }
    // A change of letter case alone is no change of name.
    if (newName.toUpper() != input.chosen.name.toUpper()) {
        QString other;
        // Finding the account itself under the new name is no duplicate, hence the comparison of
        // codes.
        if (FindAccountByName(newName, other) == ArchiveStatus::Ok && other != input.chosen.code) {
            RefuseInput(QStringLiteral("Descrizione già registrata"));
            return AccountChangeResult::Description;
        }
        Beep();
        if (ShowMessage(QStringLiteral("La descrizione è stata cambiata. Se sono state già effettuate delle registrazioni "
                                       "contabili la nuova descrizione avrà effetto retroattivo anche su queste. "
                                       "Confermare l'operazione ?"),
                        MessageStyle::QuestionNo, QString())
            != MessageResult::Yes)
            return AccountChangeResult::NotConfirmed;
    }
    // The trimmed name is passed on its own, since `input` still holds the description as typed.
    if (!rewrite(input, newName))
        return AccountChangeResult::Failed;
    LogMessageText = QStringLiteral("Variata voce del piano dei conti ") + input.chosen.code + u' ' + input.accountFieldText
                   + QStringLiteral(" / ") + input.description;
    WriteLogEntry();
    return AccountChangeResult::Saved;
}
