#include "support/SamplePosting.h"

#include "core/isam/StatusReport.h"
#include "core/isam/UnitOfWork.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/counters/NumberedAppends.h"
#include "core/counters/PostingLock.h"
#include "core/posting/AccountPosting.h"

namespace {

using namespace sample_positions;

constexpr CounterPositions Positions{CounterRead, CounterWrite};

bool appendLine(const SampleLine& line, QString& entryNumber)
{
    JournalLineRecord& record = JournalArchive.Write;
    record.clear();
    record.RegistrationDate = QStringLiteral("20110115");
    record.AccountCode = line.account;
    record.Debit = line.debit;
    record.Credit = line.credit;
    record.EntryNumber = entryNumber;
    record.Description = QStringLiteral("Registrazione di prova");
    record.EntryKind = QStringLiteral("mg");
    const std::int32_t value = AppendJournalLine(Positions);
    if (value == 0) {
        ReportArchiveError(ArchiveOperation::Write, ArchiveDefs::JournalArchive.Number, JournalLine);
        return false;
    }
    if (entryNumber.isEmpty()) {
        // The first line learns its number only now; it carries it like the others.
        entryNumber = QString::number(value);
        record.EntryNumber = entryNumber;
        LastArchiveStatus = VmxPut(JournalArchive.Handle, EightDigitKey(value), record, WriteMode::Replace);
        ReportArchiveError(ArchiveOperation::Write, ArchiveDefs::JournalArchive.Number, JournalLine);
        if (LastArchiveStatus != ArchiveStatus::Ok)
            return false;
    }
    LastArchiveStatus = VmxFlush(JournalArchive.Handle);
    return PostAmountsToAccountProgressives(line.account, line.debit, line.credit);
}

bool appendRow(const SampleLine& line, const QString& entryNumber)
{
    EntryRowRecord& row = EntryRowArchive.Write;
    row.clear();
    row.EntryNumber = entryNumber;
    row.AccountName = QStringLiteral("Conto ") + line.account;
    row.TaxableOrDescription = QStringLiteral("Riga di prova");
    row.VatCodeOrDebit = QString::number(line.debit, 'f', 2);
    row.VatOrCredit = QString::number(line.credit, 'f', 2);
    if (AppendEntryRow(Positions) == 0) {
        ReportArchiveError(ArchiveOperation::Write, ArchiveDefs::EntryRowArchive.Number, EntryRow);
        return false;
    }
    LastArchiveStatus = VmxFlush(EntryRowArchive.Handle);
    return true;
}

// Every write of the entry; false at the first that failed (reported).
bool writeEntry(const std::vector<SampleLine>& lines, QString& entryNumber)
{
    entryNumber.clear();
    for (const SampleLine& line : lines) {
        if (!appendLine(line, entryNumber))
            return false;
    }
    for (const SampleLine& line : lines) {
        if (!appendRow(line, entryNumber))
            return false;
    }
    return true;
}

} // namespace

const std::vector<SampleLine>& FourLineEntry()
{
    static const std::vector<SampleLine> lines = {
        {QStringLiteral("00101"), 100.00, 0},
        {QStringLiteral("00102"), 0, 60.00},
        {QStringLiteral("00103"), 0, 40.00},
        {QStringLiteral("00104"), 0.50, 0.50},
    };
    return lines;
}

std::int32_t PostSampleEntry(const std::vector<SampleLine>& lines)
{
    PostingLock lock;
    if (!lock.acquired())
        return 0;
    QString entryNumber;
    const bool posted = RunUnitOfWork({ArchiveOperation::Write, ArchiveDefs::JournalArchive.Number, Commit},
                                      [&] { return writeEntry(lines, entryNumber); });
    return posted ? entryNumber.toInt() : 0;
}

std::int32_t PostSampleEntryWriteByWrite(const std::vector<SampleLine>& lines)
{
    PostingLock lock;
    if (!lock.acquired())
        return 0;
    QString entryNumber;
    return writeEntry(lines, entryNumber) ? entryNumber.toInt() : 0;
}
