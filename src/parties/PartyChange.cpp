/*
 * Loads a customer's or supplier's account for changing, writes the edited data back, and can also
 * replace the payment terms alone. SavePartyChange goes through its refusals and the confirmation
 * first and rewrites the account only when all are passed. Both writing paths lock the record,
 * read it again into the shared Read record, alter it there, copy it to Write, store it and
 * unlock. The account is found by the code kept at loading, so a changed name does not lose it.
 */
#include "parties/PartyChange.h"

#include "accounts/AccountLookup.h"
#include "accounts/Refusal.h"
#include "core/archives/ProgramArchives.h"
#include "core/archives/RecordCopies.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/RefusedWrites.h"
#include "core/messages/ShowMessage.h"
#include "core/posting/AccountPosting.h"
#include "parties/PartyLookup.h"
#include "parties/PartyRegistration.h"

namespace {

// Where the change's archive calls are reported.
namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ReadAgain = CallSite(Read, ArchiveDefs::AccountArchive, 1158);
constexpr ArchiveCallSite Rewrite = CallSite(Write, ArchiveDefs::AccountArchive, 1158);
constexpr ArchiveCallSite FlushChart = CallSite(Write, ArchiveDefs::AccountArchive, 1159);
} // namespace site

// Re-reads the account under its record lock, so that amounts another copy of the program posts
// meanwhile are kept, and rewrites it.
bool rewrite(PartyKind kind, const QString& code, const PartyData& data)
{
    const ArchiveHandle chart = AccountArchive.Handle;
    // Returning here skips the unlock, since no lock was obtained.
    if (ArchiveCall(site::ReadAgain, WaitForRecordLock(chart, code)) != ArchiveStatus::Ok)
        return false;
    bool written = false;
    if (ArchiveCall(site::ReadAgain, FindAccountByCode(code)) == ArchiveStatus::Ok) {
        AccountRecord& account = AccountArchive.Read;
        // The typed data goes in first, because the closing balance depends on its opening balance
        // and the tags on its name. The copy comes last, since Write is what gets stored.
        PutPartyData(kind, data, account);
        account.Nature = QStringLiteral("p");
        ComputeAccountClosingBalance();
        TagPartyName(kind, account);
        CopyAccountRecordForWrite();
        written = ArchiveCallOk(site::Rewrite, VmxPut(chart, code, AccountArchive.Write, WriteMode::Replace));
        if (written)
            ArchiveCall(site::FlushChart, VmxFlush(chart));
    }
    // Reached after a failed read or write as well, so the lock is released on every path that
    // obtained it.
    VmxUnlock(chart, code);
    return written;
}

} // namespace

std::optional<LoadedParty> FindPartyToChange(PartyKind kind, const QString& name)
{
    QString code;
    if (!FindPartyByName(kind, name, code))
        return std::nullopt;
    // The name is taken from the stored record, as SavePartyChange later compares the typed one
    // with it.
    return LoadedParty{code, AccountArchive.Read.Name, PartyDataOf(AccountArchive.Read)};
}

ChangeOutcome SavePartyChange(PartyKind kind, const LoadedParty& loaded, const PartyData& data)
{
    // A named object, so that it lasts until the function returns, through all the refusals below.
    const NotSavedOnRefusal notSaved(QStringLiteral("La variazione non è stata salvata"));
    if (data.name.trimmed().isEmpty()) {
        RefuseInput(QStringLiteral("Non è stata inserita la ragione sociale"));
        return ChangeOutcome::BlankName;
    }
    // From here on this copy, with the birth date that was checked, is what is compared and
    // stored.
    PartyData typed = data;
    if (kind == PartyKind::Supplier && !CheckBirthDate(typed.birthDate))
        return ChangeOutcome::BirthDate;
    // A change of letter case alone is no change of name.
    if (typed.name.toUpper() != loaded.name.toUpper()) {
        // Changing "bar centrale" to "Bar Centrale" does not get here: there is no look-up and no
        // question, yet the new spelling is stored.
        if (AccountNameTaken(typed.name)) {
            RefuseInput(QStringLiteral("Descrizione già registrata"));
            return ChangeOutcome::NameTaken;
        }
        Beep();
        if (ShowMessage(QStringLiteral("La ragione sociale è stata cambiata. Se sono state già effettuate delle registrazioni "
                                       "contabili la nuova descrizione avrà effetto retroattivo anche su queste. "
                                       "Confermare l'operazione ?"),
                        MessageStyle::QuestionNo, QString())
            != MessageResult::Yes)
            return ChangeOutcome::NotConfirmed;
    }
    return rewrite(kind, loaded.code, typed) ? ChangeOutcome::Saved : ChangeOutcome::Failed;
}

bool StorePartyPaymentTerms(const QString& code, const QString& terms)
{
    const ArchiveHandle chart = AccountArchive.Handle;
    if (WaitForRecordLock(chart, code) != ArchiveStatus::Ok)
        return false;
    bool written = false;
    if (FindAccountByCode(code) == ArchiveStatus::Ok) {
        AccountArchive.Read.PaymentTerms = terms;
        CopyAccountRecordForWrite();
        // The put replaces the whole record, which is why it was read again under the lock. Unlike
        // in rewrite, a failed flush makes the result false.
        written = VmxPut(chart, code, AccountArchive.Write, WriteMode::Replace) == ArchiveStatus::Ok
            && VmxFlush(chart) == ArchiveStatus::Ok;
    }
    VmxUnlock(chart, code);
    return written;
}
