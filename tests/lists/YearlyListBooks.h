/*
 * Gives the yearly list tests a company in a temporary folder and the means to fill it. A test
 * derives its suite from the fixture, writes names with parties() and register lines with sales()
 * and purchases(), then calls the code under test and looks at `boxes` for messages. The writers
 * go through the archive layer, so what is tested reads real records. They use ASSERT checks,
 * which on failure leave only the helper: the test itself goes on.
 */
#pragma once

#include "core/RunValues.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "lists/YearlyGathering.h"
#include "support/ChartEntries.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <gtest/gtest.h>

// Company "AB", year 2011, with its chart and both VAT registers; customers, suppliers and register
// lines written by the tests, the next year's purchase register made on demand.
struct ListParty {
    // Tests fill the fields by position and may stop before the tax code, so a new field belongs
    // at the end with a default.
    const char* code;
    const char* name;
    const char* level;
    const char* vatNumber;
    const char* taxCode = "";
};

// One register line: the name's code, the document date, the VAT code, taxable and VAT amounts.
struct RegisterLine {
    // Filled by position as well: {"00001", "05/01/2011", "22", 10, 2.2, "00009"} sets everything
    // up to `number` and leaves the rest at their defaults. Reordering fields would silently
    // change the tests' data wherever the types still fit.
    QString code;
    const char* date;
    const char* vatCode;
    double taxable;
    double vat = 0;
    QString number{};             // the document number of a sale, the protocol of a purchase
    // Read by purchases() only, like `document`; sales() ignores both.
    const char* registered = "";  // a purchase's registration date
    QString document{};           // a purchase's document number
    const char* rate = "";        // the VAT rate as the register holds it (" 22")
};

class YearlyListBooks : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the folder is there before the
    // company is chosen and outlives it.
    TempDataDir dir;
    ChosenCompany chosen{QStringLiteral("AB"), QStringLiteral("2011"),
                         {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::YearStatusArchive,
                          ArchiveDefs::SalesVatRegister, ArchiveDefs::PurchaseVatRegister}};
    ScriptedMessagePresenter boxes;
    // Shared by sales() and purchases(), so no record key repeats within a test, even over several
    // calls.
    int nextKey = 1;

    // The chart entry is put first, then read back and written again with the VAT number and tax
    // code, which the entry's own fields here do not carry. The account archive must already be
    // open.
    static void parties(std::initializer_list<ListParty> list)
    {
        for (const ListParty& p : list) {
            ASSERT_TRUE(PutChartEntry({.code = p.code, .name = QString::fromUtf8(p.name), .level = p.level}));
            AccountRecord account;
            QString indexKey, primaryKey;
            ASSERT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, p.code, indexKey, primaryKey, account), 0);
            account.VatNumber = p.vatNumber;
            account.TaxCode = p.taxCode;
            ASSERT_EQ(VmxPut(AccountArchive.Handle, p.code, account, WriteMode::Write), 0);
        }
    }
    // A blank and seven digits, zero-filled: the first key is " 0000001", the second " 0000002".
    // The fixed width keeps the keys' text order the same as the order of writing.
    QString key() { return QStringLiteral(" %1").arg(nextKey++, 7, 10, QLatin1Char('0')); }

    void sales(const std::vector<RegisterLine>& lines)
    {
        OpenSalesVatRegister();
        for (const RegisterLine& l : lines) {
            SalesVatRecord r;
            r.DocumentDate = l.date;
            r.CustomerCode = l.code;
            r.TaxableAmount = l.taxable;
            r.VatCode = l.vatCode;
            r.VatRate = l.rate;
            r.VatAmount = l.vat;
            r.DocumentNumber = l.number;
            ASSERT_EQ(VmxPut(SalesVatRegister.Handle, key(), r, WriteMode::Insert), 0);
        }
        CloseSalesVatRegister();
    }
    // Purchase lines in the register of `year` (made with its year-status archive when missing).
    void purchases(const std::vector<RegisterLine>& lines, const QString& year = QStringLiteral("2011"))
    {
        const QString name = ArchiveFullName(ArchiveDefs::PurchaseVatRegister, CompanyCode, year);
        // Only another year's archives are made here; the current year's register is among those
        // handed to `chosen`.
        if (year != CurrentYear) {
            CreateArchive(ArchiveFullName(ArchiveDefs::YearStatusArchive, CompanyCode, year), ArchiveDefs::YearStatusArchive);
            CreateArchive(name, ArchiveDefs::PurchaseVatRegister);
        }
        // The register is opened on a handle of its own, so any year can be written without
        // touching the program's global handle.
        ArchiveHandle handle = 0;
        ASSERT_EQ(VmxOpen(name, 0, 3, handle), 0);
        for (const RegisterLine& l : lines) {
            PurchaseVatRecord r;
            r.DocumentDate = l.date;
            r.SupplierCode = l.code;
            r.TaxableAmount = l.taxable;
            r.VatCode = l.vatCode;
            r.VatRate = l.rate;
            r.VatAmount = l.vat;
            r.Protocol = l.number;
            r.RegistrationDate = l.registered;
            r.DocumentNumber = l.document;
            ASSERT_EQ(VmxPut(handle, key(), r, WriteMode::Insert), 0);
        }
        VmxClose(handle);
    }

    // Puts one code in each of the five groups of the choice, at differing slots, so a mix-up of
    // groups or slots shows.
    static GatheringRequest request(AnnualListKind kind, bool withoutTaxCode = false)
    {
        GatheringRequest r{.kind = kind, .withoutTaxCode = withoutTaxCode};
        r.choice.taxable[0] = QStringLiteral("A1");
        r.choice.nonTaxable[3] = QStringLiteral("B1");
        r.choice.exempt[11] = QStringLiteral("C1");
        r.choice.vatNotShown[0] = QStringLiteral("D1");
        r.choice.vatIncluded[5] = QStringLiteral("E1");
        // The offered codes include an empty slot and "ZZ", which is offered but chosen in no
        // group.
        r.offered = {QStringLiteral("A1"), QStringLiteral("B1"), QString(), QStringLiteral("C1"), QStringLiteral("D1"),
                     QStringLiteral("E1"), QStringLiteral("ZZ")};
        return r;
    }
};


// GoogleTest finds this by argument-dependent lookup, so it must stand in QString's own namespace,
// here the global one. It makes failed comparisons print readable text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
