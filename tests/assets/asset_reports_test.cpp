// The yearly depreciation summary and the asset list, in print and in the sheet: the scan in
// description order, the filters, the exact sums, the page breaks and a failed read.
#include "AssetFixture.h"
#include "assets/AssetList.h"
#include "assets/DepreciationSummary.h"
#include "core/isam/Isam.h"
#include "core/print/PageRenderer.h"
#include "core/print/PrintSettings.h"
#include "core/sheet/SheetModel.h"
#include "support/FaultyDisk.h"
#include "support/PdfText.h"
#include "support/PrintedBookChecks.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"

#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

// One plan row in short form for the tests. A nonzero booked becomes PlanPosted, and the rows of
// an asset are stored in the order they are listed.
struct PlanRow {
    int year;
    double quota;
    int booked;
};

// Builds a record with just the fields the reports are tested on; the rest keep the defaults of
// FixedAssetRecord. The rows must fit the record's plan arrays, since no bound is checked here.
FixedAssetRecord makeAsset(const QString& description, const QString& category, const QString& assetClass,
                           const std::vector<PlanRow>& rows, int disposed = 0, const QString& note = {})
{
    FixedAssetRecord a;
    a.Description = description;
    a.Category = category;
    a.AssetClass = assetClass;
    a.AssetNotes = note;
    a.Disposed = std::int16_t(disposed);
    // The index of the last row, not the number of rows: two rows give 1, and an asset without a
    // plan gives -1.
    a.LastPlanRow = std::int16_t(rows.size()) - 1;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        a.PlanYear[r] = std::int16_t(rows[r].year);
        a.PlanTotalQuota[r] = rows[r].quota;
        a.PlanPosted[r] = std::int16_t(rows[r].booked);
    }
    return a;
}

// Takes off blanks at the end only. Leading blanks stay, because they carry the indentation and
// the column positions that the tests compare.
QString withoutTrailingBlanks(QString line)
{
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

// Flattens a document into one list of lines, with pages counted from 1. A page break becomes a
// line of its own holding a backslash and an f as two visible characters, so a break in the wrong
// place shows up as a differing line.
QStringList shownPages(const PageDocument& document)
{
    QStringList text;
    for (int page = 1; page <= document.pageCount(); ++page) {
        if (page > 1)
            text << QStringLiteral("\\f");
        for (const QString& line : document.pageText(page))
            text << withoutTrailingBlanks(line);
    }
    // Drops the empty lines at the end of the document. Those before a page break remain, since
    // the break line stands after them.
    while (!text.isEmpty() && text.back().isEmpty())
        text.removeLast();
    return text;
}

class AssetReports : public AssetFixture {
protected:
    void SetUp() override
    {
        // A global setting that one test lowers to 8. Setting it before each test keeps that
        // change from reaching the others.
        PrintLinesPerPage = 65;
        CompanyArchive.Read.Name = QStringLiteral("Società Forlì");
    }

    // Writes the assets in one unit of work under rising five-digit keys. The number goes on from
    // call to call, so a second put adds to the first: after threeAssets the next key is 00004.
    void put(const std::vector<FixedAssetRecord>& assets)
    {
        OpenFixedAssetArchive();
        VmxBeginWork();
        for (const FixedAssetRecord& a : assets)
            VmxPut(FixedAssetArchive.Handle, QStringLiteral("%1").arg(++m_key, 5, 10, QChar(u'0')), a, WriteMode::Write);
        VmxCommitWork();
        CloseFixedAssetArchive();
    }

    // Three assets met in description order Furgone, Pressa, Tornio; two categories that differ
    // only in case; the disposed Furgone's row of 2011 not booked.
    void threeAssets()
    {
        // The keys follow the order Tornio, Pressa, Furgone, the reverse of the description order.
        // A report that scanned by key would thus come out visibly wrong.
        put({makeAsset(QStringLiteral("Tornio"), QStringLiteral("MACCHINARI"), QStringLiteral("Classe 1"),
                       {{2011, 1000.0 / 3, 1}, {2012, 1000.0 / 3, 0}, {2013, 1000.0 / 3, 0}}),
             makeAsset(QStringLiteral("Pressa"), QStringLiteral("Macchinari"), QStringLiteral("Classe 2"), {{2011, 200, 1}, {2012, 200, 0}}),
             makeAsset(QStringLiteral("Furgone"), QStringLiteral("Automezzi"), QStringLiteral("Classe 1"), {{2010, 99.5, 1}, {2011, 150.5, 0}},
                       1, QStringLiteral("Venduto a Forlì"))});
    }

    static QStringList summary(int year, SummaryGrouping grouping, bool bookedOnly = false)
    {
        // A failed read turns into a line that no report contains, so the comparison fails with a
        // readable text and an empty optional is never opened.
        return DepreciationSummaryLines({year, grouping, bookedOnly}).value_or(QStringList{QStringLiteral("<failed>")});
    }

    QStringList printedList(const AssetListChoices& choices)
    {
        // EXPECT and not ASSERT, because the fatal form can't be used in a function that returns a
        // value. The check for an empty preview list is therefore repeated before back() is
        // called.
        EXPECT_TRUE(PrintAssetList(choices));
        EXPECT_FALSE(preview.shown.empty());
        return preview.shown.empty() ? QStringList() : shownPages(preview.shown.back());
    }

    WidgetTestApp app;
    ScriptedPreview preview;
    ScriptedPrinter printer;
    int m_key = 0;
};

// The name takes 31 columns and the amount 14, right-aligned, which makes lines of 45. A longer
// name would not be cut but would push the amount to the right.
QString summaryLine(const QString& name, const QString& amount)
{
    return name.leftJustified(31) + amount.rightJustified(14);
}

const QString Dashes = QString(31, u' ') + QString(14, u'-');

// Groups appear in the order their first counted row is met while scanning by description, not
// sorted by name. A row that the year or the booked filter leaves out opens no group, so 2012 with
// booked rows only gives just the dashes and a zero total, although rows of that year exist.
TEST_F(AssetReports, TheSummaryByEachOptionInDescriptionOrder)
{
    threeAssets();
    struct Case {
        const char* name;
        int year;
        SummaryGrouping grouping;
        bool bookedOnly;
        QStringList lines;
    };
    const Case cases[] = {
        // The disposed asset counts; 333,3333 + 200 + 150,50 summed exactly.
        {"overall", 2011, SummaryGrouping::General, false, {QStringLiteral("Totale:") + QString(24, u' ') + QStringLiteral("        683,83")}},
        {"by category, the case-different one named as first met", 2011, SummaryGrouping::ByCategory, false,
         {summaryLine("Automezzi", "150,50"), summaryLine("Macchinari", "533,33"), Dashes, summaryLine("Totale", "683,83")}},
        // Furgone's row is not booked: its class is first met in Tornio.
        {"by class, booked rows only", 2011, SummaryGrouping::ByClass, true,
         {summaryLine("Classe 2", "200,00"), summaryLine("Classe 1", "333,33"), Dashes, summaryLine("Totale", "533,33")}},
        {"a year not booked at all", 2012, SummaryGrouping::ByClass, true, {Dashes, summaryLine("Totale", "0,00")}},
        {"a year without rows, overall", 2020, SummaryGrouping::General, false,
         {QStringLiteral("Totale:") + QString(24, u' ') + QStringLiteral("          0,00")}},
        {"a year without rows, by category", 2020, SummaryGrouping::ByCategory, false, {Dashes, summaryLine("Totale", "0,00")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Lines(summary(c.year, c.grouping, c.bookedOnly)), Lines(c.lines)) << c.name;
    // The overall line is built without summaryLine, yet must have the same width of 31 + 14.
    EXPECT_EQ(summary(2011, SummaryGrouping::General).front().size(), 45);
}

TEST_F(AssetReports, TheSummaryHoldsAnyNumberOfGroupsAndExactSums)
{
    // 1,500 categories, each asset's quota 0,1: 150,00 exactly, where doubles would drift.
    std::vector<FixedAssetRecord> assets;
    // The descriptions are padded to four digits, so their order is that of the numbers, while the
    // categories are not. Sorted by category text, Cat 999 would come last; in scan order it is
    // Cat 1499.
    for (int i = 0; i < 1500; ++i)
        assets.push_back(makeAsset(QStringLiteral("Bene %1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Cat %1").arg(i), {}, {{2011, 0.1, 0}}));
    put(assets);
    const QStringList lines = summary(2011, SummaryGrouping::ByCategory);
    // 1500 groups, the dashes and the total. Index 1499 is then the last group. The check is fatal
    // because the lines below index into the list.
    ASSERT_EQ(lines.size(), 1502);
    EXPECT_EQ(lines[1499], summaryLine("Cat 1499", "0,10"));
    EXPECT_EQ(lines.back(), summaryLine("Totale", "150,00"));
}

// The summary is handed over as finished lines; printing puts the year and an empty line above
// them and sends one document to the printer without a preview.
TEST_F(AssetReports, TheSummaryGoesStraightToThePrinterUnderItsYear)
{
    threeAssets();
    const QStringList lines = summary(2011, SummaryGrouping::ByCategory);
    PrintDepreciationSummary(QStringLiteral("2011"), lines);
    EXPECT_TRUE(preview.shown.empty());
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(Lines(shownPages(printer.printed[0])), Lines(QStringList{QStringLiteral("Ammortamento anno: 2011"), QString()} + lines));
}

TEST_F(AssetReports, TheListTakesTheAssetsTheFiltersSelect)
{
    threeAssets();
    // The category is stored with a blank at its end, which lets the cases tell an exact
    // comparison from a trimmed one.
    put({makeAsset(QStringLiteral("Scaffale"), QStringLiteral("Arredi "), QStringLiteral("Classe 3"), {{2011, 10, 0}})});
    struct Case {
        AssetFilter filter;
        QStringList descriptions;
    };
    // An empty text filters nothing. A given one must equal the whole stored text regardless of
    // case, blanks included, and category and class must both match when both are given. The
    // expected names are in description order, not in the order of the keys.
    const Case cases[] = {
        {{false, {}, {}}, {"Pressa", "Scaffale", "Tornio"}},
        {{true, {}, {}}, {"Furgone", "Pressa", "Scaffale", "Tornio"}},
        {{false, QStringLiteral("macchinari"), {}}, {"Pressa", "Tornio"}},
        {{false, QStringLiteral("Macchin"), {}}, {}},                            // the whole text
        {{false, QStringLiteral("Arredi"), {}}, {}},                             // untrimmed
        {{false, QStringLiteral("arredi "), {}}, {"Scaffale"}},
        {{true, {}, QStringLiteral("CLASSE 1")}, {"Furgone", "Tornio"}},
        {{false, QStringLiteral("Macchinari"), QStringLiteral("Classe 2")}, {"Pressa"}},
    };
    for (const Case& c : cases) {
        QStringList found;
        const std::vector<ListedAsset> listed = ReadAssetList(c.filter).value();
        for (const ListedAsset& a : listed)
            found << a.description;
        EXPECT_EQ(found, c.descriptions) << c.filter.category.toStdString() << "/" << c.filter.assetClass.toStdString();
    }
}

// Lines per page 8: the heading's five lines and the counter at 5, the break after the line that
// takes it past 8 (an asset and its note stay together), the rule closing each full page; the
// dash and totals lines follow without a break test.
TEST_F(AssetReports, ThePrintedListBreaksPagesAfterTheLineThatPassesTheSetting)
{
    threeAssets();
    // The cases hidden in these records: a note of nothing but blanks prints no line, a
    // description is cut to 30 characters, a note keeps its own leading blanks after the indent of
    // two, and an asset without plan rows is listed with zeros.
    put({makeAsset(QStringLiteral("Scaffale & sedie"), QStringLiteral("Arredi"), QStringLiteral("Classe 3"), {{2011, 10, 1}}, 0, QStringLiteral("   ")),
         makeAsset(QStringLiteral("Computer portatile con borsa e mouse"), QStringLiteral("Elettronica"), QStringLiteral("Classe 3"),
                   {{2011, 1234567.891, 1}, {2012, 0.004, 0}}, 0, QStringLiteral("  Ufficio")),
         makeAsset(QStringLiteral("Auto"), QStringLiteral("Automezzi"), QStringLiteral("Classe 1"), {})});
    // Auto takes the counter from 5 to 6, Computer to 7 and its note to 8, which is not yet past
    // the setting. Furgone makes 9 and its note 10, so the break comes after the note. On the
    // second page Pressa, Scaffale and Tornio reach exactly 8 and no further break follows.
    PrintLinesPerPage = 8;
    AssetListChoices choices;
    choices.filter.withDisposed = true;
    choices.notes = true;
    choices.preview = true;
    const QString rule(88, QChar(0x00AF));
    const QStringList heading{rule, QString(33, u' ') + QStringLiteral("ELENCO BENI AMMORTIZZABILI"), QStringLiteral("Società Forlì"), rule,
                              QStringLiteral("Descrizione                    Da ammortizz.  Già ammortizz. Residuo da amm.")};
    // Columns of 30, 14, 16 and 16 make 76 characters. The mark of a disposed asset is added after
    // them, within the 88 of the rule.
    const auto line = [](const char* description, const char* planned, const char* booked, const char* residue) {
        return QString::fromUtf8(description).leftJustified(30) + QString::fromUtf8(planned).rightJustified(14)
               + QString::fromUtf8(booked).rightJustified(16) + QString::fromUtf8(residue).rightJustified(16);
    };
    // Figures are rounded only when shown. Computer's 1234567.891 + 0.004 prints as ,90 with a
    // residue of 0,00. Tornio's three quotas of 333.3333 make 999.9999, printed as 1.000,00, and
    // so the planned total is 1236227.8949 and shows ,89, where adding the printed lines would
    // give ,90.
    const QStringList expected = heading
        + QStringList{line("Auto", "0,00", "0,00", "0,00"),
                      line("Computer portatile con borsa e", "1.234.567,90", "1.234.567,89", "0,00"),
                      QStringLiteral("    Ufficio"),
                      line("Furgone", "250,00", "99,50", "150,50") + QStringLiteral(" dismesso"),
                      QStringLiteral("  Venduto a Forlì"), rule, QStringLiteral("\\f")}
        + heading
        + QStringList{line("Pressa", "400,00", "200,00", "200,00"), line("Scaffale & sedie", "10,00", "10,00", "0,00"),
                      line("Tornio", "1.000,00", "333,33", "666,67"), QString(30, u' ') + QString(46, u'-'),
                      line("", "1.236.227,89", "1.235.210,72", "1.017,17")};
    EXPECT_EQ(Lines(printedList(choices)), Lines(expected));
}

TEST_F(AssetReports, AnEmptyListPrintsItsHeadingAndZeros)
{
    AssetListChoices choices;
    choices.preview = true;
    const QStringList pages = printedList(choices);
    // Five heading lines, the dashes and the totals. Without this fatal check a shorter list would
    // be read past its end.
    ASSERT_EQ(pages.size(), 7);
    EXPECT_EQ(pages[5], QString(30, u' ') + QString(46, u'-'));
    EXPECT_EQ(pages[6], QString(30, u' ') + QStringLiteral("0,00").rightJustified(14) + QStringLiteral("0,00").rightJustified(16)
                            + QStringLiteral("0,00").rightJustified(16));
}

// Prints the list, writes the same document to a PDF and reads the text back, so that the file is
// compared with the page model and not with a second copy of the expected text.
TEST_F(AssetReports, ThePdfOfTheListHoldsThePageModelLineForLine)
{
    threeAssets();
    AssetListChoices choices;
    choices.filter.withDisposed = true;
    // The answer waiting for the print dialog. This list goes to the printer because preview is
    // not chosen, and the accepted dialog lets the document through.
    printer.dialogAnswers.push_back(true);
    ASSERT_TRUE(PrintAssetList(choices));
    ASSERT_EQ(printer.printed.size(), 1u);
    const PageDocument& document = printer.printed[0];
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("elenco.pdf"));
    ASSERT_TRUE(WriteDocumentPdf(document, path));
    const std::vector<QStringList> pages = PdfPages(path, PdfTextPitch(document));
    ASSERT_EQ(int(pages.size()), document.pageCount());
    EXPECT_EQ(ShownOnPaper(pages[0]).toStdString(), ShownOnPaper(OnPaper(document, 1)).toStdString());
    // Checked on its own, since the rule is drawn with a character outside ASCII that has to come
    // through the PDF with its full length of 88.
    EXPECT_TRUE(ShownOnPaper(pages[0]).contains(QString(88, QChar(0x00AF))));
}

struct SheetCase {
    const char* name;
    int assets;
    bool notes;
    // The row of the last asset. Assets start at row 4 under the headings in row 3, so an empty
    // list gives 3.
    int lastRow;
    const char* formula;  // of column D's total, "" for a zero
};

// Fills a sheet for two, one and no assets. The totals always stand in the row after the last
// asset, with the same style, but the formula changes its form: a range for several rows, a single
// cell for one, and none for an empty list, where a plain zero is shown.
TEST_F(AssetReports, TheSheetHasATotalsRowUnderAnyNumberOfAssets)
{
    const SheetCase cases[] = {
        {"two assets", 2, true, 5, "Sum(D4:D5)"},
        {"one asset", 1, false, 4, "Sum(D4)"},
        {"none", 0, false, 3, ""},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.assets == 2)
            threeAssets();  // Furgone disposed and left out
        else if (c.assets == 1)
            put({makeAsset(QStringLiteral("Pressa"), QStringLiteral("Macchinari"), QStringLiteral("Classe 2"), {{2011, 200, 1}, {2012, 200, 0}})});
        AssetListChoices choices;
        choices.notes = c.notes;
        sheet::SheetModel sheet;
        EXPECT_EQ(FillAssetListSheet(choices, sheet), c.lastRow);
        const int totals = c.lastRow + 1;
        EXPECT_EQ(sheet.cellText(1, 1), "Elenco beni ammortizzabili");
        EXPECT_EQ(sheet.cellText(3, 6), "Residuo da amm.");
        EXPECT_EQ(sheet.cellText(3, 7), c.notes ? "Note" : "");
        EXPECT_TRUE(sheet.effectiveStyle(3, 5).bold);
        EXPECT_EQ(sheet.cellFormula(totals, 4), QString::fromLatin1(c.formula));
        for (int col = 4; col <= 6; ++col) {
            EXPECT_TRUE(sheet.effectiveStyle(totals, col).bold) << col;
            EXPECT_EQ(sheet.effectiveStyle(totals, col).borderStyle[sheet::Top], sheet::Line::Medium) << col;
            EXPECT_EQ(sheet.effectiveStyle(totals, col).numberFormat, "#.##0,00") << col;
        }
        if (c.assets == 0) {
            EXPECT_EQ(sheet.cellText(4, 4) + sheet.cellText(4, 5) + sheet.cellText(4, 6), "0,000,000,00");
        }
        if (c.assets == 1) {
            EXPECT_EQ(sheet.cellText(5, 4) + u'|' + sheet.cellText(5, 5) + u'|' + sheet.cellText(5, 6), "400,00|200,00|200,00");
        }
        if (c.assets == 2) {
            EXPECT_EQ(sheet.cellText(4, 1) + u'|' + sheet.cellText(4, 2) + u'|' + sheet.cellText(4, 4), "Pressa|Macchinari|400,00");
            // Pressa and Tornio without the disposed Furgone: 400 + 1000 planned, 200 + 333.33
            // booked, 200 + 666.67 left.
            EXPECT_EQ(sheet.cellText(6, 4) + u'|' + sheet.cellText(6, 5) + u'|' + sheet.cellText(6, 6), "1.400,00|533,33|866,67");
        }
        // The cases share one archive, so the assets are removed before the next one. The keys are
        // collected first, which avoids walking through the archive while deleting from it.
        const QStringList keys = assetKeys();
        OpenFixedAssetArchive();
        for (const QString& key : keys)
            VmxDelete(FixedAssetArchive.Handle, key);
        CloseFixedAssetArchive();
    }
}

// The mark takes the first free column: 7 when there are no notes, 8 when column 7 holds them.
// Furgone comes first by description and so stands in row 4; Pressa in row 5 is not disposed and
// must leave the cell empty.
TEST_F(AssetReports, TheDisposedMarkGoesInTheColumnAfterTheNotes)
{
    threeAssets();
    for (const bool notes : {false, true}) {
        AssetListChoices choices;
        choices.filter.withDisposed = true;
        choices.notes = notes;
        sheet::SheetModel sheet;
        EXPECT_EQ(FillAssetListSheet(choices, sheet), 6);
        EXPECT_EQ(sheet.cellText(4, 1), "Furgone");
        EXPECT_EQ(sheet.cellText(4, notes ? 8 : 7), " dismesso");
        EXPECT_EQ(sheet.cellText(4, 7), notes ? "Venduto a Forlì" : " dismesso");
        EXPECT_EQ(sheet.cellText(5, notes ? 8 : 7), "");
    }
}

// The disk stops answering half-way through the assets: the failure is reported at the report's
// own position and nothing is shown, printed or written that could pass for the whole.
TEST_F(AssetReports, AFailedReadIsReportedAndGivesNothing)
{
    // 400 records with notes of 60 characters make the archive large enough for the reports to
    // keep going back to the disk, so the failure strikes during the scan.
    std::vector<FixedAssetRecord> assets;
    for (int i = 0; i < 400; ++i)
        assets.push_back(makeAsset(QStringLiteral("Bene %1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Cat"), {}, {{2011, 10, 1}}, 0,
                                   QString(60, u'n')));
    put(assets);
    // Runs one report on the failing disk and then looks for the message. The disk object lives in
    // an inner block, so reads work normally again before the next report starts.
    const auto failing = [&](const std::function<void()>& run, const char* position) {
        messages.shown.clear();
        {
            FaultyDisk disk;
            disk.failReads(20, SQLITE_IOERR_READ);
            run();
            disk.failReads(0, SQLITE_OK);
        }
        // Searches the boxes instead of expecting exactly one: it is enough that one names the
        // archive and ends with the position given.
        const bool reported = std::any_of(messages.shown.begin(), messages.shown.end(), [&](const auto& box) {
            return box.text.contains(QStringLiteral("Archivio: ")) && box.text.trimmed().endsWith(QString::fromLatin1(position));
        });
        EXPECT_TRUE(reported) << position;
    };
    failing([] { EXPECT_FALSE(DepreciationSummaryLines({2011, SummaryGrouping::ByCategory, false})); }, "1161");
    AssetListChoices choices;
    choices.preview = true;
    // Print and sheet must report the same position, 1162, while the summary has its own, 1161.
    failing([&] { EXPECT_FALSE(PrintAssetList(choices)); }, "1162");
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(printer.printed.empty());
    sheet::SheetModel sheet;
    // A failure gives -1, which differs from the 3 of a list that is merely empty. The sheet must
    // not hold even its title, so it can't be taken for a finished one.
    failing([&] { EXPECT_EQ(FillAssetListSheet(choices, sheet), -1); }, "1162");
    EXPECT_EQ(sheet.lastUsedRow(), 0);
}

} // namespace
