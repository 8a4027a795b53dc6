/*
 * Builds the spreadsheet window and turns its buttons, name box, zoom list and keys into calls on
 * the sheet model held by the Book control. A toolbar click first settles a name or cell text
 * still being typed, then runs its command, and commands that alter cells pass the model's answer
 * to markModified. SheetModified gathers these changes together with the sheetChanged signals of
 * Book, and decides whether closing, opening or clearing asks the user first. GridShown and
 * BorderPanelShown mirror what is on screen, so the code that changes the one must change the
 * other. Other code reaches the open window through SpreadsheetWindow().
 */
#include "core/sheet/windows/Foglio.h"

#include "core/SearchTexts.h"
#include "core/dialogs/SystemDialogs.h"
#include "core/messages/ShowMessage.h"
#include "core/sheet/SheetExport.h"
#include "core/windows/controls/Controls.h"
#include "core/windows/fields/DecimalKey.h"
#include "core/windows/fields/EditField.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/windows/fields/KeyCodes.h"
#include "core/windows/controls/PopupMenus.h"
#include "core/sheet/windows/SheetPictures.h"
#include "core/sheet/windows/SpreadsheetCommands.h"
#include "core/windows/frame/WindowHooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

#include <array>
#include <functional>

using namespace sheet;

namespace {

// The sheet lies below the toolbar, the zoom list, the name box and the border panel.
constexpr double SheetTop = 960;
// Larger than SheetTop by 40 twips, which leaves a strip of that height free under the sheet.
constexpr double SheetHeightLess = 1000;

const QString AccountSearchWindow = QStringLiteral("ricerca1");

// Set by the constructor. The QPointer turns null by itself when the window is destroyed, so no
// destructor has to clear it.
QPointer<Foglio> openSpreadsheet;

// What border button n draws: the left, right, top and bottom line styles (-1 leaves a side as it
// is), the colour of the four sides, and the button's tooltip.
struct BorderButton {
    int left, right, top, bottom, colour;
    const char* tip;
};
// The position in this table is the button's number. BorderButtonPicture draws its pictures by the
// same numbers, so a reordered or added row needs the matching change there.
constexpr std::array<BorderButton, 12> BorderButtons = {{
    {Line::None, Line::None, Line::None, Line::None, -1, "Nessun bordo"},
    {Line::Thin, -1, -1, -1, 4, "Bordo sinistro sottile"},
    {-1, -1, Line::Thin, -1, 4, "Bordo superiore sottile"},
    {-1, Line::Thin, -1, -1, 4, "Bordo destro sottile"},
    {-1, -1, -1, Line::Thin, 4, "Bordo inferiore sottile"},
    {Line::Medium, -1, -1, -1, 4, "Bordo sinistro spesso"},
    {-1, -1, Line::Medium, -1, 4, "Bordo superiore spesso"},
    {-1, Line::Medium, -1, -1, 4, "Bordo destro spesso"},
    {-1, -1, -1, Line::Medium, 4, "Bordo inferiore spesso"},
    {-1, -1, Line::Double, -1, 4, "Bordo superiore doppio"},
    {-1, -1, -1, Line::Double, 4, "Bordo inferiore doppio"},
    {-1, -1, -1, Line::Dotted, 4, "Bordo inferiore punteggiato"},
}};

} // namespace

Foglio::Foglio()
    : Toolbar1(MakeControl<QToolBar>(this, "Toolbar1")),
      Combo1(MakeControlAt<QComboBox>(this, "Combo1", {60, 450, 900, 330})),
      TEXT1(MakeControlAt<EditField>(this, "TEXT1", {1080, 450, 2400, 330})),
      Frame1(MakeControlAt<QFrame>(this, "Frame1", {3600, 420, 4080, 420})),
      Book(MakeControl<F1Book1>(this, "F1Book1"))
{
    // Registered before the controls are filled, so code called from here on already finds the
    // window through SpreadsheetWindow().
    openSpreadsheet = this;
    RegisterSpreadsheetCommands();
    buildToolbar();
    buildBorderPanel();
    TEXT1->setToolTip(QStringLiteral("Nome del foglio"));
    onLeave(TEXT1, nullptr, [this] { applyNameBox(); });
    connect(Book, &F1Book1::sheetChanged, this, [this] { SheetModified = 1; });
    // A cell edit still open is ended before the menu shows, so the menu's commands find the typed
    // text in the sheet.
    connect(Book, &F1Book1::sheetMouseDown, this, [this](int button, int, double, double) {
        if (button == 2) {
            Book->finishEditing();
            ShowSpreadsheetPopupMenu();
        }
    });
    // Text that is not a number converts to 0 and is passed over, so the zoom never becomes zero
    // or negative from here.
    connect(Combo1, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        const double percent = text.toDouble();
        if (percent > 0)
            Book->sheet().setZoomPercent(percent);
    });
    // The window sees every key before its controls: the keypad's decimal key types a comma and
    // F5 looks an account up into the current cell.
    DecimalKeyAsComma(this);
    // A filter on the application sees the events of other windows too, which is why eventFilter
    // checks that the key was meant for Book or one of its children.
    qApp->installEventFilter(this);

    Combo1->addItems({QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("60"), QStringLiteral("70"),
                      QStringLiteral("80"), QStringLiteral("90"), QStringLiteral("100"), QStringLiteral("150"),
                      QStringLiteral("200"), QStringLiteral("300"), QStringLiteral("400")});
    // The zoom handler is connected by now, so choosing 100 also sets the sheet's zoom to 100.
    Combo1->setCurrentText(QStringLiteral("100"));
    SheetModel& sheet = Book->sheet();
    sheet.setWorkbookTitle(QStringLiteral("Foglio1"));
    sheet.setSheetName(QStringLiteral("Foglio1"));
    // Matches the starting value 0 of BorderPanelShown; ToggleBorderPanel counts on the two
    // agreeing.
    Frame1->hide();
    TEXT1->setText(QStringLiteral("Foglio1"));
    sheet.setSelectionFont(QStringLiteral("arial"), 10);

    applyDesign({.title = QStringLiteral("Foglio elettronico"),
                 .place = WindowPlace::MainAreaAt,
                 .size = TwipsRect{5, 5, 10200, 6600}});
}

Foglio* SpreadsheetWindow()
{
    // Callers must test for nullptr and should ask again after closing or showing the window,
    // because the pointer does not outlive it.
    return openSpreadsheet;
}

void Foglio::buildToolbar()
{
    // One row per toolbar button. The key serves both as the control's name and as the key of its
    // picture in SheetToolbarPicture, and groupStart puts a separator before the button.
    struct Button {
        const char* key;
        const char* tip;
        bool groupStart;
        std::function<void()> command;
    };
    // Makes the command of an alignment button. The inner lambda copies horizontal, because the
    // click comes long after this call has returned. VAlign::Centre goes along with whichever
    // horizontal value is chosen.
    auto align = [this](int horizontal) {
        return [this, horizontal] {
            markModified(Book->sheet().setSelectionAlignment(horizontal, false, VAlign::Centre, 0));
            focusSheet();
        };
    };
    // The order here is the order on the toolbar. Both sort buttons share one method and differ in
    // the direction, 1 or -1.
    const Button buttons[] = {
        {"p1", "Nuovo", false, [this] { ClearSheet(); }},
        {"p2", "Apri", false, [this] { OpenWorkbookFile(); }},
        {"p3", "Salva", false, [this] { SaveSheetAs(); }},
        {"p4", "Stampa", false, [this] { Book->printWorkbook(true); }},
        {"p5", "Taglia", true, [this] { Book->cutSelectionToClipboard(); focusSheet(); }},
        {"p6", "Copia", false, [this] { Book->copySelectionToClipboard(); focusSheet(); }},
        {"p7", "Incolla", false, [this] { Book->pasteFromClipboard(); focusSheet(); }},
        {"p8", "Ordina", true, [this] { SortSelection(1); }},
        {"p9", "Ordina", false, [this] { SortSelection(-1); }},
        {"p10", "Font", true, [this] { markModified(Book->showFontDialog()); focusSheet(); }},
        {"p11", "Colore sfondo", false, [this] { FillSelectionWithColour(); }},
        {"p12", "Allinea a sinistra", true, align(Align::Left)},
        {"p13", "Centra", false, align(Align::Centre)},
        {"p14", "Allinea a destra", false, align(Align::Right)},
        {"p15", "Centra fra le celle", false, align(Align::CentreAcross)},
        {"p16", "Griglia", true, [this] { ToggleGrid(); }},
        {"p17", "Bordi", false, [this] { ToggleBorderPanel(); }},
        {"p19", "Excel", true, [this] { ExportNamedSheetToExcel(Book->sheet(), TEXT1->text()); }},
    };
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    for (const Button& def : buttons) {
        if (def.groupStart)
            Toolbar1->addSeparator();
        auto* button = MakeControl<QToolButton>(Toolbar1, def.key);
        button->setToolTip(QString::fromUtf8(def.tip));
        button->setIcon(SheetToolbarPicture(QLatin1String(def.key)));
        button->setAutoRaise(true);
        // The command is copied into the handler, since the buttons array ends with this method. A
        // tool button does not take the focus when clicked, so the name box may still have it;
        // moving the focus to the sheet is what makes the box apply its name.
        connect(button, &QToolButton::clicked, this, [this, command = def.command] {
            // A command acts on what the user sees: the name typed in the box and the text typed
            // in a cell count before it runs.
            if (TEXT1->hasFocus())
                focusSheet();
            Book->finishEditing();
            command();
        });
        Toolbar1->addWidget(button);
    }
    // A first width only: resizeEvent stretches the toolbar to the width of the window.
    Toolbar1->setGeometry(0, 0, TwipsToPixelsX(10200), Toolbar1->sizeHint().height());
}

void Foglio::buildBorderPanel()
{
    Frame1->setFrameShape(QFrame::Panel);
    Frame1->setFrameShadow(QFrame::Sunken);
    for (int index = 0; index < int(BorderButtons.size()); ++index) {
        // The buttons stand side by side, 330 twips each after a margin of 45. The last, number
        // 11, starts at 45 + 3630 = 3675 and ends at 4005, inside the 4080 of Frame1; one more
        // would not fit.
        auto* button = MakeArrayControlAt<QToolButton>(Frame1, "bordo", index, {45.0 + index * 330, 45, 330, 330});
        button->setIcon(BorderButtonPicture(index));
        button->setToolTip(QString::fromUtf8(BorderButtons[std::size_t(index)].tip));
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, index] {
            Book->finishEditing();
            setSelectionBorders(index);
        });
    }
}

// Looks the button up in BorderButtons and hands its row to the sheet. Number 6, for example,
// passes Line::Medium for the top and -1 for the other sides, so lines already there stay. A
// number outside the table changes nothing and only moves the focus to the sheet.
void Foglio::setSelectionBorders(int index)
{
    if (index >= 0 && index < int(BorderButtons.size())) {
        const BorderButton& b = BorderButtons[std::size_t(index)];
        markModified(Book->sheet().setSelectionBorder(-1, b.left, b.right, b.top, b.bottom, 0, -1, b.colour, b.colour,
                                                      b.colour, b.colour));
    }
    focusSheet();
}

// Leaving the name box names the workbook and the sheet. A name the sheet refuses leaves the
// sheet its name, and the user is told why.
void Foglio::applyNameBox()
{
    const QString name = TEXT1->text();
    SheetModel& sheet = Book->sheet();
    // The title is set before the name is checked, so a name the sheet refuses still becomes the
    // workbook's title. The box keeps the refused text too, and leaving it again brings the
    // message again.
    sheet.setWorkbookTitle(name);
    if (name != sheet.sheetName() && !sheet.setSheetName(name))
        ShowMessage(QStringLiteral("Nome del foglio non valido: ") + name
                        + QStringLiteral("\rDa 1 a 31 caratteri, senza [ ] : * ? / \\ e senza apostrofi agli estremi."),
                    MessageStyle::Exclamation, QString());
}

void Foglio::nameSheet(const QString& name)
{
    // Unlike applyNameBox, this ignores the result of setSheetName, so a report is not interrupted
    // by a message.
    TEXT1->setText(name);
    SheetModel& sheet = Book->sheet();
    sheet.setWorkbookTitle(name);
    sheet.setSheetName(name);
}

void Foglio::focusSheet()
{
    Book->setFocus(Qt::OtherFocusReason);
}

// Only ever raises the flag: a command that changed nothing must not hide an earlier change.
void Foglio::markModified(bool changed)
{
    if (changed)
        SheetModified = 1;
}

// "Nuovo" empties a changed sheet only when the user says so.
void Foglio::ClearSheet()
{
    if (SheetModified == 1
        && ShowMessage(QStringLiteral("Cancellare il foglio ") + TEXT1->text(), MessageStyle::QuestionNo, QString())
               != MessageResult::Yes)
        return;
    // From here the sheet is emptied. The name box is cleared as well, but the sheet's own name is
    // not touched here.
    Book->sheet().clearCells(-1, -1, -1, -1, 1);
    TEXT1->clear();
    focusSheet();
    // Reset last, so that a sheetChanged signal raised by the clearing cannot leave the emptied
    // sheet marked as changed.
    SheetModified = 0;
}

// "Apri": a changed sheet is left unsaved only when the user agrees, as on closing; a file that
// can't be read leaves the sheet as it was.
void Foglio::OpenWorkbookFile()
{
    // The question comes before the file dialog, so a user who wants to keep the sheet is not made
    // to choose a file first.
    if (!mayLeaveUnsaved())
        return;
    QString path;
    if (!Book->showOpenWorkbookDialog(QString(), path))
        return;
    int type = 0;
    if (!Book->readWorkbook(path, type)) {
        ShowMessage(QStringLiteral("Impossibile aprire il file: ") + path, MessageStyle::Exclamation, QString());
        return;
    }
    SheetModel& sheet = Book->sheet();
    Book->restoreView();
    // Taken from the file just read, so that the next ToggleGrid switches away from what is really
    // shown.
    GridShown = sheet.gridLinesVisible() ? 1 : 0;
    // Only a zoom on the list can be selected. With 150 the list moves to that entry; with 75
    // findText gives -1 and the list keeps its earlier entry.
    const int zoom = Combo1->findText(QString::number(sheet.zoomPercent()));
    if (zoom >= 0)
        Combo1->setCurrentIndex(zoom);
    sheet.setWorkbookTitle(sheet.sheetName());
    TEXT1->setText(sheet.sheetName());
}

void Foglio::SaveSheetAs()
{
    // The name box's text goes into the dialog as the starting path, and the same variable is then
    // used as the path to save to.
    QString path = TEXT1->text();
    int type = 0;
    if (!Book->showSaveWorkbookDialog(QStringLiteral("Salva"), path, type))
        return;
    if (!Book->saveWorkbook(path, type))
        ShowMessage(QStringLiteral("Impossibile salvare il file: ") + path, MessageStyle::Exclamation, QString());
}

void Foglio::SortSelection(int direction)
{
    SheetModel& sheet = Book->sheet();
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    // Without selection bounds nothing is sorted, and the call ends with the focus back on the
    // sheet.
    if (sheet.selectionBounds(0, row1, col1, row2, col2))
        markModified(sheet.sortRange(row1, col1, row2, col2, true, direction));
    focusSheet();
}

void Foglio::FillSelectionWithColour()
{
    SheetModel& sheet = Book->sheet();
    int row = 1, col = 1;
    sheet.activeCellPosition(row, col);
    const CellStyle& style = sheet.styleAt(row, col);
    // The dialog starts on the active cell's fill colour when its pattern is 1, else on 0xFFFFFF.
    // An empty result means no colour was chosen, and the selection keeps its fill.
    const std::optional<int> colour =
        CurrentSystemDialogs().chooseColour(style.fillPattern == 1 ? style.fillForeground : 0xFFFFFF, 0);
    if (colour)
        markModified(sheet.setSelectionFill(1, *colour, 0));
    focusSheet();
}

void Foglio::ToggleGrid()
{
    const bool show = GridShown == 0;
    // Screen and print are switched together, since GridShown stands for both.
    Book->sheet().setGridLinesVisible(show);
    Book->sheet().setGridLinesPrinted(show);
    GridShown = show ? 1 : 0;
}

void Foglio::ToggleBorderPanel()
{
    BorderPanelShown = BorderPanelShown == 1 ? 0 : 1;
    Frame1->setVisible(BorderPanelShown == 1);
    focusSheet();
}

// F5 in the sheet: the account search opens on the current cell's text, with the cursor one row
// down; the account chosen takes the cell's place. Leaving the search without a choice leaves
// the cell as it was. Nothing happens while the program has no account search.
void Foglio::LookUpAccountIntoCell()
{
    if (!ProgramWindowAvailable(AccountSearchWindow))
        return;
    Book->finishEditing();
    SheetModel& sheet = Book->sheet();
    int row = 1, col = 1;
    sheet.activeCellPosition(row, col);
    // The position was read before this move, and the result goes back to that saved position.
    // Started on row 5, the cursor goes to row 6 while the account is written into row 5.
    sheet.setActiveCell(row + 1, col);
    SearchPrefixText = sheet.cellText(row, col);
    // Emptied first, because a choice left over from an earlier search would otherwise be taken
    // for this one.
    PickedSearchText.clear();
    ShowProgramWindowModally(AccountSearchWindow);
    if (!PickedSearchText.isEmpty())
        markModified(sheet.setCellText(row, col, PickedSearchText));
}

bool Foglio::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && KeyCodeOf(*static_cast<QKeyEvent*>(event)) == KeyCode::F5) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == Book || Book->isAncestorOf(widget))) {
            LookUpAccountIntoCell();
            // The key is used up here even when the lookup did nothing, so the sheet control does
            // not get F5 as well.
            return true;
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}

void Foglio::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    Toolbar1->setGeometry(0, 0, width(), Toolbar1->sizeHint().height());
    // A window too small for the sheet leaves it as it is.
    const int height = this->height() - TwipsToPixelsY(SheetHeightLess);
    if (height > 0)
        Book->setGeometry(0, TwipsToPixelsY(SheetTop), width(), height);
}

// A changed sheet is left unsaved only when the user answers Yes.
bool Foglio::mayLeaveUnsaved()
{
    return SheetModified == 0
        || ShowMessage(QStringLiteral("Uscire senza registrare il foglio ") + TEXT1->text(), MessageStyle::ExclamationNo,
                       QString())
               == MessageResult::Yes;
}

// Closing a changed sheet asks first.
void Foglio::closeEvent(QCloseEvent* event)
{
    // Ends the cell edit before SheetModified is tested, so that text still being typed counts as
    // a change.
    Book->finishEditing();
    if (!mayLeaveUnsaved()) {
        // Ignoring the event keeps the window open and makes close() return false, which
        // closeSpreadsheetWindow relies on to give up a report.
        event->ignore();
        return;
    }
    ProgramWindow::closeEvent(event);
}
