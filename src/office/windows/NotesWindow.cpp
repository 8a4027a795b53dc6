/*
 * Shows the notes as a two-page notebook or as single cards, and stores a page each time its text
 * or formatting changes. The tab control's signals lead to showSpread or showCard, which turn a
 * position into a page key and call load; an edit comes back through contentsChanged to store,
 * which writes under the key that load left for that box. m_loading keeps the two directions
 * apart, so filling a box is not taken for typing. Texts the archive refuses wait in m_notStored,
 * which load asks before the archive and closeEvent asks before letting the window go.
 */
#include "office/windows/NotesWindow.h"

#include "core/archives/ProgramArchives.h"
#include "core/fonts/DesignFont.h"
#include "core/records/ParameterRecord.h"
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/controls/PopupMenus.h"
#include "core/windows/focus/CloseOnEscape.h"
#include "office/notes/NotesPages.h"
#include "office/windows/NotesTabControl.h"
#include "shell/windows/StockPictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

NotesWindow::NotesWindow(NotesLayoutKind layout) : m_layout(layout)
{
    const bool notebook = layout == NotesLayoutKind::Notebook;
    setObjectName(notebook ? QStringLiteral("NOTES") : QStringLiteral("NOTES2"));
    vaTabPro1 = new NotesTabControl(notebook ? NotesTabControl::Kind::Notebook : NotesTabControl::Kind::Cards,
                                    NotesTabCount(layout), this);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(vaTabPro1);
    auto* sheet = new QWidget;
    auto* boxes = new QHBoxLayout(sheet);
    boxes->setContentsMargins(0, 0, 0, 0);
    RichTextBox1 = makeBox("RichTextBox1", notebook ? 1 : 3);
    boxes->addWidget(RichTextBox1);
    if (notebook) {
        RichTextBox2 = makeBox("RichTextBox2", 2);
        boxes->addSpacing(8);
        boxes->addWidget(RichTextBox2);
        // No side takes typing until the notebook has opened on its first spread.
        load(RichTextBox1, std::nullopt);
        load(RichTextBox2, std::nullopt);
    }
    // The sheet is handed over before the signals are connected; the first page is loaded only at
    // the end of the constructor, once OpenNotes has run.
    vaTabPro1->setSheet(sheet);

    connect(vaTabPro1, &NotesTabControl::pageChanged, this, &NotesWindow::showSpread);
    connect(vaTabPro1, &NotesTabControl::activeTabChanged, this, &NotesWindow::showCard);
    connect(vaTabPro1, &NotesTabControl::dragged, this, &NotesWindow::moveBy);
    CloseOnEscape(this);

    applyDesign({.title = notebook ? QStringLiteral("Notes") : QStringLiteral("Notecards"),
                 .place = WindowPlace::MainArea,
                 // The cards are as wide as their eight tabs, so that none hides behind the scroll arrows.
                 .size = notebook ? TwipsRect{0, 0, 10800, 6600} : TwipsRect{0, 0, 9720, 5400},
                 .fixedSize = true,
                 .fontFamily = QStringLiteral("MS Sans Serif"),
                 .fontPoints = 8.25,
                 .mainAreaTopDivisor = notebook ? 8 : 1.7});

    ReadNotesSettings();
    applyTabSettings();
    // Only the cards take over the main window's back colour, and only when MainWindowPicture is
    // 0. The tab control gets the same colour as the window around it.
    if (!notebook && ParameterArchive.Read.MainWindowPicture == 0) {
        const QColor back = StoredColor(ParameterArchive.Read.MainWindowBackColor);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, back);
        setPalette(colours);
        setAutoFillBackground(true);
        vaTabPro1->setBookCoverColour(back);
    }
    // The first load reads from the notes, so they are opened before a spread or card is shown.
    // For cards, setCurrentIndex sends no signal when the index stays the same; a last card of 0
    // on a fresh control would therefore leave the box unloaded, hence the direct showCard call
    // for that case.
    OpenNotes();
    if (notebook)
        vaTabPro1->showSectionStart();
    else if (LastNotesCard == vaTabPro1->currentIndex())
        showCard(LastNotesCard);
    else
        vaTabPro1->setCurrentIndex(LastNotesCard);
}

QTextEdit* NotesWindow::makeBox(const char* name, std::int16_t target)
{
    auto* box = MakeControl<QTextEdit>(this, name);
    // Pasted text arrives plain; formatting can still be applied by the program itself.
    box->setAcceptRichText(false);
    box->setFont(DesignFont(QStringLiteral("Arial"), 9.75));
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QTextEdit::customContextMenuRequested, this, [box, target] {
        // The menu's commands find their box through NotesPopupTarget, so it must be set before
        // the menu opens.
        NotesPopupTarget = target;
        box->setFocus(Qt::PopupFocusReason);
        ShowNotesPopupMenu();
    });
    // Formatting alone changes the page too.
    connect(box->document(), &QTextDocument::contentsChanged, this, [this, box] {
        if (!m_loading)
            store(box);
    });
    return box;
}

void NotesWindow::applyTabSettings()
{
    // The position in the list is the tab's index. Caption colour 1 gives white and 2 gives black;
    // any other value leaves the tab's text colour untouched.
    const std::vector<NotesTabSetting> tabs = NotesTabSettings(m_layout);
    for (int n = 0; n < int(tabs.size()); ++n) {
        const NotesTabSetting& tab = tabs[std::size_t(n)];
        vaTabPro1->setTabCaption(n, tab.caption);
        vaTabPro1->setCurrentTabColour(n, StoredColor(tab.colour));
        if (m_layout == NotesLayoutKind::Cards)
            vaTabPro1->setCurrentTabPageColour(n, StoredColor(tab.colour));
        if (tab.captionColour == 1)
            vaTabPro1->setCurrentTabForeColour(n, Qt::white);
        else if (tab.captionColour == 2)
            vaTabPro1->setCurrentTabForeColour(n, Qt::black);
    }
    if (m_layout == NotesLayoutKind::Notebook)
        vaTabPro1->setBookCoverColour(StoredColor(NotesParameterArchive.Read.NotebookCoverColor));
}

// RichTextBox1 answers to 1 in a notebook and to 3 among the cards, since both layouts share the
// member. RichTextBox2 is nullptr for cards, so callers must check the result.
QTextEdit* NotesWindow::targetBox(int target) const
{
    switch (target) {
    case 1: return m_layout == NotesLayoutKind::Notebook ? RichTextBox1 : nullptr;
    case 2: return RichTextBox2;
    case 3: return m_layout == NotesLayoutKind::Cards ? RichTextBox1 : nullptr;
    default: return nullptr;
    }
}

// A side without a page shows nothing, greyed, and takes no typing, so nothing typed there is lost.
void NotesWindow::load(QTextEdit* box, const std::optional<QString>& key)
{
    (box == RichTextBox2 ? m_rightKey : m_leftKey) = key;
    // Clearing and filling the document fire contentsChanged. Without the flag the empty box would
    // be stored over the page just about to be read.
    m_loading = true;
    box->clear();
    if (key) {
        // A text the archive refused is newer than what the archive holds, so it wins. A page
        // never stored gives an empty box, and text that cannot be read as RTF is shown as plain
        // text.
        const std::optional<QString> notStored = m_notStored.kept(*key);
        const QString text = notStored ? *notStored : ReadNotesPage(*key).value_or(QString());
        if (!text.isEmpty() && !ReadRtf(RtfBytes(text), *box->document()))
            box->setPlainText(text);
    }
    box->setReadOnly(!key);
    QPalette colours = box->palette();
    // The base colour is taken from the application's palette rather than the box's own, which may
    // still be grey from an earlier load without a page.
    colours.setColor(QPalette::Base, QApplication::palette(box).color(key ? QPalette::Base : QPalette::Window));
    box->setPalette(colours);
    m_loading = false;
}

void NotesWindow::showSpread(int section, int page)
{
    const NotebookSpread spread = SpreadAt(section, page);
    // A side without a page gives no key, which load turns into a greyed, read-only box.
    const auto keyOf = [](const std::optional<NotebookPage>& side) -> std::optional<QString> {
        if (!side)
            return std::nullopt;
        return NotebookPageKey(side->section, side->page);
    };
    load(RichTextBox1, keyOf(spread.left));
    load(RichTextBox2, keyOf(spread.right));
}

void NotesWindow::showCard(int card)
{
    load(RichTextBox1, NotesCardKey(card));
}

void NotesWindow::store(QTextEdit* box)
{
    const std::optional<QString>& key = box == RichTextBox2 ? m_rightKey : m_leftKey;
    if (!key)
        return;
    // Latin-1 maps each byte of the RTF to one character, so the conversion to a string loses
    // nothing.
    const QString text = QString::fromLatin1(WriteRtf(*box->document()));
    // The result of the storing goes straight into noteStore, which keeps track of refused texts
    // and decides whether the user is told now.
    if (m_notStored.noteStore(*key, text, StoreNotesPage(*key, text)))
        ReportNotesPageNotStored();
}

void NotesWindow::moveBy(const QPoint& distance)
{
    // Inside an MDI area the sub-window has to move, not this widget within it. Negative positions
    // are held at 0: a frame at (30, 10) dragged by (-50, 5) ends at (0, 15).
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const QPoint to = frame->pos() + distance;
    frame->move(std::max(0, to.x()), std::max(0, to.y()));
}

void NotesWindow::showEvent(QShowEvent* event)
{
    // The tabs are the window's only frame.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !(frame->windowFlags() & Qt::FramelessWindowHint)) {
        frame->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
        frame->resize(size());
    }
    ProgramWindow::showEvent(event);
}

void NotesWindow::closeEvent(QCloseEvent* event)
{
    // m_closed makes the question, CloseNotes and the remembered card happen once, even if another
    // close event follows. A refusal leaves everything as it was, and typing is still stored.
    if (!m_closed
        && !m_notStored.mayClose(QStringLiteral("Il testo scritto nelle note non è stato salvato e chiudendo la finestra andrà perso. "
                                                "Chiudere ugualmente le note?"))) {
        event->ignore();
        return;
    }
    if (!m_closed) {
        m_closed = true;
        m_loading = true;  // nothing more is stored once the notes are closed
        CloseNotes();
        if (m_layout == NotesLayoutKind::Cards)
            LastNotesCard = std::int16_t(vaTabPro1->activeTab());
    }
    event->accept();
}
