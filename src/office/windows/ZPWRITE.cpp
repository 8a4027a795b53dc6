/*
 * Runs the word processor window: toolbar, ruler, text control and status bar around one document.
 * The constructor builds the controls, connects them and then sets zoom and tab stops, since the
 * later steps use what the first one made. Button numbers tie the caption table in buildControls()
 * to the handlers in connectControl(). TextChanged records whether there is something to save:
 * edits set it, a successful save clears it, and askToSave() consults it before closing or
 * opening. The name in text1 goes to merging, printing and circular letters.
 */
#include "office/windows/ZPWRITE.h"

#include "accounts/windows/AccountField.h"
#include "core/archives/ProgramArchives.h"
#include "core/RunValues.h"
#include "core/dialogs/SystemDialogs.h"
#include "core/messages/ShowMessage.h"
#include "core/sheet/CellStyle.h"
#include "core/wordprocessor/DocumentFormats.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/controls/PopupMenus.h"
#include "office/windows/VisualWriter.h"
#include "office/windows/WriterCompanions.h"
#include "office/writer/MergeFields.h"
#include "office/writer/WriterPrint.h"
#include "office/writer/WriterRunValues.h"
#include "shell/windows/WindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Must equal the name RegisterWriterWindows() registers, since open() and newText() look the
// window up by it.
const QString WindowName = QStringLiteral("ZPWRITE");
const QString Title = QStringLiteral("ZelpaWrite");

const char* const ZoomEntries[] = {"20", "30", "40", "50", "60", "70", "80", "90", "100", "125", "150", "200"};

// The file name the text insertion proposes: the last one chosen, without its folder.
QString& insertedTextName()
{
    // One value for the whole run of the program, shared by successive windows; empty until a file
    // is first chosen.
    static QString name;
    return name;
}

} // namespace

ZPWRITE::ZPWRITE()
{
    setObjectName(WindowName);
    buildControls();
    applyDesign({.title = Title, .place = WindowPlace::MainAreaAt, .size = TwipsRect{5, 5, 11000, 8200}});
    DecimalKeyAsComma(this);
    connectControl();

    VisualWriter1->setRulerHandle(VWRuler1);
    VisualWriter1->setStatusBarHandle(VWStatusBar1);
    VisualWriter1->setButtonBarHandle(VWButtonBar1);
    // combo1 is already connected, so the first entry added becomes current and sets the zoom to
    // 20 for a moment. Choosing 100 after the loop corrects that.
    for (const char* entry : ZoomEntries)
        combo1->addItem(QLatin1String(entry));
    combo1->setCurrentText(QStringLiteral("100"));
    VisualWriter1->setZoomPercent(100);
    ControlMarksShown = 0;
    // setTabStopIndex() picks the stop that setTabStopPosition() changes. Counting down leaves
    // stop 1 as the last one picked.
    for (int stop = VisualWriter::TabStopCount; stop >= 1; --stop) {
        VisualWriter1->setTabStopIndex(stop);
        VisualWriter1->setTabStopPosition(0);
    }
    // The request is good for one window: it is cleared after loading, so the next window starts
    // without the notes.
    if (FinancialNotesRequested == 1) {
        LoadWordProcessorFile(*this, DataPath + QStringLiteral("NotaIntegrativa.zpw"), DocumentFormat::OwnDocument);
        FinancialNotesRequested = 0;
    }
    // Opening a document is no change of the user's.
    TextChanged = 0;
}

ZPWRITE* ZPWRITE::open()
{
    return qobject_cast<ZPWRITE*>(OpenWindow(WindowName));
}

// Builds one toolbar button inside Picture1, which must exist by then, and files it under its
// number for connectControl(). Taking no focus keeps the focus in the text when the button is
// clicked.
QPushButton* ZPWRITE::commandButton(int number, const QString& text, QStyle::StandardPixmap icon)
{
    auto* button = new QPushButton(style()->standardIcon(icon), text, Picture1);
    button->setObjectName(QStringLiteral("CSCmdBtn") + QString::number(number));
    button->setIconSize(QSize(12, 12));
    button->setFocusPolicy(Qt::NoFocus);
    CSCmdBtn[number] = button;
    return button;
}

void ZPWRITE::buildControls()
{
    Picture1 = MakeControl<QWidget>(this, "Picture1");
    QFont small = font();
    // The strip's font is 1.5 points smaller, but at least 6.5: 9 gives 7.5, while 7 gives 6.5. A
    // font sized in pixels reports -1 and also ends at 6.5.
    small.setPointSizeF(std::max(6.5, small.pointSizeF() - 1.5));
    Picture1->setFont(small);
    auto* strip = new QVBoxLayout(Picture1);
    strip->setContentsMargins(2, 2, 2, 2);
    strip->setSpacing(1);
    QHBoxLayout* rows[3];
    for (QHBoxLayout*& row : rows) {
        row = new QHBoxLayout;
        row->setSpacing(1);
        strip->addLayout(row);
    }
    // A button's number is its place here plus one, so Nuovo testo is 1 and Bordi tabella 16.
    // Moving an entry gives its caption to another handler in connectControl().
    const std::pair<QString, QStyle::StandardPixmap> buttons[] = {
        {QStringLiteral("Nuovo testo"), QStyle::SP_FileIcon},
        {QStringLiteral("Apri"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("Salva"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("Stampa"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Anteprima"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Taglia"), QStyle::SP_DialogDiscardButton},
        {QStringLiteral("Copia"), QStyle::SP_FileLinkIcon},
        {QStringLiteral("Incolla"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("Annulla"), QStyle::SP_ArrowBack},
        {QStringLiteral("Ripristina"), QStyle::SP_ArrowForward},
        {QStringLiteral("Colore testo"), QStyle::SP_DesktopIcon},
        {QStringLiteral("Colore sfondo"), QStyle::SP_DesktopIcon},
        {QStringLiteral("&Mostra/Nasconde caratteri di controllo"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("Inserisce dati nei campi"), QStyle::SP_FileDialogToParent},
        {QStringLiteral("Tabella"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Bordi tabella"), QStyle::SP_TitleBarNormalButton},
    };
    // i / 8 puts buttons 1 to 8 in the first row and 9 to 16 in the second; the third is left for
    // the format bar, zoom and account.
    for (int i = 0; i < 16; ++i) {
        QPushButton* button = commandButton(i + 1, buttons[i].first, buttons[i].second);
        button->setToolTip(QString(buttons[i].first).remove(u'&'));
        rows[i / 8]->addWidget(button);
    }
    CSCmdBtn[13]->setCheckable(true);
    // The long caption of the control marks shows as the mark itself; the hint says it whole, and
    // the caption's Alt+M still presses it.
    CSCmdBtn[13]->setText(QStringLiteral("¶"));
    // Has to follow setText(), which clears the shortcut that the caption's ampersand had set.
    CSCmdBtn[13]->setShortcut(QKeySequence(Qt::ALT | Qt::Key_M));
    combo1 = MakeControl<QComboBox>(Picture1, "combo1");
    combo1->setToolTip(QStringLiteral("Zoom"));
    text1 = MakeControl<AccountField>(Picture1, "text1",
        AccountFieldSetup{.searchPicker = QStringLiteral("ricerca7"),
            .frequentAccounts = true,
            .completion = TypeAhead::CustomersAndSuppliers,
            .refusedTypes = {QStringLiteral("m"), QStringLiteral("cc"), QStringLiteral("s")},
            // The name check is its rule, on leaving; the toolbar's buttons take no focus and act on
            // the name shown.
            .afterPick = {},
            .escape = {},
            .enterOrTab = {}});
    text1->setToolTip(QStringLiteral("Cliente/Fornitore/Agente"));
    text1->setPlaceholderText(QStringLiteral("Cliente/Fornitore/Agente"));
    // Gives the field the window's font; otherwise it would inherit the strip's smaller one.
    text1->setFont(font());
    rows[0]->addStretch();
    rows[1]->addStretch();
    VWButtonBar1 = MakeControl<WriterFormatBar>(Picture1, "VWButtonBar1");
    rows[2]->addWidget(VWButtonBar1);
    rows[2]->addStretch();
    rows[2]->addWidget(combo1);
    rows[2]->addWidget(text1, 1);

    VWRuler1 = MakeControl<WriterRuler>(this, "VWRuler1");
    VisualWriter1 = MakeControl<VisualWriter>(this, "VisualWriter1");
    VWStatusBar1 = MakeControl<WriterStatusBar>(this, "VWStatusBar1");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Picture1);
    layout->addWidget(VWRuler1);
    layout->addWidget(VisualWriter1, 1);
    layout->addWidget(VWStatusBar1);
}

void ZPWRITE::connectControl()
{
    const auto focusText = [this] { VisualWriter1->setFocus(); };
    connect(CSCmdBtn[1], &QPushButton::clicked, this, &ZPWRITE::newText);
    connect(CSCmdBtn[2], &QPushButton::clicked, this, &ZPWRITE::openDocument);
    connect(CSCmdBtn[3], &QPushButton::clicked, this, &ZPWRITE::save);
    connect(CSCmdBtn[4], &QPushButton::clicked, this, &ZPWRITE::print);
    connect(CSCmdBtn[5], &QPushButton::clicked, this, [] { ShowWindow(QStringLiteral("WRITE1"), menu_table::Shown::Modal); });
    connect(CSCmdBtn[6], &QPushButton::clicked, this, [this] { VisualWriter1->ClipboardAction(1); });
    connect(CSCmdBtn[7], &QPushButton::clicked, this, [this] { VisualWriter1->ClipboardAction(2); });
    connect(CSCmdBtn[8], &QPushButton::clicked, this, [this] { VisualWriter1->ClipboardAction(3); });
    connect(CSCmdBtn[9], &QPushButton::clicked, this, [this] { VisualWriter1->UndoLast(); });
    connect(CSCmdBtn[10], &QPushButton::clicked, this, [this] { VisualWriter1->RedoLast(); });
    connect(CSCmdBtn[11], &QPushButton::clicked, this, [this] { chooseColour(false); });
    connect(CSCmdBtn[12], &QPushButton::clicked, this, [this] { chooseColour(true); });
    connect(CSCmdBtn[13], &QPushButton::clicked, this, &ZPWRITE::toggleControlMarks);
    connect(CSCmdBtn[14], &QPushButton::clicked, this, &ZPWRITE::fillMergeFields);
    connect(CSCmdBtn[15], &QPushButton::clicked, this, [] { ShowWindow(QStringLiteral("Write4"), menu_table::Shown::Modal); });
    connect(CSCmdBtn[16], &QPushButton::clicked, this, [this] { VisualWriter1->TableBordersDialog(); });
    // Slots run in the order they were connected, so the focus moves to the text after the
    // button's action. Buttons 1 to 5 and 14 are left out.
    for (const int number : {6, 7, 8, 9, 10, 11, 12, 13, 15, 16})
        connect(CSCmdBtn[number], &QPushButton::clicked, this, focusText);

    connect(combo1, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        bool ok = false;
        const int percent = text.toInt(&ok);
        if (ok)
            VisualWriter1->setZoomPercent(percent);
    });

    connect(VisualWriter1, &VisualWriter::TextChangeEvent, this, [this] {
        TextChanged = 1;
        // Emptied text counts as unchanged, so closing the window then asks nothing.
        if (VisualWriter1->PlainText().isEmpty())
            TextChanged = 0;
    });
    connect(VisualWriter1, &VisualWriter::ControlKeyDown, this, [this](int& keyCode, int) {
        if (keyCode != KeyCode::Insert)
            return;
        TypingModeOn = TypingModeOn == 0 ? 1 : 0;
        VisualWriter1->setTypingModeSwitch(TypingModeOn == 1);
    });
    connect(VisualWriter1, &VisualWriter::ControlMouseDown, this, [](int button, int, int, int) {
        if (button == 2)
            ShowWordProcessorPopupMenu();
    });
    connect(VisualWriter1, &VisualWriter::ControlError, this, [](int, const QString& description, bool& handled) {
        ShowMessage(description, MessageStyle::Information, Title);
        handled = true;
    });
}

TextControlDocument& ZPWRITE::textControl()
{
    return VisualWriter1->control();
}

void ZPWRITE::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

// Answers whether the caller may go on. True when nothing changed or the user declines to save;
// false only when a save was asked for and was cancelled or failed.
bool ZPWRITE::askToSave()
{
    if (TextChanged != 1)
        return true;
    const int answer = ShowMessage(QStringLiteral("Il testo è stato variato.\n\rVuoi salvare?"), MessageStyle::QuestionYes, Title);
    if (answer != MessageResult::Yes)
        return true;
    // A save that did not happen keeps the window and its text: nothing typed is lost.
    return save();
}

void ZPWRITE::closeEvent(QCloseEvent* event)
{
    if (!askToSave()) {
        event->ignore();
        return;
    }
    ProgramWindow::closeEvent(event);
}

void ZPWRITE::newText()
{
    // Inside an MDI area the maximised or minimised state belongs to the surrounding
    // QMdiSubWindow, otherwise to the window itself.
    QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
    const Qt::WindowStates state = frame->windowState();
    // close() goes through closeEvent() and returns false when that refuses. The state is read
    // first because this window may be destroyed afterwards, which is also why the lambda holds
    // the state alone and hangs on qApp.
    if (!close())
        return;
    // The new window opens once this one is gone, in the state this one had.
    QTimer::singleShot(0, qApp, [state] {
        ShowWindow(WindowName, menu_table::Shown::Child);
        if (ZPWRITE* next = ZPWRITE::open()) {
            QWidget* nextFrame = qobject_cast<QMdiSubWindow*>(next->parentWidget()) ? next->parentWidget() : next;
            nextFrame->setWindowState(state);
        }
    });
}

// Copies TextChanged after the question, since a save made there clears it, and puts it back after
// loading, which can raise the control's change event.
void ZPWRITE::openDocument()
{
    // The open goes on after the question whatever its outcome: its file dialog can still be cancelled.
    askToSave();
    // Loading is no change of the user's: the text counts as changed as it did before.
    const int changed = TextChanged;
    QString path;
    OpenWordProcessorDocument(*this, path);
    TextChanged = changed;
}

// Asks for a file name each time. False when no name was chosen or writing failed; TextChanged
// then stays as it was, so changed text is asked about again.
bool ZPWRITE::save()
{
    const QString path = AskWordProcessorSaveFileName(*this);
    if (path.isEmpty())
        return false;
    if (!SaveWordProcessorFile(*this, path))
        return false;
    TextChanged = 0;
    return true;
}

void ZPWRITE::print()
{
    PrintWriterDocument(*VisualWriter1->document(), VisualWriter1->control().page(), text1->text());
}

void ZPWRITE::chooseColour(bool background)
{
    const QTextCharFormat format = VisualWriter1->currentCharFormat();
    const QBrush current = background ? format.background() : format.foreground();
    // No brush means that no colour has been set; the dialog then starts at white for a background
    // and black for text.
    const int initial = current.style() == Qt::NoBrush ? (background ? 0xffffff : 0) : sheet::numberFromColour(current.color());
    // A cancelled dialog changes nothing.
    const std::optional<int> chosen = CurrentSystemDialogs().chooseColour(initial, 0);
    // Tests for a value, not for zero, because black is itself the number 0.
    if (!chosen)
        return;
    if (background)
        VisualWriter1->setTextBackColor(sheet::colourFromNumber(*chosen));
    else
        VisualWriter1->setTextForeColor(sheet::colourFromNumber(*chosen));
}

void ZPWRITE::toggleControlMarks()
{
    // A click on a checkable button already flips it; setting the check here ties it to
    // ControlMarksShown, which decides.
    if (ControlMarksShown == 0) {
        VisualWriter1->setControlMarksVisible(true);
        CSCmdBtn[13]->setChecked(true);
        ControlMarksShown = 1;
    } else {
        VisualWriter1->setControlMarksVisible(false);
        CSCmdBtn[13]->setChecked(false);
        ControlMarksShown = 0;
    }
}

void ZPWRITE::fillMergeFields()
{
    // Without a matching account the document stays untouched. Otherwise the fields are filled in
    // the open document itself, not in a copy.
    if (const std::optional<AccountRecord> account = MergeRecipient(text1->text()))
        FillMergeFields(*VisualWriter1->document(), *account, MergeSet::LetterData);
}

void ZPWRITE::zpwrite_dialog1()
{
    // PageLayout carries the page both ways: it is filled before the dialog shows and read back
    // after. This needs the modal ShowWindow() to return only once the dialog is closed.
    PageLayout = VisualWriter1->control().page();
    ShowWindow(QStringLiteral("frmPageDlg"), menu_table::Shown::Modal);
    VisualWriter1->control().setPage(PageLayout);
}

void ZPWRITE::zpwrite_inserisci_immagine()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Inserisci immagine");
    request.filter = QStringLiteral("Windows Bitmap(.BMP)|*.bmp|Graphics Interchange Format(.GIF)|*.gif|Tagged Image "
                                    "Format(.TIF)|*.tif|Windows Metafile(.WMF)|*.wmf");
    request.flags = 6148;
    if (const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(request))
        VisualWriter1->InsertImage(answer->path);
}

void ZPWRITE::Inserisci_testo()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Inserisci testo");
    request.filter = QStringLiteral("Text (*.txt)|*.txt|RTF (*.rtf)|*.rtf");
    request.flags = 2054;
    request.fileName = insertedTextName();
    const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(request);
    if (!answer)
        return;
    const QString& path = answer->path;
    // Remembered before the insertion, so the name is proposed again even when the file is
    // refused.
    insertedTextName() = QFileInfo(path).fileName();
    using Load = TextControlDocument::Load;
    // The last three characters choose the reader, whatever their case: lettera.Rtf goes in as
    // RTF, other names as plain text. The result of InsertTextFile() only tells success from
    // failure, so OpenEnd can come from RTF alone.
    const Load inserted = path.right(3).toUpper() == QLatin1String("RTF") ? VisualWriter1->InsertRtfFile(path)
        : VisualWriter1->InsertTextFile(path)                              ? Load::Whole
                                                                           : Load::Refused;
    if (inserted == Load::Refused)
        ShowMessage(QStringLiteral("Non è possibile inserire il file: ") + path, MessageStyle::Exclamation, QString());
    else if (inserted == Load::OpenEnd)
        SayTheEndMayBeMissing(path);
}

void ZPWRITE::Circolare()
{
    // With no recipient found, the print call gets a null pointer; otherwise it points to this
    // local account, which lives until the call returns.
    const std::optional<AccountRecord> account = MergeRecipient(text1->text());
    PrintCircularLetter(*VisualWriter1->document(), VisualWriter1->control().page(), account ? &*account : nullptr);
}

// Prints for the given account without looking it up by name. The name is also put in text1 and is
// not taken out after printing.
void ZPWRITE::Circolare(const AccountRecord& account)
{
    text1->setText(account.Name);
    PrintCircularLetter(*VisualWriter1->document(), VisualWriter1->control().page(), &account);
}
