/*
 * Checks the page format arithmetic and the find and replace functions of the writer. Page sizes
 * travel between texts in centimetres and whole twips at 567 to the centimetre, and the same twips
 * serve validation, paper recognition and the preview scale. Rounding on the way loses a few
 * twips, which recognition has to tolerate. The search tests run on small documents where each
 * match can be counted by hand.
 */
#include "office/writer/FindReplace.h"
#include "office/writer/PageFormat.h"

#include "support/WidgetTestApp.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Builds page texts in which only the left margin, width and height vary; the other three margins
// stay at 2,00. The left margin comes first in PageTexts, and width comes before height.
PageTexts textsOf(const QString& width, const QString& height, const QString& margin = QStringLiteral("2,00"))
{
    return {margin, QStringLiteral("2,00"), QStringLiteral("2,00"), QStringLiteral("2,00"), width, height};
}

TEST(PageFormatTest, ConversionsOfTheSizes)
{
    // PageTwips takes the height before the width, the reverse of PageTexts. 11906 / 567 = 20,998
    // gives "21,00", and 16837 / 567 = 29,695 gives "29,69".
    const PageTexts a4 = PageTextsOf({1440, 1440, 1440, 1440, 16837, 11906});
    EXPECT_EQ(a4.width, QStringLiteral("21,00"));
    EXPECT_EQ(a4.height, QStringLiteral("29,69"));
    EXPECT_EQ(a4.left, QStringLiteral("2,54"));
    const PageTwips back = PageOfTexts(a4);
    // The way back does not restore the start: 21 x 567 = 11907 and 29,69 x 567 = 16834,2, so the
    // width gains 1 twip and the height loses 3.
    EXPECT_EQ(back.width, 11907);
    EXPECT_EQ(back.height, 16834);
    EXPECT_EQ(RecognisePaperSize(back.width, back.height), 0) << "A4 read back from its texts is still A4";
}

TEST(PageFormatTest, Limits)
{
    struct Case {
        const char* what;
        PageTexts texts;
        bool valid;
    };
    // The limits apply to the rounded twips: 28,89 x 567 = 16380,6 becomes 16381 and passes, while
    // 28,90 gives 16386 and fails. A height may reach 32767, the largest signed 16-bit number. The
    // left margin must be above zero and may equal the width but not exceed it.
    const Case cases[] = {
        {"A4", textsOf(QStringLiteral("21,00"), QStringLiteral("29,69")), true},
        {"width 28,89 (16381)", textsOf(QStringLiteral("28,89"), QStringLiteral("29,69")), true},
        {"width 28,90 (16386)", textsOf(QStringLiteral("28,90"), QStringLiteral("29,69")), false},
        {"height 57,79 (32767)", textsOf(QStringLiteral("21,00"), QStringLiteral("57,79")), true},
        {"height 57,80", textsOf(QStringLiteral("21,00"), QStringLiteral("57,80")), false},
        {"left margin 0", textsOf(QStringLiteral("21,00"), QStringLiteral("29,69"), QStringLiteral("0")), false},
        {"left margin 0,00", textsOf(QStringLiteral("21,00"), QStringLiteral("29,69"), QStringLiteral("0,00")), false},
        {"left margin the width", textsOf(QStringLiteral("21,00"), QStringLiteral("29,69"), QStringLiteral("21,00")), true},
        {"left margin beyond the width", textsOf(QStringLiteral("21,00"), QStringLiteral("29,69"), QStringLiteral("21,01")), false},
        {"no width", textsOf(QString(), QStringLiteral("29,69")), false},
        {"a width that is not a number", textsOf(QStringLiteral("abc"), QStringLiteral("29,69")), false},
        {"a width beyond any number", textsOf(QStringLiteral("99999999999"), QStringLiteral("29,69")), false},
        {"negative height", textsOf(QStringLiteral("21,00"), QStringLiteral("-3")), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidatePageValues(c.texts), c.valid) << c.what;
}

TEST(PageFormatTest, RecognitionOfTheSizes)
{
    struct Case {
        QString width, height;
        int index;
    };
    // A point serves as decimal sign as well as a comma. The order of the sides matters: A4 with
    // its sides exchanged counts as custom paper.
    const Case cases[] = {
        {QStringLiteral("21,00"), QStringLiteral("29,69"), 0},
        {QStringLiteral("14,85"), QStringLiteral("21,00"), 1},
        {QStringLiteral("17,60"), QStringLiteral("25,00"), 2},
        {QStringLiteral("21.59"), QStringLiteral("27,94"), 3},
        {QStringLiteral("21,59"), QStringLiteral("35,56"), 4},
        {QStringLiteral("21,59"), QStringLiteral("36,00"), CustomPaperIndex},
        {QStringLiteral("29,69"), QStringLiteral("21,00"), CustomPaperIndex},
        {QStringLiteral("99999"), QStringLiteral("21,00"), CustomPaperIndex},
    };
    for (const Case& c : cases) {
        const PageTwips page = PageOfTexts({{}, {}, {}, {}, c.width, c.height});
        EXPECT_EQ(RecognisePaperSize(page.width, page.height), c.index) << c.width.toStdString() << " x " << c.height.toStdString();
    }
    // Each side may be off by up to 4 twips, and 5 is too many. This covers the loss of 1 and 3
    // twips when A4 goes through its texts.
    EXPECT_EQ(RecognisePaperSize(11906 + 4, 16837 - 4), 0);
    EXPECT_EQ(RecognisePaperSize(11906 + 5, 16837), CustomPaperIndex);
}

TEST(PageFormatTest, PreviewReachesEveryPairThatHoldsAPage)
{
    // Pairs count from 0 and hold two pages, so the last is (pages - 1) / 2 rounded down: 7 pages
    // end in pair 3, which holds only page 7. No pages still gives pair 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 3}};
    for (const auto& [pages, last] : cases)
        EXPECT_EQ(LastPreviewPair(pages), last) << pages << " pages";
    EXPECT_EQ(PreviewPairLabel(0), QStringLiteral("Pagina  1 - 2"));
    EXPECT_EQ(PreviewPairLabel(1), QStringLiteral("Pagina  3 - 4"));
    EXPECT_EQ(PreviewScalePercent(5400, 7600, 11906, 16837), 45);
    // The width allows 25 percent and the height 100; the tighter side sets the scale.
    EXPECT_EQ(PreviewScalePercent(1190.6 / 2 * 5, 16837, 11906, 16837), 25) << "half to the even number";
}

TEST(PageFormatTest, TableSizesStayWithinTheLists)
{
    // Rows are held between 2 and 100, and text without a number gives 2. A comma ends the number
    // here, so "3,6" gives 3, while "3.6" is read as a fraction and rounds to 4.
    const std::pair<const char*, int> rows[] = {{"2", 2}, {"7", 7}, {"100", 100}, {"101", 100}, {"500", 100},
        {"abc", 2}, {"", 2}, {"0", 2}, {"-4", 2}, {"3,6", 3}, {"3.6", 4}};
    for (const auto& [text, count] : rows)
        EXPECT_EQ(TableRowsOfText(QString::fromLatin1(text)), count) << text;
    const std::pair<const char*, int> columns[] = {{"2", 2}, {"20", 20}, {"21", 20}, {"x", 2}, {"1e9", 20}};
    for (const auto& [text, count] : columns)
        EXPECT_EQ(TableColumnsOfText(QString::fromLatin1(text)), count) << text;
}

TEST(FindReplaceTest, FindAndReplace)
{
    WidgetTestApp app;
    struct Case {
        const char* what;
        FindOptions options;
        const char* find;
        const char* replacement;
        int replaced;
        const char* result;
    };
    // The options are, in order, same case, whole words and backwards. The replacement goes in as
    // typed, whatever the case of the match. Where it contains the searched text, the search must
    // go on after the inserted words, or "lala" would be matched again without end.
    const Case cases[] = {
        {"any case", {}, "fattura", "nota", 3, "La nota 1 e la nota 2; notato."},
        {"same case", {true, false, false}, "Fattura", "Nota", 1, "La fattura 1 e la FATTURA 2; Notato."},
        {"whole words", {false, true, false}, "fattura", "nota", 2, "La nota 1 e la nota 2; Fatturato."},
        {"a replacement holding the text", {}, "la", "lala", 2, "lala fattura 1 e lala FATTURA 2; Fatturato."},
        {"nothing to find", {}, "", "x", 0, "La fattura 1 e la FATTURA 2; Fatturato."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTextDocument document(QStringLiteral("La fattura 1 e la FATTURA 2; Fatturato."));
        EXPECT_EQ(ReplaceAllText(document, QString::fromUtf8(c.find), QString::fromUtf8(c.replacement), c.options), c.replaced);
        EXPECT_EQ(document.toPlainText(), QString::fromUtf8(c.result));
    }
    // Finding goes round the end once.
    QTextDocument document(QStringLiteral("uno due uno"));
    QTextCursor at(&document);
    // Position 5 lies inside "due", so the next "uno" forwards is at 8. Searching on from that
    // match finds nothing up to the end and comes round to 0.
    at.setPosition(5);
    QTextCursor found = FindText(document, at, QStringLiteral("uno"), {});
    EXPECT_EQ(found.selectionStart(), 8);
    found = FindText(document, found, QStringLiteral("uno"), {});
    EXPECT_EQ(found.selectionStart(), 0);
    EXPECT_TRUE(FindText(document, found, QStringLiteral("tre"), {}).isNull());
    found = FindText(document, at, QStringLiteral("UNO"), {false, false, true});
    EXPECT_EQ(found.selectionStart(), 0) << "backwards from the caret";
}

} // namespace
