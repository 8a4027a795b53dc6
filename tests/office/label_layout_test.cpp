#include "office/labels/LabelLayout.h"
#include "support/Fixtures.h"
#include "support/SampleLabelLayout.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

QByteArray fileOf(std::initializer_list<const char*> lines)
{
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

void expectSame(const LabelLayout& a, const LabelLayout& b)
{
    EXPECT_EQ(a.paper, b.paper);
    EXPECT_EQ(a.customHeight, b.customHeight);
    EXPECT_EQ(a.columns, b.columns);
    EXPECT_EQ(a.rows, b.rows);
    EXPECT_DOUBLE_EQ(a.width, b.width);
    EXPECT_DOUBLE_EQ(a.height, b.height);
    EXPECT_DOUBLE_EQ(a.leftMargin, b.leftMargin);
    EXPECT_DOUBLE_EQ(a.topMargin, b.topMargin);
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.alignment, b.alignment);
    EXPECT_EQ(a.lines, b.lines);
}

// A layout as the window opens it: paper "1", height 0, Courier New 10 with every attribute
// "False", alignment 6 and five empty lines.
TEST(LabelLayoutFile, TheStartingLayoutByteForByte)
{
    EXPECT_EQ(LabelLayoutBytes(LabelLayout{}),
              fileOf({"1", " 0", "0", "0", " 0 ", " 0 ", " 0 ", " 0 ", "Courier New", " 10 ", "False", "False", "False",
                      "False", " 6 ", "", "", "", "", ""}));
    EXPECT_EQ(LabelFontCaption(LabelLayout{}.font), QStringLiteral("Courier New  10"));
}

// Lengths in tenths of a millimetre between blanks, the custom height after a blank, a size with
// a fraction written with a comma, texts in Windows-1252 with their commas and leading blanks;
// the file reads back unchanged.
TEST(LabelLayoutFile, ALayoutByteForByteAndBack)
{
    const QByteArray bytes = LabelLayoutBytes(SampleLabelLayout());
    EXPECT_EQ(bytes, fileOf({"4", " 250", "3", "8", " 700 ", " 360 ", " 0 ", " 45 ", "Arial", " 10,5 ", "True", "False",
                             "False", "True", " 0 ", "Spett.le Ditta, gi\xe0 Rossi", "   Via Roma 1", "", "",
                             "20100 Milano"}));
    LabelLayout read;
    EXPECT_TRUE(ReadLabelLayoutBytes(bytes, read));
    expectSame(read, SampleLabelLayout());
    EXPECT_EQ(LabelFontCaption(read.font), QStringLiteral("Arial  10,5"));
}

// A size written under other regional settings, with a point, reads too; blanks around numbers
// do not count; a paper code other than 1 to 4 chooses none.
TEST(LabelLayoutFile, ReadsAPointAndBlanksAroundNumbers)
{
    LabelLayout read;
    EXPECT_TRUE(ReadLabelLayoutBytes(fileOf({"9", "  12", " 2 ", "5", "700", " 360", "0 ", "45", "Courier New", "  8.25  ",
                                             "False", "False", "True", "False", "8", "a", "b", "c", "d", "e"}),
                                     read));
    EXPECT_EQ(read.paper, LabelLayout::NoPaper);
    EXPECT_EQ(read.customHeight, 12);
    EXPECT_EQ(read.columns, 2);
    EXPECT_DOUBLE_EQ(read.font.pointSize, 8.25);
    EXPECT_TRUE(read.font.strikeout);
    EXPECT_EQ(read.alignment, 8);
    EXPECT_EQ(read.lines[4], QStringLiteral("e"));
}

// A line that does not hold its value, or a missing one, ends the reading: the values before it
// are set, the others stay as they were.
TEST(LabelLayoutFile, AFaultyOrShortFileKeepsWhatWasReadBeforeIt)
{
    const LabelLayout before = SampleLabelLayout();
    LabelLayout read = before;
    EXPECT_FALSE(ReadLabelLayoutBytes(fileOf({"1", " 0", "4", "tre", " 500 "}), read));
    EXPECT_EQ(read.paper, LabelLayout::A4);
    EXPECT_EQ(read.customHeight, 0);
    EXPECT_EQ(read.columns, 4);
    EXPECT_EQ(read.rows, before.rows);
    EXPECT_DOUBLE_EQ(read.width, before.width);

    read = before;
    EXPECT_FALSE(ReadLabelLayoutBytes(fileOf({"2", " 0", "1", "1", " 10 ", " 10 ", " 0 ", " 0 ", "Arial", " 9 ", "True",
                                              "False", "False", "False", " 12 "}),
                                      read));
    EXPECT_TRUE(read.font.bold);
    EXPECT_EQ(read.alignment, before.alignment);  // 12 is no alignment

    read = before;
    EXPECT_FALSE(ReadLabelLayoutBytes(QByteArray(), read));
    expectSame(read, before);
}

// Numbers far past their field's range: the custom height is taken within its range, whatever its
// size; a font size no font can have ends the reading there.
TEST(LabelLayoutFile, HugeNumbersStayWithinTheirRange)
{
    LabelLayout read;
    EXPECT_TRUE(ReadLabelLayoutBytes(FixtureBytes("etichette-altezza-enorme.eti"), read));
    EXPECT_EQ(read.customHeight, 999);
    EXPECT_EQ(read.lines[0], QStringLiteral("Ditta"));

    const std::pair<const char*, int> heights[] = {{" -99999999999", 0}, {" 1e308", 1}, {" 998.9", 998}};
    for (const auto& [line, height] : heights) {
        LabelLayout layout;
        ReadLabelLayoutBytes(fileOf({"4", line}), layout);
        EXPECT_EQ(layout.customHeight, height) << line;
    }

    const LabelLayout before = SampleLabelLayout();
    read = before;
    const QByteArray hugeSize = " " + QByteArray(400, '9') + " ";
    EXPECT_FALSE(ReadLabelLayoutBytes(fileOf({"1", " 0", "2", "2", " 10 ", " 10 ", " 0 ", " 0 ", "Arial", hugeSize.constData(),
                                              "True", "False", "False", "False", " 1 "}),
                                      read));
    EXPECT_EQ(read.font.name, QStringLiteral("Arial"));
    EXPECT_EQ(read.font.pointSize, before.font.pointSize);
    EXPECT_EQ(read.alignment, before.alignment);
}

// Every byte of a name or a text line comes back as it was, also the five the code page leaves
// undefined.
TEST(LabelLayoutFile, EveryByteOfATextLineIsWrittenBackAsRead)
{
    QByteArray high;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += char(byte);
    QByteArray file = LabelLayoutBytes(SampleLabelLayout());
    file.replace("Arial", "Arial " + high);
    file.replace("20100 Milano", high);
    LabelLayout read;
    ASSERT_TRUE(ReadLabelLayoutBytes(file, read));
    EXPECT_EQ(LabelLayoutBytes(read), file);
}

// A font size with any number of decimals is written with as many as read it back the same.
TEST(LabelLayoutFile, AFontSizeIsWrittenBackExactly)
{
    for (const char* size : {" 17,77777777777774 ", " 0,00001 ", " 10,5 ", " 1638 "}) {
        QByteArray file = LabelLayoutBytes(SampleLabelLayout());
        file.replace(" 10,5 ", size);
        LabelLayout read;
        ASSERT_TRUE(ReadLabelLayoutBytes(file, read)) << size;
        EXPECT_EQ(LabelLayoutBytes(read), file) << size;
    }
}

} // namespace
