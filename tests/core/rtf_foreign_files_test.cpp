// RTF as other word processors write it, with what they add around the text.
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "support/TestPictures.h"
#include "support/WidgetTestApp.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// The character format at the first occurrence of `text`.
QTextCharFormat formatAt(const QTextDocument& document, const QString& text)
{
    // An offset in the plain text is also a position in the document, since Qt gives each
    // paragraph end and each picture exactly one character. Text that is absent gives -1, which no
    // fragment contains, so the search falls through to the failure below.
    const int at = static_cast<int>(document.toPlainText().indexOf(text));
    // A fragment is a stretch of text with one character format. Requiring both the first and the
    // last character of the text in the same fragment proves that the format returned holds for
    // the whole text, not just for its start.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(at) && it.fragment().contains(at + static_cast<int>(text.size()) - 1))
                return it.fragment().charFormat();
    // This marks the test as failed but does not stop it. The caller goes on with an empty format,
    // so its own expectation may fail as well; the message here is the one to read first.
    ADD_FAILURE() << "no single run holds " << text.toStdString();
    return {};
}

// The bytes depend on the font's charset: \'80 in \f0 is the euro sign, while \'e8\'9a in \f1,
// with charset 238, are č and š. After \b0 come two spaces: the first ends the control word and
// the second is text. The line breaks in the source are not text; only \par ends a paragraph.
const char WordPadLetter[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\nouicompat\\deflang1040{\\fonttbl{\\f0\\fnil\\fcharset0 Calibri;}"
    "{\\f1\\fnil\\fcharset238 Arial CE;}}\r\n"
    "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
    "{\\*\\generator Riched20 10.0.19041}\\viewkind4\\uc1 \r\n"
    "\\pard\\sa200\\sl276\\slmult1\\f0\\fs22\\lang16 Gentile cliente,\\par\r\n"
    "la fattura n\\'b0 12 \\b scade\\b0  il 31/01.\\par\r\n"
    "\\cf1 Importo: 1.234,56 \\'80\\cf0\\par\r\n"
    "\\f1\\'e8\\'9a\\f0\\par\r\n"
    "}\r\n";

const char WordLetter[] =
    "{\\rtf1\\adeflang1025\\ansi\\ansicpg1252\\uc1\\adeff31507\\deff0\\stshfdbch31505\\deflang1040\n"
    "{\\fonttbl{\\f0\\fbidi \\froman\\fcharset0\\fprq2{\\*\\panose 02020603050405020304}Times New Roman;}"
    "{\\f1\\fbidi \\fswiss\\fcharset0\\fprq2{\\*\\panose 020b0604020202020204}Arial{\\*\\falt Helvetica};}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n"
    "{\\*\\defchp \\fs22\\lang1040}{\\*\\defpap \\ql \\li0\\ri0\\sa160\\sl259\\slmult1}\n"
    "{\\stylesheet{\\ql \\li0\\ri0\\sa160 \\f0\\fs22 \\snext0 Normal;}{\\*\\cs10 \\additive \\ssemihidden Default "
    "Paragraph Font;}}\n"
    "{\\*\\listtable{\\list\\listtemplateid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}"
    "\\listid1}}\n"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls1}}\n"
    "{\\*\\rsidtbl \\rsid123\\rsid456}\n"
    "{\\*\\generator Microsoft Word 16.0;}\n"
    "{\\info{\\title Lettera}{\\author Studio}{\\creatim\\yr2024\\mo1\\dy5}}\n"
    "{\\*\\xmlnstbl {\\xmlns1 http://schemas.microsoft.com/office/word/2003/wordml}}\n"
    "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1417\\margb1134\n"
    "\\sectd \\pgwsxn11906\\pghsxn16838\n"
    "{\\*\\pnseclvl1\\pnucrm\\pnstart1\\pnindent720\\pnhang {\\pntxta .}}\n"
    "\\pard\\plain \\ql \\li0\\ri0\\sa160 \\rtlch \\ltrch\\f1\\fs24 {\\rtlch \\ltrch\\f1\\fs24\\insrsid123 Oggetto: "
    "sollecito}{\\b\\f1  \\u8364\\'80 100}\\par\n"
    "{\\listtext\\pard\\plain \\f1 1.\\tab}\\pard \\fi-360\\li720\\ls1 {Prima voce}\\par\n"
    "{\\field{\\*\\fldinst {HYPERLINK \"https://example.com\"}}{\\fldrslt {\\cf2\\ul sito web}}}\\par\n"
    "{\\*\\bkmkstart firma}Cordiali saluti{\\*\\bkmkend firma}{\\v nascosto}\\par\n"
    "{\\*\\shppict{\\pict{\\*\\picprop}\\pngblip\\picw2\\pich2\\picwgoal240\\pichgoal240 PNGHEX}}"
    "{\\nonshppict{\\pict\\wmetafile8 0100}}\n"
    "{\\*\\themedata 504b0304}{\\*\\colorschememapping 3c3f786d6c}{\\*\\latentstyles\\lsdstimax371{\\lsdlockedexcept "
    "\\lsdqformat1 Normal;}}\n"
    "{\\*\\datastore 0105}}";

const char LibreOfficeLetter[] =
    "{\\rtf1\\ansi\\deff3\\adeflang1025\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f3\\fswiss\\fprq2\\fcharset0 Liberation "
    "Sans{\\*\\falt Arial};}}\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red128\\green128\\blue128;}\n"
    "{\\stylesheet{\\s0\\snext0\\ql\\widctlpar\\hyphpar0\\ltrpar\\cf0\\kerning1\\dbch\\af5\\langfe2052\\loch\\f3\\fs24"
    "\\lang1040 Normal;}\n"
    "{\\s15\\sbasedon0\\snext16\\sb240\\sa120\\keepn\\ltrpar\\cf0\\loch\\f4\\fs28\\lang1040 Heading;}}\n"
    "{\\*\\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}{\\info{\\creatim\\yr2024\\mo5"
    "\\dy2\\hr10\\min0}{\\revtim\\yr0\\mo0\\dy0\\hr0\\min0}}{\\*\\userprops}\\deftab709\n"
    "\\hyphauto1\\viewscale100\n"
    "{\\*\\pgdsctbl\n"
    "{\\pgdsc0\\pgdscuse451\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134\\margtsxn1134\\margbsxn1134"
    "\\pgdscnxt0 Default Page Style;}}\n"
    "\\formshade\\paperh16838\\paperw11906\\margl1134\\margr1134\\margt1134\\margb1134\\sectd\\sbknone"
    "\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134\\margtsxn1134\\margbsxn1134\\ftnbj\\htmautsp\n"
    "{\\*\\ftnsep\\chftnsep}\\pgndec\\pard\\plain \\s0\\ql\\widctlpar\\ltrpar\\cf0\\loch\\f3\\fs24\\lang1040{\\b\\rtlch "
    "\\ltrch\\loch\n"
    "Saldo al 31/12: }{\\rtlch \\ltrch\\loch\n"
    "1.234,56 \\u8364\\'3f}\n"
    "\\par \\pard\\plain \\s0\\qc\\loch\\f3\\fs24{\\i\\loch Grazie}\n"
    "\\par }";

TEST(RtfForeignFiles, LettersOfOtherWordProcessorsKeepTheirTextAndFormatting)
{
    // Declared ahead of the documents so that it outlives them, as locals are destroyed in reverse
    // order. The other tests keep the same order.
    WidgetTestApp app;

    QTextDocument wordPad;
    // Stops the test when the letter is refused, since the checks that follow would only report
    // the same failure many times over.
    ASSERT_TRUE(ReadRtf(WordPadLetter, wordPad));
    // The whole text is compared, so any word that leaks from the font table, the colour table or
    // the generator group shows up here. There is no line break at the end although the letter's
    // last paragraph has its \par.
    EXPECT_EQ(wordPad.toPlainText().toStdString(),
        "Gentile cliente,\nla fattura n° 12 scade il 31/01.\nImporto: 1.234,56 €\nčš");
    EXPECT_EQ(formatAt(wordPad, "scade").fontWeight(), QFont::Bold);
    // The probe starts with the space that follows \b0, so it also proves that bold stops before
    // that space.
    EXPECT_EQ(formatAt(wordPad, " il 31").fontWeight(), QFont::Normal);
    // Colour 1 is the first one defined: the lone semicolon at the start of the table is entry 0,
    // the automatic colour.
    EXPECT_EQ(formatAt(wordPad, "Importo").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatAt(wordPad, "Gentile").fontFamilies().toStringList(), QStringList{"Calibri"});
    // \fs counts half points, so \fs22 is 11 points.
    EXPECT_DOUBLE_EQ(formatAt(wordPad, "Gentile").fontPointSize(), 11);

    QTextDocument word;
    // The replacement works on a temporary copy and leaves the constant as it is. The picture is 2
    // by 2 pixels, to agree with \picw2 and \pich2 in the letter.
    const auto wordRead = ReadRtf(QByteArray(WordLetter).replace("PNGHEX", EncodedPicture("PNG", Qt::green, {2, 2}).toHex()), word);
    ASSERT_TRUE(wordRead);
    // Whole means that the closing brace of the outer group was reached, so none of the groups
    // above threw the brace count off.
    EXPECT_EQ(wordRead->ending, RtfEnding::Whole);
    // The list number and its tab come through as plain characters, the link shows its result and
    // not its address, the hidden word is gone, and the picture stands as the single character
    // U+FFFC in a paragraph of its own.
    EXPECT_EQ(word.toPlainText().toStdString(),
        "Oggetto: sollecito € 100\n1.\tPrima voce\nsito web\nCordiali saluti\n\uFFFC");
    EXPECT_EQ(formatAt(word, "€ 100").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(word, "sito web").fontUnderline());
    // \cf2 is blue: entry 0 is the automatic colour, entry 1 black and entry 2 blue.
    EXPECT_EQ(formatAt(word, "sito web").foreground().color(), QColor(0, 0, 255));
    // The values must be in the order of the PageTwips fields, with the top margin second and the
    // paper height ahead of its width. The top margin is the one that differs here (1417 against
    // 1134), so a swap with another margin would show.
    EXPECT_EQ(wordRead->page, (PageTwips{1134, 1417, 1134, 1134, 16838, 11906}));
    // Qt's units are 96 to the inch and twips 1440, so one unit is 15 twips: \fi-360 becomes an
    // indent of -24, and -24 times 15 is -360 again. Block 1 is the list item, counting from zero.
    EXPECT_EQ(word.findBlockByNumber(1).blockFormat().textIndent() * 15, -360);

    QTextDocument libreOffice;
    const auto officeRead = ReadRtf(LibreOfficeLetter, libreOffice);
    ASSERT_TRUE(officeRead);
    EXPECT_EQ(officeRead->ending, RtfEnding::Whole);
    EXPECT_EQ(libreOffice.toPlainText().toStdString(), "Saldo al 31/12: 1.234,56 €\nGrazie");
    EXPECT_EQ(formatAt(libreOffice, "Saldo").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(libreOffice, "Grazie").fontItalic());
    // The mask drops any vertical alignment flags, so only the horizontal part set by \qc is
    // compared.
    EXPECT_EQ(libreOffice.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // The font is found by its number: \f3 is the second entry of the table, not the fourth. The
    // alternative name given in \falt is not added to the families, so the list holds one name.
    EXPECT_EQ(formatAt(libreOffice, "Saldo").fontFamilies().toStringList(), QStringList{"Liberation Sans"});
    EXPECT_EQ(officeRead->page, (PageTwips{1134, 1134, 1134, 1134, 16838, 11906}));

    QTextDocument bare;
    // The smallest letter accepted: no version number after \rtf, no font table and no character
    // set. The space after \par only ends the control word, so the second line starts directly
    // with its text.
    ASSERT_TRUE(ReadRtf("{\\rtf Ciao\\par mondo}", bare));
    EXPECT_EQ(bare.toPlainText().toStdString(), "Ciao\nmondo");
}

// Hostile or damaged input: each case must end, without a crash, with the text that can be read.
TEST(RtfHostileInput, DamagedAndHostileTextsEndWithWhatCanBeRead)
{
    WidgetTestApp app;
    // A reader that called itself once per group would run out of stack at this depth. The text
    // beyond the depth limit is lost, but the closing braces still have to be counted so that the
    // b after them lands back in the outer group.
    const QByteArray deep(1000000, '{');
    const QByteArray closes(1000000, '}');
    struct Case {
        const char* name;
        // Holds its bytes with their length, which is what lets one case carry a NUL in the
        // middle; that case gives its length, 11, because a plain literal would end at the NUL.
        QByteArray rtf;
        // A null text is for inputs that mainly test size: they must finish, be accepted and
        // survive being written and read back.
        const char* text;  // nullptr: any text
    };
    const Case cases[] = {
        {"nesting a million groups deep", "{\\rtf1 a" + deep + "perso" + closes + "b}", "ab"},
        {"a cut file inside deep nesting", "{\\rtf1 a" + deep, "a"},
        {"huge numbers", "{\\rtf1 \\fs99999999999999999999 \\li-99999999999 \\cf4294967296 grande}", "grande"},
        {"bad hex", "{\\rtf1 \\'zz \\'4g}", "zz 4g"},
        {"cut in a hex escape", "{\\rtf1 a\\'4", "a"},
        {"cut after a backslash", "{\\rtf1 a\\", "a"},
        {"cut in a control word", "{\\rtf1 a\\pa", "a"},
        {"unicode out of range", "{\\rtf1 a\\u-99999999999 b\\u70000 c}", "abc"},
        {"huge unicode skip count", "{\\rtf1 \\uc99999 \\u65 BCDEFGHIJKLMNOPQRSTUVWXYZ}", "ARSTUVWXYZ"},
        {"binary data longer than the file", "{\\rtf1 a{\\pict\\pngblip\\bin999999999 abc}}", "a"},
        {"negative binary length", "{\\rtf1 a\\bin-5 b}", "ab"},
        {"too many closing braces", "{\\rtf1 a}}}}}b", "a"},
        {"nul bytes", QByteArray("{\\rtf1 a\0b}", 11), "ab"},
        {"a star before text", "{\\rtf1 a{\\* b}c}", "ac"},
        {"a star at the end", "{\\rtf1 a\\*", "a"},
        {"a garbage picture", "{\\rtf1 a{\\pict\\pngblip 89504e47 zz}b}", "ab"},
        {"an unsupported picture", "{\\rtf1 a{\\pict\\wmetafile8 0100}b}", "ab"},
        {"colour and font numbers that do not exist", "{\\rtf1 \\cf999\\highlight77\\f12345 x}", "x"},
        {"cells without a table", QByteArray("{\\rtf1 ") + QByteArray("x\\cell ").repeated(100000) + "\\row}", nullptr},
        {"a row with thousands of cell edges", "{\\rtf1 \\trowd" + QByteArray("\\cellx100").repeated(100000)
                + "\\intbl a\\cell\\row}", nullptr},
        {"thousands of tab stops", "{\\rtf1 " + QByteArray("\\tx100").repeated(100000) + " t}", "t"},
        {"a long field instruction", "{\\rtf1 {\\field{\\*\\fldinst " + QByteArray(100000, 'A')
                + "}{\\fldrslt ok}}}", "ok"},
        {"fields opened again and again", "{\\rtf1 " + QByteArray("\\field").repeated(100000) + " x}", "x"},
        {"a font table without ends", "{\\rtf1 {\\fonttbl{\\f0 A{\\f1 B" + QByteArray(1000, '{') + "} x", nullptr},
        {"page breaks only", "{\\rtf1 \\page\\page\\page}", nullptr},
        {"twenty thousand tables",
            "{\\rtf1 " + QByteArray("\\trowd\\cellx100\\intbl x\\cell\\row\\pard y\\par ").repeated(20000) + "}",
            nullptr},
        {"a table of thirty thousand rows",
            "{\\rtf1 \\trowd\\cellx100" + QByteArray("\\intbl x\\cell\\row ").repeated(30000) + "}", nullptr},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        // Damage after the opening \rtf is never a reason to refuse the input, so even the cut
        // texts must give a result.
        ASSERT_TRUE(ReadRtf(c.rtf, document)) << c.name;
        if (c.text) {
            EXPECT_EQ(document.toPlainText().toStdString(), c.text) << c.name;
        }
        // What was read can be written and read again.
        QTextDocument again;
        // Writing the result proves that the document itself is sound, for example that its tables
        // can be walked, and not just that its plain text looks right.
        EXPECT_TRUE(ReadRtf(WriteRtf(document), again)) << c.name;
        EXPECT_EQ(again.toPlainText(), document.toPlainText()) << c.name;
    }

    // Given a text beforehand, to show that refused input leaves the document as it was.
    QTextDocument untouched;
    untouched.setPlainText(QStringLiteral("testo"));
    // Neither input begins with {\rtf, which is the one thing that makes the reader refuse; the
    // empty input counts as refused too, not as an empty document.
    EXPECT_FALSE(ReadRtf("testo semplice", untouched));
    EXPECT_FALSE(ReadRtf("", untouched));
    EXPECT_EQ(untouched.toPlainText().toStdString(), "testo");
}

// How a text ends tells whether all of it was there: closed, open after whole paragraphs (only its
// closing braces missing), or ended before its text did.
TEST(RtfHostileInput, TheReaderSaysWhetherTheTextWasWhole)
{
    WidgetTestApp app;
    // The outer group counts towards the limit. With RtfGroupDepthLimit - 1 more braces the depth
    // is exactly the limit, and the text is still whole; with RtfGroupDepthLimit + 1 more it goes
    // over, the b inside is dropped, and the ending is Incomplete even though all the braces
    // match.
    const QByteArray deep(RtfGroupDepthLimit + 1, '{');
    const QByteArray closes(RtfGroupDepthLimit + 1, '}');
    struct Case {
        QByteArray rtf;
        RtfEnding ending;
    };
    // What decides is where the input stops. After a \par or a \row with no text since, only
    // braces are missing, and line breaks that follow do not count as text. A \cell without its
    // \row, an open field, picture or starred group, or half an escape all mean Incomplete. So
    // does a field that is closed but has no \par after it, since its paragraph is still open.
    const Case cases[] = {
        {"{\\rtf1 a\\par b}", RtfEnding::Whole},
        {"{\\rtf1 a}}}}", RtfEnding::Whole},
        {"{\\rtf1 a}\r\nwhatever follows", RtfEnding::Whole},
        {"{\\rtf1 a\\par", RtfEnding::MissingClosingBraces},
        {"{\\rtf1 {\\pard a\\par}{\\pard b\\par\r\n", RtfEnding::MissingClosingBraces},
        {"{\\rtf1 \\trowd\\cellx100\\intbl a\\cell\\row", RtfEnding::MissingClosingBraces},
        {"{\\rtf1 a", RtfEnding::Incomplete},
        {"{\\rtf1 a\\par b", RtfEnding::Incomplete},
        {"{\\rtf1 {\\fonttbl{\\f0 Ari", RtfEnding::Incomplete},
        {"{\\rtf1 a\\par {\\*\\generator Zel", RtfEnding::Incomplete},
        {"{\\rtf1 a\\par {\\field{\\*\\fldinst ZELPACAMPO}{\\fldrslt [Ra", RtfEnding::Incomplete},
        {"{\\rtf1 a\\par {\\field{\\*\\fldinst ZELPACAMPO}{\\fldrslt [Ragione]}", RtfEnding::Incomplete},
        {"{\\rtf1 \\trowd\\cellx100\\intbl a\\cell", RtfEnding::Incomplete},
        {"{\\rtf1 a\\par{\\pict\\pngblip 89504e47", RtfEnding::Incomplete},
        {"{\\rtf1 a\\par\\'4", RtfEnding::Incomplete},
        {"{\\rtf1 a\\par\\", RtfEnding::Incomplete},
        {"{\\rtf1 a\\par{\\pict\\pngblip\\bin10 ab", RtfEnding::Incomplete},
        {"{\\rtf1 a" + deep + "b" + closes + "}", RtfEnding::Incomplete},
        {"{\\rtf1 a" + deep.left(RtfGroupDepthLimit - 1) + "b" + closes.left(RtfGroupDepthLimit - 1) + "}", RtfEnding::Whole},
    };
    for (const Case& c : cases) {
        QTextDocument document;
        // The value is kept, and not only tested, because the ending is found in it; an empty
        // optional would mean that the input was refused.
        const std::optional<RtfRead> read = ReadRtf(c.rtf, document);
        // Only the first 80 bytes name the case, as the deeply nested ones would flood the report.
        ASSERT_TRUE(read) << c.rtf.left(80).toStdString();
        // Compared as integers so that a failure prints both endings as numbers.
        EXPECT_EQ(int(read->ending), int(c.ending)) << c.rtf.left(80).toStdString();
    }
}

// Inputs the fuzz target found, kept as they came (after "{\\rtf1 "): what is read is written so
// that it reads back to the same text and writes the same again.
TEST(RtfHostileInput, FuzzFindingsReadBackAndWriteTheSameAgain)
{
    WidgetTestApp app;
    // Base64 keeps each byte exactly, whatever its value. The strings are the inputs themselves,
    // so changing a single character makes a different test.
    const char* const findings[] = {
        "XHJ0d29kXHRyZ2FwaDEwOFxjbGJyZHJ0XGJyZHJzm5yak2x4MzAwMFxjZWxseDYwMDA2MFyMk5KKbHQxXHRxclx0bCBhXGNlbGwgYlxjZUxsXCBhXGNlbGwgYlxjZUxsXHJvd1xwYTtyKSkpKSkpKSkpKWQgZmluZX0=",
        "XHBhUm5kb3dzMlxicmRwYVIAXGludGJsGGFcY3tcZmllIHhcbGluZSB5XHBhZ2UgentcTVBPfXtca2Vpc3NsdCBbrnJzXGNlRUw0XA1sTVBPfXuPopo=",
        "XGFuc2lcYW5zaWNwZzEyNTJcNTJcZGVmZjB7XGZvbnR0Ymx7XGYwXGZzclxmXGFuc2lcXI2NjQAAAGWNjY2NjY2NjY1rZWlzjY2NjY2NjamNjTGNjY2NjVxmb250dGJse42NjY2NoI2NjY2NjY1cZjBqZWaN",
        "XGFuc2lcYW5zaWNwZzEyNTJYZGVmZjB7XGZtbnR0Ymx7/////////////////////////2P/XGYwXGZzd2lzcyBBcmVuMFxibHVlMGUxAABAYAAAO30BAAAAXHBhcmRccWNcYiBUaXRvbG9cAQABkFxwYXJcZjFcJ2U4kFxwYXJcZlxwYXJ9",
        "cXIz/2luXHFyycQ2XDSnDXvwAOEAAAABQXJwYQ0AAAAAAABsXGNlbGwgYmAAADt9AWYwXHBhcg==",
        "XGFuc2lcYW5zaWNwZzEyNTJcNTJcZGVmZjB7XGZvbnR0Ymx7XGYwXGZzd5eMjN++jZbXbDt9e1xmMVxmY2hhcnNldDIzOCBBcmlhbCBDRTt9fXtcY29sb3J0Ymw7po1lZDI1NWVlbjBcYmx1ZTA7fVxwYXJkXHFjXGIgVGl0b2xvXGIxXHBhclxmMVwnZThcJDlhXGYwXHBhcn0=",
    };
    for (const char* base64 : findings) {
        QTextDocument first;
        // The header is added here because the stored bytes start after it. No closing brace is
        // added, so the input ends wherever its own bytes end.
        ASSERT_TRUE(ReadRtf("{\\rtf1 " + QByteArray::fromBase64(base64), first)) << base64;
        // The first output is the reference, not the raw input: reading may drop or repair things,
        // but once written the text has to stay as it is.
        const QByteArray written = WriteRtf(first);
        QTextDocument again;
        ASSERT_TRUE(ReadRtf(written, again)) << base64;
        EXPECT_EQ(again.toPlainText().toStdString(), first.toPlainText().toStdString()) << base64;
        // Equal bytes are a stronger check than equal text: formats, tables or fonts that changed
        // on the way would show here even when the characters agree.
        EXPECT_EQ(WriteRtf(again).toStdString(), written.toStdString()) << base64;
    }
}

// Another program's reader: unrtf (Debian) turns our RTF into HTML with the same text, bold and italic.
TEST(RtfForeignFiles, UnrtfReadsOurTextBoldAndItalic)
{
    WidgetTestApp app;
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    // Bold and italic are copied from this format, so the three runs differ in one property each
    // and share the font.
    plain.setFontFamilies({QStringLiteral("Liberation Sans")});
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    cursor.insertText(QStringLiteral("Testo normale, "), plain);
    cursor.insertText(QStringLiteral("grassetto àèìòù €"), bold);
    cursor.insertText(QStringLiteral(" e "), plain);
    cursor.insertText(QStringLiteral("corsivo Ω"), italic);
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Seconda riga"), plain);

    // The directory and the file in it are removed when this object goes, also when an assertion
    // ends the test early.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lettera.rtf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(WriteRtf(document));
    // Closing flushes the buffered bytes to disk; the other program would otherwise open a file
    // that is empty or cut short.
    file.close();

    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--html"), path});
    // Also false when the program could not be started at all, which is why the message names the
    // package.
    ASSERT_TRUE(unrtf.waitForFinished()) << "unrtf (Debian package unrtf) is needed";
    QTextDocument html;
    // Qt parses the HTML back into a document, so the same helper can check its formats and no
    // markup has to be compared.
    html.setHtml(QString::fromUtf8(unrtf.readAllStandardOutput()));
    // Trimmed because the conversion may leave blank space around the body. The original neither
    // starts nor ends with any, so nothing of it is lost.
    EXPECT_EQ(html.toPlainText().trimmed().toStdString(), document.toPlainText().toStdString());
    // The accented letters and the euro sign must sit in the same run as the word, so a conversion
    // that splits or drops the bold around them fails too.
    EXPECT_EQ(formatAt(html, "grassetto àèìòù €").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(html, "corsivo Ω").fontItalic());
    EXPECT_FALSE(formatAt(html, "Testo normale").fontItalic());
    EXPECT_NE(formatAt(html, "Testo normale").fontWeight(), QFont::Bold);
}

} // namespace
