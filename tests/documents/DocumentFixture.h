/*
 * Builds, in a temporary data directory, a small but complete set of company books and gives tests
 * the means to post sales documents into them. The `books` member makes the directory and chooses
 * the company before SetUp runs; SetUp then fills the VAT codes, chart, counters and payment terms
 * through the global archive handles. Header, row and draft builders produce matching input for
 * the posting calls, while the dump and balance readers turn the archives into values a test can
 * compare before and after. The helpers are static, so fixtures and fault runs that make their own
 * Books can use them too.
 */
#pragma once

#include "core/archives/ProgramArchives.h"
#include "core/dates/DateForms.h"
#include "core/isam/ArchiveDump.h"
#include "core/isam/StatusReport.h"
#include "documents/CollectionPositions.h"
#include "documents/CollectionPosting.h"
#include "documents/DocumentDraft.h"
#include "documents/DocumentPosting.h"
#include "documents/SalesInvoicePositions.h"
#include "parties/OpenItemLines.h"
#include "support/ChartEntries.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/TempDataDir.h"

#include <QFile>
#include <gtest/gtest.h>

// Company "AB", year 2011, with the books a sales document posts into: a chart with the sales VAT
// and deferred VAT accounts, two revenue accounts and three customers (one paying in two remittances, one by two
// bank receipts, one without terms), VAT codes, payment terms and empty counters.
class DocumentFixture : public ::testing::Test {
public:
    // Stores the record under its own code, through the global handle, which must already be open.
    // A failed ASSERT leaves this helper but not its caller, so the codes that follow are still
    // tried.
    static void putVatCode(const char* code, double rate, int nonDeductible, const char* description)
    {
        VatCodeRecord vat;
        vat.Code = QLatin1String(code);
        vat.Rate = rate;
        vat.NonDeductiblePercent = std::int16_t(nonDeductible);
        vat.Description = QString::fromUtf8(description);
        ASSERT_EQ(VmxPut(VatCodeArchive.Handle, QLatin1String(code), vat, WriteMode::Write), 0);
    }

    // Opens the terms archive on a handle of its own and closes it again, so the archive must
    // exist but need not be open. First instalment and due day are the same for all terms written
    // here; kind and instalment count tell them apart.
    static void putTerms(const char* key, const char* description, const char* kind, int instalments)
    {
        PaymentTermsRecord terms;
        terms.Description = QString::fromUtf8(description);
        terms.Kind = QLatin1String(kind);
        terms.Instalments = std::int16_t(instalments);
        terms.FirstInstalment = 1;
        terms.DueDay = 30;
        ArchiveHandle h = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), 0, 3, h), 0);
        ASSERT_EQ(VmxPut(h, QLatin1String(key), terms, WriteMode::Write), 0);
        VmxClose(h);
    }

    // The books, on the archives of a chosen company (the chart and the counters open), with the
    // payment terms of the data directory.
    static void putBooks()
    {
        // Must come before putTerms, which opens this archive without creating it.
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::PaymentTermsArchive), ArchiveDefs::PaymentTermsArchive), 0);
        // Every parent account is listed before the accounts that name it in `.mastro` or
        // `.conto`. Customers name no parent; two of them carry the description of their payment
        // terms, and "Bianchi Srl" has none.
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00001", .name = "Crediti", .level = "m", .mastro = "00001"},
                 {.code = "00002", .name = "Debiti", .level = "m", .mastro = "00002"},
                 {.code = "00003", .name = "Ricavi", .level = "m", .mastro = "00003"},
                 {.code = "00005", .name = "Crediti clienti", .level = "cc", .mastro = "00001", .conto = "00005"},
                 {.code = "00008", .name = "Imposta Valore Aggiunto", .level = "cc", .mastro = "00002", .conto = "00008"},
                 {.code = "00009", .name = "Ricavi diversi", .level = "cc", .mastro = "00003", .conto = "00009"},
                 {.code = "00012", .name = "Iva vendite", .level = "s", .mastro = "00002", .conto = "00008"},
                 {.code = "00025", .name = "Iva ad esigibilità differita", .level = "s", .mastro = "00002", .conto = "00008"},
                 {.code = "00100", .name = "Società Forlì", .level = "c", .paymentTerms = "Rimessa diretta 30/60 gg f.m."},
                 {.code = "00101", .name = "Vendita merci", .level = "s", .mastro = "00003", .conto = "00009"},
                 {.code = "00102", .name = "Prestazioni di servizi", .level = "s", .mastro = "00003", .conto = "00009"},
                 {.code = "00103", .name = "Rossi Spa", .level = "c", .paymentTerms = "Ri.Ba. 30/60 gg f.m."},
                 {.code = "00104", .name = "Bianchi Srl", .level = "c"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
        // All start at zero, so the first document posted on these books becomes entry 1, the
        // number under which tests load it back.
        for (const char* counter : {"mc", "dati", "iv", "is", "scaclird", "scaclitr"})
            ASSERT_TRUE(ChosenCompany::putCounter(QLatin1String(counter), 0));
        // The descriptions must stay equal, letter for letter, to the `.paymentTerms` of customers
        // 00100 and 00103 above. The two differ in kind, "rd" against "rb", and each splits into
        // two instalments.
        putTerms("0001", "Rimessa diretta 30/60 gg f.m.", "rd", 2);
        putTerms("0002", "Ri.Ba. 30/60 gg f.m.", "rb", 2);
    }

    // Kept apart from putBooks so that a test can hold the codes open while it makes fresh books
    // again and again. Code and rate are easily confused: code "02" is the 10 % rate, whereas code
    // "10" is 22 % and wholly non-deductible.
    static void putVatCodes()
    {
        putVatCode("01", 22, 0, "Aliquota ordinaria 22%");
        putVatCode("02", 10, 0, "Aliquota ridotta 10%");
        putVatCode("03", 21, 0, "Aliquota 21%");
        putVatCode("04", 0.5, 0, "Aliquota 0,5%");
        putVatCode("05", 0, 0, "Esente art. 10 D.P.R. 633/72");
        putVatCode("10", 22, 100, "Aliquota 22% indetraibile");
    }

    // Creates the VAT archive before opening it, and opens it before putVatCodes writes through
    // the handle. If an assertion fails in one of the helpers, the remaining steps still run, but
    // gtest skips the test body.
    void SetUp() override
    {
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::VatCodeArchive), ArchiveDefs::VatCodeArchive), 0);
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::VatCodeArchive), 0, 3, VatCodeArchive.Handle), 0);
        putVatCodes();
        putBooks();
    }
    // Runs before the members are destroyed, so the handle is closed while the temporary directory
    // still exists.
    void TearDown() override { VmxClose(VatCodeArchive.Handle); }

    // The positions for loading, replacing and removing a posted invoice; a new one is posted with
    // SalesInvoicePositions instead.
    static constexpr const DocumentPositions& Positions = RevisedSalesInvoicePositions;

    static Money euros(double amount) { return Money::fromDouble(amount); }

    // Adds the cash account "Cassa" and its two parents, which SetUp leaves out. Helpers that post
    // a collection or payment call it first, since their header names "Cassa".
    static void putCash()
    {
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00040", .name = "Attività", .level = "m", .mastro = "00040"},
                 {.code = "00041", .name = "Disponibilità liquide", .level = "cc", .mastro = "00040", .conto = "00041"},
                 {.code = "00030", .name = "Cassa", .level = "s", .mastro = "00040", .conto = "00041"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
    }
    // An amount collected (paid, with `payment`) on account of the due date `key` of a document of
    // "Società Forlì" ("Società Forlì Forniture"), `residual` left open on `due`: the journal names
    // the document.
    static void onAccountOf(const char* key, double residual, const char* due, bool payment = false)
    {
        putCash();
        // One flag chooses the schedule here and, below, the party, the kind of posting and the
        // positions. These must agree, because the item looked up in this schedule is the one
        // posted against.
        const ScheduleKind kind = payment ? ScheduleKind::Supplier : ScheduleKind::CustomerRemittance;
        const auto item = ScheduleItemByKey(kind, QLatin1String(key));
        ASSERT_TRUE(item);
        // The caller gives what stays open, not what is paid: an item of 1000 with a residual of
        // 400 posts 600 on account.
        const Money amount = Money::fromDouble(item->amount - residual);
        // Both are taken from the schedule item, so the journal text and the item posted against
        // name the same document.
        const QString number = ScheduleInvoiceNumber(kind, item->reference), date = YmdToDate(item->documentDate);
        const CollectionHeader h{QStringLiteral("10/04/2011"), QStringLiteral("8"), QStringLiteral("10/04/2011"), QStringLiteral("Acconto"),
                                 payment ? QStringLiteral("Società Forlì Forniture") : QStringLiteral("Società Forlì"),
                                 QStringLiteral("Cassa"), amount};
        ASSERT_TRUE(PostOnAccount(payment ? SupplierPayment() : CustomerCollection(), {h, DocumentAmountText(amount), number, date},
                                  {*item, number, date}, euros(residual), YmdToDate(QLatin1String(due)),
                                  payment ? OnAccountPaymentPositions : OnAccountCollectionPositions)
                        .posted);
    }

    // An invoice of `rows` for `customer`, register 1, number 12, dated 15/03/2011.
    static DocumentHeader header(const DocumentRows& rows, const char* customer = "Società Forlì", const char* number = "12")
    {
        // The first date is the registration date, the second the document date. The total is
        // computed from the rows, so changed rows cannot disagree with it. The customer is read as
        // UTF-8 because of names such as "Società Forlì".
        return {QStringLiteral("15/03/2011"), QStringLiteral("1"),  QLatin1String(number), QStringLiteral("15/03/2011"),
                QStringLiteral("Fattura vendita"), QString::fromUtf8(customer), DocumentTotal(rows)};
    }
    // Two rows on "Vendita merci" (22 % and 10 %) and one on "Prestazioni di servizi" at 22 %.
    static DocumentRows threeRows()
    {
        // The VAT amounts are written out, not computed, and total 350, for a document of 2050.
        // The rows group differently by account and by VAT code: 1200 and 500 by account, but 1500
        // at 22 % and 200 at 10 % by code.
        DocumentRows rows;
        rows[0] = {QStringLiteral("Vendita merci"), euros(1000), QStringLiteral("01"), euros(220)};
        rows[1] = {QStringLiteral("Vendita merci"), euros(200), QStringLiteral("02"), euros(20)};
        rows[2] = {QStringLiteral("Prestazioni di servizi"), euros(500), QStringLiteral("01"), euros(110)};
        return rows;
    }
    static DocumentDraft draft(const DocumentRows& rows, const char* customer = "Società Forlì", const char* number = "12")
    {
        return MakeDocumentDraft(SalesInvoiceKind, header(rows, customer, number), rows);
    }
    // Differs from draft() in the document kind alone, and is posted with the deferred VAT
    // positions.
    static DocumentDraft deferredDraft(const DocumentRows& rows, const char* customer = "Società Forlì", const char* number = "12")
    {
        return MakeDocumentDraft(DeferredVatSalesInvoiceKind, header(rows, customer, number), rows);
    }
    // A credit note of `rows` crediting invoice 7 of 10 January 2010.
    static DocumentDraft creditNoteDraft(const DocumentRows& rows, const char* customer = "Società Forlì", const char* number = "12")
    {
        // Starts from the invoice header, so `number` is the note's own number and the amounts
        // stay positive. The credited invoice belongs to the previous year and is not among the
        // fixture's books.
        DocumentHeader h = header(rows, customer, number);
        h.description = QStringLiteral("Nota credito");
        h.creditedNumber = QStringLiteral("7");
        h.creditedDate = QStringLiteral("10/01/2010");
        return MakeDocumentDraft(CustomerCreditNoteKind, h, rows);
    }

    // An archive of the company and year without its definition line.
    static QStringList records(const ArchiveDefinition& def)
    {
        QStringList lines;
        // EXPECT, because an ASSERT cannot be used in a function that returns a value; a failed
        // dump is recorded and the lines gathered so far are returned.
        EXPECT_EQ(archive_dump::dump(ArchiveFullName(def), lines), 0);
        // QStringList must not be empty when removeFirst is called.
        if (!lines.isEmpty())
            lines.removeFirst();
        return lines;
    }
    // Every archive a posting writes.
    static QStringList dumps()
    {
        // The fixed order makes two dumps comparable with ==. Counters and accounts are included,
        // so a refused posting that used up a number or moved a balance shows up as well as a
        // stray row. Derived fixtures add the archives of their own documents.
        QStringList all;
        for (const ArchiveDefinition& def : {ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive, ArchiveDefs::EntryRowArchive,
                                             ArchiveDefs::AccountArchive, ArchiveDefs::SalesVatRegister,
                                             ArchiveDefs::CustomerRemittanceSchedule, ArchiveDefs::CustomerBankReceiptSchedule,
                                             ArchiveDefs::DeferredVatArchive})
            all += records(def);
        return all;
    }
    static std::pair<Money, Money> progressives(const char* code)
    {
        // Returns the debit first and the credit second, as Money, so they can be compared exactly
        // with sums of journal lines.
        AccountRecord account;
        QString indexKey, primaryKey;
        EXPECT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QLatin1String(code), indexKey, primaryKey, account), 0) << code;
        return {Money::fromDouble(account.ProgressiveDebit), Money::fromDouble(account.ProgressiveCredit)};
    }
    static int loggedReports()
    {
        // Counts each occurrence of the marker in the whole log, not just the latest; a log that
        // cannot be opened counts as no reports.
        QFile log(EventLogPath());
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count("Errore: ")) : 0;
    }

    // A data directory with company "AB", year 2011, and the archives of the postings.
    struct Books {
        // Declared before `chosen`, so the directory exists when the company is set up and is
        // removed after the company is gone.
        TempDataDir dir;
        // The same eight archives that dumps() reads; one added there must be added here too.
        ChosenCompany chosen{"AB",
                             "2011",
                             {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                              ArchiveDefs::EntryRowArchive, ArchiveDefs::SalesVatRegister, ArchiveDefs::CustomerRemittanceSchedule,
                              ArchiveDefs::CustomerBankReceiptSchedule, ArchiveDefs::DeferredVatArchive}};
    };

    Books books;
    // Collects messages and beeps in place of real boxes. They accumulate, so a test clears them
    // before counting those of a single call.
    ScriptedMessagePresenter boxes;
};
