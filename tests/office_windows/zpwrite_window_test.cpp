#include "WriterWindowFixture.h"

#include "accounts/windows/AccountField.h"
#include "core/RunValues.h"
#include "core/richtext/RichTextFields.h"
#include "core/wordprocessor/DocumentFormats.h"
#include "support/ChosenCompany.h"
#include "support/OfficeAccounts.h"
#include "support/TestPictures.h"
#include "core/wordprocessor/OwnDocumentFile.h"
#include "office/windows/WRITE1.h"
#include "office/writer/MergeFields.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlockFormat>

namespace {

using ZpwriteTest = WriterWindowTest;

TEST_F(ZpwriteTest, OpensAsDesigned)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ZelpaWrite"));
    auto* zoom = find<QComboBox>(window, QStringLiteral("combo1"));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100"));
    EXPECT_EQ(zoom->count(), 12);
    for (int n = 1; n <= 16; ++n)
        EXPECT_NE(window->findChild<QPushButton*>(QStringLiteral("CSCmdBtn%1").arg(n)), nullptr) << n;
    EXPECT_EQ(find<QPushButton>(window, QStringLiteral("CSCmdBtn14"))->text(), QStringLiteral("Inserisce dati nei campi"));
    EXPECT_TRUE(writer()->tabStops().isEmpty());
    zoom->setCurrentText(QStringLiteral("150"));
    EXPECT_EQ(writer()->ZoomPercent(), 150);
    // One window for the whole program.
    ShowWindow(QStringLiteral("ZPWRITE"), menu_table::Shown::Child);
    EXPECT_EQ(ZPWRITE::open(), window.data());
}

// The Insert key switches the typing mode; typing then overwrites.
TEST_F(ZpwriteTest, InsertSwitchesTheTypingMode)
{
    type(QStringLiteral("abcd"));
    writer()->setSelectionStart(1);
    const std::pair<bool, const char*> presses[] = {{true, "aXcd"}, {false, "aXYcd"}};
    const char* typed[] = {"X", "Y"};
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(writer(), Qt::Key_Insert);
        EXPECT_EQ(writer()->TypingModeSwitch(), presses[i].first);
        EXPECT_EQ(window->TypingModeOn, presses[i].first ? 1 : 0);
        QTest::keyClicks(writer(), QLatin1String(typed[i]));
        EXPECT_EQ(writer()->PlainText(), QLatin1String(presses[i].second));
    }
}

TEST_F(ZpwriteTest, FieldsOfTheControl)
{
    EXPECT_FALSE(writer()->setCurrentFieldIndex(1)) << "no field yet";
    type(QStringLiteral("Spett. "));
    writer()->InsertField(QStringLiteral("[Ragione sociale 1°]"));
    type(QStringLiteral(" di "));
    writer()->InsertField(QStringLiteral("[Città]"));
    type(QStringLiteral("."));
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("Spett. [Ragione sociale 1°] di [Città]."));
    ASSERT_TRUE(writer()->setCurrentFieldIndex(2));
    EXPECT_EQ(writer()->CurrentFieldText(), QStringLiteral("[Città]")) << "the full stop typed after it is not the field's";
    EXPECT_FALSE(writer()->setCurrentFieldIndex(3));
    EXPECT_TRUE(writer()->setCurrentFieldText(QStringLiteral("Torino")));
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("Spett. [Ragione sociale 1°] di Torino."));
    writer()->UndoLast();
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("Spett. [Ragione sociale 1°] di [Città]."));
    writer()->RedoLast();
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("Spett. [Ragione sociale 1°] di Torino."));
}

// Field texts show on a grey ground that follows them as the text changes; the printed page and
// the saved document know nothing of it.
TEST_F(ZpwriteTest, FieldsAreShadedOnScreenOnly)
{
    const auto shaded = [&] {
        QStringList texts;
        for (const QTextEdit::ExtraSelection& selection : writer()->extraSelections()) {
            EXPECT_EQ(selection.format.background().color(), VisualWriter::fieldShading());
            texts << selection.cursor.selectedText();
        }
        return texts;
    };
    type(QStringLiteral("Spett. "));
    writer()->InsertField(QStringLiteral("[Ragione sociale 1°]"));
    type(QStringLiteral(" di "));
    writer()->InsertField(QStringLiteral("[Città]"));
    EXPECT_EQ(shaded(), (QStringList{"[Ragione sociale 1°]", "[Città]"}));
    ASSERT_TRUE(writer()->setCurrentFieldIndex(2));
    ASSERT_TRUE(writer()->setCurrentFieldText(QStringLiteral("Torino")));
    EXPECT_EQ(shaded(), (QStringList{"[Ragione sociale 1°]", "Torino"}));
    writer()->selectAll();
    writer()->textCursor().removeSelectedText();
    EXPECT_TRUE(shaded().isEmpty());

    // The printed page of a field is the page of the same text typed plainly.
    const auto printed = [&] {
        QImage page(600, 800, QImage::Format_RGB32);
        writer()->setPrintDeviceContext(&page);
        writer()->PrintPage(1);
        writer()->setPrintDeviceContext(nullptr);
        return page;
    };
    writer()->InsertField(QStringLiteral("[Cap]"));
    ASSERT_EQ(shaded().size(), 1);
    const QImage withField = printed();
    QTextCursor inField(writer()->document());
    inField.setPosition(1);
    EXPECT_FALSE(inField.charFormat().hasProperty(QTextFormat::BackgroundBrush)) << "the document holds no shading";
    writer()->selectAll();
    writer()->textCursor().removeSelectedText();
    type(QStringLiteral("[Cap]"));
    EXPECT_TRUE(shaded().isEmpty());
    EXPECT_EQ(printed(), withField);
}

// Pages as they print: a page break starts a page; the page text is read from the page model.
TEST_F(ZpwriteTest, PageCountAndPageText)
{
    EXPECT_EQ(writer()->PageCount(), 1);
    type(QStringLiteral("Prima pagina"));
    EXPECT_EQ(writer()->caretPage(), 1);
    // Ctrl+Enter starts a page; Enter then goes on on the same page.
    QTest::keyClick(writer(), Qt::Key_Return, Qt::ControlModifier);
    type(QStringLiteral("Seconda pagina\rseguito"));
    EXPECT_EQ(writer()->caretPage(), 2);
    ASSERT_EQ(writer()->PageCount(), 2);
    EXPECT_EQ(writer()->pages().pageText(2), (QStringList{QStringLiteral("Seconda pagina"), QStringLiteral("seguito")}));
    writer()->control().setPageHeight(567 * 5);  // a page too short for two lines still holds one
    EXPECT_EQ(writer()->PageCount(), 3);
}

TEST_F(ZpwriteTest, CloseQuestion)
{
    // A text emptied again closes without a question.
    type(QStringLiteral("x"));
    QTest::keyClick(writer(), Qt::Key_Backspace);
    EXPECT_EQ(window->TextChanged, 0);
    type(QStringLiteral("Lettera"));
    EXPECT_EQ(window->TextChanged, 1);
    // Yes, then the save dialog cancelled: the window stays with its text.
    messages.queueAnswer(MessageResult::Yes);
    EXPECT_FALSE(closeWindow());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Il testo è stato variato.\n\rVuoi salvare?"));
    EXPECT_EQ(messages.shown[0].style, 36);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("ZelpaWrite"));
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("Lettera"));
    // Yes with a save that fails: the window stays.
    messages.queueAnswer(MessageResult::Yes);
    dialogs.queueAnswer(dir.path() + QStringLiteral("no-folder/lettera.zpw"));
    EXPECT_FALSE(closeWindow());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Impossibile salvare il file: ") + dir.path() + QStringLiteral("no-folder/lettera.zpw"));
    // No: closed without saving.
    messages.queueAnswer(MessageResult::No);
    EXPECT_TRUE(closeWindow());
}

TEST_F(ZpwriteTest, SavedWithYesClosesAndKeepsTheFile)
{
    type(QStringLiteral("Lettera"));
    messages.queueAnswer(MessageResult::Yes);
    const QString path = dir.path() + QStringLiteral("lettera.zpw");
    dialogs.queueAnswer(path);
    EXPECT_TRUE(closeWindow());
    EXPECT_EQ(ReadOwnDocumentHeader(path).status, OwnDocumentHeader::Status::Read);
    ASSERT_TRUE(openWriter());
    EXPECT_TRUE(LoadWordProcessorFile(*ZPWRITE::open(), path, DocumentFormat::OwnDocument));
    EXPECT_EQ(ZPWRITE::open()->writer()->PlainText(), QStringLiteral("Lettera"));
}

// A folder link another account of the office put in the data directory leads no save: the save is
// refused with the window's message, the window stays with its text, and nothing is written where
// the link leads.
TEST_F(ZpwriteTest, ASaveThroughAnotherAccountsLinkIsRefused)
{
    if (!CanBecomeAccounts())
        GTEST_SKIP() << "needs the system administrator, to give a link to another account";
    QTemporaryDir outside;
    ASSERT_TRUE(QFile::link(outside.path(), DataPath + QStringLiteral("Lavori")));
    ASSERT_TRUE(GiveTo(DataPath + QStringLiteral("Lavori"), SecondAccount));
    type(QStringLiteral("Lettera"));
    messages.queueAnswer(MessageResult::Yes);
    const QString path = DataPath + QStringLiteral("Lavori/lettera.zpw");
    dialogs.queueAnswer(path);
    ASSERT_FALSE(closeWindow());
    EXPECT_TRUE(messages.shown.back().text.startsWith(QStringLiteral("Impossibile "))) << messages.shown.back().text.toStdString();
    EXPECT_TRUE(messages.shown.back().text.endsWith(path));
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("Lettera"));
    messages.queueAnswer(MessageResult::No);
    EXPECT_TRUE(closeWindow());
}

// A cancelled colour dialog changes nothing; a chosen colour colours the selection.
TEST_F(ZpwriteTest, ColoursOfTheSelection)
{
    type(QStringLiteral("rosso"));
    writer()->setSelectionStart(0);
    writer()->setSelectionLength(5);
    click("CSCmdBtn11");
    EXPECT_FALSE(writer()->currentCharFormat().hasProperty(QTextFormat::ForegroundBrush));
    dialogs.queueAnswer(QStringLiteral("255"));
    click("CSCmdBtn11");
    EXPECT_EQ(writer()->currentCharFormat().foreground().color(), QColor(255, 0, 0));
    dialogs.queueAnswer(QString::number(65536 * 255));
    click("CSCmdBtn12");
    EXPECT_EQ(writer()->currentCharFormat().background().color(), QColor(0, 0, 255));
    EXPECT_EQ(dialogs.colourDialogs, 3);
}

TEST_F(ZpwriteTest, ControlMarksButton)
{
    click("CSCmdBtn13");
    EXPECT_EQ(window->ControlMarksShown, 1);
    EXPECT_TRUE(writer()->ControlMarksVisible());
    click("CSCmdBtn13");
    EXPECT_EQ(window->ControlMarksShown, 0);
    EXPECT_FALSE(writer()->ControlMarksVisible());
    // The caption's mnemonic still works, though the button shows only the mark.
    // A shortcut presses the button as a click does, released a moment later.
    QTest::keyClick(writer(), Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->ControlMarksShown == 1; }));
}

// "Inserisce dati nei campi" fills the six tokens for good; an empty or unknown recipient fills none.
TEST_F(ZpwriteTest, FillingTheMergeFields)
{
    writer()->InsertField(QStringLiteral("[Ragione sociale 1°]"));
    type(QStringLiteral(" "));
    writer()->InsertField(QStringLiteral("[Telefono]"));
    click("CSCmdBtn14");
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("[Ragione sociale 1°] [Telefono]"));
    window->recipientField()->setText(QStringLiteral("Nessuno"));
    click("CSCmdBtn14");
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("[Ragione sociale 1°] [Telefono]"));
    window->recipientField()->setText(QStringLiteral("Rossi Mario"));
    click("CSCmdBtn14");
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("Rossi Mario [Telefono]"));
}

// Printing merges the recipient into the pages, and the fields show their tokens afterwards.
TEST_F(ZpwriteTest, PrintMergesIntoThePagesOnly)
{
    writer()->InsertField(QStringLiteral("[Ragione sociale 1°]"));
    type(QStringLiteral(", "));
    writer()->InsertField(QStringLiteral("[Città]"));
    window->recipientField()->setText(QStringLiteral("Bianchi Srl"));
    printer.rangeAnswers.push_back(PrintRangeAnswer{1, false, 1, 1, false});
    click("CSCmdBtn4");
    ASSERT_EQ(printer.printed.size(), 1u);
    EXPECT_EQ(printer.printed[0].pageText(1), QStringList{QStringLiteral("Bianchi Srl, Milano")});
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("[Ragione sociale 1°], [Città]"));
    EXPECT_EQ(window->TextChanged, 1);
}

// The recipient field takes customers, suppliers and agents, and refuses a mastro with a beep.
TEST_F(ZpwriteTest, RecipientFieldRefusesGeneralAccounts)
{
    ASSERT_TRUE(ChosenCompany::putAccount(QStringLiteral("09000"), QStringLiteral("m"), QString(), QString()));
    AccountRecord mastro;
    QString indexKey, key;
    ASSERT_EQ(VmxGet(AccountArchive.Handle, 0, ReadMode::Equal, QStringLiteral("09000"), indexKey, key, mastro), 0);
    AccountField* field = window->recipientField();
    field->setFocus();
    field->setText(mastro.Name);
    const int beeps = messages.beeps;
    writer()->setFocus();
    EXPECT_EQ(messages.beeps, beeps + 1);
    EXPECT_TRUE(field->hasFocus());
    field->setText(QStringLiteral("Rossi Mario"));
    writer()->setFocus();
    EXPECT_EQ(messages.beeps, beeps + 1);
    EXPECT_TRUE(writer()->hasFocus());
}

// The preview shows the pairs of pages and puts the print scale back however it closes.
TEST_F(ZpwriteTest, PreviewPairsAndScale)
{
    for (int page = 1; page <= 3; ++page) {
        if (page > 1) {
            QTextBlockFormat breakBefore;
            breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            writer()->textCursor().insertBlock(breakBefore);
        }
        type(QStringLiteral("Pagina %1").arg(page));
    }
    ASSERT_EQ(writer()->PageCount(), 3);
    {
        WRITE1 preview;
        auto* spin = find<QSpinBox>(&preview, QStringLiteral("Spin"));
        EXPECT_EQ(spin->maximum(), 1);
        EXPECT_LT(writer()->PrintScalePercent(), 100);
        EXPECT_EQ(find<QLabel>(&preview, QStringLiteral("Label1"))->text(), QStringLiteral("Pagina  1 - 2"));
        spin->setValue(1);
        EXPECT_EQ(find<QLabel>(&preview, QStringLiteral("Label1"))->text(), QStringLiteral("Pagina  3 - 4"));
        EXPECT_EQ(find<QLabel>(&preview, QStringLiteral("Picture1"))->property("page").toInt(), 3);
        EXPECT_EQ(find<QLabel>(&preview, QStringLiteral("Picture2"))->property("page").toInt(), 0) << "no page 4: an empty box";
    }
    EXPECT_EQ(writer()->PrintScalePercent(), 100) << "closed other than by Chiudi";
}

TEST_F(ZpwriteTest, ContextMenuCommandsActOnTheWindow)
{
    DispatchContextMenuCommand(QStringLiteral("pop66f"));
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("[Prov.]"));
    ASSERT_TRUE(writer()->setCurrentFieldIndex(1));
    DispatchContextMenuCommand(QStringLiteral("pop6g"));
    EXPECT_EQ(writer()->SelectionLength(), 7);
    DispatchContextMenuCommand(QStringLiteral("pop6d"));
    EXPECT_EQ(writer()->PlainText(), QString());
    DispatchContextMenuCommand(QStringLiteral("pop6f"));
    EXPECT_EQ(writer()->PlainText(), QStringLiteral("[Prov.]"));
    DispatchContextMenuCommand(QStringLiteral("pop6h"));
    auto* find = window->window()->findChild<QDialog*>(QStringLiteral("FindReplace"));
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(find->windowTitle(), QStringLiteral("Trova"));
    find->close();
}

TEST_F(ZpwriteTest, FinancialNotesWithoutTheirFile)
{
    EXPECT_TRUE(closeWindow());
    FinancialNotesRequested = 1;
    ASSERT_TRUE(openWriter());
    EXPECT_EQ(FinancialNotesRequested, 0);
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, QStringLiteral("Impossibile aprire il file: ") + DataPath + QStringLiteral("NotaIntegrativa.zpw"));
    EXPECT_EQ(ZPWRITE::open()->windowTitle(), QStringLiteral("ZelpaWrite"));
    EXPECT_FALSE(QFile::exists(DataPath + QStringLiteral("NotaIntegrativa.zpw")));
}

// A letter with a logo, a table and the addressee's merge field at its end opens again and again in
// the same window, each time whole, and saves the same.
TEST_F(ZpwriteTest, ALetterWithAPictureOpensAgainAndAgain)
{
    const QString logo = dir.path() + QStringLiteral("logo.png");
    {
        QFile file(logo);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(EncodedPicture("PNG", Qt::darkGreen, {24, 12}));
    }
    ASSERT_TRUE(writer()->InsertImage(logo));
    QTest::keyClick(writer(), Qt::Key_Return);
    writer()->InsertTable(2, 2);
    type(QStringLiteral("Importo"));
    QTextCursor end = writer()->textCursor();
    end.movePosition(QTextCursor::End);
    writer()->setTextCursor(end);
    type(QStringLiteral("Spett. "));
    writer()->InsertField(QStringLiteral("[Ragione sociale 1°]"));
    for (const char* name : {"lettera.zpw", "lettera.rtf"}) {
        const QString path = dir.path() + QLatin1String(name);
        ASSERT_TRUE(SaveWordProcessorFile(*window, path)) << name;
        const QString text = writer()->PlainText();
        const QByteArray saved = writer()->control().data(DocumentFormat::Rtf);
        for (int time = 1; time <= 3; ++time) {
            ASSERT_TRUE(LoadWordProcessorFile(*window, path, OpenFormatOfName(path))) << name << time;
            EXPECT_EQ(writer()->PlainText(), text) << name << time;
            EXPECT_EQ(writer()->control().data(DocumentFormat::Rtf), saved) << name << time;
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

} // namespace
