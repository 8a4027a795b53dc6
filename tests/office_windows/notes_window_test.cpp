#include "core/archives/InstalledArchives.h"
#include "core/archives/ProgramArchives.h"
#include "core/records/ParameterRecord.h"
#include "core/richtext/RtfReader.h"
#include "core/windows/richtext/SelectionFontDialog.h"
#include "office/notes/NotesPages.h"
#include "office/windows/NotesTabControl.h"
#include "office/windows/NotesWindow.h"
#include "office/windows/PARNOTE.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedSystemDialogs.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

class NotesWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The card in front lasts for a run of the program; each test starts a run of its own.
        LastNotesCard = 0;
        ASSERT_EQ(InstallMissingGlobalArchives(), 0);
    }

    void open(NotesLayoutKind layout)
    {
        window = std::make_unique<NotesWindow>(layout);
        window->show();
    }
    void close()
    {
        window->close();
        window.reset();
    }

    template <class W>
    W* find(const QString& name) const
    {
        auto* control = window->findChild<W*>(name);
        EXPECT_NE(control, nullptr) << name.toStdString();
        return control;
    }
    NotesTabControl* tabs() const { return find<NotesTabControl>(QStringLiteral("vaTabPro1")); }
    QTextEdit* box(int n) const { return find<QTextEdit>(QStringLiteral("RichTextBox%1").arg(n)); }
    void turn(bool forward) const
    {
        QTest::mouseClick(tabs()->findChild<QToolButton*>(forward ? QStringLiteral("nextPage") : QStringLiteral("previousPage")),
                          Qt::LeftButton);
    }
    static void type(QTextEdit* box, const QString& text)
    {
        box->setFocus();
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, text);
    }
    static QString stored(const QString& key)
    {
        OpenNotes();
        const std::optional<QString> page = ReadNotesPage(key);
        CloseNotes();
        if (!page)
            return QStringLiteral("(nessuna)");
        QTextEdit shown;
        ReadRtf(RtfBytes(*page), *shown.document());
        return shown.toPlainText();
    }

    WidgetTestApp app;
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    ScriptedSystemDialogs dialogs;
    std::unique_ptr<NotesWindow> window;
};


// The notebook's spreads: it opens on page 1, which takes typing at once, and turns back no
// further; a side without a page is empty, greyed, and takes no typing; both pages of a spread are stored
// under their own keys; page 10 of a section shows, and stores its edits, at the start of the next
// section.
TEST_F(NotesWindowTest, NotebookSpreadsAndPages)
{
    open(NotesLayoutKind::Notebook);
    EXPECT_EQ(tabs()->activePage(), 1);
    EXPECT_FALSE(tabs()->findChild<QToolButton*>(QStringLiteral("previousPage"))->isEnabled());
    EXPECT_TRUE(box(1)->isReadOnly());
    EXPECT_NE(box(1)->palette().color(QPalette::Base), box(2)->palette().color(QPalette::Base))
        << "the side without a page is greyed";
    type(box(2), QStringLiteral("uno"));
    turn(true);
    EXPECT_EQ(tabs()->activePage(), 2);
    type(box(1), QStringLiteral("due"));
    type(box(2), QStringLiteral("tre"));
    for (int i = 0; i < 4; ++i)
        turn(true);
    EXPECT_EQ(tabs()->activePage(), 10);
    EXPECT_TRUE(box(2)->isReadOnly());
    type(box(1), QStringLiteral("dieci"));
    tabs()->setCurrentIndex(1);
    EXPECT_EQ(tabs()->activePage(), 0);
    EXPECT_EQ(box(1)->toPlainText(), QStringLiteral("dieci"));
    EXPECT_FALSE(box(1)->isReadOnly());
    EXPECT_TRUE(box(2)->isReadOnly());
    type(box(1), QStringLiteral(" e oltre"));
    close();
    EXPECT_EQ(stored(QStringLiteral("1001")), QStringLiteral("uno"));
    EXPECT_EQ(stored(QStringLiteral("1002")), QStringLiteral("due"));
    EXPECT_EQ(stored(QStringLiteral("1003")), QStringLiteral("tre"));
    EXPECT_EQ(stored(QStringLiteral("1010")), QStringLiteral("dieci e oltre"));
    EXPECT_EQ(stored(QStringLiteral("1000")), QStringLiteral("(nessuna)"));
    EXPECT_EQ(stored(QStringLiteral("1110")), QStringLiteral("(nessuna)"));
    EXPECT_TRUE(messages.shown.empty());
}

// The cards open on the card in front when they last closed in this run, every tab in sight.
TEST_F(NotesWindowTest, CardsReopenOnTheLastCard)
{
    open(NotesLayoutKind::Cards);
    EXPECT_EQ(tabs()->activeTab(), 0);
    // All eight cards show their tabs whole, the last one too.
    EXPECT_LE(tabs()->tabBar()->tabRect(7).right(), tabs()->tabBar()->width());
    tabs()->setCurrentIndex(5);
    type(box(1), QStringLiteral("scheda sei"));
    close();
    EXPECT_EQ(LastNotesCard, 5);
    EXPECT_EQ(stored(QStringLiteral("2500")), QStringLiteral("scheda sei"));
    open(NotesLayoutKind::Cards);
    EXPECT_EQ(tabs()->activeTab(), 5);
    EXPECT_EQ(box(1)->toPlainText(), QStringLiteral("scheda sei"));
    EXPECT_EQ(window->targetBox(3), box(1));
    EXPECT_EQ(window->targetBox(1), nullptr);
}

// A cancelled font dialog leaves the page as it was; a confirmed one is stored with the page.
TEST_F(NotesWindowTest, FontOfAPage)
{
    open(NotesLayoutKind::Cards);
    type(box(1), QStringLiteral("titolo"));
    box(1)->selectAll();
    const QString before = *ReadNotesPage(QStringLiteral("2000"));
    dialogs.queueAnswer(QString());
    EXPECT_FALSE(ChooseSelectionFont(window->targetBox(3)));
    EXPECT_FALSE(box(1)->textCursor().charFormat().font().italic());
    dialogs.queueAnswer(QStringLiteral("Arial;12;i"));
    EXPECT_TRUE(ChooseSelectionFont(window->targetBox(3)));
    EXPECT_TRUE(box(1)->textCursor().charFormat().font().italic());
    close();
    OpenNotes();
    const QString after = *ReadNotesPage(QStringLiteral("2000"));
    CloseNotes();
    EXPECT_NE(after, before);
    EXPECT_TRUE(after.contains(QStringLiteral("\\i"))) << after.toStdString();
}

// In the main window's area the notes have no frame, nor the empty border the frame would leave.
TEST_F(NotesWindowTest, NoBorderInTheMainArea)
{
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    auto* notes = new NotesWindow(NotesLayoutKind::Notebook);
    QMdiSubWindow* frame = area.addSubWindow(notes);
    frame->show();
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(frame->size(), notes->size());
    frame->close();
}

// The settings window shows the stored settings and stores its rows on "OK"; a cancelled colour
// dialog keeps the sample's colour.
TEST_F(NotesWindowTest, SettingsAppliedToTheOpenWindow)
{
    open(NotesLayoutKind::Notebook);
    PARNOTE settings(NotesLayoutKind::Notebook);
    EXPECT_EQ(settings.windowTitle(), QStringLiteral("Parametri Notebook"));
    auto* caption = settings.findChild<QLineEdit*>(QStringLiteral("text1(1)"));
    caption->setText(QStringLiteral("Clienti"));
    settings.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->setChecked(true);
    dialogs.queueAnswer(QStringLiteral("255"));
    QTest::mouseClick(settings.findChild<QPushButton*>(QStringLiteral("command1(1)")), Qt::LeftButton);
    dialogs.queueAnswer(QString());
    QTest::mouseClick(settings.findChild<QPushButton*>(QStringLiteral("command1(2)")), Qt::LeftButton);
    const std::int32_t secondColour = NotesTabSettings(NotesLayoutKind::Notebook)[1].colour;
    QTest::mouseClick(settings.findChild<QPushButton*>(QStringLiteral("command5")), Qt::LeftButton);
    // The window is not open through the menu here: it takes what "OK" gives an open one.
    window->applyTabSettings();
    EXPECT_EQ(tabs()->tabText(0), QStringLiteral("Clienti"));
    EXPECT_EQ(tabs()->tabBar()->tabTextColor(0), QColor(Qt::white));
    EXPECT_EQ(tabs()->tabColour(0), QColor(255, 0, 0));
    const std::vector<NotesTabSetting> stored = NotesTabSettings(NotesLayoutKind::Notebook);
    EXPECT_EQ(stored[0], (NotesTabSetting{QStringLiteral("Clienti"), 255, 1}));
    EXPECT_EQ(stored[1].colour, secondColour);
    EXPECT_TRUE(messages.shown.empty());
}

// Enter in a caption field confirms the settings window, in either layout: it stores the caption
// and opens no colour dialog.
TEST_F(NotesWindowTest, EnterInACaptionConfirmsTheSettings)
{
    const struct {
        NotesLayoutKind layout;
        const char* caption;
    } cases[] = {{NotesLayoutKind::Notebook, "text1(1)"}, {NotesLayoutKind::Cards, "text2(1)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        PARNOTE settings(c.layout);
        settings.show();
        auto* caption = settings.findChild<QLineEdit*>(QLatin1String(c.caption));
        ASSERT_TRUE(caption);
        caption->setFocus();
        caption->selectAll();
        QTest::keyClicks(caption, QStringLiteral("Banca"));
        QTest::keyClick(caption, Qt::Key_Return);
        EXPECT_EQ(dialogs.colourDialogs, 0);
        EXPECT_EQ(settings.result(), QDialog::Accepted);
        EXPECT_EQ(NotesTabSettings(c.layout)[0].caption, QStringLiteral("Banca"));
    }
}

} // namespace
