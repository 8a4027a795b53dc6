#pragma once

#include "core/sheet/CellAddress.h"
#include "core/sheet/CellStyle.h"
#include "core/sheet/CellValue.h"
#include "core/sheet/Formula.h"

#include <QObject>
#include <QString>

#include <map>
#include <unordered_map>
#include <vector>

class QMimeData;

namespace sheet {

struct Cell {
    enum class Kind : quint8 { Empty, Text, Number, Formula };
    Kind kind = Kind::Empty;
    quint32 style = 0;
    double number = 0;
    QString text;  // texts; formulas keep theirs in the formula table
};

// Row heights and column widths are twips.
constexpr int DefaultColumnWidth = 960;
constexpr int DefaultRowHeight = 255;
constexpr int MaxSize = 32000;

// One sheet of the spreadsheet control, without widgets: cells with texts, numbers and formulas,
// their styles, sizes, the selection and the print settings. Every operation carries the name of
// its role; operations report a failure (false, or an empty result) instead of throwing. Memory
// grows with the filled cells only.
class SheetModel : public QObject {
    Q_OBJECT
public:
    explicit SheetModel(QObject* parent = nullptr);

    // Cells.
    QString cellText(int row, int col) const;  // as shown: formatted numbers, formula results
    bool setCellText(int row, int col, const QString& text);  // a text as it is ("" empties)
    bool setCellNumber(int row, int col, double value);
    bool setCellFormula(int row, int col, const QString& formula);  // A1 notation without "="
    QString cellFormula(int row, int col) const;  // "" when the cell holds no formula
    const Formula* formulaAt(int row, int col) const;
    CellValue cellValue(int row, int col) const;
    const Cell* cellAt(int row, int col) const;
    // Text typed by the user: "=" starts a formula, Italian numbers become numbers, anything
    // else stays text. False (and the cell unchanged) for a formula that cannot be read.
    bool enterCellText(int row, int col, const QString& typed);
    // What the cell's editor shows: "=" and the formula the Italian way, numbers with a comma.
    QString cellEditText(int row, int col) const;
    int lastUsedRow() const;
    int lastUsedColumn() const;

    // Selection (one rectangle) and the active cell inside it.
    bool selectRange(int row1, int col1, int row2, int col2);
    bool setActiveCell(int row, int col);
    // Moves the active cell within the selection, which stays.
    bool moveActiveCell(int row, int col);
    void activeCellPosition(int& row, int& col) const;
    bool selectionBounds(int index, int& row1, int& col1, int& row2, int& col2) const;
    CellRange selection() const { return m_selection; }
    QString selectionReference() const { return rangeReference(m_selection); }

    // Formats of the selection.
    QString selectionNumberFormat() const;
    bool setSelectionNumberFormat(const QString& format);
    bool setSelectionAlignment(int horizontal, bool wrap, int vertical, int rotation);
    bool setSelectionBorder(int outline, int left, int right, int top, int bottom, int shade, int outlineColour,
        int leftColour, int rightColour, int topColour, int bottomColour);
    bool setSelectionFill(int pattern, int foreground, int background);
    bool setSelectionFontStyle(const QString& name, double size, bool bold, bool italic, bool underline,
        bool strikeout, int colour, bool outline, bool shadow);
    // The sheet's font, which cells without a font of their own show.
    bool setSelectionFont(const QString& name, double size);
    QString sheetFontName() const { return m_fontName; }
    double sheetFontSize() const { return m_fontSize; }
    const CellStyle& styleAt(int row, int col) const;
    const StyleTable& styles() const { return m_styles; }
    // The style a cell shows, the sheet's font filled in.
    CellStyle effectiveStyle(int row, int col) const;
    // The horizontal alignment a cell shows: "general" puts numbers right, texts left and the
    // rest in the centre.
    int shownAlignment(int row, int col) const;
    // The last column over which the cell's text is shown: a text aligned left runs on over the
    // empty cells to its right, a text centred across cells over the empty centred-across ones
    // that follow it; never past `lastCol`.
    int textRunEnd(int row, int col, int lastCol) const;

    // Sizes.
    bool autoFitColumnWidths(int row1, int col1, int row2, int col2, bool shownTexts);
    bool setColumnWidths(int col1, int col2, int width, bool defaultWidth);
    bool setRowHeights(int row1, int row2, int height, bool defaultHeight);
    int columnWidthAt(int col) const;
    int rowHeightAt(int row) const;
    const std::map<int, int>& columnWidths() const { return m_columnWidths; }
    const std::map<int, int>& rowHeights() const { return m_rowHeights; }

    // Editing at the selection: 1 shifts cells sideways, 2 vertically, 3 whole rows, 4 whole columns.
    bool insertCells(int mode);
    bool deleteCells(int mode);
    // Bounds of -1 stand for the whole sheet; `what` 1 empties values and formats, 2 formats, 3 values.
    bool clearCells(int row1, int col1, int row2, int col2, int what);
    bool sortRange(int row1, int col1, int row2, int col2, bool byRows, int key);

    // The selection for the clipboard: tab-separated shown texts plus the cells in our own format.
    QMimeData* copySelection() const;
    // Pastes at the active cell; our own format keeps formulas (relative references follow) and
    // styles, other programs' text is typed in cell by cell.
    bool paste(const QMimeData& data);

    // Workbook and print settings.
    QString sheetName() const { return m_sheetName; }
    bool setSheetName(const QString& name);
    QString workbookTitle() const { return m_title; }
    void setWorkbookTitle(const QString& title) { m_title = title; }
    QString printHeaderText() const { return m_header; }
    void setPrintHeaderText(const QString& text) { m_header = text; }
    QString printFooterText() const { return m_footer; }
    void setPrintFooterText(const QString& text) { m_footer = text; }
    bool landscapePrinting() const { return m_landscape; }
    void setLandscapePrinting(bool on) { m_landscape = on; }
    bool gridLinesPrinted() const { return m_gridPrinted; }
    void setGridLinesPrinted(bool on) { m_gridPrinted = on; }
    bool gridLinesVisible() const { return m_gridVisible; }
    void setGridLinesVisible(bool on);
    double zoomPercent() const { return m_zoom; }
    bool setZoomPercent(double percent);

    // Everything back to a new sheet, for a workbook read in its place.
    void reset();
    // Reading a workbook: cells go in row by row with the value the file holds and, for a formula,
    // its text; styles and sizes through the usual calls; finishLoading computes the formulas.
    void placeLoadedCell(int row, int col, Cell cell, const QString& formula = {});
    quint32 internStyle(const CellStyle& style) { return m_styles.intern(style); }
    void finishLoading();
    // Walks the filled cells row by row.
    const std::map<quint64, Cell>& cells() const { return m_cells; }

signals:
    // Cells whose shown value may have changed.
    void cellsChanged(const sheet::CellRange& range);
    // Rows or columns moved, or many cells changed at once.
    void sheetReset();
    void sizesChanged();
    void selectionChanged();
    void viewSettingsChanged();

private:
    enum class FormulaState { Clean, Dirty, Pending, Busy };
    struct FormulaSlot {
        Formula formula;
        CellValue value;
        FormulaState state = FormulaState::Dirty;
    };
    class Evaluator;
    friend class Evaluator;

    Cell* touch(int row, int col);
    quint32 newCellStyle(int row, int col) const;
    void dropIfBlank(quint64 key);
    void removeFormula(quint64 key);
    void addFormula(quint64 key, Formula formula);
    void valueChanged(quint64 key);
    void recalculate(std::vector<quint64> changed);
    void recalculateAll();
    void rebuildDependencies();
    CellValue evaluatedValue(quint64 key);
    void evaluate(quint64 key, FormulaSlot& slot);
    void forEachCell(const CellRange& range, const std::function<void(quint64, Cell&)>& visit);
    void forEachCellConst(const CellRange& range, const std::function<void(quint64, const Cell&)>& visit) const;
    void restyleSelection(const std::function<void(CellStyle&)>& change);
    bool moveCells(const ReferenceShift& shift);
    CellRange clippedToUse(const CellRange& range) const;

    std::map<quint64, Cell> m_cells;
    std::unordered_map<quint64, FormulaSlot> m_formulas;
    std::unordered_map<quint64, std::vector<quint64>> m_cellDependents;
    std::vector<std::pair<CellRange, quint64>> m_rangeDependents;
    StyleTable m_styles;
    std::map<int, quint32> m_columnStyles;
    std::map<int, quint32> m_rowStyles;
    std::map<int, int> m_columnWidths;
    std::map<int, int> m_rowHeights;
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    CellRange m_selection;
    int m_activeRow = 1;
    int m_activeCol = 1;
    QString m_sheetName = QStringLiteral("Foglio1");
    QString m_title;
    QString m_header = QStringLiteral("&A");
    QString m_footer = QStringLiteral("Pag. &P");
    bool m_landscape = false;
    bool m_gridPrinted = true;
    bool m_gridVisible = true;
    double m_zoom = 100;
};

} // namespace sheet
