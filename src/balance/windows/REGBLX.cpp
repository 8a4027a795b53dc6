/*
 * Edits a custom balance scheme in a grid where a row takes either a formula or a list of signed
 * accounts. The accounts live in m_items, in parallel with the grid: List2 shows those of a row,
 * AddItem and RemoveItem change that list, and StoreRowItemsFromList writes it back to m_items and
 * to the summary in column C. Inserting or deleting a row must therefore touch both the grid and
 * m_items, or accounts would end up on the wrong rows. LoadScheme fills both from the archive,
 * RegisterScheme gathers both into records, and ResetEditor empties both.
 */
#include "balance/windows/REGBLX.h"

#include "accounts/ChartScan.h"
#include "core/ScreenPointer.h"
#include "core/archives/ProgramArchives.h"
#include "core/isam/ArchiveCall.h"
#include "core/messages/ShowMessage.h"
#include "core/sheet/SheetModel.h"
#include "core/text/ListText.h"
#include "core/windows/controls/ChoiceButtons.h"
#include "core/windows/controls/Controls.h"
#include "core/sheet/windows/F1Book1.h"
#include "core/windows/lists/ListControl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <utility>

namespace {

namespace site {
using namespace ArchiveOperation;
constexpr ArchiveCallSite ListChart = CallSite(Read, ArchiveDefs::AccountArchive, 9231);
} // namespace site

// Grid columns count from 1, as its rows do: A is 1, B is 2 and C is 3.
constexpr int Description = 1, FormulaColumn = 2, Summary = 3;
constexpr int GreyShade = 0xC0C0C0;
const QString GridFont = QStringLiteral("Courier New");
// One row each for the company's name, address, town and VAT number, which InsertCompanyHeading
// writes into rows 1 to 4.
constexpr int HeadingRows = 4;

} // namespace

REGBLX::REGBLX()
{
    combo1 = MakeControlAt<QComboBox>(this, "combo1", {120, 120, 4695, 330});
    combo1->setEditable(true);
    // A new scheme's name stays in the edit field without joining the list, which ResetEditor
    // reads again once the scheme is registered.
    combo1->setInsertPolicy(QComboBox::NoInsert);
    command10 = MakeControlAt<QPushButton>(this, "command10", {9360, 120, 1455, 375}, QStringLiteral("Intestazione"));
    F1Book2 = MakeControlAt<F1Book1>(this, "F1Book2", {0, 600, 11655, 3135});
    Option1 = MakeControlAt<OptionButton>(this, "Option1", {960, 3915, 800, 255}, QStringLiteral("Tutti"));
    Option2 = MakeControlAt<OptionButton>(this, "Option2", {1800, 3915, 960, 255}, QStringLiteral("Mastri"));
    Option3 = MakeControlAt<OptionButton>(this, "Option3", {2760, 3915, 840, 255}, QStringLiteral("Conti"));
    Option4 = MakeControlAt<OptionButton>(this, "Option4", {3600, 3915, 1215, 255}, QStringLiteral("Sottoc."));
    auto* levels = new QButtonGroup(this);
    for (OptionButton* option : {Option1, Option2, Option3, Option4})
        levels->addButton(option);
    List1 = MakeControlAt<ListControl>(this, "List1", {960, 4200, 3855, 1350});
    Command7 = MakeControlAt<QPushButton>(this, "Command7", {5040, 4200, 1575, 375}, QStringLiteral(">> + (somma)"));
    command8 = MakeControlAt<QPushButton>(this, "command8", {5040, 4680, 1575, 375}, QStringLiteral(">> - (sottrae)  "));
    Command9 = MakeControlAt<QPushButton>(this, "Command9", {5040, 5160, 1575, 375}, QStringLiteral("<< (elimina) "));
    MakeControlAt<QLabel>(this, "Label1", {6840, 3960, 2160, 255}, QStringLiteral("Voci inserite nella riga:"));
    Label2 = MakeControlAt<QLabel>(this, "Label2", {9000, 3960, 855, 255});
    List2 = MakeControlAt<ListControl>(this, "List2", {6840, 4200, 3855, 1350});
    command4 = MakeControlAt<QPushButton>(this, "command4", {240, 5760, 1455, 375}, QStringLiteral("&Inserisci riga"));
    command5 = MakeControlAt<QPushButton>(this, "command5", {1800, 5760, 1455, 375}, QStringLiteral("&Cancella riga"));
    command1 = MakeControlAt<QPushButton>(this, "command1", {6720, 5760, 1455, 375}, QStringLiteral("&Registra"));
    Command3 = MakeControlAt<QPushButton>(this, "Command3", {8280, 5760, 1455, 375}, QStringLiteral("&Elimina"));
    Command2 = MakeControlAt<QPushButton>(this, "Command2", {9840, 5760, 1455, 375}, QStringLiteral("&Annulla"));

    connect(combo1, &QComboBox::activated, this, [this] { LoadScheme(); });
    // A change of choice toggles two buttons, one off and one on. The four handlers act on the one
    // switched on, so the chart is read once per change.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ListAccounts({QStringLiteral("s"), QStringLiteral("m"), QStringLiteral("cc")});
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ListAccounts({QStringLiteral("m")});
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ListAccounts({QStringLiteral("cc")});
    });
    connect(Option4, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ListAccounts({QStringLiteral("s")});
    });
    connect(Command7, &QPushButton::clicked, this, [this] { AddItem(u'+'); });
    connect(command8, &QPushButton::clicked, this, [this] { AddItem(u'-'); });
    connect(List1, &ListControl::ListChoose, this, [this] { AddItem(u'+'); });
    connect(Command9, &QPushButton::clicked, this, &REGBLX::RemoveItem);
    connect(command4, &QPushButton::clicked, this, &REGBLX::InsertRow);
    connect(command5, &QPushButton::clicked, this, &REGBLX::DeleteRow);
    connect(command10, &QPushButton::clicked, this, &REGBLX::InsertCompanyHeading);
    connect(command1, &QPushButton::clicked, this, &REGBLX::RegisterScheme);
    connect(Command3, &QPushButton::clicked, this, &REGBLX::DeleteSchemeAsked);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // A click shows the items of the clicked row in any column. The grid moves its active cell in
    // more than one step while it handles the press, so the row is read once the press is done.
    connect(F1Book2, &F1Book1::sheetMouseDown, this, [this] {
        QMetaObject::invokeMethod(this, [this] {
            int row = 0, col = 0;
            grid().activeCellPosition(row, col);
            ShowRowItems(row);
        }, Qt::QueuedConnection);
    });
    connect(&grid(), &sheet::SheetModel::selectionChanged, this, &REGBLX::SelectionMoved);
    // The filter sits on the inner table view, since that is the object eventFilter compares with
    // and the one that receives the keys.
    F1Book2->view()->installEventFilter(this);

    combo1->addItems(ListSchemeNames());
    // Filling an empty combo box selects its first entry. Index -1 undoes that, so no scheme is
    // named while the grid is still empty.
    combo1->setCurrentIndex(-1);
    ClearGrid();
    F1Book2->setColumnHeadingText(Description, QStringLiteral("A  -  Descrizione"));
    F1Book2->setColumnHeadingText(FormulaColumn, QStringLiteral("B  -  Formula"));
    F1Book2->setColumnHeadingText(Summary, QStringLiteral("C  -  Piano dei conti"));
    // Checking the option fires its toggled handler, which makes the first fill of List1; the
    // connections above must already be in place.
    Option1->setChecked(true);
    m_items.clear();
    grid().selectRange(1, 1, 1, 1);
    grid().setActiveCell(1, 1);
    applyDesign({.title = QStringLiteral("Registrazione schema bilancio"),
                 .place = WindowPlace::MainAreaAt,
                 .size = TwipsRect{1, 1, 11655, 6300}});
}

sheet::SheetModel& REGBLX::grid()
{
    return F1Book2->sheet();
}

// The whole grid emptied, contents and formats, in the grid's font, column C shaded.
void REGBLX::ClearGrid()
{
    grid().clearCells(-1, -1, -1, -1, 1);
    grid().setSelectionFont(GridFont, 9);
    grid().setColumnWidths(Description, Description, 3600, false);
    grid().setColumnWidths(FormulaColumn, FormulaColumn, 2400, false);
    grid().setColumnWidths(Summary, Summary, 4500, false);
    // The fill applies to the current selection, so column C is selected first and the selection
    // then goes back to A1.
    grid().selectRange(1, Summary, SchemeRowCount, Summary);
    grid().setSelectionFill(1, GreyShade, 0);
    grid().selectRange(1, 1, 1, 1);
    grid().setActiveCell(1, 1);
}

// Fills List1 with the accounts whose level is among `levels`. The code travels as item data,
// because the visible text is a name and two accounts may share one.
void REGBLX::ListAccounts(const QStringList& levels)
{
    List1->ListClear();
    List1->ListBeginUpdate();
    static constexpr int Members[] = {1, 7};
    const std::int16_t status = ScanChart(1, QString(), [&](const QString& code, const AccountRecord& account) {
        if (levels.contains(account.Level))
            List1->ListAddItem(DoubledAmpersands(account.Name), code);
        return true;
    }, Members);
    List1->ListEndUpdate();
    // The scan callback returns true for each account, so the scan runs to the end of the chart;
    // NotFound is that normal end, and another status goes to ArchiveCall.
    if (status != ArchiveStatus::NotFound)
        ArchiveCall(site::ListChart, status);
}

// Shows the stored scheme named in the combo box, replacing what the grid and m_items held. It
// runs when the user picks an entry, not when code changes the index.
void REGBLX::LoadScheme()
{
    const QString name = combo1->currentText();
    if (name.isEmpty())
        return;
    grid().selectRange(1, 1, 1, 1);
    grid().setActiveCell(1, 1);
    // A name without a stored scheme leaves the grid and the accounts as they are; the clearing
    // comes after this check.
    if (!SchemePresent(name))
        return;
    ShowHourglassPointer();
    const std::vector<std::optional<CustomBalanceSchemeRecord>> rows = ReadScheme(name);
    grid().clearCells(-1, -1, -1, -1, 1);
    m_items.clear();
    for (int row = 1; row <= SchemeRowCount; ++row) {
        // The rows read are indexed by grid row number, so element 1 is row 1. A row without a
        // record stays blank.
        const std::optional<CustomBalanceSchemeRecord>& record = rows[std::size_t(row)];
        if (!record)
            continue;
        grid().setCellText(row, Description, record->Description);
        if (!record->Formula.isEmpty())
            grid().setCellFormula(row, FormulaColumn, record->Formula);
        m_items.load(row, *record, [] {
            ShowMessage(QStringLiteral("Un conto non risulta più registrato"), MessageStyle::Exclamation, QString());
        });
        // The summary comes from the accounts just loaded into m_items, so load must run first for
        // the row.
        const QString summary = m_items.loadedSummary(row);
        if (!summary.isEmpty())
            grid().setCellText(row, Summary, summary);
    }
    // The clearing above took the formats along with the contents, so column C is shaded again.
    grid().selectRange(1, Summary, SchemeRowCount, Summary);
    grid().setSelectionFill(1, GreyShade, 0);
    grid().selectRange(1, 1, 1, 1);
    grid().setActiveCell(1, 1);
    ShowArrowPointer();
}

// The row that the editing operations work on; they give up on 0. A cell still being typed into is
// committed first, so the checks that follow read its new content. A selection over rows 3 to 5
// gives 0.
int REGBLX::SingleSelectedRow()
{
    F1Book2->finishEditing();
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    if (!grid().selectionBounds(0, row1, col1, row2, col2) || row1 != row2)
        return 0;
    int row = 0, col = 0;
    grid().activeCellPosition(row, col);
    return row >= 1 && row <= SchemeRowCount ? row : 0;
}

// Refills List2 from m_items and puts the row number beside it. A row outside 1 to 999 leaves the
// list empty.
void REGBLX::ShowRowItems(int row)
{
    Label2->setText(QString::number(row));
    List2->ListClear();
    if (row < 1 || row > SchemeRowCount)
        return;
    // Ampersands are doubled for display and the code goes along as item data, which the duplicate
    // check and the storing step read back.
    for (const EditedSchemeItem& item : m_items.row(row))
        if (!item.empty())
            List2->ListAddItem(DoubledAmpersands(item.shown()), item.code);
}

// Moving into column B updates the row number and leaves the list alone; in the other columns the
// list is refilled. A mouse click refills it through its own handler, whatever the column.
void REGBLX::SelectionMoved()
{
    int row = 0, col = 0;
    grid().activeCellPosition(row, col);
    if (col == FormulaColumn) {
        Label2->setText(QString::number(row));
        return;
    }
    ShowRowItems(row);
}

// Adds the account chosen in List1 to the active row with the given sign. The new item goes into
// List2 first, and StoreRowItemsFromList then carries the whole list to the row.
void REGBLX::AddItem(QChar sign)
{
    const int row = SingleSelectedRow();
    if (row == 0)
        return;
    // A row takes a formula or accounts, not both. This check guards one direction; eventFilter
    // guards the other by refusing keys in column B.
    if (!grid().cellText(row, FormulaColumn).isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("Non possono essere inseriti conti. E' stata inserita una formula nella stessa riga."),
                    MessageStyle::Exclamation, QString());
        return;
    }
    const int chosen = List1->ListSelectedIndex();
    if (chosen < 0)
        return;
    if (List2->ListCount() >= SchemeItemCount) {
        Beep();
        ShowMessage(QStringLiteral("Non si possono inserire più di 50 voci per riga"), MessageStyle::Exclamation, QString());
        return;
    }
    // An account enters a row once, with either sign: the account picked, whatever its name.
    const QString code = List1->ListItemData(chosen).toString();
    for (int index = 0; index < List2->ListCount(); ++index) {
        if (List2->ListItemData(index).toString() == code) {
            Beep();
            ShowMessage(QStringLiteral("La voce risulta già inserita"), MessageStyle::Information, QStringLiteral("Attenzione"));
            return;
        }
    }
    // List1 holds the name with its ampersands doubled, so they are singled here and doubled once
    // more for List2. Without that, "Spese && oneri" would be stored with two ampersands.
    const EditedSchemeItem item{sign, code, SingledAmpersands(List1->ListItemText(chosen))};
    List2->ListAddItem(DoubledAmpersands(item.shown()), code);
    StoreRowItemsFromList();
}

void REGBLX::RemoveItem()
{
    const int selected = List2->ListSelectedIndex();
    // With several rows selected nothing changes, as for an addition: the list keeps showing the row.
    if (selected < 0 || SingleSelectedRow() == 0)
        return;
    List2->ListRemoveItem(selected);
    StoreRowItemsFromList();
}

// Rebuilds the active row's accounts from the whole of List2, replacing what m_items held for it,
// and rewrites the summary so that the two agree.
void REGBLX::StoreRowItemsFromList()
{
    const int row = SingleSelectedRow();
    if (row == 0)
        return;
    std::vector<EditedSchemeItem> items;
    for (int index = 0; index < List2->ListCount(); ++index) {
        const QString text = SingledAmpersands(List2->ListItemText(index));
        // The list text is taken apart by position: "+ Cassa" gives the sign '+' from its first
        // character and the name "Cassa" from the third onwards. A change to the layout of shown()
        // has to be matched here.
        items.push_back({text.isEmpty() ? QChar() : text.front(), List2->ListItemData(index).toString(), text.mid(2).trimmed()});
    }
    // The summary is built before the next line moves the items away.
    grid().setCellText(row, Summary, EditedSummary(items));
    m_items.setRow(row, std::move(items));
}

bool REGBLX::LastRowsInUse(int count)
{
    // With a count of 4 this looks at rows 996 to 999. Columns A and B are read from the grid,
    // while the accounts are asked of m_items below.
    for (int row = SchemeRowCount - count + 1; row <= SchemeRowCount; ++row)
        if (!grid().cellText(row, Description).isEmpty() || !grid().cellText(row, FormulaColumn).isEmpty())
            return true;
    return m_items.lastRowsHoldItems(count);
}

// Opens an empty row at the active one and pushes the rest down. The grid and m_items are shifted
// together, so the accounts stay beside their descriptions.
void REGBLX::InsertRow()
{
    const int row = SingleSelectedRow();
    if (row == 0)
        return;
    // Row 999 would be pushed out of the scheme and lost.
    if (LastRowsInUse(1)) {
        Beep();
        ShowMessage(QStringLiteral("Impossibile inserire la riga: la riga 999 dello schema non è vuota"),
                    MessageStyle::Exclamation, QString());
        return;
    }
    ShowHourglassPointer();
    grid().insertCells(3);
    m_items.insertRows(row, 1);
    // The row that comes in gets the grey of column C, and the selection then returns to it.
    grid().selectRange(row, Summary, row, Summary);
    grid().setSelectionFill(1, GreyShade, 0);
    grid().selectRange(row, 1, row, 1);
    grid().setActiveCell(row, row == 1 ? Summary : 1);
    ShowArrowPointer();
}

// Removes the active row from the grid and from m_items alike; the rows below move up by one.
void REGBLX::DeleteRow()
{
    const int row = SingleSelectedRow();
    if (row == 0)
        return;
    grid().deleteCells(3);
    m_items.deleteRow(row);
    // The row that needs shading is the last one, since a deletion brings in a fresh row at the
    // bottom.
    grid().selectRange(SchemeRowCount, Summary, SchemeRowCount, Summary);
    grid().setSelectionFill(1, GreyShade, 0);
    grid().selectRange(row, 1, row, 1);
    grid().setActiveCell(row, 1);
}

// Puts the company's details above the scheme. No row needs to be selected, because the insertion
// is made at row 1.
void REGBLX::InsertCompanyHeading()
{
    F1Book2->finishEditing();
    if (LastRowsInUse(HeadingRows)) {
        Beep();
        ShowMessage(QStringLiteral("Impossibile inserire l'intestazione: le ultime 4 righe dello schema non sono vuote"),
                    MessageStyle::Exclamation, QString());
        return;
    }
    // Four single insertions at row 1, each repeated in m_items: what stood in row 1 ends in row
    // 5, with its accounts. Cell A1 is selected again on each pass because the shading step moves
    // the selection to column C.
    for (int n = 0; n < HeadingRows; ++n) {
        grid().selectRange(1, 1, 1, 1);
        grid().setActiveCell(1, 1);
        grid().insertCells(3);
        grid().selectRange(1, Summary, 1, Summary);
        grid().setSelectionFill(1, GreyShade, 0);
        m_items.insertRows(1, 1);
    }
    // The details come from the company archive's read buffer as it stands; no read is made here.
    const CompanyRecord& company = CompanyArchive.Read;
    grid().setCellText(1, Description, company.Name);
    grid().setCellText(2, Description, company.Address);
    grid().setCellText(3, Description, company.Town);
    grid().setCellText(4, Description, QStringLiteral("P.IVA ") + company.VatNumber);
    grid().selectRange(1, 1, 1, 1);
    grid().setActiveCell(1, 1);
}

QString REGBLX::RowFormula(int row)
{
    const QString formula = grid().cellFormula(row, FormulaColumn);
    if (!formula.isEmpty())
        return formula;
    return grid().cellEditText(row, FormulaColumn);
}

// Validates first and writes last: a missing name or a formula the grid refuses ends the
// registration before anything reaches the archive. The scheme is handed over whole, all 999 rows
// at once.
void REGBLX::RegisterScheme()
{
    F1Book2->finishEditing();
    const QString name = combo1->currentText();
    if (name.trimmed().isEmpty()) {
        Beep();
        ShowMessage(QStringLiteral("Non è stato inserito il nome dello schema"), MessageStyle::Exclamation, QString());
        return;
    }
    // Every formula must be one the grid takes: each is tried in the scratch cell B999.
    for (int row = 1; row < SchemeRowCount; ++row) {
        if (grid().cellText(row, FormulaColumn).trimmed().isEmpty())
            continue;
        if (!grid().setCellFormula(SchemeRowCount, FormulaColumn, RowFormula(row))) {
            ShowMessage(QStringLiteral("La formula nella riga") + u' ' + QString::number(row) + QStringLiteral(" è errata"),
                        MessageStyle::Exclamation, QString());
            return;
        }
    }
    // The scratch cell is emptied before the rows are gathered, or row 999 would be registered
    // with the last formula tried.
    grid().setCellText(SchemeRowCount, FormulaColumn, QString());

    ShowHourglassPointer();
    std::vector<CustomBalanceSchemeRecord> rows(SchemeRowCount);
    for (int row = 1; row <= SchemeRowCount; ++row) {
        // The vector counts from 0 and the grid from 1, so row 1 goes to element 0 and row 999 to
        // element 998. ReadScheme's result, by contrast, is indexed by the row number itself.
        CustomBalanceSchemeRecord& record = rows[std::size_t(row) - 1];
        record.Description = grid().cellText(row, Description);
        // RowFormula is asked, not the cell's text, because the text shows the result of a formula
        // and the scheme has to keep the formula.
        if (!grid().cellText(row, FormulaColumn).isEmpty())
            record.Formula = RowFormula(row);
        record.Items = m_items.storedItems(row);
    }
    const bool written = WriteScheme(name, rows);
    ShowArrowPointer();
    // A registration that failed (reported) keeps the scheme on screen for another try.
    if (written)
        ResetEditor();
}

// Returns the window to its opening state after a registration or a deletion, and reads the names
// again because either may have changed them. The list and the row number are cleared after
// ClearGrid, whose selection changes can fill them through SelectionMoved.
void REGBLX::ResetEditor()
{
    ClearGrid();
    List2->ListClear();
    combo1->clear();
    combo1->addItems(ListSchemeNames());
    combo1->setCurrentIndex(-1);
    m_items.clear();
    Label2->clear();
    combo1->setFocus();
}

void REGBLX::DeleteSchemeAsked()
{
    const QString name = combo1->currentText();
    if (name.isEmpty())
        return;
    // An answer other than Yes leaves both the stored scheme and the screen untouched.
    if (ShowMessage(QStringLiteral("Conferma cancellazione dello schema selezionato ?"), MessageStyle::QuestionNo, QString())
        != MessageResult::Yes)
        return;
    ShowHourglassPointer();
    DeleteScheme(name.trimmed());
    ResetEditor();
    ShowArrowPointer();
}

bool REGBLX::eventFilter(QObject* watched, QEvent* event)
{
    // Typing into cell B of a row that holds accounts is refused key by key.
    if (watched == F1Book2->view() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Keys that type nothing, such as the arrows, and combinations with Ctrl pass through, so
        // moving about the grid still works in a refused cell.
        if (!text.isEmpty() && text.front().isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            int row = 0, col = 0;
            grid().activeCellPosition(row, col);
            // The summary in column C tells whether the row holds accounts, since
            // StoreRowItemsFromList rewrites it at each change. Returning true keeps the key from
            // the grid.
            if (col == FormulaColumn && !grid().cellText(row, Summary).trimmed().isEmpty()) {
                Beep();
                return true;
            }
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}
