/*
 * Prepares books for tests that register and cancel VAT documents, and gives them ways to see what
 * changed. The constructor fills the codes, chart and counters; the destructor closes the code
 * archive. A test can take dumps() before and after an operation and compare the two lists, while
 * loggedReports() shows whether errors were logged. salesLine() supplies a complete entry that
 * fits the prepared data.
 */
#pragma once

#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/StatusReport.h"
#include "support/ChartEntries.h"
#include "support/ChosenCompany.h"
#include "support/TempDataDir.h"
#include "vat/ManualVatLine.h"

#include <QFile>
#include <gtest/gtest.h>

// Company "AB", year 2011: a customer, a supplier, an agent, two VAT codes ("01" at 22 %, "05" at
// 0 %), the three registers, the deferred-VAT archive and empty counters (the protocol counters
// among them).
struct VatBooks {
    TempDataDir dir;
    ChosenCompany chosen{"AB",
                         "2011",
                         {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::PurchaseVatRegister,
                          ArchiveDefs::SalesVatRegister, ArchiveDefs::ReceiptsVatRegister, ArchiveDefs::DeferredVatArchive}};
    VatBooks()
    {
        // Creation and opening come before putVatCode(), which writes through the global handle.
        EXPECT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
        putVatCode("01", 22);
        putVatCode("05", 0);
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{{.code = "00100", .name = "Società Forlì", .level = "c"},
                                                                         {.code = "00200", .name = "Fornitore Srl", .level = "f"},
                                                                         {.code = "00300", .name = "Agente Rossi", .level = "ag"}})
            EXPECT_TRUE(PutChartEntry(entry));
        for (const char* counter : {"mc", "ia", "iv", "ic", "is"})
            EXPECT_TRUE(ChosenCompany::putCounter(QLatin1String(counter), 0));
        // Creates the counters "prot1" to "prot9", each at 0.
        for (int n = 1; n <= 9; ++n)
            EXPECT_TRUE(ChosenCompany::putCounter(QStringLiteral("prot%1").arg(n), 0));
    }
    ~VatBooks() { VmxClose(VatCodeArchive.Handle); }
    // The code doubles as the archive key, so writing the same code twice leaves one record with
    // the later rate.
    static void putVatCode(const char* code, double rate)
    {
        VatCodeRecord vat;
        vat.Code = QLatin1String(code);
        vat.Rate = rate;
        EXPECT_EQ(VmxPut(VatCodeArchive.Handle, QLatin1String(code), vat, WriteMode::Write), 0);
    }

    // An archive's records as the dump tool prints them, without its definition line.
    static QStringList records(const ArchiveDefinition& def)
    {
        QStringList lines;
        EXPECT_EQ(archive_dump::dump(ArchiveFullName(def), lines), 0);
        // The guard matters when the dump fails and yields no lines, since removeFirst() needs a
        // list that is not empty.
        if (!lines.isEmpty())
            lines.removeFirst();
        return lines;
    }
    // Every archive the registrations and cancellations write.
    static QStringList dumps()
    {
        // The archives are read in a fixed order, so two results can be compared line by line. The
        // chart and the VAT codes are not included.
        QStringList all;
        for (const ArchiveDefinition& def : {ArchiveDefs::CounterArchive, ArchiveDefs::PurchaseVatRegister, ArchiveDefs::SalesVatRegister,
                                             ArchiveDefs::ReceiptsVatRegister, ArchiveDefs::DeferredVatArchive})
            all += records(def);
        return all;
    }
    static int loggedReports()
    {
        QFile log(EventLogPath());
        // Counts occurrences of the marker in the whole log, and a log that cannot be opened
        // counts as 0. To judge one operation, compare the values before and after it.
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("Errore: ")) : 0;
    }

    // Invoice 15 of register 2, dated 3 February, registered on 10 February: 1000 at 22 %, with
    // its deferred-VAT record.
    static ManualVatLine salesLine()
    {
        // The party is given by name and matches chart entry "00100", and code "01" is the 22 %
        // one, so 1000 gives the 220 of VAT. Each call returns a new value, so a test can change
        // one field without affecting others.
        return {.kind = ManualRegister::Sales,
                .vatRegister = QStringLiteral("2"),
                .registrationDate = QStringLiteral("10/02/2011"),
                .documentNumber = 15,
                .documentDate = QStringLiteral("03/02/2011"),
                .protocol = 0,
                .partyName = QStringLiteral("Società Forlì"),
                .taxable = Money::fromDouble(1000),
                .vatCode = QStringLiteral("01"),
                .vat = Money::fromDouble(220),
                .deferredVat = true};
    }
};
