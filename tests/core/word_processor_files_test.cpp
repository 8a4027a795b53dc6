/*
 * Writes, loads and damages word-processor documents in a temporary folder, then checks what the
 * window shows, which messages appeared and which path and page the program remembers. TestWindow
 * carries a real text document and control, while the scripted messages and dialogs record
 * requests and supply answers. Loads go either straight through LoadWordProcessorFile with a given
 * format, or through OpenWordProcessorDocument, which also handles quoted names and asks with a
 * dialog when the name is empty. Tests of refusals put a known text and page in the window first
 * and compare afterwards. CurrentDocumentPath and PageLayout live outside the fixture, so SetUp
 * resets them before each test.
 */
#include "core/messages/ShowMessage.h"
#include "core/richtext/RichTextFields.h"
#include "core/richtext/RichTextPictures.h"
#include "core/richtext/RtfWriter.h"
#include "core/wordprocessor/DocumentFormats.h"
#include "core/wordprocessor/OwnDocumentFile.h"
#include "core/wordprocessor/TextControlDocument.h"
#include "core/wordprocessor/TextDocumentFiles.h"
#include "core/wordprocessor/WordProcessorDocuments.h"
#include "support/Fixtures.h"
#include "support/RichTextDescription.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedSystemDialogs.h"
#include "support/TestPictures.h"
#include "support/WidgetTestApp.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// The word-processor window as the document procedures see it.
class TestWindow : public WordProcessorWindowPort {
public:
    TestWindow() { control.setLoadSaveAttribute(37, 0); }
    TextControlDocument& textControl() override { return control; }
    void setCaption(const QString& text) override { caption = text; }

    // The control is built on a reference to this document, so the document must be declared
    // first: members are constructed in order of declaration and destroyed in reverse.
    QTextDocument document;
    TextControlDocument control{document};
    // The caption before any load. expectUnchanged compares with this same text, so the two must
    // change together.
    QString caption = QStringLiteral("ZelpaWrite");
};

// In twips, 1440 to the inch: side margin, top or bottom margin, the other side, the other end,
// then height before width. 16838 by 11906 is A4 upright, 297 by 210 mm. The four margins all
// differ, so two swapped fields would show up in a comparison.
const PageTwips Letter{1134, 850, 567, 1701, 16838, 11906};

// ASSERT_TRUE needs a function that returns void, and a failure leaves only this helper: the
// calling test goes on. WriteOnly empties an existing file, and the bytes are on disk when the
// QFile goes out of scope, before the caller loads them.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The text without empty lines: Qt's HTML import adds an empty paragraph after a table.
std::string withoutBlankLines(const QString& text)
{
    // "a\n\nb\n" becomes "a\nb". Empty table cells lose their line too, so both sides of a
    // comparison must go through here. The result is a std::string so that a failed comparison
    // prints readable text.
    QStringList lines = text.split(u'\n');
    lines.removeAll(QString());
    return lines.join(u'\n').toStdString();
}

// Four bytes, lowest first, whatever the machine's own order: 23 gives 17 00 00 00 in hexadecimal.
// It serves for any 32-bit field of the header, and a test below builds page measures with it as
// well.
QByteArray version(qint32 number)
{
    char raw[4];
    qToLittleEndian(number, raw);
    return QByteArray(raw, 4);
}

// Fixture with its own temporary folder, which QTemporaryDir removes with its files when the test
// ends.
class WordProcessorFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both values outlive a test. Without the reset, a path or page left by an earlier test
        // could make a check pass or fail by the order in which tests run.
        CurrentDocumentPath.clear();
        PageLayout = PageTwips{};
    }

    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    // A letter with formatting, a table, a picture and a merge field.
    void writeLetter(TestWindow& window)
    {
        QTextCursor cursor(&window.document);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("Spett. "), bold);
        InsertField(cursor, QStringLiteral("[Ragione sociale 1°]"));
        cursor.insertBlock();
        cursor.insertText(QStringLiteral("àèìòù €"));
        QTextTableFormat table;
        table.setColumnWidthConstraints(
            {QTextLength(QTextLength::FixedLength, 100), QTextLength(QTextLength::FixedLength, 200)});
        // Only the second cell gets text. The first stays empty and so gives an empty line in the
        // plain text. insertTable leaves the cursor in the first cell.
        cursor.insertTable(1, 2, table)->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("22,00"));
        QTextImageFormat picture;
        // The image is 8 by 8 pixels but is shown at 32 by 32, so the size in the text is distinct
        // from the size of the picture data. The format refers to the picture by the name
        // AddPicture returns.
        picture.setName(AddPicture(window.document, EncodedPicture("PNG", Qt::blue, {8, 8})));
        picture.setWidth(32);
        picture.setHeight(32);
        // Leaves the table first; otherwise the picture would land in its first cell, where
        // insertTable put the cursor.
        cursor.movePosition(QTextCursor::End);
        cursor.insertImage(picture);
        window.control.setPage(Letter);
    }

    // A window showing a text of its own on a letter page, before a load that may be refused.
    void showBefore(TestWindow& window)
    {
        // Messages are cleared as well, so a caller can demand exactly one message for its own
        // load, even when it calls this many times in one test.
        messages.shown.clear();
        CurrentDocumentPath.clear();
        window.document.setPlainText(QStringLiteral("testo di prima"));
        window.control.setPage(Letter);
    }

    // Holds only for a window that has loaded nothing yet and while CurrentDocumentPath was empty
    // beforehand: it expects the starting caption and no path, not the values of an earlier
    // successful load.
    void expectUnchanged(const TestWindow& window, const QString& text, const PageTwips& page)
    {
        EXPECT_EQ(window.document.toPlainText(), text);
        EXPECT_EQ(window.control.page(), page);
        EXPECT_EQ(window.caption, QStringLiteral("ZelpaWrite"));
        EXPECT_TRUE(CurrentDocumentPath.isEmpty());
    }

    // Declared first, so the application exists before the other members are built and is
    // destroyed after them.
    WidgetTestApp app;
    ScriptedMessagePresenter messages;
    ScriptedSystemDialogs dialogs;
    QTemporaryDir dir;
};

TEST_F(WordProcessorFiles, AnOwnDocumentReopensWithItsPageTextAndCaption)
{
    TestWindow writer;
    writeLetter(writer);
    const QString file = path("lettera.zpw");
    ASSERT_TRUE(WriteOwnDocumentFile(file, writer.control));

    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The layout of a version 23 document: 4 bytes of version, then six 32-bit page values from
    // offset 4 up to 28, then the RTF text. Height is the fifth value, at 4 + 4 * 4 = 20, and
    // width the sixth, at 24.
    EXPECT_EQ(bytes.left(4), version(23));
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 20), 16838) << "height before width";
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 24), 11906);
    EXPECT_TRUE(bytes.mid(28).startsWith("{\\rtf"));

    TestWindow reader;
    ASSERT_TRUE(LoadWordProcessorFile(reader, file, DocumentFormat::OwnDocument));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(reader.control.page(), Letter);
    // Loading a document that carries a page sets both the control's page and the global
    // PageLayout; the older format below sets only the first.
    EXPECT_EQ(PageLayout, Letter);
    EXPECT_EQ(DescribeRichText(reader.document).toStdString(), DescribeRichText(writer.document).toStdString());
    EXPECT_EQ(reader.caption, QStringLiteral("ZelpaWrite (") + file + QStringLiteral(")"));
    EXPECT_EQ(CurrentDocumentPath, file);
}

TEST_F(WordProcessorFiles, AnOlderOwnDocumentOpensOnA4WithInchMargins)
{
    TestWindow window;
    // Starts from a different page, so the A4 page expected below can only come from the load.
    window.control.setPage(Letter);
    const QString file = path("vecchio.ZPW");
    QTextDocument text;
    text.setPlainText(QStringLiteral("Nota integrativa"));
    // In version 20 the RTF follows the version directly, with no page values between. The
    // extension in capitals also checks that the name is matched in either case.
    writeFile(file, version(20) + WriteRtf(text));
    // OpenWordProcessorDocument takes its name by non-const reference and may write the chosen
    // path into it, so it gets a copy and the constant stays available for comparison.
    QString open = file;
    OpenWordProcessorDocument(window, open);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window.document.toPlainText(), QStringLiteral("Nota integrativa"));
    EXPECT_EQ(window.control.page(), (PageTwips{1440, 1440, 1440, 1440, 16837, 11906}));
    EXPECT_EQ(PageLayout, PageTwips{}) << "an older document has no page to keep";
    EXPECT_EQ(CurrentDocumentPath, file);
}

TEST_F(WordProcessorFiles, RefusedAndFailedLoadsSayWhyAndChangeNothing)
{
    QTextDocument text;
    text.setPlainText(QStringLiteral("altro testo"));
    // The text is valid RTF, so the version number alone causes the refusal: 20 and 23 load, 22
    // does not.
    writeFile(path("v22.zpw"), version(22) + WriteRtf(text));
    writeFile(path("vuoto.zpw"), QByteArray());
    // Ten bytes in all, where a version 23 header needs 28: the version can be read but the page
    // cannot.
    writeFile(path("corto.zpw"), version(23) + QByteArray(6, '\0'));
    // Here the header has its full 28 bytes, but each page value reads 0x01010101, or 16843009,
    // and what follows is not RTF.
    writeFile(path("guasto.zpw"), version(23) + QByteArray(24, '\1') + "non RTF");
    writeFile(path("finto.rtf"), "testo che non è RTF");
    // A page no page has: the margins of a letter on a page two thousand million twips wide.
    writeFile(path("enorme.zpw"), version(23) + version(1134) + version(850) + version(567) + version(1701)
            + version(16838) + version(2000000000) + WriteRtf(text));
    struct Case {
        const char* name;
        int format;
        const char* message;
    };
    // An own document that is missing has a message of its own, "Impossibile aprire", while a
    // missing file of another format gives the same "Impossibile caricare" as a damaged one.
    const Case cases[] = {
        {"v22.zpw", DocumentFormat::OwnDocument, "Wrong file type: "},
        {"vuoto.zpw", DocumentFormat::OwnDocument, "Wrong file type: "},
        {"manca.zpw", DocumentFormat::OwnDocument, "Impossibile aprire il file: "},
        {"corto.zpw", DocumentFormat::OwnDocument, "Impossibile caricare il file: "},
        {"guasto.zpw", DocumentFormat::OwnDocument, "Impossibile caricare il file: "},
        {"enorme.zpw", DocumentFormat::OwnDocument, "Impossibile caricare il file: "},
        {"finto.rtf", DocumentFormat::Rtf, "Impossibile caricare il file: "},
        {"manca.rtf", DocumentFormat::Rtf, "Impossibile caricare il file: "},
        {"manca.htm", DocumentFormat::Html, "Impossibile caricare il file: "},
        {"manca.txt", DocumentFormat::PlainText, "Impossibile caricare il file: "},
    };
    for (const Case& c : cases) {
        TestWindow window;
        showBefore(window);
        EXPECT_FALSE(LoadWordProcessorFile(window, path(c.name), c.format)) << c.name;
        // ASSERT rather than EXPECT, because the next lines read shown[0], which must not happen
        // on an empty list.
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].text, QLatin1String(c.message) + path(c.name)) << c.name;
        EXPECT_EQ(messages.shown[0].style, MessageStyle::Exclamation);
        EXPECT_TRUE(messages.shown[0].title.isEmpty());
        expectUnchanged(window, QStringLiteral("testo di prima"), Letter);
    }
    EXPECT_FALSE(QFile::exists(path("manca.zpw"))) << "a missing document is never created";
}

TEST_F(WordProcessorFiles, TheWriterReplacesALongerOldFileWhole)
{
    const QString file = path("lettera.zpw");
    // Far longer than the new document, so any bytes of the old file left after the new end would
    // be found as x's.
    writeFile(file, QByteArray(100000, 'x'));
    TestWindow window;
    window.document.setPlainText(QStringLiteral("breve"));
    ASSERT_TRUE(WriteOwnDocumentFile(file, window.control));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_FALSE(bytes.contains("xxxx"));
    EXPECT_TRUE(bytes.endsWith("}\n"));

    TestWindow reader;
    ASSERT_TRUE(LoadWordProcessorFile(reader, file, DocumentFormat::OwnDocument));
    EXPECT_EQ(reader.document.toPlainText(), QStringLiteral("breve"));

    // The folder does not exist: the writer reports failure through its return value.
    EXPECT_FALSE(WriteOwnDocumentFile(path("manca/lettera.zpw"), window.control));
}

TEST_F(WordProcessorFiles, TheNameChoosesTheFormatInAnyCase)
{
    // Only the last extension counts, so "archivio.zpw.bak" is judged by "bak". Names with an
    // unknown extension or with none fall back to plain text.
    const std::pair<const char*, int> cases[] = {
        {"LETTERA.ZPW", DocumentFormat::OwnDocument}, {"lettera.zpw", DocumentFormat::OwnDocument},
        {"pagina.html", DocumentFormat::Html}, {"pagina.htm", DocumentFormat::Html}, {"PAGINA.HTM", DocumentFormat::Html},
        {"nota.Rtf", DocumentFormat::Rtf}, {"note.doc", DocumentFormat::PlainText}, {"note.txt", DocumentFormat::PlainText},
        {"senzapunto", DocumentFormat::PlainText}, {"archivio.zpw.bak", DocumentFormat::PlainText},
    };
    for (const auto& [name, format] : cases)
        EXPECT_EQ(OpenFormatOfName(QLatin1String(name)), format) << name;
}

TEST_F(WordProcessorFiles, QuotesAtBothEndsAreDroppedAndAtOneEndKept)
{
    QTextDocument text;
    text.setPlainText(QStringLiteral("con le virgolette"));
    const QString file = path("nota.rtf");
    writeFile(file, WriteRtf(text));

    TestWindow window;
    QString quoted = u'"' + file + u'"';
    OpenWordProcessorDocument(window, quoted);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window.document.toPlainText(), QStringLiteral("con le virgolette"));
    EXPECT_EQ(CurrentDocumentPath, file);

    // A quote at one end stays part of the name, so no such file exists, and the message repeats
    // the name with its quote. The second name ends in rtf" and not in rtf, yet the message is the
    // same.
    for (const QString& oneEnd : {u'"' + file, file + u'"'}) {
        messages.shown.clear();
        QString given = oneEnd;
        TestWindow other;
        OpenWordProcessorDocument(other, given);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, QStringLiteral("Impossibile caricare il file: ") + oneEnd);
    }
}

TEST_F(WordProcessorFiles, TheDialogsAskWithTheirTitlesAndFiltersAndCancellingChangesNothing)
{
    TestWindow window;
    window.document.setPlainText(QStringLiteral("testo"));
    QString empty;
    // An empty name makes the procedure ask with a dialog. No answer is queued, which counts as
    // cancelling: the name stays empty and no message appears.
    OpenWordProcessorDocument(window, empty);
    ASSERT_EQ(dialogs.files.size(), 1u);
    const FileDialogRequest& open = dialogs.files[0];
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.title, QStringLiteral("Apri"));
    EXPECT_EQ(open.filter,
        QStringLiteral("ZelpaWrite (*.zpw)|*.zpw|Rich Text Format (*.rtf)|*.rtf|Hypertext Markup Language (*.htm)|*.htm|"
                       "Solo testo (*.txt)|*.txt"));
    EXPECT_EQ(open.filterIndex, 1);
    EXPECT_EQ(open.flags, 6148);
    EXPECT_TRUE(open.fileName.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(empty.isEmpty());
    // Nothing has set this window's page, so it still has the one a new control starts with,
    // OlderDocumentPage.
    expectUnchanged(window, QStringLiteral("testo"), OlderDocumentPage);

    // The open dialog chose an RTF file: the save dialog shows the RTF filter and the loaded path.
    QTextDocument text;
    text.setPlainText(QStringLiteral("nota"));
    const QString file = path("nota.rtf");
    writeFile(file, WriteRtf(text));
    dialogs.queueAnswer(file);
    OpenWordProcessorDocument(window, empty);
    EXPECT_EQ(empty, file);
    EXPECT_EQ(AskWordProcessorSaveFileName(window), QString()) << "cancelled";
    // Three requests so far: the cancelled open, the answered open and the cancelled save, which
    // is therefore at index 2.
    ASSERT_EQ(dialogs.files.size(), 3u);
    const FileDialogRequest& save = dialogs.files[2];
    EXPECT_TRUE(save.save);
    EXPECT_EQ(save.title, QStringLiteral("Salva"));
    EXPECT_EQ(save.filter, QStringLiteral("ZelpaWrite (*.zpw)|*.zpw|Rich Text Format (*.rtf)|*.rtf|Hypertext Markup "
                                          "Language(*.htm, *.html)|*.htm|Solo testo (*.txt)|*.txt"));
    EXPECT_EQ(save.defaultExtension, QStringLiteral("zpw"));
    EXPECT_EQ(save.fileName, file);
    EXPECT_EQ(save.flags, 2054);
    // Filters count from 1, and RTF is the second pair in the list, matching the file just loaded.
    // After the first open, with nothing loaded, the index was 1.
    EXPECT_EQ(save.filterIndex, 2);

    dialogs.queueAnswer(path("nuova.zpw"));
    EXPECT_EQ(AskWordProcessorSaveFileName(window), path("nuova.zpw"));
    EXPECT_EQ(CurrentDocumentPath, file) << "saving names no document";
}

TEST_F(WordProcessorFiles, ForeignFilesGiveTheirPageWhereTheyHaveOne)
{
    TestWindow source;
    writeLetter(source);
    // These attributes replace the letter page that writeLetter set. They take width before
    // height, while PageTwips holds height before width, so 12240 comes first here and last in the
    // expected value. 12240 by 15840 twips is 8.5 by 11 inches.
    source.control.setLoadSaveAttribute(0, 12240);
    source.control.setLoadSaveAttribute(1, 15840);
    source.control.setLoadSaveAttribute(2, 1000);
    source.control.setLoadSaveAttribute(3, 1100);
    source.control.setLoadSaveAttribute(4, 1200);
    source.control.setLoadSaveAttribute(5, 1300);
    const PageTwips given{1000, 1100, 1200, 1300, 15840, 12240};
    ASSERT_TRUE(source.control.save(path("con pagina.rtf"), DocumentFormat::Rtf));
    ASSERT_TRUE(source.control.save(path("con pagina.html"), DocumentFormat::Html));
    QTextDocument plain;
    plain.setPlainText(QStringLiteral("senza pagina"));
    writeFile(path("senza pagina.rtf"), WriteRtf(plain));

    for (const char* name : {"con pagina.rtf", "con pagina.html"}) {
        TestWindow window;
        // A page other than the expected one, so the match below proves the page was read from the
        // file.
        window.control.setPage(Letter);
        ASSERT_TRUE(LoadWordProcessorFile(window, path(name), OpenFormatOfName(QLatin1String(name)))) << name;
        EXPECT_EQ(window.control.page(), given) << name;
        EXPECT_EQ(withoutBlankLines(window.document.toPlainText()), withoutBlankLines(source.document.toPlainText())) << name;
    }
    TestWindow window;
    window.control.setPage(Letter);
    ASSERT_TRUE(LoadWordProcessorFile(window, path("senza pagina.rtf"), DocumentFormat::Rtf));
    // RTF that states no page leaves the window's page as it was, unlike an older own document,
    // which brings its default page.
    EXPECT_EQ(window.control.page(), Letter);
    EXPECT_EQ(window.document.toPlainText(), QStringLiteral("senza pagina"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WordProcessorFiles, TextIsUtf8OrElseWindows1252AndHtmlKeepsPictures)
{
    // The literal is split after the byte order mark because C, a and f are hexadecimal digits:
    // unsplit, "\xbfCaff" would read as one overlong escape. The expected text begins with
    // "Caffè", so the mark must not reach the document.
    writeFile(path("utf8.txt"), "\xef\xbb\xbf" "Caff\xc3\xa8 \xe2\x82\xac 5\nseconda riga");
    // E8 opens a three-byte sequence in UTF-8 but a space follows, so the bytes are not valid
    // UTF-8. In Windows-1252, E8 is è and 80 is the euro sign.
    writeFile(path("ansi.txt"), "Caff\xe8 \x80 5");
    TestWindow window;
    ASSERT_TRUE(LoadWordProcessorFile(window, path("utf8.txt"), DocumentFormat::PlainText));
    EXPECT_EQ(window.document.toPlainText(), QStringLiteral("Caffè € 5\nseconda riga"));
    ASSERT_TRUE(LoadWordProcessorFile(window, path("ansi.txt"), DocumentFormat::PlainText));
    EXPECT_EQ(window.document.toPlainText(), QStringLiteral("Caffè € 5"));
    EXPECT_EQ(CurrentDocumentPath, path("ansi.txt"));

    TestWindow source;
    writeLetter(source);
    ASSERT_TRUE(source.control.save(path("lettera.htm"), DocumentFormat::Html));
    TestWindow reader;
    ASSERT_TRUE(LoadWordProcessorFile(reader, path("lettera.htm"), DocumentFormat::Html));
    EXPECT_EQ(withoutBlankLines(reader.document.toPlainText()), withoutBlankLines(source.document.toPlainText()));
    // Asking the reader for RTF shows whether the picture's data is really there: \pngblip is the
    // RTF mark of an embedded PNG, and the plain text alone could not prove it.
    const QByteArray rtf = reader.control.data(DocumentFormat::Rtf);
    EXPECT_TRUE(rtf.contains("\\pngblip")) << "the picture came back from the HTML file";
}

// Documents that end before their text does. The program's own documents are refused; a foreign RTF
// file that lacks only its closing braces (some programs write it so) opens with a warning.
TEST_F(WordProcessorFiles, DocumentsCutShortAreRefusedAndAnOpenEndIsSaid)
{
    struct Case {
        const char* name;
        const char* message;  // nullptr: loads without a word
        const char* text;     // what a load shows
    };
    const Case cases[] = {
        {"lettera-tagliata.zpw", "Impossibile caricare il file: ", nullptr},
        {"lettera-senza-testo.zpw", "Impossibile caricare il file: ", nullptr},
        {"lettera-tagliata.rtf", "Impossibile caricare il file: ", nullptr},
        {"lettera-troppo-annidata.rtf", "Impossibile caricare il file: ", nullptr},
        {"lettera-senza-chiusura.rtf", "Il file potrebbe essere incompleto: ", "Spett. Ditta\nCordiali saluti"},
        {"lettera-senza-chiusura.zpw", "Impossibile caricare il file: ", nullptr},
    };
    for (const Case& c : cases) {
        TestWindow window;
        showBefore(window);
        QString file = FixturePath(c.name);
        // A missing RTF file gives the same message as a damaged one, so without this check a lost
        // fixture would pass as a correct refusal.
        ASSERT_TRUE(QFile::exists(file)) << c.name;
        OpenWordProcessorDocument(window, file);
        // Both outcomes speak exactly once: a refusal says why, and the document with the open end
        // loads but warns. What the window holds afterwards tells them apart.
        ASSERT_EQ(messages.shown.size(), 1u) << c.name;
        EXPECT_EQ(messages.shown[0].text, QLatin1String(c.message) + file) << c.name;
        EXPECT_EQ(messages.shown[0].style, MessageStyle::Exclamation) << c.name;
        if (c.text) {
            EXPECT_EQ(window.document.toPlainText(), QString::fromUtf8(c.text)) << c.name;
            EXPECT_EQ(CurrentDocumentPath, file) << c.name;
        } else {
            expectUnchanged(window, QStringLiteral("testo di prima"), Letter);
        }
    }
}

// A letter of ours cut at every length, as the program's own document and as RTF: each either
// opens whole without a word, or is refused and changes nothing, or (RTF only) opens with the
// warning that its end is missing.
TEST_F(WordProcessorFiles, ALetterCutAnywhereOpensWholeOrIsRefused)
{
    TestWindow writer;
    writeLetter(writer);
    for (const char* name : {"lettera.zpw", "lettera.rtf"}) {
        const int format = OpenFormatOfName(QLatin1String(name));
        ASSERT_TRUE(SaveWordProcessorFile(writer, path(name)));
        QFile whole(path(name));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        TestWindow complete;
        ASSERT_TRUE(LoadWordProcessorFile(complete, path(name), format));
        // Cut files are compared with the whole file loaded back, not with the writer's document,
        // so only the effect of the cut is measured and not that of saving and loading.
        const QString described = DescribeRichText(complete.document);
        // "lettera" has 7 letters, so mid(7) keeps the extension: "tagliata.zpw" and
        // "tagliata.rtf".
        const QString cut = path("tagliata") + QLatin1String(name).mid(7);
        int warned = 0;
        // Runs from the empty file to one byte short of the whole. An own document ends in "}" and
        // a line break, so its last cut loses only the line break.
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            writeFile(cut, bytes.left(length));
            TestWindow window;
            showBefore(window);
            const bool loaded = LoadWordProcessorFile(window, cut, format);
            if (!loaded) {
                ASSERT_EQ(messages.shown.size(), 1u) << name << length;
                // Either refusal is accepted: a cut that leaves no complete version number cannot
                // be recognised as an own document, and a later cut fails while loading.
                EXPECT_TRUE(messages.shown[0].text == QStringLiteral("Impossibile caricare il file: ") + cut
                    || messages.shown[0].text == QStringLiteral("Wrong file type: ") + cut) << name << length;
                expectUnchanged(window, QStringLiteral("testo di prima"), Letter);
            } else if (messages.shown.empty()) {
                // ASSERT stops at the first difference, since the loop would otherwise repeat a
                // failure for a great many lengths.
                ASSERT_EQ(DescribeRichText(window.document).toStdString(), described.toStdString()) << name << length;
            } else {
                ASSERT_EQ(format, DocumentFormat::Rtf) << length;
                ASSERT_EQ(messages.shown.size(), 1u) << length;
                EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il file potrebbe essere incompleto: ") + cut) << length;
                ++warned;
            }
        }
        if (format == DocumentFormat::OwnDocument) {
            EXPECT_EQ(warned, 0);
        }
    }
}

// Page sizes in an HTML style block beyond the largest paper count as none given.
TEST_F(WordProcessorFiles, HtmlPageLengthsBeyondAnyPaperAreNoLengths)
{
    // The oversized length becomes 0 and the others stay. In the first, 100pt is 2000 twips of
    // height. In the second, the bad value covers top and bottom, while 20mm on the sides is 20 /
    // 25.4 * 1440 = 1133.9, rounded to 1134. In the third, 8.5in is 12240 and 11in is 15840.
    const std::pair<const char*, PageTwips> cases[] = {
        {"size: 99999999999pt 100pt; margin: 1in", PageTwips{1440, 1440, 1440, 1440, 2000, 0}},
        {"size: 210mm 297mm; margin: 99999999999999pt 20mm", PageTwips{1134, 0, 1134, 0, 16838, 11906}},
        {"size: 8.5in 11in; margin-left: 99999999999999999999cm", PageTwips{0, 0, 0, 0, 15840, 12240}},
    };
    for (const auto& [rule, page] : cases) {
        const QString html = QStringLiteral("<html><head><style>@page { %1 }</style></head><body>x</body></html>").arg(QLatin1String(rule));
        EXPECT_EQ(HtmlPage(html), page) << rule;
    }
}

// Text pasted from a document that held a picture brings an object replacement character that
// stands for none. Every format keeps the text around it, a real picture beside it too.
TEST_F(WordProcessorFiles, ALoneObjectReplacementCharacterLosesNoTextInAnyFormat)
{
    const QString typed = QStringLiteral("Gentile cliente,\nin allegato \uFFFC la fattura.\nCordiali saluti");
    const std::pair<const char*, int> files[] = {
        {"lettera.zpw", DocumentFormat::OwnDocument}, {"lettera.rtf", DocumentFormat::Rtf},
        {"lettera.htm", DocumentFormat::Html}, {"lettera.txt", DocumentFormat::PlainText},
    };
    for (const auto& [name, format] : files) {
        TestWindow writer;
        writer.document.setPlainText(typed);
        QTextCursor end(&writer.document);
        end.movePosition(QTextCursor::End);
        QTextImageFormat picture;
        picture.setName(AddPicture(writer.document, EncodedPicture("PNG", Qt::blue, {8, 8})));
        // Plain text cannot hold a picture, so that format is tested with the lone character only.
        if (format != DocumentFormat::PlainText)
            end.insertImage(picture);
        ASSERT_TRUE(SaveWordProcessorFile(writer, path(name))) << name;

        TestWindow reader;
        ASSERT_TRUE(LoadWordProcessorFile(reader, path(name), format)) << name;
        QString text = reader.document.toPlainText();
        if (format != DocumentFormat::PlainText) {
            EXPECT_TRUE(reader.control.data(DocumentFormat::Rtf).contains("\\pngblip")) << name << ": the picture came back";
            // toPlainText gives a real picture as the same replacement character. The picture was
            // inserted last, so one character is taken off the end before the texts are compared.
            ASSERT_TRUE(text.endsWith(QChar::ObjectReplacementCharacter)) << name;
            text.chop(1);
        }
        // A format may keep or drop the lone character; both sides lose it here, so the test
        // demands only the text around it.
        text.remove(QChar::ObjectReplacementCharacter);
        EXPECT_EQ(text.toStdString(), QString(typed).remove(QChar::ObjectReplacementCharacter).toStdString()) << name;
        EXPECT_TRUE(messages.shown.empty()) << name;
    }
}

} // namespace
