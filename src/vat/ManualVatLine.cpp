/*
 * Writes one hand-entered VAT line, its deferred-VAT record where one is due, and the move of the
 * protocol counter as one unit of work. RegisterManualVatLine opens the archives, takes the
 * posting lock and hands over to registerUnderLock, which checks the month, the party and the VAT
 * code before the unit starts. The append functions fill the archives' shared write buffers and
 * call the counter-driven appends, whose outcome comes back partly as a number and partly in
 * LastArchiveStatus. The lock is released before the archives are closed.
 */
#include "vat/ManualVatLine.h"

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/NumberedAppends.h"
#include "core/counters/PostingLock.h"
#include "core/dates/DateForms.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "core/text/SignPositionText.h"
#include "documents/RowVat.h"
#include "parties/ManualDueDate.h"

namespace {

using namespace ArchiveOperation;

// Where each register reports the advance of its counter and the insert of its record.
struct AppendSite {
    // Its read position also serves to report a posting lock that could not be taken.
    CounterPositions counter;
    ArchiveCallSite insert;
};
const AppendSite PurchasesSite{{1901, 1902}, CallSite(Write, ArchiveDefs::PurchaseVatRegister, 1903)};
const AppendSite SalesSite{{1904, 1905}, CallSite(Write, ArchiveDefs::SalesVatRegister, 1906)};
const AppendSite TakingsSite{{1907, 1908}, CallSite(Write, ArchiveDefs::ReceiptsVatRegister, 1909)};
const AppendSite DeferredSite{{244, 245}, CallSite(Write, ArchiveDefs::DeferredVatArchive, 18246)};
// Where a purchase line reports the protocol counter it moves on.
constexpr CounterPositions ProtocolRaise{1910, 1911};

const AppendSite& siteOf(ManualRegister kind)
{
    switch (kind) {
    case ManualRegister::Purchases: return PurchasesSite;
    case ManualRegister::Sales: return SalesSite;
    case ManualRegister::Takings: return TakingsSite;
    case ManualRegister::DeferredOnly: break;
    }
    return DeferredSite;
}

// Opening, closing and writing share this test, so the three must agree on it. The deferredVat
// flag counts for sales only and is ignored on purchases and takings.
bool writesDeferred(const ManualVatLine& line)
{
    return line.kind == ManualRegister::DeferredOnly || (line.kind == ManualRegister::Sales && line.deferredVat);
}

// Pads with zeros but does not cut: 42 in width 5 gives "00042", while 123456 stays six digits
// long.
QString digits(qint64 value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QChar(u'0'));
}

// The archives the line goes into, opened before the posting lock so that no unit that may roll
// back creates them (the deferred-VAT archive is made when missing); each open reports itself.
bool openArchives(const ManualVatLine& line)
{
    switch (line.kind) {
    case ManualRegister::Purchases: OpenPurchaseVatRegister(); break;
    case ManualRegister::Sales: OpenSalesVatRegister(); break;
    case ManualRegister::Takings: OpenReceiptsVatRegister(); break;
    case ManualRegister::DeferredOnly: break;
    }
    if (LastArchiveStatus != ArchiveStatus::Ok)
        return false;
    if (writesDeferred(line))
        OpenDeferredVatArchive();
    return LastArchiveStatus == ArchiveStatus::Ok;
}

void closeArchives(const ManualVatLine& line)
{
    // The closes may set LastArchiveStatus themselves, so the status of the work before them is
    // kept and put back.
    const std::int16_t status = LastArchiveStatus;
    switch (line.kind) {
    case ManualRegister::Purchases: ClosePurchaseVatRegister(); break;
    case ManualRegister::Sales: CloseSalesVatRegister(); break;
    case ManualRegister::Takings: CloseReceiptsVatRegister(); break;
    case ManualRegister::DeferredOnly: break;
    }
    if (writesDeferred(line))
        CloseDeferredVatArchive();
    LastArchiveStatus = status;
}

// The record standing in the archive's write buffer, appended under the counter's next value.
template <class R>
bool append(ArchiveSlot<R>& slot, std::int32_t (*appendLine)(CounterPositions), const AppendSite& site)
{
    // The append reports in two ways, and both must be good: the archive status, and a number
    // other than 0. The flush comes only after both.
    const std::int32_t number = appendLine(site.counter);
    if (!ArchiveCallOk(site.insert, LastArchiveStatus) || number == 0)
        return false;
    VmxFlush(slot.Handle);
    return true;
}

bool appendRegisterLine(const ManualVatLine& line, const QString& partyCode, const QString& rate)
{
    // Takes the month out of "dd/mm/yyyy": "15/03/2024" gives "03", the two-digit form the
    // settlement looks for.
    const QString month = line.registrationDate.mid(3, 2);
    const QString number = digits(line.documentNumber, 5);
    switch (line.kind) {
    case ManualRegister::Purchases: {
        PurchaseVatRecord& r = PurchaseVatRegister.Write;
        // The write buffer is shared and may still hold an earlier line; without the clear,
        // members not set below would carry over into this record.
        r.clear();
        r.Month = month;
        r.Protocol = digits(line.protocol, 5);
        r.DocumentNumber = digits(line.documentNumber, 6);
        r.DocumentDate = line.documentDate;
        r.SupplierCode = partyCode;
        r.TaxableAmount = line.taxable.toDouble();
        r.VatCode = line.vatCode;
        r.VatRate = rate;
        r.VatAmount = line.vat.toDouble();
        r.VatRegister = line.vatRegister;
        // Register "1" with protocol 42 gives "100042"; the padding keeps these keys in numeric
        // order within a register.
        r.RegisterAndProtocol = line.vatRegister + r.Protocol;
        r.RegistrationDate = line.registrationDate;
        return append(PurchaseVatRegister, AppendPurchaseVatLine, PurchasesSite);
    }
    case ManualRegister::Sales: {
        SalesVatRecord& r = SalesVatRegister.Write;
        r.clear();
        r.Month = month;
        r.DocumentNumber = number;
        r.DocumentDate = line.documentDate;
        r.CustomerCode = partyCode;
        r.TaxableAmount = line.taxable.toDouble();
        r.VatCode = line.vatCode;
        r.VatRate = rate;
        r.VatAmount = line.vat.toDouble();
        r.VatRegister = line.vatRegister;
        // Followed by the year-first invoice date, this text equals the InvoiceKey that
        // appendDeferredRecord builds, and the settlement uses that to pair the two. Both must pad
        // the number to the same width.
        r.RegisterAndNumber = line.vatRegister + number;
        r.RegistrationDate = line.registrationDate;
        return append(SalesVatRegister, AppendSalesVatLine, SalesSite);
    }
    case ManualRegister::Takings: {
        ReceiptsVatRecord& r = ReceiptsVatRegister.Write;
        r.clear();
        r.Month = month;
        r.TakingsNumber = number;
        r.Date = DateToYmd(line.documentDate);
        r.AmountWithVat = line.taxable.toDouble();
        r.VatCode = line.vatCode;
        r.VatRate = rate;
        r.VatAmount = line.vat.toDouble();
        r.VatRegister = line.vatRegister;
        r.RegisterAndNumber = line.vatRegister + number;
        return append(ReceiptsVatRegister, AppendReceiptsVatLine, TakingsSite);
    }
    case ManualRegister::DeferredOnly: break;
    }
    // Nothing to write in a register counts as success, so that the unit of work goes on to the
    // deferred-VAT record.
    return true;
}

// The pending deferred-VAT record of the invoice; the record written alone keeps the invoice
// number without its leading zeros.
bool appendDeferredRecord(const ManualVatLine& line, const QString& customerCode)
{
    DeferredVatRecord& r = DeferredVatArchive.Write;
    r.clear();
    const QString number = digits(line.documentNumber, 5);
    r.DocumentDate = DateToYmd(line.documentDate);
    // Register "1", number 42 and date 05/03/2024 give "10004220240305". The settlement rebuilds
    // this key from the sales line, so the padded number is used here even where DocumentNumber
    // goes without zeros.
    r.InvoiceKey = line.vatRegister + number + r.DocumentDate;
    r.DocumentNumber = line.kind == ManualRegister::DeferredOnly ? QString::number(line.documentNumber) : number;
    r.VatRegister = line.vatRegister;
    r.CustomerCode = customerCode;
    r.TaxableTotal = line.taxable.toDouble();
    r.VatTotal = line.vat.toDouble();
    // The sum is made in Money and converted once, instead of adding two amounts already turned
    // into doubles.
    r.InvoiceTotal = (line.taxable + line.vat).toDouble();
    const std::int32_t key = AppendDeferredVatRecord(DeferredSite.counter);
    return ArchiveCallOk(DeferredSite.insert, LastArchiveStatus) && key != 0;
}

// The party's code under the lock: a name renamed or removed since it was typed writes nothing.
std::optional<QString> partyCode(const ManualVatLine& line, ManualVatResult& refusal)
{
    // Takings have no party: the empty code returned here is a valid result, unlike nullopt, which
    // means that `refusal` tells why.
    if (line.kind == ManualRegister::Takings)
        return QString();
    QString code;
    const std::int16_t status = FindAccountByName(line.partyName, code);
    // A name that is gone and a name that now belongs to an account of the wrong kind get the same
    // refusal. Other failures go on to the check below and are reported as archive errors.
    if (status == ArchiveStatus::NotFound || status == ArchiveStatus::EndOfIndex
        || (status == ArchiveStatus::Ok && !PartyFitsRegister(line.partyName, line.kind))) {
        refusal = ManualVatResult::PartyMissing;
        return std::nullopt;
    }
    if (!ArchiveCallOk(CallSite(Read, ArchiveDefs::AccountArchive, siteOf(line.kind).insert.position), status)) {
        refusal = ManualVatResult::Failed;
        return std::nullopt;
    }
    return code;
}

// A deferred-VAT record written alone is checked against the closed months of the sales register.
VatRegisterKind registerKind(ManualRegister kind)
{
    switch (kind) {
    case ManualRegister::Purchases: return VatRegisterKind::Purchases;
    case ManualRegister::Takings: return VatRegisterKind::Takings;
    case ManualRegister::Sales:
    case ManualRegister::DeferredOnly: break;
    }
    return VatRegisterKind::Sales;
}

// The protocol counter of a purchase line's register; empty for the other registers.
QString protocolCounter(const ManualVatLine& line)
{
    // Register "2" gives "prot2". The empty text does double duty: it is handed to PostingLock as
    // it is, and it tells registerUnderLock that there is no counter to raise.
    return line.kind == ManualRegister::Purchases ? QStringLiteral("prot") + line.vatRegister : QString();
}

ManualVatResult registerUnderLock(const ManualVatLine& line, PostingLock& lock)
{
    // The refusals come before the unit of work, so a refused line has used no counter value and
    // has nothing to roll back.
    if (!VatMonthOpen(registerKind(line.kind), line.vatRegister, line.registrationDate.mid(3, 2)))
        return ManualVatResult::ClosedMonth;
    ManualVatResult refusal = ManualVatResult::Failed;
    const std::optional<QString> code = partyCode(line, refusal);
    if (!code)
        return refusal;
    QString rate;
    // A deferred-VAT record stores no VAT code, so a line of that kind is not refused for one and
    // its rate text stays empty.
    if (line.kind != ManualRegister::DeferredOnly) {
        const std::optional<double> percent = VatCodeRate(line.vatCode);
        if (!percent)
            return ManualVatResult::VatCodeMissing;
        rate = SignedNumberText(*percent);
    }
    // The steps are joined by &&: the first that fails skips the rest and makes the whole unit
    // fail. The protocol counter comes last, so it is raised only once the records are in.
    const bool done = RunUnitOfWork(siteOf(line.kind).insert, [&] {
        return appendRegisterLine(line, *code, rate) && (!writesDeferred(line) || appendDeferredRecord(line, *code))
            && (protocolCounter(line).isEmpty() || lock.raiseRegisterCounter(std::int32_t(line.protocol), ProtocolRaise));
    });
    return done ? ManualVatResult::Written : ManualVatResult::Failed;
}

} // namespace

bool PartyFitsRegister(const QString& name, ManualRegister kind)
{
    if (kind == ManualRegister::Takings)
        return true;
    // The flag asks for the purchase side; sales and deferred-only lines both pass false and so
    // share the customer test.
    return AccountFitsSchedule(name, kind == ManualRegister::Purchases);
}

std::optional<double> VatCodeRate(const QString& code)
{
    const VatCodeRecord* found = FindVatCode(code);
    // A code with a rate of 0 is found and returns 0; only a missing code returns nothing, so
    // callers must test the optional and not the number.
    return found ? std::optional<double>(found->Rate) : std::nullopt;
}

ManualVatResult RegisterManualVatLine(const ManualVatLine& line)
{
    // The second open can fail after the first has succeeded, so the archives are closed on this
    // path too.
    if (!openArchives(line)) {
        closeArchives(line);
        return ManualVatResult::Failed;
    }
    ManualVatResult result = ManualVatResult::Failed;
    {
        // The inner block ends the lock's life before closeArchives runs. When the lock is not
        // acquired, result keeps its starting value, Failed.
        PostingLock lock(protocolCounter(line));
        if (lock.acquired())
            result = registerUnderLock(line, lock);
        else
            ReportArchiveError(CallSite(Read, ArchiveDefs::CounterArchive, siteOf(line.kind).counter.read));
    }
    closeArchives(line);
    return result;
}
