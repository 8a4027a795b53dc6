/*
 * Builds documents in code, writes them as RTF, reads them back and checks that content,
 * formatting and page come out unchanged. Each entry of a shared table fills an empty document;
 * the parameterised test sends it through writing and reading twice and compares both a
 * description of the document and the bytes written. Further tests take entries from the same
 * table by position, to look at merge fields and at plain text taken from RTF. The last one checks
 * that a font missing on the machine keeps its name in the RTF.
 */
#include "core/fonts/DesignFont.h"
#include "core/richtext/RichTextFields.h"
#include "core/richtext/RichTextPictures.h"
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "support/RichTextDescription.h"
#include "support/TestPictures.h"
#include "support/WidgetTestApp.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Sets exactly one family and a size in points. Giving each run both explicitly keeps the expected
// result independent of the default font of the document.
QTextCharFormat run(const QString& family, double points)
{
    QTextCharFormat format;
    format.setFontFamilies({family});
    format.setFontPointSize(points);
    return format;
}

struct Case {
    const char* name;
    // Called with a new, empty document, which in Qt already has one empty paragraph. The
    // functions write into that paragraph first instead of adding another.
    std::function<void(QTextDocument&)> build;
    // Passed to the writer and expected back from the reader. An empty initialiser takes the
    // defaults of PageTwips. The one case that sets it uses four different margins, so that none
    // can be swapped unnoticed, and a height of 11906 with a width of 16838, which is a landscape
    // page.
    PageTwips page;
};

// The order matters: other tests use Cases[6], the table with formatted cells, and Cases[9], the
// merge fields. A new case belongs at the end, or those numbers have to change with it.
const Case Cases[] = {
    {"accented letters, euro and characters outside Windows-1252",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            // Each group of characters needs something different: the accents, the euro and the
            // curly quotes exist in Windows-1252, the Greek and Chinese ones do not, and the emoji
            // lies beyond 16 bits, so it has to travel as two surrogate halves that must be joined
            // again.
            c.insertText(QStringLiteral("àèìòù € “Perché?” – Ωmega 漢字 😀"), run("Liberation Serif", 12));
        },
        {}},
    {"bold, italic, underline, strike, size, font, colour and highlight",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            // The same format is changed step by step, so each run keeps the properties of the one
            // before: the third is bold and italic. Starting again from run() is what clears them.
            QTextCharFormat f = run("Liberation Sans", 11);
            c.insertText(QStringLiteral("normale "), f);
            f.setFontWeight(QFont::Bold);
            c.insertText(QStringLiteral("grassetto "), f);
            f.setFontItalic(true);
            c.insertText(QStringLiteral("grassetto corsivo "), f);
            // The size 9.5 tests half points: RTF stores it as 19, while rounding to whole points
            // would lose it.
            f = run("Liberation Mono", 9.5);
            f.setFontUnderline(true);
            c.insertText(QStringLiteral("sottolineato "), f);
            f.setFontStrikeOut(true);
            f.setForeground(QColor(200, 0, 0));
            c.insertText(QStringLiteral("barrato rosso "), f);
            f = run("Liberation Sans", 20);
            f.setBackground(QColor(255, 255, 0));
            c.insertText(QStringLiteral("evidenziato"), f);
        },
        {}},
    {"alignment, indents, spacing and line spacing",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            const auto paragraph = [&](Qt::Alignment alignment, double left, double right, double first,
                                       double before, double after, double lineHeight, int lineType,
                                       const QString& text) {
                QTextBlockFormat b;
                b.setAlignment(alignment);
                b.setLeftMargin(left);
                b.setRightMargin(right);
                b.setTextIndent(first);
                b.setTopMargin(before);
                b.setBottomMargin(after);
                // A negative type leaves the line height unset, which is a different state from a
                // height of zero.
                if (lineType >= 0)
                    b.setLineHeight(lineHeight, lineType);
                // An empty document counts one character, the end of its only paragraph. So the
                // first call formats that paragraph, and later calls add a new one; without this
                // the document would start with an empty line.
                if (d.characterCount() > 1)
                    c.insertBlock(b, run("Liberation Sans", 10));
                else
                    c.setBlockFormat(b);
                c.insertText(text, run("Liberation Sans", 10));
            };
            paragraph(Qt::AlignLeft, 0, 0, 0, 0, 0, 0, -1, QStringLiteral("a sinistra"));
            // The height is a percentage here, so 150 means one and a half lines; in the two calls
            // below it is a length in Qt units.
            paragraph(Qt::AlignHCenter, 20, 10, 0, 8, 4, 150, QTextBlockFormat::ProportionalHeight,
                QStringLiteral("centrato, rientri, spazi, interlinea 1,5"));
            paragraph(Qt::AlignRight, 0, 30, 0, 0, 0, 20, QTextBlockFormat::FixedHeight,
                QStringLiteral("a destra, interlinea esatta"));
            // A hanging indent: the first line starts at 40 - 20 = 20 and the others at 40, so the
            // negative sign must survive.
            paragraph(Qt::AlignJustify, 40, 0, -20, 0, 12, 18, QTextBlockFormat::MinimumHeight,
                QStringLiteral("giustificato con rientro sporgente e interlinea minima"));
        },
        {}},
    {"tab stops, tabs, line and page breaks",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            QTextBlockFormat b;
            // One stop of each kind, at different positions, so a mixed-up type or order shows.
            // The delimiter stop aligns on the comma, the decimal sign of the amount in the text.
            b.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                QTextOption::Tab(300, QTextOption::RightTab),
                QTextOption::Tab(400, QTextOption::CenterTab),
                QTextOption::Tab(500, QTextOption::DelimiterTab, QChar(u','))});
            c.setBlockFormat(b);
            c.insertText(QStringLiteral("Conto\tDare\tAvere\t1.234,56"), run("Liberation Sans", 10));
            // A line separator breaks the line inside the same paragraph, so it must not come back
            // as a new paragraph.
            c.insertText(QString(QChar::LineSeparator) + QStringLiteral("a capo nella riga"));
            QTextBlockFormat page;
            // The break is a property of the paragraph that follows it, not a character in the
            // text. This format is also a new one, so the second page does not inherit the tab
            // stops.
            page.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            c.insertBlock(page);
            c.insertText(QStringLiteral("seconda pagina"), run("Liberation Sans", 10));
        },
        {}},
    {"empty paragraphs between and at the end",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            c.insertText(QStringLiteral("Prima"), run("Liberation Sans", 10));
            // Two new paragraphs leave one empty between the texts. The two at the end leave two
            // empty ones after the last text, where a reader that drops trailing paragraph ends
            // would lose them.
            c.insertBlock();
            c.insertBlock();
            c.insertText(QStringLiteral("Dopo due a capo"), run("Liberation Sans", 10));
            c.insertBlock();
            c.insertBlock();
        },
        {}},
    {"special characters",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            // The backslash and the braces are RTF syntax and must be escaped. The no-break space,
            // the soft hyphen and the non-breaking hyphen look like ordinary characters or like
            // nothing, so a replacement would be easy to miss by eye.
            c.insertText(QStringLiteral("c:\\dati\\{graffe} non\u00A0separabile sil\u00ADlaba trat\u2011tino"),
                run("Liberation Sans", 10));
        },
        {}},
    {"a table with borders, widths, formatted cells and two paragraphs in a cell",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            c.insertText(QStringLiteral("Prima della tabella"), run("Liberation Sans", 10));
            QTextTableFormat t;
            t.setBorder(1);
            t.setCellPadding(4);
            t.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 100),
                QTextLength(QTextLength::FixedLength, 150), QTextLength(QTextLength::FixedLength, 80)});
            QTextTable* table = c.insertTable(2, 3, t);
            const QString texts[2][3] = {{"Conto", "Descrizione", "Importo"}, {"00011", "IVA su acquisti", "22,00"}};
            for (int r = 0; r < 2; ++r)
                for (int col = 0; col < 3; ++col) {
                    // Each cell gets its own cursor, so the main one does not have to be moved
                    // from cell to cell.
                    QTextCursor cell = table->cellAt(r, col).firstCursorPosition();
                    QTextCharFormat f = run("Liberation Sans", 10);
                    f.setFontWeight(r == 0 ? QFont::Bold : QFont::Normal);
                    cell.insertText(texts[r][col], f);
                }
            // Starts at the end of the text already in the cell, so the new paragraph comes after
            // it and stays inside the same cell.
            QTextCursor cell = table->cellAt(1, 1).lastCursorPosition();
            cell.insertBlock();
            cell.insertText(QStringLiteral("seconda riga della cella"), run("Liberation Sans", 10));
            // The table is a frame, and the position after its last one is in the paragraph that
            // Qt keeps behind it. Without this step the text would go into a cell.
            c.setPosition(table->lastPosition() + 1);
            c.insertText(QStringLiteral("Dopo la tabella"), run("Liberation Sans", 10));
        },
        {}},
    {"a document that starts with a table, and two tables in a row",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            QTextTableFormat t;
            // No border and a different padding from the case above, so that neither can pass by
            // being a fixed value in the writer or the reader.
            t.setBorder(0);
            t.setCellPadding(6);
            t.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 200),
                QTextLength(QTextLength::FixedLength, 250)});
            QTextTable* first = c.insertTable(1, 2, t);
            first->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("A1"), run("Liberation Sans", 10));
            first->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("B1"), run("Liberation Sans", 10));
            // Leaves the first table, so that the second is placed after it and not nested in a
            // cell. No text is put between them, and they must still come back as two tables, with
            // two columns and one.
            c.setPosition(first->lastPosition() + 1);
            t.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 400)});
            QTextTable* second = c.insertTable(1, 1, t);
            second->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("C1"), run("Liberation Sans", 10));
        },
        {}},
    {"PNG and JPEG pictures with their sizes",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            // The size in pixels and the size shown are separate: the PNG has 12 by 8 pixels but
            // is shown at 48 by 32, four times as large. A reader that took the size from the
            // pixels would pass for the JPEG and fail here.
            const auto picture = [&](const char* format, QColor colour, QSize pixels, QSizeF shown) {
                QTextImageFormat image;
                image.setName(AddPicture(d, EncodedPicture(format, colour, pixels)));
                image.setWidth(shown.width());
                image.setHeight(shown.height());
                c.insertImage(image);
            };
            c.insertText(QStringLiteral("Logo: "), run("Liberation Sans", 10));
            picture("PNG", Qt::red, {12, 8}, {48, 32});
            c.insertText(QStringLiteral(" firma: "), run("Liberation Sans", 10));
            picture("JPEG", Qt::blue, {20, 10}, {20, 10});
        },
        {}},
    {"merge fields, side by side and formatted",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            // The fields are inserted without a format argument, so the cursor's own format has to
            // be set first.
            c.setCharFormat(run("Liberation Sans", 10));
            c.insertText(QStringLiteral("Spett. "));
            InsertField(c, QStringLiteral("[Ragione sociale 1°]"));
            // Directly after the previous field with no character between them and the same
            // format, so the two could merge into one if only the formatting told them apart.
            InsertField(c, QStringLiteral("[Ragione sociale 2°]"));
            QTextCharFormat bold = run("Liberation Sans", 10);
            bold.setFontWeight(QFont::Bold);
            c.setCharFormat(bold);
            InsertField(c, QStringLiteral("[Città]"));
            c.insertText(QStringLiteral(" fine"));
        },
        {}},
    {"page size and margins",
        [](QTextDocument& d) { QTextCursor(&d).insertText(QStringLiteral("Lettera"), run("Liberation Sans", 10)); },
        PageTwips{1134, 850, 567, 1701, 11906, 16838}},
    {"a table that ends the document, then an empty paragraph with its alignment, tab stop and spacing",
        [](QTextDocument& d) {
            QTextCursor c(&d);
            c.insertText(QStringLiteral("Prima"), run("Liberation Sans", 10));
            QTextTableFormat t;
            t.setBorder(1);
            t.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 300)});
            QTextTable* table = c.insertTable(1, 1, t);
            table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Cella"), run("Liberation Sans", 10));
            // From here on the cursor is in the last paragraph, which stays empty. Its format is
            // all it has, so it would vanish if only paragraphs with text were written.
            c.setPosition(table->lastPosition() + 1);
            QTextBlockFormat last;
            last.setAlignment(Qt::AlignRight);
            // Given in twips and converted, so the value is a whole number of twips and comes back
            // without rounding; 1440 twips are one inch.
            last.setTabPositions({QTextOption::Tab(TwipsToUnits(1440), QTextOption::LeftTab)});
            last.setTopMargin(TwipsToUnits(120));
            c.setBlockFormat(last);
        },
        {}},
};

class RtfRoundTrip : public ::testing::TestWithParam<Case> {
protected:
    // As a member it exists before the test body creates its documents and goes after them. The
    // fixture is made anew for each case.
    WidgetTestApp app;
};

TEST_P(RtfRoundTrip, WhatIsWrittenReadsBackTheSameAndWritesTheSameAgain)
{
    const Case& c = GetParam();
    QTextDocument original;
    c.build(original);
    const QByteArray rtf = WriteRtf(original, c.page);
    // Checked byte by byte: letters outside ASCII must be written as escapes, so that the file
    // does not depend on the encoding another program assumes.
    for (const char byte : rtf)
        ASSERT_LT(static_cast<unsigned char>(byte), 0x80) << "7-bit output";

    QTextDocument read;
    const std::optional<RtfRead> result = ReadRtf(rtf, read);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->page, c.page);
    EXPECT_EQ(result->ending, RtfEnding::Whole);
    // The description also shows differences that plain text hides, and the RTF is printed along
    // with them to show which side, writer or reader, lost something.
    EXPECT_EQ(DescribeRichText(read).toStdString(), DescribeRichText(original).toStdString()) << rtf.toStdString();
    EXPECT_EQ(WriteRtf(read, c.page).toStdString(), rtf.toStdString());
    // And so on, open after save after open.
    QTextDocument again;
    // A second generation, because a small drift, such as a rounded measure or one more paragraph,
    // can add up with each save.
    ASSERT_TRUE(ReadRtf(WriteRtf(read, c.page), again));
    EXPECT_EQ(WriteRtf(again, c.page).toStdString(), rtf.toStdString());
}

// Test names may hold only letters, digits and underscores, so the descriptive names cannot be
// used. The number in case6, for instance, is the position in the table.
INSTANTIATE_TEST_SUITE_P(Subset, RtfRoundTrip, ::testing::ValuesIn(Cases),
    [](const ::testing::TestParamInfo<Case>& info) { return "case" + std::to_string(info.index); });

TEST(RtfFields, MergeFieldsReadBackAsFieldsInOrder)
{
    WidgetTestApp app;
    QTextDocument original;
    // The case with two adjacent fields and a bold one.
    Cases[9].build(original);
    QTextDocument read;
    ASSERT_TRUE(ReadRtf(WriteRtf(original), read));
    std::vector<QString> texts;
    for (const DocumentField& field : DocumentFields(read))
        texts.push_back(field.text);
    EXPECT_EQ(texts, (std::vector<QString>{"[Ragione sociale 1°]", "[Ragione sociale 2°]", "[Città]"}));
    // The names are part of the visible text as well, with nothing inserted where two fields meet.
    EXPECT_EQ(read.toPlainText(), QStringLiteral("Spett. [Ragione sociale 1°][Ragione sociale 2°][Città] fine"));
}

TEST(RtfText, PlainTextAndStoredStringsOfRtf)
{
    WidgetTestApp app;
    QTextDocument document;
    Cases[6].build(document);
    const QByteArray rtf = WriteRtf(document);
    // The table case is used because cells and a cell with two paragraphs are where separators
    // could differ between the two ways of getting plain text.
    EXPECT_EQ(PlainTextOfRtf(rtf).toStdString(), document.toPlainText().toStdString());
    // Text without an RTF header gives an empty string, not the text itself, so a caller must
    // decide beforehand which of the two it holds.
    EXPECT_TRUE(PlainTextOfRtf("non è RTF").isEmpty());

    // A string that holds RTF with literal accented letters reads as the same text.
    EXPECT_EQ(PlainTextOfRtf(RtfBytes(QStringLiteral("{\\rtf1\\ansi àèìòù € Ω}"))), QStringLiteral("àèìòù € Ω"));
}

// A font the machine lacks is drawn in a stand-in, but the RTF names the font the text was given, so
// the text shows in it again where the font is installed.
TEST(RtfFonts, AFamilyTheMachineLacksIsStoredByName)
{
    WidgetTestApp app;
    const QString missing = QStringLiteral("Arial");
    ASSERT_FALSE(QFontDatabase::families().contains(missing, Qt::CaseInsensitive));
    // Confirms that the design font really resolves to another family, whose name is looked for in
    // the output below.
    ASSERT_NE(QFontInfo(DesignFont(missing, 10)).family(), missing);
    const struct {
        const char* name;
        std::function<void(QTextDocument&)> build;
    } cases[] = {
        {"typed in a box that starts in the font",
            [&](QTextDocument& d) {
                // The family comes only from the default font of the document; the inserted text
                // has no family of its own.
                d.setDefaultFont(DesignFont(missing, 9.75));
                QTextCursor(&d).insertText(QStringLiteral("appunto"));
            }},
        {"a run given the font",
            [&](QTextDocument& d) { QTextCursor(&d).insertText(QStringLiteral("appunto"), run(missing, 12)); }},
        {"read from a file that names the font",
            [](QTextDocument& d) {
                ReadRtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs20 appunto\\par}", d);
            }},
    };
    for (const auto& c : cases) {
        QTextDocument document;
        c.build(document);
        const QByteArray rtf = WriteRtf(document);
        // The space before and the semicolon after are how a name ends an entry in the font table,
        // so a longer name that merely contains this one does not match.
        EXPECT_TRUE(rtf.contains(" Arial;")) << c.name << "\n" << rtf.toStdString();
        EXPECT_FALSE(rtf.contains(QFontInfo(DesignFont(missing, 10)).family().toLatin1())) << c.name;
        QTextDocument read; // as the box that stored it reads it again
        // Text may take its font from the default of the document alone, so the default is set
        // before reading, as otherwise the second output could differ for that reason.
        read.setDefaultFont(document.defaultFont());
        ASSERT_TRUE(ReadRtf(rtf, read)) << c.name;
        EXPECT_EQ(WriteRtf(read).toStdString(), rtf.toStdString()) << c.name;
    }
}

} // namespace
