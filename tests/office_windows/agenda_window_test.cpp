#include "core/archives/ProgramArchives.h"
#include "core/dates/DayNumbers.h"
#include "core/dates/Today.h"
#include "core/isam/ArchiveFiles.h"
#include "core/windows/controls/MonthCalendar.h"
#include "office/agenda/Diary.h"
#include "office/windows/AGENDA.h"
#include "shell/StartupValues.h"
#include "support/FaultyDisk.h"
#include "support/FreshProgramState.h"
#include "support/NoRoomForFiles.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedPrint.h"
#include "support/ScriptedSystemDialogs.h"
#include "support/TempDataDir.h"
#include "support/WidgetTestApp.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace {

class AgendaWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        CurrentUser = QStringLiteral("amministratore");
        open();
    }

    void open()
    {
        window = std::make_unique<AGENDA>();
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
    }

    template <class W>
    W* find(const char* name) const
    {
        auto* control = window->findChild<W*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QTextEdit* editor() const { return find<QTextEdit>("RichTextBox1"); }
    MonthCalendar* calendar() const { return find<MonthCalendar>("CSCalendar1"); }
    QScrollBar* scroll() const { return find<QScrollBar>("HPScroll"); }
    void click(const char* name) const { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }

    // Picks a day of the month shown with the mouse, as the user does.
    void pick(const QDate& date) const
    {
        QTest::mouseClick(calendar(), Qt::LeftButton, {}, calendar()->dayCellRect(date).center());
    }

    void type(const QString& text) const
    {
        editor()->setFocus();
        QTest::keyClicks(editor(), text);
    }

    // The stored plain text of the day, or nothing.
    static std::optional<QString> stored(const QDate& date)
    {
        QString indexKey, primaryKey;
        DiaryRecord record;
        if (VmxGet(DiaryArchive.Handle, 0, ReadMode::Equal, DiaryDayKey(DayNumber(date), CurrentUser), indexKey,
                   primaryKey, record) != 0)
            return std::nullopt;
        return record.DayPlainText;
    }

    WidgetTestApp app;
    TempDataDir dir;
    ScriptedMessagePresenter messages;
    ScriptedSystemDialogs dialogs;
    std::unique_ptr<AGENDA> window;
};

// Every keystroke is stored at once under the day shown; emptying the day removes it; Esc closes
// the window with the last text stored.
TEST_F(AgendaWindow, TypingStoresEveryChange)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Agenda"));
    EXPECT_EQ(calendar()->selectedDate(), PinnedToday);
    EXPECT_EQ(scroll()->value(), DayNumber(PinnedToday));
    EXPECT_FALSE(stored(PinnedToday));
    type(QStringLiteral("Riun"));
    EXPECT_EQ(stored(PinnedToday), QStringLiteral("Riun"));
    type(QStringLiteral("ione"));
    EXPECT_EQ(stored(PinnedToday), QStringLiteral("Riunione"));
    editor()->selectAll();
    QTest::keyClick(editor(), Qt::Key_Delete);
    EXPECT_FALSE(stored(PinnedToday));
    type(QStringLiteral("Banca"));
    QTest::keyClick(editor(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(DiaryArchive.Handle, 0);
    OpenDiary();
    EXPECT_EQ(stored(PinnedToday), QStringLiteral("Banca"));
    EXPECT_TRUE(messages.shown.empty());
}

// A day whose stored text ends before its end (a damaged record) shows what could be read, and is
// stored again only once the user changes it: looking at it, leaving it or closing the agenda keeps
// the record as it was.
TEST_F(AgendaWindow, ADayReadInPartIsKeptUntilTheUserChangesIt)
{
    const QDate day = PinnedToday.addDays(1);
    const QString cut = QStringLiteral("{\\rtf1\\ansi\\deff0 {\\fonttbl{\\f0 Arial;}}\\f0 Riunione in banca\\par alle or");
    StoreDiaryDay(DayNumber(day), QStringLiteral("Riunione in banca\nalle ore 10"), cut);
    pick(day);
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("Riunione in banca\nalle or"));
    editor()->setFocus();
    pick(PinnedToday);
    pick(day);
    EXPECT_EQ(ReadDiaryDay(DayNumber(day)), cut);
    window->close();
    OpenDiary();
    EXPECT_EQ(ReadDiaryDay(DayNumber(day)), cut);
    EXPECT_EQ(stored(day), QStringLiteral("Riunione in banca\nalle ore 10"));
    CloseDiary();

    open();
    pick(day);
    QTextCursor end = editor()->textCursor();
    end.movePosition(QTextCursor::End);
    editor()->setTextCursor(end);
    type(QStringLiteral("e 10"));
    EXPECT_EQ(stored(day), QStringLiteral("Riunione in banca\nalle ore 10"));
    EXPECT_NE(ReadDiaryDay(DayNumber(day)), cut);
    EXPECT_TRUE(messages.shown.empty());
}

// A pick in the calendar shows the picked day and leaves the scroll bar where it was: its next
// step moves 30 days from there; the today button brings both back.
TEST_F(AgendaWindow, CalendarScrollBarAndToday)
{
    type(QStringLiteral("oggi"));
    const QDate picked = PinnedToday.addDays(5);
    pick(picked);
    EXPECT_EQ(calendar()->selectedDate(), picked);
    EXPECT_EQ(editor()->toPlainText(), QString());
    type(QStringLiteral("fra cinque giorni"));
    EXPECT_EQ(stored(picked), QStringLiteral("fra cinque giorni"));
    EXPECT_EQ(scroll()->value(), DayNumber(PinnedToday));
    scroll()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(calendar()->selectedDate(), PinnedToday.addDays(30));
    scroll()->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(calendar()->selectedDate(), PinnedToday);
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("oggi"));
    pick(picked);
    click("XPButton207");
    EXPECT_EQ(calendar()->selectedDate(), PinnedToday);
    EXPECT_EQ(scroll()->value(), DayNumber(PinnedToday));
    EXPECT_EQ(scroll()->minimum(), 34700);
    EXPECT_EQ(scroll()->maximum(), 55153);
    EXPECT_EQ(stored(PinnedToday), QStringLiteral("oggi"));
}

// The search finds the text in another day, whatever its case, and shows it selected; the shown
// day itself is not searched; without a hit it beeps and says "Fine ricerca"; an empty field does
// nothing.
TEST_F(AgendaWindow, SearchBothWays)
{
    type(QStringLiteral("Pagare il fornitore"));
    const QDate later = PinnedToday.addDays(3);
    pick(later);
    type(QStringLiteral("Chiamare il fornitore"));
    click("XPButton207");

    auto* field = find<QLineEdit>("text1");
    EXPECT_EQ(field->maxLength(), 100);
    click("XPButton2012");
    EXPECT_TRUE(messages.shown.empty());
    field->setText(QStringLiteral("FORNITORE"));
    click("XPButton2012");
    EXPECT_EQ(calendar()->selectedDate(), later);
    EXPECT_EQ(scroll()->value(), DayNumber(later));
    EXPECT_EQ(editor()->textCursor().selectedText(), QStringLiteral("fornitore"));
    EXPECT_EQ(editor()->textCursor().selectionStart(), 12);
    click("XPButton2012");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Fine ricerca"));
    EXPECT_EQ(messages.shown[0].style, 64);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Agenda"));
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(calendar()->selectedDate(), later);
    click("XPButton2013");
    EXPECT_EQ(calendar()->selectedDate(), PinnedToday);
    EXPECT_EQ(editor()->textCursor().selectedText(), QStringLiteral("fornitore"));
    // The found text typed over is stored under the day found.
    type(QStringLiteral("notaio"));
    EXPECT_EQ(stored(PinnedToday), QStringLiteral("Pagare il notaio"));
}

// The search runs from the keyboard: Tab from the search field reaches "Ricerca indietro", then
// "Ricerca avanti", and Enter on either searches.
TEST_F(AgendaWindow, SearchFromTheKeyboard)
{
    type(QStringLiteral("Pagare il fornitore"));
    pick(PinnedToday.addDays(3));
    auto* field = find<QLineEdit>("text1");
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("fornitore"));
    QTest::keyClick(field, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), find<QPushButton>("XPButton2013"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(calendar()->selectedDate(), PinnedToday);
    EXPECT_EQ(editor()->textCursor().selectedText(), QStringLiteral("fornitore"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>("XPButton2012"));
}

// A disk that can no longer be read makes every read of the search fail where the last one failed:
// the search ends with "Fine ricerca", reporting nothing else, and the day shown stays.
TEST_F(AgendaWindow, ASearchWhoseReadsKeepFailingEndsTheSearch)
{
    type(QStringLiteral("Pagare il fornitore"));
    pick(PinnedToday.addDays(3));
    type(QStringLiteral("Chiamare il fornitore"));
    window.reset();
    FaultyDisk disk;  // under the diary as the window opens it again
    open();
    find<QLineEdit>("text1")->setText(QStringLiteral("fornitore"));
    disk.failReads(1, SQLITE_IOERR_READ);
    click("XPButton2012");
    disk.failReads(0, SQLITE_OK);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, QStringLiteral("Fine ricerca"));
    EXPECT_EQ(calendar()->selectedDate(), PinnedToday);
    click("XPButton2012");
    EXPECT_EQ(calendar()->selectedDate(), PinnedToday.addDays(3)) << "the disk read again, the search finds the day";
}

// A full disk when the agenda first makes its diary: the cause is told once, as the creation that
// failed; what the user types is kept in the window, nothing is written on an archive that was not
// made, and once there is room again the next change makes the diary and stores the day.
TEST_F(AgendaWindow, AFullDiskAtTheDiarysCreationIsToldOnceAndTheTextKept)
{
    window.reset();
    const QString diary = dir.archive(QStringLiteral("gg"));
    for (const char* ext : {archive_files::DefinitionExt, archive_files::DataExt, archive_files::LockExt})
        QFile::remove(archive_files::filePath(diary, ext));
    ASSERT_FALSE(archive_files::exists(diary));
    {
        const NoRoomForFiles full;
        open();
        type(QStringLiteral("Banca"));
        pick(PinnedToday.addDays(1));
        type(QStringLiteral("Notaio"));
        pick(PinnedToday);
    }
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("I dati non sono stati salvati: il sistema non ha consentito la scrittura "
                                                           "nell'archivio \"agenda\" perché lo spazio sul disco è esaurito.")});
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("Banca"));
    EXPECT_FALSE(archive_files::dataExists(diary));

    type(QStringLiteral(" alle 10"));
    EXPECT_EQ(stored(PinnedToday), QStringLiteral("Banca alle 10"));
    pick(PinnedToday.addDays(1));
    EXPECT_EQ(editor()->toPlainText(), QStringLiteral("Notaio"));
    EXPECT_FALSE(stored(PinnedToday.addDays(1)));
    type(QStringLiteral(" Rossi"));
    EXPECT_EQ(stored(PinnedToday.addDays(1)), QStringLiteral("Notaio Rossi"));
    EXPECT_EQ(messages.shown.size(), 1u);
}

// A cancelled font dialog changes nothing; a confirmed one sets the selection's font; alignment
// rewrites the day with its new look.
TEST_F(AgendaWindow, FontAndAlignment)
{
    type(QStringLiteral("Scadenze"));
    editor()->selectAll();
    DiaryArchive.Read = {};
    const QString before = [] {
        QString indexKey, primaryKey;
        VmxGet(DiaryArchive.Handle, 0, ReadMode::Equal, DiaryDayKey(DayNumber(PinnedToday), CurrentUser), indexKey,
               primaryKey, DiaryArchive.Read);
        return DiaryArchive.Read.DayRichText;
    }();
    dialogs.queueAnswer(QString());
    click("XPButton203");
    EXPECT_EQ(dialogs.fontDialogs, 1);
    EXPECT_FALSE(editor()->textCursor().charFormat().font().bold());
    dialogs.queueAnswer(QStringLiteral("Arial;14;b;255"));
    click("XPButton203");
    EXPECT_TRUE(editor()->textCursor().charFormat().font().bold());
    EXPECT_EQ(editor()->textCursor().charFormat().foreground().color(), QColor(255, 0, 0));
    click("XPButton202");
    EXPECT_EQ(editor()->alignment(), Qt::AlignHCenter);
    QString indexKey, primaryKey;
    ASSERT_EQ(VmxGet(DiaryArchive.Handle, 0, ReadMode::Equal, DiaryDayKey(DayNumber(PinnedToday), CurrentUser), indexKey,
                     primaryKey, DiaryArchive.Read),
              0);
    EXPECT_NE(DiaryArchive.Read.DayRichText, before);
    EXPECT_TRUE(DiaryArchive.Read.DayRichText.contains(QStringLiteral("\\qc")));
    EXPECT_TRUE(DiaryArchive.Read.DayRichText.contains(QStringLiteral("\\b")));
}

// The print button prints the day shown straight to the printer.
TEST_F(AgendaWindow, PrintOfTheShownDay)
{
    ScriptedPrinter printer;
    type(QStringLiteral("Banca alle 10"));
    click("XPButton206");
    ASSERT_EQ(printer.printed.size(), 1u);
    const QStringList page = printer.printed[0].pageText(1);
    ASSERT_GE(page.size(), 4);
    EXPECT_EQ(page[1], QStringLiteral("Data: ") + PinnedToday.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(page[3], QStringLiteral("Banca alle 10"));
}

} // namespace
