/*
 * Stores one payment as a numbered registration. The order is open the archive, lock the counter,
 * look the payee up again, then write counter and record in one unit of work; closing and
 * unlocking follow whatever the outcome.
 */
#include "withholding/WithholdingRegistration.h"

#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/Counters.h"
#include "core/counters/NumberedAppends.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveCall.h"
#include "core/isam/UnitOfWork.h"
#include "withholding/WithholdingPayees.h"

namespace {

using namespace ArchiveOperation;

const QString Counter = QStringLiteral("mra");
constexpr CounterPositions CounterSites{8109, 8110};
const ArchiveCallSite InsertSite = CallSite(Write, ArchiveDefs::WithholdingTaxArchive, 8852);

void fillRecord(const WithholdingPayment& payment, const QString& code)
{
    // The write buffer is shared, so it is cleared first lest members of an earlier record remain.
    WithholdingTaxRecord& r = WithholdingTaxArchive.Write;
    r.clear();
    r.PaymentDate = DateToYmd(payment.date);
    r.SupplierCode = code;
    // Built from the date just converted, so it must follow it: 00012 and 20240315 give
    // 0001220240315, the key the yearly payee scans search by.
    r.SupplierAndDate = code + r.PaymentDate;
    r.SubjectAmount = payment.subject.toDouble();
    r.NotSubjectAmount = payment.notSubject.toDouble();
    r.RatePercent = payment.ratePercent;
    r.WithholdingTax = payment.withholding.toDouble();
    r.AmountPaid = payment.paid.toDouble();
    r.Reason = payment.reason;
}

WithholdingRegistrationResult registerUnderLock(const WithholdingPayment& payment, std::int32_t& number)
{
    // The name is checked again under the lock: one renamed, removed or never a payee's writes nothing.
    QString code;
    if (!FindWithholdingPayee(payment.payeeName, code))
        return WithholdingRegistrationResult::PayeeRefused;
    const bool written = RunUnitOfWork(InsertSite, [&] {
        fillRecord(payment, code);
        number = AppendWithholdingRecord(CounterSites);
        // Both tests must hold for the unit to be kept: a good status and a number other than 0.
        return ArchiveCallOk(InsertSite, LastArchiveStatus) && number != 0;
    });
    return written ? WithholdingRegistrationResult::Written : WithholdingRegistrationResult::Failed;
}

} // namespace

WithholdingRegistrationResult RegisterWithholdingPayment(const WithholdingPayment& payment, std::int32_t* number)
{
    // Opened before the lock and the unit, so that no unit that may roll back creates the archive.
    OpenWithholdingTaxArchive();
    if (LastArchiveStatus != ArchiveStatus::Ok) {
        CloseWithholdingTaxArchive();
        return WithholdingRegistrationResult::Failed;
    }
    WithholdingRegistrationResult result = WithholdingRegistrationResult::Failed;
    std::int32_t written = 0;
    if (LockCounter(Counter)) {
        result = registerUnderLock(payment, written);
        // Closing and unlocking may change the shared status, so the one left by the registration
        // is put back for the caller.
        const std::int16_t status = LastArchiveStatus;
        CloseWithholdingTaxArchive();
        UnlockCounter(Counter);
        LastArchiveStatus = status;
    } else {
        ReportArchiveError(CallSite(Read, ArchiveDefs::CounterArchive, CounterSites.read));
        CloseWithholdingTaxArchive();
    }
    // A failed unit may already have set a number; the caller gets 0 unless the record was
    // written.
    if (number)
        *number = result == WithholdingRegistrationResult::Written ? written : 0;
    return result;
}
