// The asset cards: the layout of a card column by column, the company line with the sheet number,
// and the three prints over the asset archive: which assets, in which order, each card on a page
// of its own, nothing printed when the read of the assets fails half-way.
#include "AssetFixture.h"
#include "assets/AssetCards.h"
#include "core/RunValues.h"
#include "support/FaultyDisk.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"

#include <sqlite3.h>

namespace {

// The rule is 96 characters wide, the same width in which the title is centred.
const QString Rule(96, QChar(0x00AF));
const QString Heading = QStringLiteral(
    "anno          costo  %ord. -ri+an  %tot.   quota ordin. %ant.   quota antic.   quota totale");

// An asset of 1.000 planned over three years, the first of them booked.
FixedAssetRecord sampleAsset(const QString& description, const QString& category = QStringLiteral("Automezzi"),
                             const QString& assetClass = QStringLiteral("Classe 1"))
{
    FixedAssetRecord a;
    a.Description = description;
    a.Category = category;
    a.AssetClass = assetClass;
    a.Document = QStringLiteral("Fatt. 12");
    a.PurchaseDate = QStringLiteral("15/03/2011");
    a.Cost = 1000;
    a.ToDepreciate = 1000;
    a.AssetNotes = QStringLiteral("Nota del bene");
    // This is the index of the last row, not the number of rows: 2 means three rows.
    a.LastPlanRow = 2;
    // The quotas add up to the cost of 1000. With the first row booked, a card shows 100
    // depreciated and 900 left.
    const double quotas[] = {100, 200, 700};
    for (std::size_t r = 0; r < 3; ++r) {
        a.PlanYear[r] = std::int16_t(2011 + r);
        a.PlanCost[r] = 1000;
        a.PlanOrdinaryRate[r] = 20;
        a.PlanTotalRate[r] = 20;
        a.PlanOrdinaryQuota[r] = quotas[r];
        a.PlanTotalQuota[r] = quotas[r];
    }
    a.PlanPosted[0] = 1;
    return a;
}

// The accented letters are there on purpose: the columns after the name count characters, and
// "Società Forlì Srl" is 17 characters but more bytes in UTF-8.
CompanyRecord sampleCompany()
{
    CompanyRecord c;
    c.Name = QStringLiteral("Società Forlì Srl");
    c.Address = QStringLiteral("Via Emilia 2");
    c.Town = QStringLiteral("Forlì");
    c.VatNumber = QStringLiteral("01234567890");
    return c;
}

// A wrong number of lines does not stop the comparison. The lines both lists have are still
// compared, so the report shows where they part. The conversion to std::string makes the test
// output readable.
void expectLines(const QStringList& actual, const QStringList& expected)
{
    EXPECT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < std::min(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
}

} // namespace

// The fixed text takes 28 characters, and half of what is left of 96 goes before the title. A
// description of 17 gives (96 - 45) / 2 = 25.5, rounded to the even 26; one of 19 gives 24.5,
// rounded to 24. A title of 96 or more gets no blanks.
TEST(AssetCardLayout, TitleIsCentredWithHalvesToEven)
{
    const struct {
        int descriptionLength;
        int blanks;
    } cases[] = {{17, 26}, {19, 24}, {18, 25}, {68, 0}, {80, 0}};  // titles of 45, 47, 46, 96 and 108 characters
    for (const auto& c : cases) {
        const QString description(c.descriptionLength, u'x');
        const QString title = QStringLiteral("SCHEDA BENE AMMORTIZZABILE: ") + description;
        EXPECT_EQ(AssetCardTitle(description).toStdString(), (QString(c.blanks, u' ') + title).toStdString())
            << c.descriptionLength;
    }
}

TEST(AssetCardLayout, CompanyLineCarriesTheSheetNumber)
{
    // The year in the company line comes from this global and is not passed to the function, so it
    // has to be set first.
    CurrentYear = QStringLiteral("2011");
    const QString name = QStringLiteral("Società Forlì Srl");
    const QString longName(93, u'n');
    // The number starts at index 93 in both forms: after 93 characters when it stands alone, or
    // after 88 characters and the five of "2011/". A sheet of 0 leaves the place after the slash
    // empty, and no sheet at all gives the bare name without padding.
    const struct {
        QString name;
        std::optional<std::int32_t> sheet;
        bool yearAndNumber;
        QString line;
    } cases[] = {
        {name, std::nullopt, false, name},
        {name, 5, false, name.leftJustified(93) + QStringLiteral("5")},
        {name, 6, false, name.leftJustified(93) + QStringLiteral("6")},
        {name, 123, false, name.leftJustified(93) + QStringLiteral("123")},
        {name, 5, true, name.leftJustified(88) + QStringLiteral("2011/5")},
        {name, 0, true, name.leftJustified(88) + QStringLiteral("2011/")},
        // A name longer than the room: the number follows it after one blank.
        {longName, 7, false, longName + QStringLiteral(" 7")},
        {longName, 7, true, longName + QStringLiteral(" 2011/7")},
        {QString(88, u'n'), 7, true, QString(88, u'n') + QStringLiteral("2011/7")},
        {name, -3, false, name.leftJustified(92) + QStringLiteral("-3")},  // the sign in place of the blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssetCardCompanyLine(c.name, c.sheet, c.yearAndNumber).toStdString(), c.line.toStdString());
    EXPECT_EQ(AssetCardCompanyLine(name, 5, false).indexOf(u'5'), 93);   // column 94
    EXPECT_EQ(AssetCardCompanyLine(name, 5, true).indexOf(u'/'), 92);    // column 93
}

TEST(AssetCardLayout, RowLineStandsUnderItsHeadings)
{
    // Row 1 is filled with figures that need grouping, rounding and a sign, and with one too wide
    // for its column. Row 2 stays plain, to measure the ordinary layout.
    FixedAssetRecord a = sampleAsset(QStringLiteral("Furgone"));
    a.PlanCost[1] = 1234567.891;
    a.PlanRateChange[1] = -5.5;
    a.PlanAnticipatedRate[1] = 10;
    a.PlanAnticipatedQuota[1] = 123456.786;
    a.PlanTotalQuota[1] = 12345678901.5;  // wider than its field: whole, one blank before it
    a.PlanPosted[1] = 1;
    const QString booked = AssetCardRowLine(a, 1);
    // 1234567.891 prints as 1.234.567,89 and 123456.786 as 123.456,79. The wide total pushes the
    // booked mark to the right and is not cut.
    EXPECT_EQ(booked.toStdString(), "2012   1.234.567,89  20,00  -5,50  20,00         200,00 10,00     123.456,79 12.345.678.901,50 ammort.");
    EXPECT_EQ(Heading.size(), 91);
    // A row that is not booked ends with its total and has no trailing blanks, so it is exactly as
    // long as the heading.
    EXPECT_EQ(AssetCardRowLine(a, 2).size(), 91);
    // Each figure ends under the end of its heading.
    const QString open = AssetCardRowLine(a, 2);
    for (const char* heading : {"costo", "%ord.", "-ri+an", "%tot.", "quota ordin.", "%ant.", "quota antic.", "quota totale"}) {
        // strlen counts bytes, which equals the number of characters here because these headings
        // are plain ASCII. "costo" starts at index 14 and so ends at 18, where the last digit of
        // the cost must stand.
        const qsizetype end = Heading.indexOf(QString::fromUtf8(heading)) + qsizetype(strlen(heading)) - 1;
        EXPECT_NE(open[end], u' ') << heading;
        // The last heading ends at the last character of the row, where there is no next character
        // to look at.
        if (end + 1 < open.size()) {
            EXPECT_EQ(open[end + 1], u' ') << heading;
        }
    }
}

TEST(AssetCardLayout, WholeCard)
{
    // The category has 35 characters and the card shows 30 of them. The first plan note gets a
    // line under its row, while the second consists of blanks and gets none.
    FixedAssetRecord a = sampleAsset(QStringLiteral("Furgone"), QString(35, u'C'), QStringLiteral("Classe 2"));
    // The amount already depreciated appears in the amounts line only. The sums at the foot come
    // from the plan rows: 1000 planned, 100 booked, 900 left.
    a.AlreadyDepreciated = 12.5;
    a.PlanText[0] = QStringLiteral("  primo anno");
    a.PlanText[1] = QStringLiteral("   ");
    a.Disposed = 1;
    a.DisposalDate = QStringLiteral("30/06/2013");
    a.DisposalNotes = QStringLiteral("Venduto");
    AssetCardLayout layout;
    layout.rowNotes = true;
    const QString amounts = QStringLiteral("Importo: 1.000,00      Importo già amm.: 12,50         Importo da amm.: 1.000,00      ");
    expectLines(AssetCardLines(a, sampleCompany(), layout),
                {Rule, QString(30, u' ') + QStringLiteral("SCHEDA BENE AMMORTIZZABILE: Furgone"), QStringLiteral("Società Forlì Srl"),
                 QStringLiteral("Via Emilia 2"), QStringLiteral("Forlì"), QStringLiteral("P.IVA 01234567890"), Rule,
                 QStringLiteral("Categoria: ") + QString(30, u'C') + QStringLiteral("  Classe: Classe 2"),
                 QStringLiteral("Data: 15/03/2011  Rif. doc.: Fatt. 12"), amounts, QStringLiteral("Nota del bene"), QString(), Heading,
                 QStringLiteral("2011       1.000,00  20,00   0,00  20,00         100,00  0,00           0,00         100,00 ammort."),
                 QStringLiteral("       primo anno"),
                 QStringLiteral("2012       1.000,00  20,00   0,00  20,00         200,00  0,00           0,00         200,00"),
                 QStringLiteral("2013       1.000,00  20,00   0,00  20,00         700,00  0,00           0,00         700,00"), QString(),
                 QStringLiteral("Importo da ammortizzare:      1.000,00"), QStringLiteral("Importo ammortizzato:           100,00"),
                 QStringLiteral("Residuo da ammortizzare:        900,00"), QString(),
                 QStringLiteral("Bene dismesso: 30/06/2013 Venduto")});

    // Without the company block the heading is four lines; without row notes no note line.
    layout.companyBlock = false;
    layout.rowNotes = false;
    // Without the disposal the card ends with the blank line that stood before it, which the last
    // check relies on.
    a.Disposed = 0;
    const QStringList lines = AssetCardLines(a, sampleCompany(), layout);
    EXPECT_EQ(lines[2], QStringLiteral("Società Forlì Srl"));
    EXPECT_EQ(lines[3], Rule);
    // The first empty line after the heading closes the table. Four lines further on means three
    // rows, so the note of the first year is gone.
    EXPECT_EQ(lines.indexOf(Heading) + 4, lines.indexOf(QString(), lines.indexOf(Heading)));  // three rows after the heading
    EXPECT_EQ(lines.last(), QString());
}

TEST(AssetCardLayout, TotalsAreExactAndTheResidueFollowsItsCentRule)
{
    const struct {
        std::vector<double> quotas;
        std::vector<std::int16_t> booked;
        const char* planned;
        const char* bookedTotal;
        const char* residue;
    } cases[] = {
        {{}, {}, "0,00", "0,00", "0,00"},  // no plan row at all
        {{0.1, 0.2, 0.3}, {1, 1, 1}, "0,60", "0,60", "0,00"},
        {{333.3345, 333.3333, 333.3322}, {1, 0, 0}, "1.000,00", "333,33", "666,66"},  // 666,6655 prints down
        {{10.456, 0.0001}, {0, 0}, "10,46", "0,00", "10,46"},                           // 0,0061 below the cent
        {{10.455, 0.0000}, {0, 0}, "10,46", "0,00", "10,45"},                           // 0,0050 below the cent
    };
    for (const auto& c : cases) {
        FixedAssetRecord a = sampleAsset(QStringLiteral("Bene"));
        // With no quotas this gives -1, meaning no row. The rows after the last one keep the
        // sample's quotas, such as the 700 in the third, so the sums also show that the card stops
        // at this index.
        a.LastPlanRow = std::int16_t(c.quotas.size()) - 1;
        // Takes away the booked mark that the sample asset carries on its first row.
        a.PlanPosted = {};
        for (std::size_t r = 0; r < c.quotas.size(); ++r) {
            a.PlanTotalQuota[r] = c.quotas[r];
            a.PlanPosted[r] = c.booked[r];
        }
        const QStringList lines = AssetCardLines(a, sampleCompany(), {});
        // The asset is not disposed, so the card ends with a blank line and the residue stands
        // just before it. The booked and the planned sum are the two lines above.
        const qsizetype at = lines.size() - 2;
        // The label "Importo da ammortizzare:" is 24 characters long, so the text from there on
        // holds just the amount.
        EXPECT_EQ(lines[at - 2].mid(24).trimmed().toStdString(), c.planned);
        EXPECT_EQ(lines[at - 1].mid(24).trimmed().toStdString(), c.bookedTotal);
        EXPECT_EQ(lines[at].mid(24).trimmed().toStdString(), c.residue);
    }
}

namespace {

// Holds the disk in a base class of its own. Bases are built in the order they are listed, so the
// disk is in place before AssetFixture creates the company and goes away after it.
struct UnderFaultyDisk {
    FaultyDisk disk;
};

class AssetCardPrintTest : protected UnderFaultyDisk, public AssetFixture {
protected:
    // ASSERT_EQ leaves this helper and not the test that called it. The helper has to return void
    // for the macro to compile.
    static void put(const QString& key, const FixedAssetRecord& record)
    {
        OpenFixedAssetArchive();
        ASSERT_EQ(VmxPut(FixedAssetArchive.Handle, key, record, WriteMode::Write), 0);
        CloseFixedAssetArchive();
    }

    // The keys follow neither the alphabet nor the categories, so a print in key order would show.
    // The categories differ in case and by one trailing blank, which the selection must treat
    // differently.
    AssetCardPrintTest()
    {
        CompanyArchive.Read = sampleCompany();
        put(QStringLiteral("00001"), sampleAsset(QStringLiteral("Tornio"), QStringLiteral("MACCHINARI")));
        put(QStringLiteral("00002"), sampleAsset(QStringLiteral("Furgone"), QStringLiteral("Automezzi")));
        put(QStringLiteral("00003"), sampleAsset(QStringLiteral("Pressa"), QStringLiteral("Macchinari ")));
    }

    // The first sheet is 5, so a number that ignored this setting and counted from 1 would be
    // noticed. Preview is on, so the documents arrive in the scripted preview.
    static AssetCardChoices choices(bool numbered = false, bool yearAndNumber = false)
    {
        AssetCardChoices c;
        c.frame.preview = true;
        c.frame.sheetNumbers = numbered;
        c.frame.yearAndNumber = yearAndNumber;
        c.frame.firstSheet = 5;
        return c;
    }

    // The second line of every page: the card's title.
    QStringList titles() const
    {
        // Looks at the last document shown. The result is empty when nothing was shown, and a page
        // with fewer than two lines is passed over, so a document without cards gives no titles.
        QStringList found;
        if (preview.shown.empty())
            return found;
        const PageDocument& d = preview.shown.back();
        for (int page = 1; page <= d.pageCount(); ++page) {
            const QStringList text = d.pageText(page);
            if (text.size() > 1)
                found << text[1].trimmed();
        }
        return found;
    }

    // Declared before the preview and the printer, so the application exists before them and is
    // destroyed after them.
    WidgetTestApp app;
    ScriptedPreview preview;
    ScriptedPrinter printer;
};

TEST_F(AssetCardPrintTest, AllCardsInDescriptionOrderEachOnItsOwnNumberedPage)
{
    ASSERT_TRUE(PrintAllAssetCards(choices(true)));
    EXPECT_EQ(titles(), (QStringList{"SCHEDA BENE AMMORTIZZABILE: Furgone", "SCHEDA BENE AMMORTIZZABILE: Pressa",
                                     "SCHEDA BENE AMMORTIZZABILE: Tornio"}));
    const PageDocument& d = preview.shown.back();
    EXPECT_EQ(d.pageCount(), 3);  // no blank sheet after the last card
    // Page 1 carries sheet 5, so page n carries 4 + n. Index 2 is the company line, after the rule
    // and the title.
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(d.pageText(page)[2].toStdString(), (QStringLiteral("Società Forlì Srl").leftJustified(93) + QString::number(4 + page)).toStdString());

    ASSERT_TRUE(PrintAllAssetCards(choices(true, true)));
    EXPECT_EQ(preview.shown.back().pageText(3)[2], QStringLiteral("Società Forlì Srl").leftJustified(88) + QStringLiteral("2011/7"));

    ASSERT_TRUE(PrintAllAssetCards(choices(false)));
    EXPECT_EQ(preview.shown.back().pageText(1)[2], QStringLiteral("Società Forlì Srl"));
}

TEST_F(AssetCardPrintTest, CategoryAndClassInAnyCaseWholeAndNeverNumbered)
{
    // Numbering is asked for here, yet the company line below must come out without a number.
    AssetCardChoices c = choices(true);
    c.category = QStringLiteral("macchinari");
    ASSERT_TRUE(PrintAssetCardsByCategoryAndClass(c));
    EXPECT_EQ(titles(), QStringList{"SCHEDA BENE AMMORTIZZABILE: Tornio"});  // not "Macchinari " with its blank
    EXPECT_EQ(preview.shown.back().pageText(1)[2], QStringLiteral("Società Forlì Srl"));

    // An empty category does not restrict the choice. With the class alone, all three assets match
    // in spite of the different case.
    c.category.clear();
    c.assetClass = QStringLiteral("classe 1");
    ASSERT_TRUE(PrintAssetCardsByCategoryAndClass(c));
    EXPECT_EQ(titles().size(), 3);

    c.assetClass = QStringLiteral("Classe 2");
    ASSERT_TRUE(PrintAssetCardsByCategoryAndClass(c));
    // A choice that matches nothing still counts as a print that went through, just without any
    // card.
    EXPECT_TRUE(titles().isEmpty());
}

TEST_F(AssetCardPrintTest, SingleCardByItsExactDescription)
{
    AssetCardChoices c = choices();
    EXPECT_FALSE(PrintSingleAssetCard(c));  // no description: nothing at all
    c.description = QStringLiteral("furgone");
    EXPECT_FALSE(PrintSingleAssetCard(c));
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_TRUE(preview.shown.empty());
    EXPECT_TRUE(messages.shown.empty());

    c.description = QStringLiteral("Furgone");
    // Turning the preview off sends the card to the printer, so it is found in the printer's list.
    c.frame.preview = false;
    c.frame.sheetNumbers = true;
    ASSERT_TRUE(PrintSingleAssetCard(c));
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageCount(), 1);
    EXPECT_EQ(printer.printed[0].pageText(1)[2], QStringLiteral("Società Forlì Srl"));
}

TEST_F(AssetCardPrintTest, EmptyArchiveGivesADocumentWithoutLines)
{
    OpenFixedAssetArchive();
    for (const char* key : {"00001", "00002", "00003"})
        VmxDelete(FixedAssetArchive.Handle, QLatin1String(key));
    CloseFixedAssetArchive();
    // An empty archive is not a failure: the print answers true and shows one document.
    ASSERT_TRUE(PrintAllAssetCards(choices(true)));
    ASSERT_EQ(preview.shown.size(), 1u);
    EXPECT_TRUE(preview.shown[0].lineTexts.isEmpty());
}

TEST_F(AssetCardPrintTest, ReadFailureHalfWayPrintsNothing)
{
    // Adds 37 assets to the three of the fixture. A longer archive needs more reads, which gives
    // the failure places to strike during the scan and not just during the open.
    for (int i = 4; i <= 40; ++i)
        put(QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0')), sampleAsset(QStringLiteral("Bene %1").arg(i, 2, 10, QLatin1Char('0'))));
    bool scanFailed = false;
    // Each round fails a later read of the same print. The loop ends at the first n beyond the
    // reads the print makes, when it succeeds; the limit of 400 stops a print that would not get
    // through.
    for (int n = 1;; ++n) {
        SCOPED_TRACE("failing read " + std::to_string(n));
        ASSERT_LT(n, 400);
        messages.shown.clear();
        preview.shown.clear();
        disk.failReads(n, SQLITE_IOERR_READ);
        const bool printed = PrintAllAssetCards(choices());
        // The disk is set back before the result is judged, so the next round starts from a
        // working one.
        disk.failReads(0, SQLITE_OK);
        if (printed) {
            // The round without a failure must give all 40 cards, which shows that the failed
            // rounds before it left nothing behind.
            ASSERT_EQ(preview.shown.size(), 1u);
            EXPECT_EQ(titles().size(), 40);
            break;
        }
        // Some cards may have been read before the failure; none of them may reach the preview or
        // the printer.
        EXPECT_TRUE(preview.shown.empty());
        EXPECT_TRUE(printer.printed.empty());
        ASSERT_FALSE(messages.shown.empty());
        const QString report = messages.shown.back().text;
        // The open reports its own failures; a failed read of the scan is reported as such.
        if (report.contains(QStringLiteral("lettura dati"))) {
            scanFailed = true;
            EXPECT_TRUE(report.contains(QStringLiteral("Archivio: beni amm."))) << report.toStdString();
            EXPECT_TRUE(report.endsWith(QStringLiteral(" 2111"))) << report.toStdString();
        }
    }
    // Without this the test would also pass if every failure had struck the open, and the scan's
    // own report would go unchecked.
    EXPECT_TRUE(scanFailed);
}

} // namespace
