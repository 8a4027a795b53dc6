/*
 * Keeps the VAT books of a settlement test as an object that the test holds as a member: the
 * constructor opens and fills the VAT codes, and the destructor closes them. purchase(), sale()
 * and takings() each write one register line through put(), while deferred() opens its archive
 * itself; both ways draw keys from `next`. putBalances() and balances() write and read the single
 * balances record, so a test can state the earlier periods and then check what a settlement
 * stored. The code under test reads the same archives, with the VAT codes reached through the
 * global VatCodeArchive.Handle.
 */
#pragma once

#include "core/archives/ProgramArchives.h"
#include "core/dates/ItalianNames.h"
#include "core/dates/MonthNames.h"
#include "support/ChosenCompany.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

// Company "AB", year 2011, with the three VAT registers, the deferred-VAT list and the balances
// record "1" at 0, written record by record so that each test states exactly what the registers
// hold. Codes: "01" 22 %, "10" 10 %, "ND" 22 % non-deductible, "E1" 0 % "Esente art. 10",
// "04" 4 %, in slots 1 to 5.
struct SettlementBooks {
    TempDataDir dir;
    ChosenCompany chosen{"AB",
                         "2011",
                         {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::PurchaseVatRegister,
                          ArchiveDefs::SalesVatRegister, ArchiveDefs::ReceiptsVatRegister, ArchiveDefs::DeferredVatArchive,
                          ArchiveDefs::VatBalanceArchive}};
    // Shared by the registers and the deferred list, so a key number is not repeated within one
    // object.
    int next = 0;

    SettlementBooks()
    {
        // The VAT code archive is outside the list given to `chosen`, so it needs its own creation
        // and opening before putCode() is called.
        EXPECT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
        // Every slot has its record, as installed; a blank code is a free slot.
        for (int slot = 0; slot < 25; ++slot)
            putCode(slot == 0 ? "0" : QStringLiteral("%1").arg(slot, 2, 10, QChar(u'0')).toLatin1().constData(), "", 0, false, "");
        // The slot key and the code differ from slot 2 on: slot "04" holds code "E1", while code
        // "04" sits in slot "05". Register lines name the code, not the slot.
        putCode("01", "01", 22, false, "Aliquota ordinaria");
        putCode("02", "10", 10, false, "Aliquota ridotta");
        putCode("03", "ND", 22, true, "Indetraibile");
        putCode("04", "E1", 0, false, "Esente art. 10");
        putCode("05", "04", 4, false, "Aliquota minima");
        // An empty initialiser makes thirteen zeros, so record "1" exists and balances() can read
        // it from the start.
        putBalances({});
        for (int m = 1; m <= 12; ++m)
            MonthNames[m] = QString::fromUtf8(ItalianMonthNames[m - 1]);
        // The company's details are set directly in the shared in-memory record; nothing is
        // written to an archive here.
        CompanyArchive.Read.Name = QStringLiteral("Società Forlì Srl");
        CompanyArchive.Read.Address = QStringLiteral("Via Roma 1");
        CompanyArchive.Read.Town = QStringLiteral("Forlì");
        CompanyArchive.Read.VatNumber = QStringLiteral("01234567890");
    }
    // The body of a destructor runs before members are destroyed, so the archive is closed while
    // its directory is still there.
    ~SettlementBooks() { VmxClose(VatCodeArchive.Handle); }

    // The flag becomes a share of 100 or 0 per cent; no partial share can be set this way. Writing
    // to an existing key replaces its record, as the constructor does with its blank slots.
    static void putCode(const char* key, const char* code, double rate, bool nonDeductible, const char* description)
    {
        VatCodeRecord vat;
        vat.Code = QLatin1String(code);
        vat.Rate = rate;
        vat.NonDeductiblePercent = nonDeductible ? 100 : 0;
        vat.Description = QString::fromUtf8(description);
        EXPECT_EQ(VmxPut(VatCodeArchive.Handle, QLatin1String(key), vat, WriteMode::Write), 0);
    }

    template <class R>
    void put(const ArchiveDefinition& archive, const R& record)
    {
        // Without an open archive there is nothing to write to, so a failed opening ends the call.
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(archive), 0, 3, h), 0);
        // The key is a blank and seven digits, " 0000001" for the first record. EXPECT rather than
        // ASSERT lets a failed write go on to VmxClose.
        EXPECT_EQ(VmxPut(h, QStringLiteral(" %1").arg(++next, 7, 10, QChar(u'0')), record, WriteMode::Insert), 0);
        VmxClose(h);
    }

    // `month` is the two-digit text stored in the line, such as "03". Fields not set here keep the
    // record's defaults.
    void purchase(const char* month, const char* code, double taxable, double vat, const char* vatRegister = "1")
    {
        PurchaseVatRecord line;
        line.Month = QLatin1String(month);
        line.VatCode = QLatin1String(code);
        line.TaxableAmount = taxable;
        line.VatAmount = vat;
        line.VatRegister = QLatin1String(vatRegister);
        put(ArchiveDefs::PurchaseVatRegister, line);
    }
    // A sales line of invoice `number` ("00015") of register `vatRegister`, dated "dd/mm/yyyy".
    void sale(const char* month, const char* vatRegister, const char* number, const char* date, const char* code, double taxable,
              double vat)
    {
        SalesVatRecord line;
        line.Month = QLatin1String(month);
        line.DocumentNumber = QLatin1String(number);
        line.DocumentDate = QLatin1String(date);
        line.VatCode = QLatin1String(code);
        line.TaxableAmount = taxable;
        line.VatAmount = vat;
        line.VatRegister = QLatin1String(vatRegister);
        // Register "1" and number "00002" give "100002". For an invoice dated 10/06/2011, the
        // matching deferred() key is that text followed by "20110610".
        line.RegisterAndNumber = QLatin1String(vatRegister) + QLatin1String(number);
        put(ArchiveDefs::SalesVatRegister, line);
    }
    // `amount` includes the VAT: 110 with VAT 10 stands for 100 net. The line is always put in
    // register "1".
    void takings(const char* month, const char* code, double amount, double vat)
    {
        ReceiptsVatRecord line;
        line.Month = QLatin1String(month);
        line.VatCode = QLatin1String(code);
        line.AmountWithVat = amount;
        line.VatAmount = vat;
        line.VatRegister = QStringLiteral("1");
        put(ArchiveDefs::ReceiptsVatRegister, line);
    }
    // The deferred-VAT record of invoice `invoiceKey` (register, number, "yyyymmdd"), collected on
    // `collected` ("yyyymmdd", empty while deferred).
    void deferred(const char* invoiceKey, const char* collected, double taxable, double vat)
    {
        DeferredVatRecord record;
        record.InvoiceKey = QLatin1String(invoiceKey);
        // The register is the first character of the key, so "10009020101120" belongs to register
        // "1"; a longer register number would be cut.
        record.VatRegister = record.InvoiceKey.left(1);
        record.CollectionDate = QLatin1String(collected);
        record.TaxableTotal = taxable;
        record.VatTotal = vat;
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::DeferredVatArchive), 0, 3, h), 0);
        // Here the key is eight digits with no leading blank, unlike the keys made by put().
        EXPECT_EQ(VmxPut(h, QStringLiteral("%1").arg(++next, 8, 10, QChar(u'0')), record, WriteMode::Insert), 0);
        VmxClose(h);
    }
    // Elements 1..13 of the balances record.
    static void putBalances(const std::array<double, 13>& balances)
    {
        // The whole record is replaced, so elements left out of a short list become 0: {10, 0, 0,
        // 0, 25} sets periods 1 and 5 and clears the others, the previous year's credit included.
        VatBalanceRecord record;
        for (int e = 1; e <= 12; ++e)
            record.period(e) = balances[std::size_t(e - 1)];
        // The thirteenth value has its own field and lies outside period(), which is used here for
        // 1 to 12.
        record.PreviousYearCredit = balances[12];
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatBalanceArchive), 0, 3, h), 0);
        EXPECT_EQ(VmxPut(h, QStringLiteral("1"), record, WriteMode::Write), 0);
        VmxClose(h);
    }
    // Positions count from 0, so February's balance is balances()[1] and the previous year's
    // credit is balances()[12]. The record is read from the archive at each call, so a settlement
    // stored in between is seen.
    static std::array<double, 13> balances()
    {
        std::array<double, 13> out{};
        ArchiveHandle h = 0;
        EXPECT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatBalanceArchive), 0, 3, h), 0);
        VatBalanceRecord record;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(h, 0, ReadMode::Equal, QStringLiteral("1"), indexKey, primaryKey, record), 0);
        VmxClose(h);
        for (int e = 1; e <= 12; ++e)
            out[std::size_t(e - 1)] = record.period(e);
        out[12] = record.PreviousYearCredit;
        return out;
    }
};
