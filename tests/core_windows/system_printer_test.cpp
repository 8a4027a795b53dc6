// The system's printer where none is installed: prints go to PDF files the user chooses. A file chosen
// in the print dialog where a printer is installed is saved as the program's own PDF files are.
#include "core/print/PageDocument.h"
#include "core/print/PrinterPort.h"
#include "core/windows/printing/SystemPrinter.h"
#include "support/OfficeAccounts.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedSystemDialogs.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(SeriesJobFilePath, AddsTheJobBeforeTheExtension)
{
    const struct {
        const char* chosen;
        const char* job;
        const char* path;
    } cases[] = {
        {"/dati/circolare.pdf", "00101", "/dati/circolare_00101.pdf"},
        {"/dati/circolare", "00101", "/dati/circolare_00101"},
        {"/dati.2024/lettera.natale.PDF", "00102", "/dati.2024/lettera.natale_00102.PDF"},
        {"/dati/circolare.pdf", "", "/dati/circolare.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SeriesJobFilePath(c.chosen, c.job), QString::fromUtf8(c.path)) << c.chosen << " " << c.job;
}

class PdfPrinter : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty())
            GTEST_SKIP() << "a printer is installed: prints would go to it";
        page.pages.emplace_back();
    }

    // The PDF files in the folder, by name.
    QStringList files() const { return QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }

    WidgetTestApp app;
    QTemporaryDir folder;
    ScriptedSystemDialogs dialogs;
    ScriptedMessagePresenter messages;
    SystemPrinter printer;
    PageDocument page;
};

// A series (circular letters) asks for its file once and writes one file per job beside it; a
// cancelled choice asks no more and writes nothing. Single prints ask each time.
TEST_F(PdfPrinter, ASeriesAsksOnceAndWritesAFilePerJob)
{
    const struct {
        bool series;
        const char* answer;
        QStringList written;
        bool printed;
    } cases[] = {
        {true, "circolare.pdf", {"circolare_00101.pdf", "circolare_00102.pdf"}, true},
        {true, "", {}, false},
    };
    for (const auto& c : cases) {
        for (const QString& file : files())
            QFile::remove(folder.filePath(file));
        dialogs.files.clear();
        dialogs.queueAnswer(*c.answer ? folder.filePath(QString::fromUtf8(c.answer)) : QString());
        {
            PrintJobSeries series;
            for (const char* code : {"00101", "00102"}) {
                series.nameNextJob(QString::fromLatin1(code));
                EXPECT_EQ(printer.print(page), c.printed) << c.answer << " " << code;
            }
        }
        EXPECT_EQ(dialogs.files.size(), 1u) << c.answer;
        EXPECT_EQ(files(), c.written) << c.answer;
    }
    EXPECT_TRUE(messages.shown.empty());

    // After the series single prints ask for their own file again.
    dialogs.files.clear();
    dialogs.queueAnswer(folder.filePath(QStringLiteral("una.pdf")));
    dialogs.queueAnswer(folder.filePath(QStringLiteral("altra.pdf")));
    EXPECT_TRUE(printer.print(page));
    EXPECT_TRUE(printer.print(page));
    EXPECT_EQ(dialogs.files.size(), 2u);
    EXPECT_TRUE(files().contains(QStringLiteral("una.pdf")) && files().contains(QStringLiteral("altra.pdf")));
}

// A file of an earlier series under the same name is replaced only when the user agrees, asked
// once; No keeps it and the series writes no more.
TEST_F(PdfPrinter, ASeriesAsksOnceBeforeReplacingFiles)
{
    const struct {
        int answer;
        QStringList written;
        bool oldKept;
    } cases[] = {
        {MessageResult::No, {"circolare_00101.pdf", "circolare_00102.pdf"}, true},
        {MessageResult::Yes, {"circolare_00101.pdf", "circolare_00102.pdf", "circolare_00103.pdf"}, false},
    };
    for (const auto& c : cases) {
        for (const QString& file : files())
            QFile::remove(folder.filePath(file));
        QFile old(folder.filePath(QStringLiteral("circolare_00102.pdf")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("vecchia");
        old.close();
        messages.shown.clear();
        messages.queueAnswer(c.answer);
        dialogs.queueAnswer(folder.filePath(QStringLiteral("circolare.pdf")));
        {
            PrintJobSeries series;
            for (const char* code : {"00101", "00102", "00103"}) {
                series.nameNextJob(QString::fromLatin1(code));
                printer.print(page);
            }
        }
        EXPECT_EQ(files(), c.written) << c.answer;
        ASSERT_EQ(messages.shown.size(), 1u) << c.answer;
        EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("circolare_00102.pdf esiste già.\nSostituire i file esistenti?")));
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll() == "vecchia", c.oldKept) << c.answer;
        old.close();
    }
}

// A file that cannot be written is reported once, and the series writes no more.
TEST_F(PdfPrinter, ASeriesThatCannotWriteSaysSoOnce)
{
    dialogs.queueAnswer(folder.filePath(QStringLiteral("manca/circolare.pdf")));
    PrintJobSeries series;
    for (const char* code : {"00101", "00102", "00103"}) {
        series.nameNextJob(QString::fromLatin1(code));
        EXPECT_FALSE(printer.print(page));
    }
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Impossibile completare la stampa."));
    EXPECT_EQ(dialogs.files.size(), 1u);
}

// The PDF file is chosen from the user's documents folder (the home folder without one), then from
// the folder of the last file chosen; a cancelled choice keeps it. Never among the archives.
TEST_F(PdfPrinter, TheFileIsChosenFromTheUsersFolders)
{
    const QByteArray previousHome = qgetenv("HOME");
    const QByteArray previousConfig = qgetenv("XDG_CONFIG_HOME");
    const struct {
        bool documents;  // the home folder holds "Documents"
        const char* answer;  // in the temporary folder; empty: cancelled
        const char* startsIn;  // "home", "documents" or "folder"
    } steps[] = {
        {false, "", "home"},
        {true, "", "documents"},
        {true, "prima.pdf", "documents"},
        {true, "", "folder"},
        {true, "seconda.pdf", "folder"},
    };
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    for (const auto& step : steps) {
        if (step.documents)
            QDir(home.path()).mkpath(QStringLiteral("Documents"));
        dialogs.files.clear();
        dialogs.queueAnswer(*step.answer ? folder.filePath(QString::fromUtf8(step.answer)) : QString());
        printer.print(page);
        ASSERT_EQ(dialogs.files.size(), 1u) << step.answer;
        const QString expected = QLatin1String(step.startsIn) == QLatin1String("home") ? home.path()
            : QLatin1String(step.startsIn) == QLatin1String("documents")             ? home.path() + QStringLiteral("/Documents")
                                                                                     : folder.path();
        EXPECT_EQ(dialogs.files[0].initialFolder, expected) << step.answer << " " << step.startsIn;
    }
    qputenv("HOME", previousHome);
    qputenv("XDG_CONFIG_HOME", previousConfig);
}

} // namespace

namespace {

// A file chosen in the print dialog ("print to file") is written as the program's own PDF files
// are: whole, as a path the user chose, never through a link another account put at its name.
TEST(PrintOnChosenPrinter, AFileChosenInThePrintDialogIsSavedAsThePrograms)
{
    WidgetTestApp app;
    QTemporaryDir folder{TestFolderTemplate()};
    PageDocument page;
    page.pages.emplace_back();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("stampa.pdf")));
    EXPECT_TRUE(PrintOnChosenPrinter(page, printer));
    QFile printed(folder.filePath(QStringLiteral("stampa.pdf")));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(printed.readAll().startsWith("%PDF"));
    if (!CanBecomeAccounts())
        return;
    const QString letter = folder.filePath(QStringLiteral("lettera.txt"));
    QFile file(letter);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("da non toccare\n");
    file.close();
    const QString planted = folder.filePath(QStringLiteral("altrui.pdf"));
    ASSERT_TRUE(QFile::link(letter, planted));
    ASSERT_TRUE(GiveTo(planted, SecondAccount));
    printer.setOutputFileName(planted);
    EXPECT_FALSE(PrintOnChosenPrinter(page, printer));
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "da non toccare\n");
}

} // namespace
