/*
 * Shows a sheet model in a table view and keeps the two in step both ways: sizes and selection set
 * in the model are applied to the view, and what the user resizes or selects goes back to the
 * model. m_syncing is raised during such a transfer, so that the change one side reports is not
 * sent round again. The model counts rows and columns from 1 and the view from 0, hence the shifts
 * by one throughout. The delegate paints the cells straight from the model, and the remaining
 * methods bring in clipboard, files, fonts and printing.
 */
#include "core/sheet/windows/F1Book1.h"

#include "core/dialogs/SystemDialogs.h"
#include "core/print/PrinterPort.h"
#include "core/sheet/SheetFonts.h"
#include "core/sheet/SheetNumberText.h"
#include "core/sheet/SheetPrintLayout.h"
#include "core/sheet/WorkbookFiles.h"
#include "core/sheet/windows/SheetTableModel.h"
#include "core/windows/look/Twips.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

using namespace sheet;

namespace {

// Draws a cell as the standard delegate does, but lets a text run on over the empty cells to its
// right (or centre across them), and draws the cell's borders on top.
class SheetCellDelegate : public QStyledItemDelegate {
public:
    SheetCellDelegate(const SheetModel& sheet, QTableView* view) : QStyledItemDelegate(view), m_sheet(sheet), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        // The run is looked for only as far as the last column on screen. columnAt gives -1 when
        // the columns end before the viewport does, and then the whole width of the sheet counts.
        const int lastShown = m_view->columnAt(m_view->viewport()->width() - 1);
        const int end = m_sheet.textRunEnd(row, col, lastShown < 0 ? MaxColumns : lastShown + 1);
        // A run that ends in its own column needs no special drawing, so the style paints the cell
        // whole.
        if (end == col || m_sheet.cellText(row, col).isEmpty()) {
            QStyleOptionViewItem cell = option;
            initStyleOption(&cell, index);
            if (m_sheet.cellValue(row, col).kind == CellValue::Kind::Number) {
                const QStyle* style = m_view->style();
                // The style leaves this margin on both sides of an item's text, so a number must
                // fit the width without it.
                const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1;
                const QFontMetricsF metrics(cell.font);
                cell.text = fittedNumberText(cell.text,
                    style->subElementRect(QStyle::SE_ItemViewItemText, &cell, m_view).width() - 2 * margin,
                    [&metrics](const QString& shown) { return metrics.horizontalAdvance(shown); });
            }
            m_view->style()->drawControl(QStyle::CE_ItemViewItem, &cell, painter, m_view);
        } else {
            QStyleOptionViewItem cell = option;
            initStyleOption(&cell, index);
            const QString text = cell.text;
            // With its text taken out, the style paints only the background and selection; the
            // text follows below across the whole run.
            cell.text.clear();
            QStyle* style = m_view->style();
            style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, m_view);
            // `end` counts from 1, so a run from column 2 to column 4 reaches the view's column 3.
            const QRect run = option.rect.united(m_view->visualRect(index.siblingAtColumn(end - 1)));
            // The text area spans the run and stops about three pixels before its right edge. The
            // three taken off the left further down balance that, so centred text sits in the
            // middle.
            const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, m_view)
                                       .united(run.adjusted(0, 0, -3, 0))
                                       .intersected(run);
            painter->save();
            painter->setFont(cell.font);
            const QVariant foreground = index.data(Qt::ForegroundRole);
            const QColor colour = foreground.isValid() ? foreground.value<QBrush>().color() : cell.palette.color(QPalette::Text);
            // A selected cell shows its part of the text in the selection's colour, the neighbours
            // it runs over theirs in the text's own colour.
            const bool selected = cell.state & QStyle::State_Selected;
            const QRect shown = textRect.adjusted(3, 0, 0, 0);
            // The text is drawn at the same place in both passes, under clips that do not overlap,
            // so the two colours meet exactly at the cell's edge and no glyph is painted twice.
            painter->setClipRegion(selected ? QRegion(run).subtracted(QRegion(option.rect)) : QRegion(run));
            painter->setPen(colour);
            painter->drawText(shown, int(cell.displayAlignment), text);
            if (selected) {
                painter->setClipRect(option.rect);
                painter->setPen(cell.palette.color(QPalette::HighlightedText));
                painter->drawText(shown, int(cell.displayAlignment), text);
            }
            painter->restore();
        }
        // Borders go last, over the background and text just drawn.
        drawBorders(painter, option.rect, m_sheet.styleAt(row, col));
    }

private:
    // The lines lie on the outermost pixels inside the cell, since a QRect's right and bottom
    // edges still belong to it.
    static void drawBorders(QPainter* painter, const QRect& r, const CellStyle& style)
    {
        const std::pair<QLine, int> sides[] = {{QLine(r.topLeft(), r.bottomLeft()), Left},
            {QLine(r.topRight(), r.bottomRight()), Right}, {QLine(r.topLeft(), r.topRight()), Top},
            {QLine(r.bottomLeft(), r.bottomRight()), Bottom}};
        for (const auto& [line, side] : sides) {
            const int kind = style.borderStyle[std::size_t(side)];
            if (kind == Line::None)
                continue;
            QPen pen(colourFromNumber(style.borderColour[std::size_t(side)]), kind == Line::Medium ? 2 : 1);
            if (kind == Line::Dotted)
                pen.setStyle(Qt::DotLine);
            painter->save();
            painter->setPen(pen);
            painter->drawLine(line);
            if (kind == Line::Double) {
                // The second line lies two pixels further in, leaving a gap of one: a left border
                // at x = 0 gets its twin at x = 2.
                const QPoint inward = side == Left ? QPoint(2, 0) : side == Right ? QPoint(-2, 0) : side == Top ? QPoint(0, 2) : QPoint(0, -2);
                painter->drawLine(line.translated(inward));
            }
            painter->restore();
        }
    }

    const SheetModel& m_sheet;
    QTableView* m_view;
};

// Enter ends an edit one row down, as in every spreadsheet.
class SheetView : public QTableView {
public:
    using QTableView::QTableView;

    // state() is protected in Qt's view classes; this lets F1Book1 ask.
    bool editing() const { return state() == EditingState; }

    // Commits the open editor and closes it where it stands.
    void finishEditing()
    {
        if (!editing())
            return;
        // The text has to be committed first, as closing the editor discards it. NoHint keeps the
        // current cell where it is instead of moving on.
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

protected:
    // A text running on over its neighbours is drawn by its own cell: any repaint draws every
    // shown cell, so that repainting a neighbour alone does not wipe the text off it.
    void paintEvent(QPaintEvent* event) override
    {
        QPaintEvent whole(viewport()->rect());
        QTableView::paintEvent(event->rect() == viewport()->rect() ? event : &whole);
    }

    // Enter reaches this method as SubmitModelCache, Tab and Escape with hints of their own that
    // pass through unchanged. The base class only closes the editor for Enter, and the step down
    // is made here; in the last row the index below is invalid and the cursor stays.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        QTableView::closeEditor(editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
        if (hint == QAbstractItemDelegate::SubmitModelCache) {
            const QModelIndex below = model()->index(currentIndex().row() + 1, currentIndex().column());
            if (below.isValid())
                setCurrentIndex(below);
        }
    }
};

// At 15 twips to a pixel, 1215 twips at 150 percent come to 121.5 and round to 122. The result is
// at least 1, the smallest section the headers are set to accept.
int twipsToPixels(int twips, double zoom)
{
    return std::max(1, int(TwipsToPixelsX(twips) * zoom / 100.0 + 0.5));
}

} // namespace

F1Book1::F1Book1(QWidget* parent) : QWidget(parent)
{
    m_model = new SheetTableModel(m_sheet, this);
    m_view = new SheetView(this);
    m_view->setObjectName(QStringLiteral("F1Book1Cells"));
    // Has to come before the selection connections below: setting a model gives the view a new
    // selection model.
    m_view->setModel(m_model);
    m_view->setItemDelegate(new SheetCellDelegate(m_sheet, m_view));
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::AnyKeyPressed);
    m_view->setWordWrap(false);
    // A text too long for its cell is cut at the cell's edge, as in every spreadsheet.
    m_view->setTextElideMode(Qt::ElideNone);
    // Without this the header would hold narrow columns at the style's own minimum width.
    m_view->horizontalHeader()->setMinimumSectionSize(1);
    m_view->verticalHeader()->setMinimumSectionSize(1);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Both are watched because key presses arrive at the view and mouse presses at its viewport.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);

    connect(m_model, &SheetTableModel::cellEdited, this, &F1Book1::sheetChanged);
    // A refused formula comes back in the cell's editor, to be mended rather than typed again.
    // Queued: the editor that held it is still closing.
    connect(m_model, &SheetTableModel::entryRefused, this, &F1Book1::editAgain, Qt::QueuedConnection);
    connect(&m_sheet, &SheetModel::sizesChanged, this, &F1Book1::applySizes);
    connect(&m_sheet, &SheetModel::viewSettingsChanged, this, [this] {
        m_view->setShowGrid(m_sheet.gridLinesVisible());
        applySizes();
    });
    connect(&m_sheet, &SheetModel::selectionChanged, this, &F1Book1::applySelection);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &F1Book1::takeViewSelection);
    // The current cell can move while the selection stays as it is, so both signals are needed.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &F1Book1::takeViewSelection);
    // The user resizing a column or row sets its size in the sheet.
    connect(m_view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_syncing)
            m_sheet.setColumnWidths(section + 1, section + 1, int(PixelsToTwipsX(size * 100.0 / m_sheet.zoomPercent())), false);
    });
    connect(m_view->verticalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (!m_syncing)
            m_sheet.setRowHeights(section + 1, section + 1, int(PixelsToTwipsY(size * 100.0 / m_sheet.zoomPercent())), false);
    });
    // The connections report later changes only, so the sheet's present state is applied once by
    // hand.
    applySizes();
    applySelection();
}

// Sets every section from the sheet's sizes and zoom. The two sets remember which columns and rows
// had a size of their own last time, so that one the sheet has since dropped returns to the
// default.
void F1Book1::applySizes()
{
    // The headers emit sectionResized for the changes below, and the flag keeps them from being
    // stored as the user's.
    m_syncing = true;
    const double zoom = m_sheet.zoomPercent();
    QHeaderView* columns = m_view->horizontalHeader();
    QHeaderView* rows = m_view->verticalHeader();
    columns->setDefaultSectionSize(twipsToPixels(DefaultColumnWidth, zoom));
    rows->setDefaultSectionSize(twipsToPixels(DefaultRowHeight, zoom));
    for (int col : m_customColumns)
        if (!m_sheet.columnWidths().count(col))
            columns->resizeSection(col - 1, columns->defaultSectionSize());
    for (int row : m_customRows)
        if (!m_sheet.rowHeights().count(row))
            rows->resizeSection(row - 1, rows->defaultSectionSize());
    // Cleared only after the loops above have used the old entries, then filled with those now in
    // force.
    m_customColumns.clear();
    m_customRows.clear();
    for (const auto& [col, width] : m_sheet.columnWidths()) {
        columns->resizeSection(col - 1, twipsToPixels(width, zoom));
        m_customColumns.insert(col);
    }
    for (const auto& [row, height] : m_sheet.rowHeights()) {
        rows->resizeSection(row - 1, twipsToPixels(height, zoom));
        m_customRows.insert(row);
    }
    m_syncing = false;
}

void F1Book1::applySelection()
{
    if (m_syncing)
        return;
    // Both calls on the selection model below raise signals that lead to takeViewSelection, which
    // must not answer them.
    m_syncing = true;
    const CellRange s = m_sheet.selection();
    int row = 1, col = 1;
    m_sheet.activeCellPosition(row, col);
    QItemSelectionModel* selection = m_view->selectionModel();
    // A hidden view has no size yet and would scroll the cell into its top-left corner when it
    // shows: the cursor goes in when the control shows.
    if (m_view->isVisible())
        selection->setCurrentIndex(m_model->index(row - 1, col - 1), QItemSelectionModel::NoUpdate);
    // NoUpdate above moved the cursor alone; this replaces the selection with the sheet's
    // rectangle and leaves the cursor where it was put.
    selection->select(QItemSelection(m_model->index(s.row1 - 1, s.col1 - 1), m_model->index(s.row2 - 1, s.col2 - 1)),
        QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}

// The view's selection as one rectangle (the bounds of what the user selected) and its current cell.
void F1Book1::takeViewSelection()
{
    if (m_syncing)
        return;
    const QModelIndex current = m_view->selectionModel()->currentIndex();
    const QItemSelection selected = m_view->selectionModel()->selection();
    if (!current.isValid())
        return;
    // Starting from the current cell gives a single-cell range when nothing is selected and keeps
    // that cell inside the bounds. With B2 and D5 picked separately, the sheet gets rows 2 to 5
    // and columns 2 to 4.
    int row1 = current.row(), col1 = current.column(), row2 = row1, col2 = col1;
    for (const QItemSelectionRange& range : selected) {
        row1 = std::min(row1, range.top());
        col1 = std::min(col1, range.left());
        row2 = std::max(row2, range.bottom());
        col2 = std::max(col2, range.right());
    }
    // Otherwise applySelection would answer the sheet's signal and replace separately picked cells
    // with their bounding rectangle.
    m_syncing = true;
    m_sheet.selectRange(row1 + 1, col1 + 1, row2 + 1, col2 + 1);
    m_sheet.moveActiveCell(current.row() + 1, current.column() + 1);
    m_syncing = false;
}

void F1Book1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The layout is settled first so that the view has its real size when applySelection moves the
    // cursor and may scroll to it.
    layout()->activate();
    applySelection();
}

bool F1Book1::copySelectionToClipboard()
{
    // The clipboard takes ownership of the data object.
    QGuiApplication::clipboard()->setMimeData(m_sheet.copySelection());
    return true;
}

bool F1Book1::cutSelectionToClipboard()
{
    // Copied before clearing; if the clearing fails, the copy stays on the clipboard and no change
    // is signalled.
    copySelectionToClipboard();
    const CellRange s = m_sheet.selection();
    if (!m_sheet.clearCells(s.row1, s.col1, s.row2, s.col2, 1))
        return false;
    emit sheetChanged();
    return true;
}

bool F1Book1::pasteFromClipboard()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // An empty clipboard or content the sheet turns down ends here without a signal.
    if (!data || !m_sheet.paste(*data))
        return false;
    emit sheetChanged();
    return true;
}

bool F1Book1::readWorkbook(const QString& path, int& type)
{
    // The namespace is spelled out because the bare name would find this method itself. `type` is
    // set only after a successful read.
    if (!sheet::readWorkbook(m_sheet, path))
        return false;
    type = 4;
    return true;
}

bool F1Book1::saveWorkbook(const QString& path, int)
{
    return sheet::saveWorkbook(m_sheet, path, own_files::Reached::AsNamed);
}

bool F1Book1::showFontDialog()
{
    int row = 1, col = 1;
    m_sheet.activeCellPosition(row, col);
    const CellStyle style = m_sheet.effectiveStyle(row, col);
    const FontChoice initial{{style.fontName, style.fontSize, style.bold, style.italic, style.underline, style.strikeout},
        style.fontColour};
    const std::optional<FontChoice> chosen = CurrentSystemDialogs().chooseFont(initial);
    // Cancelling ends here, before any cell is touched.
    if (!chosen)
        return false;
    // A colour the dialog left as it was leaves every selected cell its own.
    const int colour = chosen->colour == initial.colour ? -1 : chosen->colour;
    const PrintFont& font = chosen->font;
    return m_sheet.setSelectionFontStyle(font.name, font.pointSize, font.bold, font.italic, font.underline,
        font.strikeout, colour, false, false);
}

bool F1Book1::showOpenWorkbookDialog(const QString& title, QString& path)
{
    FileDialogRequest request;
    request.title = title.isEmpty() ? QStringLiteral("Apri") : title;
    request.flags = FileDialogFlags::HideReadOnly | FileDialogFlags::PathMustExist | FileDialogFlags::FileMustExist;
    return chooseWorkbook(request, path);
}

bool F1Book1::showSaveWorkbookDialog(const QString& title, QString& path, int& type)
{
    FileDialogRequest request;
    request.save = true;
    request.title = title;
    request.fileName = path;
    request.defaultExtension = QStringLiteral("xlsx");
    request.flags = FileDialogFlags::OverwritePrompt | FileDialogFlags::HideReadOnly | FileDialogFlags::PathMustExist;
    // `path` goes in as the proposed name and comes back as the chosen one; after a cancel both it
    // and `type` are unchanged.
    if (!chooseWorkbook(request, path))
        return false;
    type = 4;
    return true;
}

// The file dialog over workbooks, from the folder of the last one chosen, at first the user's
// documents.
bool F1Book1::chooseWorkbook(FileDialogRequest& request, QString& path)
{
    request.filter = QStringLiteral("Cartella di lavoro (*.xlsx)|*.xlsx|Tutti i file (*.*)|*");
    request.initialFolder = m_workbookFolder.folder();
    const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(request);
    if (!answer)
        return false;
    // Only a confirmed choice changes the path and the remembered folder.
    path = answer->path;
    m_workbookFolder.remember(path);
    return true;
}

void F1Book1::editAgain(const QModelIndex& index, const QString& typed)
{
    // A queued call can arrive after the control was hidden, and then the entry is dropped.
    if (!m_view->isVisible())
        return;
    m_view->setCurrentIndex(index);
    // edit() opens the editor with the cell's stored content, so the refused text can be put in
    // only afterwards.
    m_view->edit(index);
    if (auto* editor = qobject_cast<QLineEdit*>(m_view->indexWidget(index)))
        editor->setText(typed);
}

void F1Book1::finishEditing()
{
    // The cast holds because the constructor creates m_view as a SheetView, though the member is
    // declared as a plain QTableView.
    static_cast<SheetView*>(m_view)->finishEditing();
}

void F1Book1::restoreView()
{
    m_view->horizontalHeader()->show();
    m_view->verticalHeader()->show();
    m_view->scrollToTop();
    m_view->horizontalScrollBar()->setValue(0);
    // The selection is taken from the sheet again, after the scroll bars are back at the start.
    applySelection();
}

bool F1Book1::printWorkbook(bool showPrinterDialog)
{
    PrinterPort& printer = CurrentPrinterPort();
    // Cancelling the printer dialog returns before any page is laid out.
    if (showPrinterDialog && !printer.choosePrinter())
        return false;
    return printer.print(layoutSheetPages(m_sheet));
}

bool F1Book1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int button = mouse->button() == Qt::RightButton ? 2 : mouse->button() == Qt::MiddleButton ? 4 : 1;
        const Qt::KeyboardModifiers mods = mouse->modifiers();
        // The modifiers add up as bits, so Shift with Ctrl gives 3.
        const int shift = (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) | (mods & Qt::AltModifier ? 4 : 0);
        emit sheetMouseDown(button, shift, PixelsToTwipsX(mouse->position().x()), PixelsToTwipsY(mouse->position().y()));
        // The right button leaves the selection for the menu it opens.
        return button == 2;
    }
    // During an edit these keys are left alone, so that copying or deleting acts on the typed text
    // and not on the cells.
    if (watched == m_view && event->type() == QEvent::KeyPress && !static_cast<SheetView*>(m_view)->editing()) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy))
            return copySelectionToClipboard();
        // The key counts as handled even when nothing was cut, so the table does not act on it as
        // well; paste does the same.
        if (key->matches(QKeySequence::Cut))
            return cutSelectionToClipboard() || true;
        if (key->matches(QKeySequence::Paste))
            return pasteFromClipboard() || true;
        if (key->key() == Qt::Key_Delete) {
            const CellRange s = m_sheet.selection();
            // The change is signalled only when the clearing succeeded, but the key is consumed
            // either way.
            if (m_sheet.clearCells(s.row1, s.col1, s.row2, s.col2, 3))
                emit sheetChanged();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void F1Book1::setColumnHeadingText(int col, const QString& text)
{
    m_model->setColumnHeading(col, text);
}
