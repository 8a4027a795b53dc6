#include "accounts/ChartFixture.h"
#include "core/print/PrintControl.h"
#include "office/labels/LabelPrinting.h"
#include "support/ScriptedPrint.h"
#include "support/WidgetTestApp.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

constexpr double TwipsPerPoint = 20;

LabelLayout grid(int columns, int rows, const QString& text = QStringLiteral("Etichetta"))
{
    LabelLayout layout;
    layout.columns = columns;
    layout.rows = rows;
    layout.width = 70;
    layout.height = 36;
    layout.leftMargin = 5;
    layout.topMargin = 4.5;
    layout.alignment = 0;
    layout.lines = {text, QString(), QString(), QString(), QString()};
    return layout;
}

// The cell at `row` and `column` (from 1) of the grid, in points.
QRectF cell(const LabelLayout& layout, int row, int column)
{
    const double w = layout.width * TwipsPerMillimetre / TwipsPerPoint;
    const double h = layout.height * TwipsPerMillimetre / TwipsPerPoint;
    return QRectF(layout.leftMargin * TwipsPerMillimetre / TwipsPerPoint + (column - 1) * w,
                  layout.topMargin * TwipsPerMillimetre / TwipsPerPoint + (row - 1) * h, w, h);
}

void expectRect(const QRectF& a, const QRectF& b)
{
    EXPECT_NEAR(a.left(), b.left(), 1e-6);
    EXPECT_NEAR(a.top(), b.top(), 1e-6);
    EXPECT_NEAR(a.width(), b.width(), 1e-6);
    EXPECT_NEAR(a.height(), b.height(), 1e-6);
}

// The first line of each label of a page, in the order placed.
QStringList firstLines(const Page& page)
{
    QStringList lines;
    for (const PageBoxedText& text : page.boxedTexts)
        lines << text.text.section(u'\n', 0, 0);
    return lines;
}

class LabelPrinting : public ChartFixture {
protected:
    WidgetTestApp app;
    ScriptedPrinter printer;
    PrintControl control;
};

// 3 × 8 with 25 labels: a full sheet, then one label at the top-left corner; no lines in print; a
// number that fills whole sheets leaves no empty page after them.
TEST_F(LabelPrinting, FreeTextSheetAfterSheet)
{
    const LabelLayout layout = grid(3, 8);
    printer.dialogAnswers = {true, true};
    ASSERT_TRUE(PrintFreeTextLabels(control, layout, 25));
    ASSERT_EQ(printer.printed.size(), 1u);
    const PageDocument& document = printer.printed[0];
    ASSERT_EQ(document.pageCount(), 2);
    ASSERT_EQ(document.pages[0].boxedTexts.size(), 24u);
    expectRect(document.pages[0].boxedTexts[4].rect, cell(layout, 2, 2));
    EXPECT_TRUE(document.pages[0].rules.empty());
    ASSERT_EQ(document.pages[1].boxedTexts.size(), 1u);
    expectRect(document.pages[1].boxedTexts[0].rect, cell(layout, 1, 1));
    EXPECT_EQ(document.pages[1].boxedTexts[0].text, QStringLiteral("Etichetta\n\n\n\n"));
    EXPECT_EQ(document.pages[1].boxedTexts[0].alignment, int(Qt::AlignTop | Qt::AlignLeft));

    ASSERT_TRUE(PrintFreeTextLabels(control, layout, 48));
    EXPECT_EQ(printer.printed[1].pageCount(), 2);
    EXPECT_EQ(printer.printed[1].pages[1].boxedTexts.size(), 24u);
}

// The page height by paper: A4 16839.9 twips with no size code, 11 and 12 inches, a custom 100 mm
// 5670 twips with the code of a size of the user's own; the margins as set, no bottom margin.
TEST_F(LabelPrinting, PaperHeightsAndMargins)
{
    LabelLayout layout = grid(1, 1);
    const struct {
        int paper;
        int custom;
        float twips;
        int code;
    } cases[] = {{LabelLayout::A4, 0, 16839.9f, 0},
                 {LabelLayout::Inches11, 0, 15840, 0},
                 {LabelLayout::Inches12, 0, 17280, 0},
                 {LabelLayout::CustomHeight, 100, 5670, 256},
                 {LabelLayout::A4, 0, 16839.9f, 0}};
    for (const auto& c : cases) {
        layout.paper = c.paper;
        layout.customHeight = c.custom;
        printer.dialogAnswers = {true};
        ASSERT_TRUE(PrintFreeTextLabels(control, layout, 1));
        EXPECT_EQ(control.paperHeight(), c.twips);
        const PageSetup& setup = printer.printed.back().setup;
        EXPECT_NEAR(setup.paperHeight * TwipsPerPoint, c.twips, 0.01);
        EXPECT_EQ(setup.paperSizeCode, c.code);
        EXPECT_DOUBLE_EQ(setup.paperWidth, PageSetup::PaperWidth);
        EXPECT_NEAR(setup.leftMargin * TwipsPerPoint, 5 * 56.7, 1e-9);
        EXPECT_NEAR(setup.topMargin * TwipsPerPoint, 4.5 * 56.7, 1e-9);
        EXPECT_EQ(setup.bottomMargin, 0);
    }
}

// Two names, three copies each, on 2 × 2: A A / A B, then B B. No chosen name: an empty document.
// A cancelled printer dialog prints and builds nothing.
TEST_F(LabelPrinting, AddressLabelsNameAfterName)
{
    for (const auto& [code, name] : {std::pair{"00051", "Alfa Srl"}, std::pair{"00052", "Beta Spa"}}) {
        AccountRecord record;
        record.Name = QLatin1String(name);
        record.Level = QStringLiteral("c");
        ASSERT_EQ(VmxPut(AccountArchive.Handle, QLatin1String(code), record, WriteMode::Write), 0);
    }
    const LabelLayout layout = grid(2, 2);
    std::vector<QString> table{QStringLiteral("kept")};
    const auto keep = [&](const std::vector<QString>& texts) { table = texts; };

    EXPECT_FALSE(PrintAddressLabels(control, layout, {QStringLiteral("00051")}, 3, keep));
    EXPECT_TRUE(printer.printed.empty());
    EXPECT_EQ(table, std::vector<QString>{QStringLiteral("kept")});

    printer.dialogAnswers = {true, true};
    ASSERT_TRUE(PrintAddressLabels(control, layout, {QStringLiteral("00051"), QStringLiteral("00052")}, 3, keep));
    ASSERT_EQ(printer.printed.size(), 1u);
    const PageDocument& document = printer.printed[0];
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(firstLines(document.pages[0]), (QStringList{QStringLiteral("Alfa Srl"), QStringLiteral("Alfa Srl"),
                                                          QStringLiteral("Alfa Srl"), QStringLiteral("Beta Spa")}));
    EXPECT_EQ(firstLines(document.pages[1]), (QStringList{QStringLiteral("Beta Spa"), QStringLiteral("Beta Spa")}));
    expectRect(document.pages[1].boxedTexts[1].rect, cell(layout, 1, 2));
    EXPECT_EQ(table.size(), 6u);

    ASSERT_TRUE(PrintAddressLabels(control, layout, {}, 3, keep));
    ASSERT_EQ(printer.printed.size(), 2u);
    EXPECT_EQ(printer.printed[1].pageCount(), 1);
    EXPECT_TRUE(printer.printed[1].pages[0].boxedTexts.empty());
    EXPECT_TRUE(table.empty());
}

// The preview: one sheet of the free text, also empty, with lines around and between the labels,
// kept for the window and not printed.
TEST_F(LabelPrinting, PreviewShowsOneSheetWithItsLines)
{
    const LabelLayout layout = grid(3, 2, QString());
    DrawLabelPreview(control, layout);
    EXPECT_TRUE(printer.printed.empty());
    const PageDocument& document = control.document();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].boxedTexts.size(), 6u);
    EXPECT_EQ(document.pages[0].boxedTexts[5].text, QStringLiteral("\n\n\n\n"));
    EXPECT_EQ(document.pages[0].rules.size(), 3u + 4u);
    EXPECT_NEAR(document.pages[0].rules.back().from.x(), cell(layout, 1, 3).right(), 1e-9);
}

// In the PDF each label's text starts at its label's corner, within half a millimetre.
TEST_F(LabelPrinting, LabelPositionsInThePdf)
{
    QTemporaryDir folder;
    printer.pdfPath = folder.filePath(QStringLiteral("etichette.pdf"));
    printer.dialogAnswers = {true};
    LabelLayout layout = grid(2, 3, QStringLiteral("X"));
    ASSERT_TRUE(PrintFreeTextLabels(control, layout, 6));
    QProcess bbox;
    bbox.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), printer.pdfPath, QStringLiteral("-")});
    ASSERT_TRUE(bbox.waitForFinished(30000));
    const QString html = QString::fromUtf8(bbox.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\""));
    std::vector<QPointF> corners;
    for (auto match = word.globalMatch(html); match.hasNext();) {
        const auto m = match.next();
        corners.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    ASSERT_EQ(corners.size(), 6u);
    constexpr double HalfMillimetre = 72 / 25.4 / 2;
    for (int i = 0; i < 6; ++i) {
        const QRectF label = cell(layout, i / 2 + 1, i % 2 + 1);
        EXPECT_NEAR(corners[std::size_t(i)].x(), label.left(), HalfMillimetre) << i;
        EXPECT_NEAR(corners[std::size_t(i)].y(), label.top(), HalfMillimetre) << i;
    }
}

} // namespace
