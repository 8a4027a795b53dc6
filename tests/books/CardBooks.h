#pragma once

#include "core/archives/ProgramArchives.h"
#include "core/counters/CounterKeys.h"
#include "support/ChartEntries.h"
#include "support/ChosenCompany.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <gtest/gtest.h>

// Lines as one text, for comparisons whose failures show the lines.
inline std::string Joined(const QStringList& lines)
{
    return lines.join(u'\n').toStdString();
}

// Books of company "AB", year 2011, with a sottoconto, customers, suppliers and an agent, whose
// journal lines a test writes as a posting leaves them, and the year status of the opening entry.
class CardBooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
        const ChartEntry accounts[] = {
            {QStringLiteral("00001"), QStringLiteral("Attività"), QStringLiteral("m")},
            {QStringLiteral("00101"), QStringLiteral("Banca Forlì & C."), QStringLiteral("s"), {}, {}, {}, 1000, 1250.5, 0},
            {QStringLiteral("00201"), QStringLiteral("Società Alfa"), QStringLiteral("c"), {}, {}, {}, 0, 222.3, 122.3},
            {QStringLiteral("00202"), QStringLiteral("Cliente Zero"), QStringLiteral("c")},
            {QStringLiteral("00301"), QStringLiteral("Fornitore Beta"), QStringLiteral("f"), {}, {}, {}, 0, 10, 30},
            {QStringLiteral("00302"), QStringLiteral("Fornitore Saldato"), QStringLiteral("f"), {}, {}, {}, 0, 50, 50},
            {QStringLiteral("00303"), QStringLiteral("Fornitore Fermo"), QStringLiteral("f"), {}, {}, {}, 75},
            {QStringLiteral("00401"), QStringLiteral("Agente Gamma"), QStringLiteral("ag"), {}, {}, {}, 0, 0, 5},
        };
        for (const ChartEntry& account : accounts)
            ASSERT_TRUE(PutChartEntry(account)) << account.code.toStdString();
        openingEntry("");
    }

    struct Line {
        const char* date;      // registration date, "yyyymmdd"
        const char* entry;
        const char* kind;
        const char* account;
        double debit;
        double credit;
        const char* description;
        const char* document = "";
        const char* documentDate = "";
        const char* protocol = "";
        const char* vatRegister = "";
        bool openItem = false;  // the line carries the reference of its document
    };

    // Line `number` as a posting writes it.
    static void put(int number, const Line& l)
    {
        JournalLineRecord line;
        line.RegistrationDate = QLatin1String(l.date);
        line.DocumentNumber = QLatin1String(l.document);
        line.DocumentDate = QLatin1String(l.documentDate);
        line.VatProtocol = QLatin1String(l.protocol);
        line.AccountCode = QLatin1String(l.account);
        line.Debit = l.debit;
        line.Credit = l.credit;
        line.EntryNumber = QLatin1String(l.entry);
        line.Description = QString::fromUtf8(l.description);
        if (l.openItem)
            line.OpenItemReference = line.AccountCode + line.DocumentDate + line.DocumentNumber;
        line.AccountCardKey = line.AccountCode + line.RegistrationDate;
        line.JournalBookKey = line.RegistrationDate + line.DocumentNumber;
        line.EntryKind = QLatin1String(l.kind);
        line.VatRegister = QLatin1String(l.vatRegister);
        ArchiveHandle journal = 0;
        ASSERT_EQ(VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, journal), 0);
        ASSERT_EQ(VmxPut(journal, EightDigitKey(number), line, WriteMode::Write), 0);
        VmxClose(journal);
    }

    // The year status: the opening entry made on `date` ("yyyymmdd"), or not made.
    static void openingEntry(const char* date)
    {
        YearStatusRecord status;
        status.OpeningEntryMade = *date ? QStringLiteral("n") : QString();
        status.OpeningEntryDate = QLatin1String(date);
        ASSERT_EQ(VmxPut(YearStatusArchive.Handle, QStringLiteral("1"), status, WriteMode::Write), 0);
    }

    // Every page of the one document previewed since the last call, a "\f" line between pages, each
    // line without its trailing blanks.
    QString previewed()
    {
        EXPECT_EQ(preview.shown.size(), 1u);
        QStringList lines;
        for (const PageDocument& document : preview.shown)
            for (int page = 1; page <= document.pageCount(); ++page) {
                if (page > 1)
                    lines += QStringLiteral("\f");
                for (const QString& line : document.pageText(page)) {
                    qsizetype end = line.size();
                    while (end > 0 && line[end - 1] == u' ')
                        --end;
                    lines += line.left(end);
                }
            }
        preview.shown.clear();
        return lines.join(u'\n');
    }

    WidgetTestApp app;
    TempDataDir dir;
    ChosenCompany chosen{"AB", "2011", {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                                        ArchiveDefs::YearStatusArchive}};
    struct YearStatusOpen {
        YearStatusOpen() { VmxOpen(ArchiveFullName(ArchiveDefs::YearStatusArchive), 0, 3, YearStatusArchive.Handle); }
        ~YearStatusOpen() { VmxClose(YearStatusArchive.Handle); YearStatusArchive.Handle = 0; }
    } yearStatus;
    ScriptedMessagePresenter boxes;
    ScriptedPreview preview;
};
