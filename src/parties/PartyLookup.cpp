/*
 * Searches the whole chart by name, then accepts the account only at the kind's level.
 */
#include "parties/PartyLookup.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ProgramArchives.h"

bool FindPartyByName(PartyKind kind, const QString& name, QString& code)
{
    return FindAccountByName(name, code) == ArchiveStatus::Ok && AccountArchive.Read.Level == TraitsOf(kind).level;
}
