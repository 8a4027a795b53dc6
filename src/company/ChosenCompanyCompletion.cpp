/*
 * Needs CounterArchive already open on the chosen company: the "versione" counter goes through its
 * handle first, then the deferred VAT and custom scheme archives are each opened and closed in
 * turn.
 */
#include "company/CompanyChoice.h"

#include "core/isam/StatusReport.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/DeferredVatAccount.h"
#include "core/archives/ProgramArchives.h"

void CompleteChosenCompany()
{
    CounterArchive.Write.Value = 0;
    CounterArchive.Write.Text = QStringLiteral("6.0.15");
    LastArchiveStatus = VmxPut(CounterArchive.Handle, QStringLiteral("versione"), CounterArchive.Write, WriteMode::Write);
    OpenDeferredVatArchive();
    CloseDeferredVatArchive();
    EnsureDeferredVatAccount();
    OpenCustomBalanceSchemeArchive();
    CloseCustomBalanceSchemeArchive();
}
