#pragma once

#include "DocumentFixture.h"
#include "documents/TakingsPositions.h"
#include "documents/TakingsPosting.h"

// Company "AB", year 2011, with the books takings post into: the takings VAT account, a cash
// sottoconto the takings are debited to, the revenue sottoconti of the sales fixture, the
// takings register and its counters.
class TakingsFixture : public DocumentFixture {
public:
    static void putTakingsBooks()
    {
        ASSERT_EQ(CreateArchive(ArchiveFullName(ArchiveDefs::ReceiptsVatRegister), ArchiveDefs::ReceiptsVatRegister), 0);
        for (const ChartEntry& entry : std::initializer_list<ChartEntry>{
                 {.code = "00013", .name = "Iva corrispettivi", .level = "s", .mastro = "00002", .conto = "00008"},
                 {.code = "00016", .name = "Cassa e banche", .level = "cc", .mastro = "00001", .conto = "00016"},
                 {.code = "00300", .name = "Cassa Forlì", .level = "s", .mastro = "00001", .conto = "00016"}})
            ASSERT_TRUE(PutChartEntry(entry)) << entry.code.toStdString();
        for (const char* counter : {"ic", "co1", "co2"})
            ASSERT_TRUE(ChosenCompany::putCounter(QLatin1String(counter), 0));
    }

    void SetUp() override
    {
        DocumentFixture::SetUp();
        putTakingsBooks();
    }

    // A row typed with its VAT: the VAT taken out of `gross` at the code's rate.
    static DocumentRow grossRow(const char* account, double gross, const char* code, double rate)
    {
        const ExtractedVat split = ExtractVat(euros(gross), rate);
        return {QString::fromUtf8(account), split.net, QLatin1String(code), split.vat};
    }
    // Three rows on "Vendita merci", two at 22 % and one at 10 %, typed as 122,00, 10,00 and
    // 10,00 with their VAT.
    static DocumentRows takingsRows()
    {
        DocumentRows rows;
        rows[0] = grossRow("Vendita merci", 122, "01", 22);
        rows[1] = grossRow("Vendita merci", 10, "01", 22);
        rows[2] = grossRow("Vendita merci", 10, "02", 10);
        return rows;
    }
    static DocumentHeader takingsHeader(const DocumentRows& rows, const char* number = "7", const char* vatRegister = "1")
    {
        return {QStringLiteral("15/03/2011"), QLatin1String(vatRegister), QLatin1String(number), QStringLiteral("14/03/2011"),
                QStringLiteral("Corrispettivo"), QStringLiteral("Cassa Forlì"), DocumentTotal(rows)};
    }
    static DocumentDraft takings(const char* number, const DocumentRows& rows = takingsRows(), const char* vatRegister = "1")
    {
        return MakeTakingsDraft(takingsHeader(rows, number, vatRegister), rows);
    }

    static QStringList takingsDumps()
    {
        QStringList all;
        for (const ArchiveDefinition& def : {ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive, ArchiveDefs::EntryRowArchive,
                                             ArchiveDefs::AccountArchive, ArchiveDefs::ReceiptsVatRegister})
            all += records(def);
        return all;
    }
};
