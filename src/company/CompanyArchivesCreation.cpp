#include "company/CompanyArchivesCreation.h"

#include "company/FixedAccounts.h"
#include "company/InitialCounters.h"
#include "core/RunValues.h"
#include "core/isam/ArchiveFiles.h"
#include "core/isam/StatusReport.h"
#include "core/archives/ArchiveCatalog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

struct Creation {
    const ArchiveDefinition& archive;
    int position;
};

// In the order they are made; the counters come last, with their contents.
const Creation creations[] = {
    {ArchiveDefs::YearStatusArchive, 658},
    {ArchiveDefs::AccountArchive, 662},
    {ArchiveDefs::SalesVatRegister, 663},
    {ArchiveDefs::PurchaseVatRegister, 664},
    {ArchiveDefs::ReceiptsVatRegister, 665},
    {ArchiveDefs::EntryRowArchive, 666},
    {ArchiveDefs::JournalArchive, 667},
    {ArchiveDefs::AutoEntryTemplateArchive, 668},
    {ArchiveDefs::VatBalanceArchive, 670},
    {ArchiveDefs::CustomerRemittanceSchedule, 679},
    {ArchiveDefs::CustomerBankReceiptSchedule, 680},
    {ArchiveDefs::SupplierSchedule, 681},
    {ArchiveDefs::FrequentAccountsArchive, 6003},
    {ArchiveDefs::ReservedCeArchive, 2338},
    {ArchiveDefs::FixedAssetArchive, 2339},
    {ArchiveDefs::DeferredVatArchive, 4339},
    {ArchiveDefs::CustomBalanceSchemeArchive, 4337},
    {ArchiveDefs::EntryDefaultsArchive, 4338},
    {ArchiveDefs::WithholdingTaxArchive, 2340},
    {ArchiveDefs::BudgetArchive, 21340},
};

void report(int operation, const ArchiveDefinition& archive, int position)
{
    ReportArchiveError(operation, archive.Number, position);
}

// Opens the archive, writes the one record keyed "1", closes it.
void writeFirstRecord(const QString& name, const ArchiveDefinition& archive, const Record& record,
                      const int (&positions)[3])
{
    ArchiveHandle handle = 0;
    LastArchiveStatus = VmxOpen(name, 0, 3, handle);
    report(ArchiveOperation::Open, archive, positions[0]);
    LastArchiveStatus = VmxPut(handle, QStringLiteral("1"), record, WriteMode::Write);
    report(ArchiveOperation::Write, archive, positions[1]);
    LastArchiveStatus = VmxClose(handle);
    report(ArchiveOperation::Close, archive, positions[2]);
}

void seedFixedAccounts(const QString& name)
{
    const ArchiveDefinition& chart = ArchiveDefs::AccountArchive;
    ArchiveHandle handle = 0;
    LastArchiveStatus = VmxOpen(name, 0, 3, handle);
    report(ArchiveOperation::Open, chart, 682);
    AccountRecord account;
    for (const FixedAccount& fixed : FixedAccounts()) {
        const QString code = QString::fromLatin1(fixed.code);
        account.Name = QString::fromUtf8(fixed.name);
        account.Level = QString::fromLatin1(fixed.level);
        account.Nature = QString::fromLatin1(fixed.nature);
        account.MastroCode = QString::fromLatin1(fixed.mastro);
        account.ContoCode = QString::fromLatin1(fixed.conto);
        const QString conto = account.ContoCode.isEmpty() ? QStringLiteral("00000") : account.ContoCode;
        const QString own = account.Level == QLatin1String("s") ? code : QStringLiteral("00000");
        account.SortKey = account.MastroCode + conto + own;
        account.TypeTaggedName = QString::fromLatin1(fixed.typeTag) + account.Name;
        account.GroupTaggedName = QStringLiteral("ss") + account.Name;
        LastArchiveStatus = VmxPut(handle, code, account, WriteMode::Write);
        report(ArchiveOperation::Write, chart, fixed.position);
    }
    LastArchiveStatus = VmxClose(handle);
    report(ArchiveOperation::Close, chart, 705);
}

void createCounters(const QString& name)
{
    const ArchiveDefinition& counters = ArchiveDefs::CounterArchive;
    LastArchiveStatus = CreateArchive(name, counters);
    report(ArchiveOperation::Create, counters, 706);
    ArchiveHandle handle = 0;
    LastArchiveStatus = VmxOpen(name, 0, 3, handle);
    report(ArchiveOperation::Open, counters, 707);
    CounterRecord counter;
    for (const InitialCounter& initial : InitialCounters()) {
        counter.Value = initial.value;
        LastArchiveStatus = VmxPut(handle, QString::fromLatin1(initial.name), counter, WriteMode::Write);
        report(ArchiveOperation::Write, counters, initial.position);
    }
    LastArchiveStatus = VmxClose(handle);
    report(ArchiveOperation::Close, counters, 769);
}

// The template's files replace those of the new, empty scheme archive. They are copied beside
// the targets first, so that a failed copy leaves the empty archive whole instead of half replaced.
// A missing template leaves it empty; nothing is reported.
void copySchemeTemplate(const QString& code)
{
    const QString from = ArchiveFullName(ArchiveDefs::CustomBalanceSchemeTemplate, code, QString());
    const QString to = ArchiveFullName(ArchiveDefs::CustomBalanceSchemeArchive, code, QString());
    const char* const extensions[] = {archive_files::DefinitionExt, archive_files::DataExt, archive_files::LockExt};
    const QString part = QStringLiteral(".part");
    bool copied = true;
    for (const char* ext : extensions) {
        const QString staged = archive_files::filePath(to, ext) + part;
        QFile::remove(staged);
        copied = copied && QFile::copy(archive_files::filePath(from, ext), staged);
    }
    for (const char* ext : extensions) {
        const QString target = archive_files::filePath(to, ext);
        if (copied) {
            QFile::remove(target);
            QFile::rename(target + part, target);
        } else {
            QFile::remove(target + part);
        }
    }
}

} // namespace

void CreateCompanyArchives(const QString& code, const QString& year)
{
    for (const Creation& creation : creations) {
        const ArchiveDefinition& archive = creation.archive;
        const QString name = ArchiveFullName(archive, code, year);
        LastArchiveStatus = CreateArchive(name, archive);
        report(ArchiveOperation::Create, archive, creation.position);
        if (&archive == &ArchiveDefs::YearStatusArchive)
            writeFirstRecord(name, archive, YearStatusRecord{}, {659, 660, 661});
        else if (&archive == &ArchiveDefs::VatBalanceArchive)
            writeFirstRecord(name, archive, VatBalanceRecord{}, {671, 672, 673});
    }
    seedFixedAccounts(ArchiveFullName(ArchiveDefs::AccountArchive, code, year));
    createCounters(ArchiveFullName(ArchiveDefs::CounterArchive, code, year));
    copySchemeTemplate(code);
}

QSet<QString> CodesWithArchivesOnDisk()
{
    QStringList perCompany;
    for (const ArchiveDefinition& archive : CompanyArchiveSet)
        perCompany << QString::fromLatin1(archive.Prefix).toUpper();
    const QRegularExpression name(QStringLiteral("^(?:[0-9]{4}([A-Z]{2})CT|([A-Z]{2})(%1))\\.ISD$").arg(perCompany.join(u'|')));
    QSet<QString> codes;
    const QStringList files = QDir(DataPath).entryList({QStringLiteral("*.ISD")}, QDir::Files);
    for (const QString& file : files) {
        const QRegularExpressionMatch m = name.match(file);
        if (m.hasMatch())
            codes.insert(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    return codes;
}
