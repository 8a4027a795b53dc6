#include "maintenance/IndexRebuild.h"

#include "core/isam/ArchiveFiles.h"
#include "core/isam/Isam.h"
#include "core/isam/StatusReport.h"

namespace {

const QString CleanEnd = QStringLiteral("-EOF-,");

QString statusText(std::int16_t status)
{
    return status < 0 ? QString::number(status) : u' ' + QString::number(status);
}

} // namespace

const std::vector<RebuiltArchive>& ArchivesRebuilt()
{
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
        progress(dataFile, int(i * 100 / archives.size()));
        // The diary is made by the agenda at its first use: without it there is nothing to rebuild.
        if (&rebuilt.archive == &ArchiveDefs::DiaryArchive && !archive_files::dataExists(ArchiveFullName(rebuilt.archive)))
            continue;
        addLine(RebuildArchiveIndexes(dataFile, rebuilt.mapFirst, calls, errors));
    }
    progress(QString(), 100);
    return errors;
}
