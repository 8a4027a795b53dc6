/*
 * Sets up a company's VAT books for a test to fill with short literal lines and print. SetUp()
 * prepares the month names, VAT codes, chart entries and counters. After that, sales(),
 * purchases() and takings() turn their lines into records and pass them through putLines() to
 * put(), which draws keys from one shared number; deferred() writes its archive apart from that
 * path. A test can build a request with choices() and hand it to previewed() for the text of the
 * pages. The VAT code archive stays open through the global VatCodeArchive.Handle until
 * TearDown().
 */
#pragma once

#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "core/dates/MonthNames.h"
#include "core/dates/ItalianNames.h"
#include "core/print/PrintSettings.h"
#include "support/ChartEntries.h"
#include "support/ChosenCompany.h"
#include "support/PrintedBookChecks.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"
#include "vat/RegisterPrint.h"

#include <gtest/gtest.h>

// Company "AB", year 2011, "Azienda di prova" in Forlì, with a customer and a supplier, the VAT
// code table (22 %, 10 %, 4 % not deductible, two exempt codes) and the three registers empty.
class RegisterPrintFixture : public ::testing::Test {
protected:
    // The code archive must exist and be open before putVatCode() can write through its handle, so
    // creation, opening and filling keep this order.
    void SetUp() override
    {
        // MonthNames is used from index 1 while the source array starts at 0: month 3 takes
        // ItalianMonthNames[2].
        for (int m = 1; m <= 12; ++m)
            MonthNames[m] = QString::fromUtf8(ItalianMonthNames[m - 1]);
        SetBookCompany();
        // This archive is not in the list given to `chosen`, so it is created and opened here by
        // hand.
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
        // Blank records go into slots 0 to 24 first; slots 1 to 5 are then overwritten, which
        // leaves slot 0 and slots 6 to 24 present with an empty code.
        for (int slot = 0; slot < 25; ++slot)
            putVatCode(slot, "", 0, 0, "");
        putVatCode(1, "22", 22, 0, "Iva 22%");
        putVatCode(2, "10", 10, 0, "Iva 10%");
        putVatCode(3, "ND", 4, 100, "Indetraibile");
        putVatCode(4, "E", 0, 0, "Esente art. 10");
        putVatCode(5, "FC", 0, 100, "Fuori campo iva");
        ASSERT_TRUE(PutChartEntry({.code = "00100", .name = "Società Forlì", .level = "c"}));
        ASSERT_TRUE(PutChartEntry({.code = "00200", .name = "Fornitore Srl", .level = "f"}));
        // These counters get a record at 0 so that counter() finds them even before anything has
        // been printed.
        for (const char* counter : {"regiv1", "regiv2", "regia1", "regia2"})
            ASSERT_TRUE(ChosenCompany::putCounter(QLatin1String(counter), 0));
    }
    // Runs before the members are destroyed, so the handle is closed while `dir` and `chosen`
    // still exist.
    void TearDown() override { VmxClose(VatCodeArchive.Handle); }

    // Needs VatCodeArchive.Handle open. Slot 0 has the one-character key "0" and the others two
    // digits, so slot 3 is "03". WriteMode::Write accepts both a new key and one already there,
    // which lets SetUp() replace its blank slots.
    static void putVatCode(int slot, const char* code, double rate, int nonDeductible, const char* description)
    {
        VatCodeRecord vat;
        vat.Code = QLatin1String(code);
        vat.Rate = rate;
        vat.NonDeductiblePercent = std::int16_t(nonDeductible);
        vat.Description = QString::fromUtf8(description);
        ASSERT_EQ(VmxPut(VatCodeArchive.Handle, slot == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(slot, 2, 10, QChar(u'0')), vat,
                         WriteMode::Write),
                  0);
    }

    // Records written in one opening of their register, under keys following on from the last.
    template <class R>
    void put(const ArchiveDefinition& archive, const std::vector<R>& records)
    {
        // Each call opens its own handle and closes it after the last record, so the lines are
        // stored before the print under test opens the register.
        ArchiveHandle handle = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(archive), 0, 3, handle), 0);
        // The key number rises before use and runs on across calls and registers: two sales lines
        // followed by one purchase line take 1, 2 and 3.
        for (const R& r : records)
            ASSERT_EQ(VmxPut(handle, BlankLedKey(++m_keys), r, WriteMode::Insert), 0);
        VmxClose(handle);
    }
    // One record made by `make` for each of `lines`, written as put() writes them.
    template <class Line, class Make>
    void putLines(const ArchiveDefinition& archive, std::initializer_list<Line> lines, Make make)
    {
        // The record type is deduced from what `make` returns. The call inside decltype is never
        // executed, so a `make` that counts its calls, as in takings(), does not skip a number.
        std::vector<decltype(make(*lines.begin()))> records;
        for (const Line& line : lines)
            records.push_back(make(line));
        put(archive, records);
    }
    // Pads with zeros on the left: digits(7, 5) gives "00007". A value wider than `width` is not
    // cut.
    static QString digits(int value, int width) { return QStringLiteral("%1").arg(value, width, 10, QChar(u'0')); }

    // A sales line: register, month of registration, number, VAT code, taxable and VAT.
    struct Sale {
        const char* vatRegister;
        int month;
        int number;
        const char* code;
        double taxable;
        double vat;
        const char* customer = "00100";
    };
    void sales(std::initializer_list<Sale> lines)
    {
        // Register "1", month 3, number 7 becomes Month "03", DocumentNumber "00007", DocumentDate
        // "02/03/2011", RegistrationDate "05/03/2011" and RegisterAndNumber "100007". The day
        // numbers are fixed, so the month alone moves a line in time.
        putLines(ArchiveDefs::SalesVatRegister, lines, [](const Sale& s) {
            SalesVatRecord r;
            r.Month = digits(s.month, 2);
            r.DocumentNumber = digits(s.number, 5);
            r.DocumentDate = QStringLiteral("02/%1/2011").arg(r.Month);
            r.CustomerCode = QLatin1String(s.customer);
            r.TaxableAmount = s.taxable;
            r.VatCode = QLatin1String(s.code);
            // The rate text is the same whatever the line's code; a line with code "10" still
            // carries " 22" here.
            r.VatRate = QStringLiteral(" 22");
            r.VatAmount = s.vat;
            r.VatRegister = QLatin1String(s.vatRegister);
            r.RegisterAndNumber = r.VatRegister + r.DocumentNumber;
            r.RegistrationDate = QStringLiteral("05/%1/2011").arg(r.Month);
            return r;
        });
    }
    struct Purchase {
        const char* vatRegister;
        int month;
        int protocol;
        const char* code;
        double taxable;
        double vat;
        // The supplier's document number is independent of the protocol, so lines that leave it
        // out share "000015".
        const char* number = "000015";
    };
    void purchases(std::initializer_list<Purchase> lines)
    {
        // Protocol 7 of register "1" gives RegisterAndProtocol "100007". The supplier is fixed to
        // the "00200" entry that SetUp() puts in the chart.
        putLines(ArchiveDefs::PurchaseVatRegister, lines, [](const Purchase& p) {
            PurchaseVatRecord r;
            r.Month = digits(p.month, 2);
            r.Protocol = digits(p.protocol, 5);
            r.DocumentNumber = QLatin1String(p.number);
            r.DocumentDate = QStringLiteral("01/%1/2011").arg(r.Month);
            r.SupplierCode = QStringLiteral("00200");
            r.TaxableAmount = p.taxable;
            r.VatCode = QLatin1String(p.code);
            r.VatRate = QStringLiteral(" 10");
            r.VatAmount = p.vat;
            r.VatRegister = QLatin1String(p.vatRegister);
            r.RegisterAndProtocol = r.VatRegister + r.Protocol;
            r.RegistrationDate = QStringLiteral("03/%1/2011").arg(r.Month);
            return r;
        });
    }
    struct Takings {
        const char* vatRegister;
        const char* date;  // "yyyymmdd"
        const char* code;
        double taxable;
        double vat;
    };
    void takings(std::initializer_list<Takings> lines)
    {
        // Numbering follows the order of the list and starts again at 00001 with each call, so
        // takings that need distinct numbers within a register belong in a single call.
        int number = 0;
        putLines(ArchiveDefs::ReceiptsVatRegister, lines, [&](const Takings& t) {
            ReceiptsVatRecord r;
            r.Date = QLatin1String(t.date);
            // Month is cut from the date: "20110315" gives "03".
            r.Month = r.Date.mid(4, 2);
            r.TakingsNumber = digits(++number, 5);
            // The `taxable` figure is stored as given, with no VAT added to it.
            r.AmountWithVat = t.taxable;
            r.VatCode = QLatin1String(t.code);
            r.VatRate = QStringLiteral(" 22");
            r.VatAmount = t.vat;
            r.VatRegister = QLatin1String(t.vatRegister);
            r.RegisterAndNumber = r.VatRegister + r.TakingsNumber;
            return r;
        });
    }
    // The deferred-VAT record of sales invoice `number` of register `vatRegister` dated in `month`.
    void deferred(const char* vatRegister, int month, int number, double taxable, double vat)
    {
        // Day 02 is the day sales() gives its invoices, so both describe the same document:
        // register "1", month 3, number 7 gives InvoiceKey "10000720110302", which is that sale's
        // RegisterAndNumber followed by its date.
        DeferredVatRecord r;
        const QString five = digits(number, 5);
        r.DocumentDate = QStringLiteral("2011") + digits(month, 2) + QStringLiteral("02");
        r.InvoiceKey = QLatin1String(vatRegister) + five + r.DocumentDate;
        r.DocumentNumber = five;
        r.VatRegister = QLatin1String(vatRegister);
        r.TaxableTotal = taxable;
        r.VatTotal = vat;
        ArchiveHandle handle = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::DeferredVatArchive), 0, 3, handle), 0);
        // The key comes from the number alone, so invoices of different registers need different
        // numbers to keep separate records.
        ASSERT_EQ(VmxPut(handle, EightDigitKey(number), r, WriteMode::Write), 0);
        VmxClose(handle);
    }

    // Reads through the open CounterArchive handle. A missing counter fails the test under its
    // name but still returns a record, because ASSERT cannot be used in a function that returns a
    // value.
    static CounterRecord counter(const QString& name)
    {
        CounterRecord record;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(CounterArchive.Handle, 0, ReadMode::Equal, name, indexKey, primaryKey, record), 0) << name.toStdString();
        return record;
    }

    static RegisterPrintChoices choices(VatRegisterBook book, int month, const char* vatRegister = "1")
    {
        RegisterPrintChoices c;
        c.book = book;
        c.vatRegister = QLatin1String(vatRegister);
        c.month = month;
        // The heading is built from the register already stored in `c`, so that assignment has to
        // come first.
        c.heading = RegisterHeadingText(book, c.vatRegister, month);
        return c;
    }

    // The one document previewed by a trial print.
    std::vector<QStringList> previewed(RegisterPrintChoices c)
    {
        // `c` is a copy, so the caller's choices keep their own preview setting and can be reused
        // for a final print.
        c.options.preview = true;
        // Clearing first makes the count below cover this print alone, even when a test previews
        // several times.
        preview.shown.clear();
        EXPECT_FALSE(PrintVatRegister(c)) << "a trial print records nothing";
        std::vector<QStringList> result;
        EXPECT_EQ(preview.shown.size(), 1u);
        // The size check above does not stop the function, so this guard keeps shown[0] from being
        // read when nothing was previewed; the result is then empty. Pages are numbered from 1.
        if (!preview.shown.empty()) {
            for (int page = 1; page <= preview.shown[0].pageCount(); ++page)
                result.push_back(preview.shown[0].pageText(page));
        }
        return result;
    }

    // Members are built in this order and destroyed in reverse: the application comes first and
    // goes last, and `dir` outlives `chosen`.
    WidgetTestApp app;
    TempDataDir dir;
    ChosenCompany chosen{"AB",
                         "2011",
                         {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::SalesVatRegister,
                          ArchiveDefs::PurchaseVatRegister, ArchiveDefs::ReceiptsVatRegister, ArchiveDefs::DeferredVatArchive}};
    ScriptedMessagePresenter boxes;
    ScriptedPreview preview;
    ScriptedPrinter printer;
    // GoogleTest makes a new fixture object for each test, so keys start again from 1.
    int m_keys = 0;
};
