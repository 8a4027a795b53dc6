/*
 * Rebuilds the indexes of a fixed list of archives through two replaceable engine calls and turns
 * each outcome into one display line. RunIndexRebuild first takes the program lock alone and
 * closes four archives, then hands over to RebuildAllIndexes, which walks the list and passes one
 * running error count by reference through RebuildArchiveIndexes. That count picks the closing
 * message and the log text and is the return value. The four archives are opened again before the
 * lock goes back to shared.
 */
#include "maintenance/IndexRebuild.h"

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramRunLock.h"
#include "core/archives/RunLockRefusals.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/isam/StatusReport.h"
#include "core/messages/ShowMessage.h"
#include "maintenance/ChartRepair.h"

namespace {

// The rebuild's text must equal this exactly, trailing comma included, for an archive to pass.
const QString CleanEnd = QStringLiteral("-EOF-,");

// A status that is not negative gets a space where the minus sign would stand, so 5 gives " 5" and
// -1 gives "-1".
QString statusText(std::int16_t status)
{
    return status < 0 ? QString::number(status) : u' ' + QString::number(status);
}

} // namespace

const std::vector<RebuiltArchive>& ArchivesRebuilt()
{
    // Entries hold references to the catalogue's own definitions, not copies, and
    // RebuildAllIndexes relies on this when it recognises the diary by address.
    static const std::vector<RebuiltArchive> archives{
        {ArchiveDefs::YearStatusArchive, false},
        {ArchiveDefs::AccountArchive, true},
        {ArchiveDefs::SalesVatRegister, true},
        {ArchiveDefs::PurchaseVatRegister, true},
        {ArchiveDefs::ReceiptsVatRegister, true},
        {ArchiveDefs::EntryRowArchive, true},
        {ArchiveDefs::JournalArchive, true},
        {ArchiveDefs::AutoEntryTemplateArchive, true},
        {ArchiveDefs::VatBalanceArchive, true},
        {ArchiveDefs::CustomerRemittanceSchedule, true},
        {ArchiveDefs::CustomerBankReceiptSchedule, true},
        {ArchiveDefs::SupplierSchedule, true},
        {ArchiveDefs::ParameterArchive, true},
        {ArchiveDefs::DiaryArchive, true},
        {ArchiveDefs::PaymentTermsArchive, true},
        {ArchiveDefs::VatCodeArchive, true},
        {ArchiveDefs::FixedAssetArchive, true},
        {ArchiveDefs::DeferredVatArchive, true},
        {ArchiveDefs::EntryDefaultsArchive, true},
        {ArchiveDefs::WithholdingTaxArchive, true},
        {ArchiveDefs::BudgetArchive, true},
        {ArchiveDefs::CompanyArchive, false},
    };
    return archives;
}

RepairCalls EngineRepairCalls()
{
    // The engine's extra output numbers end in locals and are dropped; callers see only the
    // returned status and, for a rebuild, the text.
    return {[](const QString& dataFile) {
                int result = 0;
                return VTMakeMap(dataFile, 0, result);
            },
            [](const QString& dataFile, QString& text) {
                int first = 0, second = 0;
                return VTRebuild(dataFile, text, 0, first, second);
            }};
}

QString RepairDataFile(const ArchiveDefinition& archive)
{
    return ArchiveFullName(archive) + QStringLiteral(".isd");
}

QString RebuildArchiveIndexes(const QString& dataFile, bool mapFirst, const RepairCalls& calls, int& errors)
{
    QString text;
    if (mapFirst)
        LastArchiveStatus = calls.makeMap(dataFile);
    std::int16_t status = calls.rebuild(dataFile, text);
    LastArchiveStatus = status;
    // The second attempt happens once at most, and also when the map was already made above. Its
    // status replaces the first one, so a failure cured here leaves no trace in the count.
    if (status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex) {
        LastArchiveStatus = calls.makeMap(dataFile);
        status = calls.rebuild(dataFile, text);
        LastArchiveStatus = status;
    }
    QString line;
    if (status == ArchiveStatus::Ok) {
        line = QStringLiteral("OK archivio ") + dataFile;
    } else {
        line = QStringLiteral("ERRORE ") + statusText(status) + QStringLiteral("  su archivio ") + dataFile;
        // A full disk is shown but not counted: the run goes on as without errors.
        if (status != ArchiveStatus::DiskFull)
            ++errors;
    }
    // The text is judged apart from the status: an Ok status with another text still counts as an
    // error. When both are bad, this line replaces the one built from the status, and a counted
    // status plus the text add two.
    if (text != CleanEnd) {
        line = QStringLiteral("ERRORE su archivio ") + dataFile + u' ' + text;
        ++errors;
    }
    return line;
}

int RebuildAllIndexes(const RepairCalls& calls, const std::function<void(const QString& line)>& addLine,
                      const std::function<void(const QString& dataFile, int percent)>& progress)
{
    int errors = 0;
    const auto& archives = ArchivesRebuilt();
    for (std::size_t i = 0; i < archives.size(); ++i) {
        const RebuiltArchive& rebuilt = archives[i];
        const QString dataFile = RepairDataFile(rebuilt.archive);
        // Told before the work and before the diary check, so a skipped diary is still announced.
        // Integer division rounds down: with 22 archives, index 11 gives 1100 / 22 = 50 and the
        // last, index 21, gives 95.
        progress(dataFile, int(i * 100 / archives.size()));
        // The diary is made by the agenda at its first use: without it there is nothing to rebuild.
        if (&rebuilt.archive == &ArchiveDefs::DiaryArchive && !archive_files::dataExists(ArchiveFullName(rebuilt.archive)))
            continue;
        addLine(RebuildArchiveIndexes(dataFile, rebuilt.mapFirst, calls, errors));
    }
    // An empty name with 100 marks the end of the run, a value the loop itself never reaches.
    progress(QString(), 100);
    return errors;
}

int RunIndexRebuild(const RepairCalls& calls, const std::function<void(const QString& line)>& addLine,
                    const std::function<void(const QString& dataFile, int percent)>& progress)
{
    // Files are rebuilt and replaced under every copy of the program: none other may be running.
    if (const std::int16_t alone = program_run_lock::takeAlone(DataPath); alone != ArchiveStatus::Ok) {
        ShowMessage(AloneRefusedText(alone, QStringLiteral("La ricostruzione degli indici non è stata effettuata")),
                    MessageStyle::Exclamation, QStringLiteral("Attenzione"));
        // Real counts start at 0, so -1 can only mean that the run never began; no archive has
        // been opened or closed yet.
        return -1;
    }
    // These four are in the rebuild list, where only a missing diary is passed over, so they are
    // made before the run.
    OpenFixedAssetArchive();
    CloseFixedAssetArchive();
    OpenWithholdingTaxArchive();
    CloseWithholdingTaxArchive();
    OpenBudgetArchive();
    CloseBudgetArchive();
    OpenEntryDefaultsArchive();
    CloseEntryDefaultsArchive();

    // Closed before the engine works on their files; the same four are opened again below, with
    // other call numbers.
    CloseArchive(ArchiveDefs::CompanyArchive, 3701);
    CloseArchive(ArchiveDefs::VatCodeArchive, 3702);
    CloseArchive(ArchiveDefs::YearStatusArchive, 3703);
    CloseArchive(ArchiveDefs::AccountArchive, 3704);
    const int errors = RebuildAllIndexes(calls, addLine, progress);
    // Runs whatever the error count, after the account archive is rebuilt and while it is still
    // closed here; the count is already fixed.
    CopyChartThroughTemporaryArchive();
    if (errors == 0) {
        ShowMessage(QStringLiteral("La ricostruzione degli indici è stata effettuata"), MessageStyle::Information,
                    QStringLiteral("Zelpa"));
    } else {
        Beep();
        ShowMessage(QStringLiteral("Ci sono errori negli archivi. Rilanciare di nuovo la ricostruzione degli indici e verificare se il "
                                   "problema si risolve."),
                    MessageStyle::Information, QStringLiteral("Attenzione"));
    }
    OpenArchive(ArchiveDefs::VatCodeArchive, 3707);
    OpenArchive(ArchiveDefs::CompanyArchive, 3708);
    OpenArchive(ArchiveDefs::YearStatusArchive, 3709);
    OpenArchive(ArchiveDefs::AccountArchive, 3710);
    // Comes after the reopening, so the program stays alone from the first close to the last open.
    program_run_lock::share();
    LogMessageText = QStringLiteral("Effettuata ricostruzione indici ") + (errors > 0 ? QStringLiteral("(errori)") : QString());
    WriteLogEntry();
    RestoreFixedAccounts();
    return errors;
}
