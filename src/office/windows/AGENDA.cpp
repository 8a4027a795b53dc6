#include "office/windows/AGENDA.h"

#include "core/dates/DayNumbers.h"
#include "core/dates/Today.h"
#include "core/fonts/DesignFont.h"
#include "core/messages/ShowMessage.h"
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/controls/MonthCalendar.h"
#include "core/windows/richtext/SelectionFontDialog.h"
#include "core/windows/richtext/TextToolPictures.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "office/agenda/Diary.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// What a picture button acts on: the editor's selection, or neither.
enum class ActsOn { Selection, Window };

QPushButton* makePictureButton(QWidget* parent, const char* name, double left, double top, TextTool picture,
                               const char* tip, ActsOn actsOn)
{
    auto* button = MakeControlAt<QPushButton>(parent, name, {left, top, 405, 360});
    button->setIcon(TextToolPicture(picture));
    button->setToolTip(QString::fromUtf8(tip));
    // A formatting button leaves the focus in the editor, and with it the selection it acts on; the
    // others are reached with Tab, so that a search can be run from the keyboard.
    button->setFocusPolicy(actsOn == ActsOn::Selection ? Qt::NoFocus : Qt::TabFocus);
    return button;
}

} // namespace

AGENDA::AGENDA()
{
    setObjectName(QStringLiteral("AGENDA"));
    CSCalendar1 = MakeControlAt<MonthCalendar>(this, "CSCalendar1", {60, 60, 3840, 4440});
    CSCalendar1->setDateRange(DateOfDayNumber(FirstDiaryDay), DateOfDayNumber(LastDiaryDay));
    HPScroll = MakeControlAt<QScrollBar>(this, "HPScroll", {60, 4560, 3840, 270}, Qt::Horizontal);
    HPScroll->setRange(FirstDiaryDay, LastDiaryDay);
    HPScroll->setSingleStep(30);
    HPScroll->setPageStep(30);

    XPButton203 = makePictureButton(this, "XPButton203", 4020, 60, TextTool::Font, "Font e colore", ActsOn::Selection);
    XPButton201 = makePictureButton(this, "XPButton201", 4440, 60,
                                    TextTool::AlignLeft, "Allinea a sinistra", ActsOn::Selection);
    XPButton202 = makePictureButton(this, "XPButton202", 4860, 60, TextTool::Centre, "Centra", ActsOn::Selection);
    XPButton204 = makePictureButton(this, "XPButton204", 5280, 60,
                                    TextTool::AlignRight, "Allinea a destra", ActsOn::Selection);
    XPButton206 = makePictureButton(this, "XPButton206", 5820, 60, TextTool::Print, "Stampa", ActsOn::Window);
    XPButton207 = makePictureButton(this, "XPButton207", 6240, 60, TextTool::Today, "Data odierna", ActsOn::Window);
    text1 = MakeControlAt<QLineEdit>(this, "text1", {6780, 90, 2040, 300});
    text1->setMaxLength(100);
    text1->setToolTip(QStringLiteral("Testo da ricercare"));
    XPButton2013 = makePictureButton(this, "XPButton2013", 8850, 60,
                                     TextTool::SearchBackward, "Ricerca indietro", ActsOn::Window);
    XPButton2012 = makePictureButton(this, "XPButton2012", 9270, 60,
                                     TextTool::SearchForward, "Ricerca avanti", ActsOn::Window);
    RichTextBox1 = MakeControlAt<QTextEdit>(this, "RichTextBox1", {4020, 480, 5640, 4380});
    RichTextBox1->setAcceptRichText(false);
    RichTextBox1->setFont(DesignFont(QStringLiteral("Arial"), 10));
    RichTextBox1->installEventFilter(this);
    RichTextBox1->viewport()->installEventFilter(this);
    Command1 = MakeControl<QPushButton>(this, "Command1");
    Command1->hide();

    connect(CSCalendar1, &MonthCalendar::datePicked, this, [this](const QDate& date) { showDay(DayNumber(date)); });
    connect(HPScroll, &QScrollBar::valueChanged, this, &AGENDA::scrollMoved);
    connect(RichTextBox1, &QTextEdit::textChanged, this, [this] {
        // Filling the editor with a stored day gives back what is stored already.
        if (!m_loading)
            registragg();
    });
    connect(XPButton203, &QPushButton::clicked, this, &AGENDA::chooseFont);
    connect(XPButton201, &QPushButton::clicked, this, [this] { align(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(XPButton202, &QPushButton::clicked, this, [this] { align(Qt::AlignHCenter); });
    connect(XPButton204, &QPushButton::clicked, this, [this] { align(Qt::AlignRight | Qt::AlignAbsolute); });
    connect(XPButton206, &QPushButton::clicked, this, &AGENDA::print);
    connect(XPButton207, &QPushButton::clicked, this, &AGENDA::showToday);
    connect(XPButton2013, &QPushButton::clicked, this, [this] { search(false); });
    connect(XPButton2012, &QPushButton::clicked, this, [this] { search(true); });
    connect(Command1, &QPushButton::clicked, this, [] { CreateDiary(); });

    CloseOnEscape(this);
    DecimalKeyAsComma(this);
    applyDesign({.title = QStringLiteral("Agenda"),
                 .place = WindowPlace::MainArea,
                 .size = TwipsRect{0, 0, 9720, 4920},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25});

    CSCalendar1->setSelectedDate(Today());
    m_diaryOpen = OpenDiary();
    showToday();
}

int AGENDA::calendarDay() const
{
    return DayNumber(CSCalendar1->selectedDate());
}

void AGENDA::loadEditor(const QString& richText)
{
    m_loading = true;
    RichTextBox1->clear();
    const std::optional<RtfRead> read =
        richText.isEmpty() ? std::optional<RtfRead>() : ReadRtf(RtfBytes(richText), *RichTextBox1->document());
    if (!richText.isEmpty() && !read)
        RichTextBox1->setPlainText(richText);
    m_readInPart = read && read->ending != RtfEnding::Whole;
    RichTextBox1->document()->setModified(false);
    m_loading = false;
}

void AGENDA::showDay(int day)
{
    EditedDay = day;
    const std::optional<QString> notStored = m_notStored.kept(QString::number(day));
    loadEditor(notStored ? *notStored : ReadDiaryDay(day).value_or(QString()));
}

void AGENDA::registragg()
{
    // Once closed, the diary is closed too: the editor losing the focus as the window goes has
    // nothing left to store.
    if (m_closed)
        return;
    // A day shown as far as its text could be read is stored again only after a change of the
    // user's: storing what is shown would drop the rest for good.
    if (m_readInPart && !RichTextBox1->document()->isModified())
        return;
    const QString richText = QString::fromLatin1(WriteRtf(*RichTextBox1->document()));
    // A diary the disk would not let be made was told as such: the text stays in the window, and
    // each change tries to make the diary again, quietly, until there is room to store it.
    if (!m_diaryOpen && DiaryCreationRefused()) {
        m_diaryOpen = OpenDiary();
        if (!m_diaryOpen) {
            m_notStored.noteStore(QString::number(EditedDay), richText, false);
            return;
        }
    }
    // Told once for each day, at its first change the diary refuses, not at every key typed.
    const std::optional<DiaryDayNotStored> failed = StoreDiaryDay(EditedDay, RichTextBox1->toPlainText(), richText);
    if (m_notStored.noteStore(QString::number(EditedDay), richText, !failed))
        ReportDiaryDayNotStored(*failed);
}

void AGENDA::setScrollValue(int day)
{
    m_scrolling = true;
    HPScroll->setValue(day);
    m_scrolling = false;
}

void AGENDA::showToday()
{
    CSCalendar1->setSelectedDate(Today());
    showDay(calendarDay());
    setScrollValue(calendarDay());
}

void AGENDA::scrollMoved()
{
    if (m_scrolling)
        return;
    CSCalendar1->setSelectedDate(DateOfDayNumber(HPScroll->value()));
    showDay(HPScroll->value());
}

void AGENDA::search(bool forward)
{
    const QString wanted = text1->text();
    if (wanted.isEmpty())
        return;
    const std::optional<DiaryHit> hit =
        SearchDiary(calendarDay(), wanted, forward ? SearchDirection::Forward : SearchDirection::Backward);
    if (!hit) {
        Beep();
        ShowMessage(QStringLiteral("Fine ricerca"), 64, QStringLiteral("Agenda"));
        return;
    }
    CSCalendar1->setSelectedDate(DateOfDayNumber(hit->day));
    EditedDay = hit->day;
    // A day whose text the diary refused shows that text, where the stored hit may no longer be.
    const std::optional<QString> notStored = m_notStored.kept(QString::number(hit->day));
    loadEditor(notStored ? *notStored : hit->richText);
    if (!notStored) {
        QTextCursor found = RichTextBox1->textCursor();
        found.setPosition(hit->position);
        found.setPosition(hit->position + int(wanted.size()), QTextCursor::KeepAnchor);
        RichTextBox1->setTextCursor(found);
    }
    setScrollValue(calendarDay());
}

void AGENDA::align(Qt::Alignment alignment)
{
    RichTextBox1->setAlignment(alignment);
    registragg();
    RichTextBox1->setFocus();
}

void AGENDA::chooseFont()
{
    ChooseSelectionFont(RichTextBox1);
    registragg();
    RichTextBox1->setFocus();
}

void AGENDA::print()
{
    PrintDiaryDay(calendarDay(), QString::fromLatin1(WriteRtf(*RichTextBox1->document())));
}

bool AGENDA::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == RichTextBox1) {
        if (event->type() == QEvent::FocusIn)
            EditedDay = calendarDay();
        // A box or menu that takes the activation leaves the focus in the editor: no save then, or a
        // failing write would report itself again and again.
        else if (event->type() == QEvent::FocusOut && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
                 && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            registragg();
    }
    return ProgramWindow::eventFilter(watched, event);
}

void AGENDA::closeEvent(QCloseEvent* event)
{
    if (!m_closed) {
        registragg();
        if (!m_notStored.mayClose(QStringLiteral("Il testo scritto nell'agenda non è stato salvato e chiudendo la finestra andrà perso. "
                                                 "Chiudere ugualmente l'agenda?"))) {
            event->ignore();
            return;
        }
        m_closed = true;
        CloseDiary();
    }
    event->accept();
}
