/*
 * Sets up a chosen company with a small chart of accounts for the withholding tests, and gives
 * them shortcuts for writing and reading back registrations. Constructing the struct must come
 * first, because its static helpers work on the global archives of the company chosen at that
 * moment. Test data goes in by two paths: `payment` feeds `registered`, which runs the real
 * registration, while `putRecord` writes straight to the archive. `records` reads back what either
 * path left.
 */
#pragma once

#include "accounts/AccountLookup.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/StatusReport.h"
#include "core/money/WithholdingRules.h"
#include "support/ChartEntries.h"
#include "support/ChosenCompany.h"
#include "support/TempDataDir.h"
#include "withholding/WithholdingRegistration.h"

#include <gtest/gtest.h>

// Company "AB", year 2011: a customer (00100), two suppliers (00200 "Fornitore Srl" with its
// personal data, 00400 "Bianchi & Figli") and an agent (00300); no withholding archive yet.
struct WithholdingBooks {
    // Members are built in this order and destroyed in reverse, so the directory exists for the
    // whole life of `chosen`.
    TempDataDir dir;
    ChosenCompany chosen;
    WithholdingBooks()
    {
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{{.code = "00100", .name = "Società Forlì", .level = "c"},
                                                                         {.code = "00200", .name = "Fornitore Srl", .level = "f"},
                                                                         {.code = "00300", .name = "Agente Rossi", .level = "ag"},
                                                                         {.code = "00400", .name = "Bianchi & Figli", .level = "f"}})
            EXPECT_TRUE(PutChartEntry(entry));
        // The lookup leaves the account in `AccountArchive.Read`; copying it from there keeps the
        // code, name and level when the record is written back whole.
        EXPECT_EQ(FindAccountByCode(QStringLiteral("00200")), 0);
        AccountRecord supplier = AccountArchive.Read;
        supplier.Address = QStringLiteral("Via Roma 1");
        supplier.Town = QStringLiteral("Forlì");
        supplier.Province = QStringLiteral("FC");
        supplier.TaxCode = QStringLiteral("FRNSRL80A01D704X");
        supplier.BirthDate = QStringLiteral("01/01/1980");
        supplier.BirthTown = QStringLiteral("Cesena");
        supplier.BirthProvince = QStringLiteral("FC");
        EXPECT_EQ(VmxPut(AccountArchive.Handle, QStringLiteral("00200"), supplier, WriteMode::Write), 0);
    }

    // Amounts come in cents and the rate in percent. For 100000, 20 and 5000 the withholding is
    // 200.00 and the amount paid 1,000.00 + 50.00 - 200.00 = 850.00.
    static WithholdingPayment payment(const char* date, const char* payee, qint64 subjectCents, double rate,
                                      qint64 notSubjectCents = 0, const char* reason = "Compenso")
    {
        const Money subject = Money::fromCents(subjectCents);
        const Money withholding = WithholdingAmount(subject.toDouble(), rate);
        return {.date = QString::fromUtf8(date),
                .payeeName = QString::fromUtf8(payee),
                .subject = subject,
                .notSubject = Money::fromCents(notSubjectCents),
                .ratePercent = rate,
                .withholding = withholding,
                .paid = subject + Money::fromCents(notSubjectCents) - withholding,
                .reason = QString::fromUtf8(reason)};
    }
    static std::int32_t registered(const WithholdingPayment& p)
    {
        std::int32_t number = 0;
        EXPECT_EQ(RegisterWithholdingPayment(p, &number), WithholdingRegistrationResult::Written);
        return number;
    }

    // The archive's records as the dump tool prints them, without its definition line.
    static QStringList records()
    {
        QStringList lines;
        // A failed dump gives an empty list, just as an archive without records does.
        if (archive_dump::dump(ArchiveFullName(ArchiveDefs::WithholdingTaxArchive), lines) != 0)
            return {};
        if (!lines.isEmpty())
            lines.removeFirst();
        return lines;
    }
    // A record written under `key` as another copy (or an older version) may have left it.
    static void putRecord(const QString& key, const QString& ymd, const QString& code, double withholding)
    {
        // No number is taken from the counter here, so a test can occupy a key before the counter
        // reaches it.
        OpenWithholdingTaxArchive();
        WithholdingTaxRecord r;
        r.PaymentDate = ymd;
        r.SupplierCode = code;
        r.SupplierAndDate = code + ymd;
        // The amounts agree with the fixed rate of 20: a withholding of 5 gives a subject amount
        // of 25 and 20 paid.
        r.SubjectAmount = withholding * 5;
        r.RatePercent = 20;
        r.WithholdingTax = withholding;
        r.AmountPaid = withholding * 4;
        EXPECT_EQ(VmxPut(WithholdingTaxArchive.Handle, key, r, WriteMode::Write), 0);
        CloseWithholdingTaxArchive();
    }
};
