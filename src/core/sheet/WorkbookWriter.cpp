/*
 * Writes one sheet model out as an .xlsx workbook through libxlsxwriter. saveWorkbook opens the
 * workbook in a folder set aside for it, sends column widths and page settings, lets writeCells
 * send the cells, and commits the result only after the library has closed it without error.
 * Formats turns the sheet's styles into library formats as cells ask for them, with the small
 * functions before it translating colours, borders and alignments. Sheet rows and columns count
 * from 1 and the library's from 0, so positions shift by one on the way.
 */
#include "core/files/OwnFiles.h"
#include "core/sheet/SheetModel.h"
#include "core/sheet/WorkbookFiles.h"

#include <QFileInfo>

#include <xlsxwriter.h>

#include <unordered_map>

namespace sheet {

namespace {

// Sheet colours hold red in the lowest byte, the library's in the highest of three, so the outer
// bytes change places: 255, pure red, becomes 0xFF0000. Black would come out as 0, which the
// library reads as no colour set, so its own black constant goes instead.
lxw_color_t fileColour(int number)
{
    const lxw_color_t rgb = lxw_color_t(((number & 0xFF) << 16) | (number & 0xFF00) | ((number >> 16) & 0xFF));
    return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;
}

uint8_t fileBorder(int line)
{
    switch (line) {
    case Line::Thin: return LXW_BORDER_THIN;
    case Line::Medium: return LXW_BORDER_MEDIUM;
    case Line::Dotted: return LXW_BORDER_DOTTED;
    case Line::Double: return LXW_BORDER_DOUBLE;
    default: return LXW_BORDER_NONE;
    }
}

uint8_t fileAlignment(int horizontal)
{
    switch (horizontal) {
    case Align::Left: return LXW_ALIGN_LEFT;
    case Align::Centre: return LXW_ALIGN_CENTER;
    case Align::Right: return LXW_ALIGN_RIGHT;
    case 5: return LXW_ALIGN_FILL;
    case 6: return LXW_ALIGN_JUSTIFY;
    case Align::CentreAcross: return LXW_ALIGN_CENTER_ACROSS;
    // Makes Formats::of set no horizontal alignment, so that numbers still go right and texts
    // left.
    default: return LXW_ALIGN_NONE;
    }
}

// Formula results of errors as the files spell them.
const char* fileErrorText(FormulaError error)
{
    switch (error) {
    case FormulaError::DivisionByZero: return "#DIV/0!";
    case FormulaError::Reference: return "#REF!";
    case FormulaError::Name: return "#NAME?";
    case FormulaError::Number: return "#NUM!";
    // Error kinds not listed above share this text.
    default: return "#VALUE!";
    }
}

// One file format per style of the sheet, made when a cell first needs it.
class Formats {
public:
    Formats(lxw_workbook* workbook, const SheetModel& sheet) : m_workbook(workbook), m_sheet(sheet) {}

    // Each style index is translated once and later cells get the same pointer, so a thousand
    // cells of one style add one format to the workbook. The formats belong to the workbook, which
    // frees them on closing: use none of them after that.
    lxw_format* of(quint32 index)
    {
        auto it = m_made.find(index);
        if (it != m_made.end())
            return it->second;
        CellStyle s = m_sheet.styles().at(index);
        lxw_format* f = workbook_add_format(m_workbook);
        // A style without a font name, or with no size above 0, takes the sheet's. The converted
        // name stays in a variable because the library is handed a bare pointer into it.
        const QByteArray font = (s.fontName.isEmpty() ? m_sheet.sheetFontName() : s.fontName).toUtf8();
        format_set_font_name(f, font.constData());
        format_set_font_size(f, s.fontSize > 0 ? s.fontSize : m_sheet.sheetFontSize());
        if (s.bold)
            format_set_bold(f);
        if (s.italic)
            format_set_italic(f);
        if (s.underline)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (s.strikeout)
            format_set_font_strikeout(f);
        if (s.fontColour != 0)
            format_set_font_color(f, fileColour(s.fontColour));
        if (s.fillPattern == 1) {
            // The library takes a solid fill's shown colour as the background and writes it as
            // the file's foreground, swapping the two.
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, fileColour(s.fillForeground));
            format_set_fg_color(f, fileColour(s.fillBackground));
        }
        format_set_left(f, fileBorder(s.borderStyle[Left]));
        format_set_right(f, fileBorder(s.borderStyle[Right]));
        format_set_top(f, fileBorder(s.borderStyle[Top]));
        format_set_bottom(f, fileBorder(s.borderStyle[Bottom]));
        if (s.borderStyle[Left])
            format_set_left_color(f, fileColour(s.borderColour[Left]));
        if (s.borderStyle[Right])
            format_set_right_color(f, fileColour(s.borderColour[Right]));
        if (s.borderStyle[Top])
            format_set_top_color(f, fileColour(s.borderColour[Top]));
        if (s.borderStyle[Bottom])
            format_set_bottom_color(f, fileColour(s.borderColour[Bottom]));
        if (const uint8_t align = fileAlignment(s.horizontal); align != LXW_ALIGN_NONE)
            format_set_align(f, align);
        // Horizontal and vertical alignment are separate settings behind one library function, so
        // this call leaves the one above in force. Other values keep the format's default, the
        // bottom.
        if (s.vertical == VAlign::Top)
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        else if (s.vertical == VAlign::Centre)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (s.wrap)
            format_set_text_wrap(f);
        if (!isGeneralFormat(s.numberFormat)) {
            const QByteArray code = fileNumberFormat(s.numberFormat).toUtf8();
            format_set_num_format(f, code.constData());
        }
        m_made.emplace(index, f);
        return f;
    }

private:
    lxw_workbook* m_workbook;
    const SheetModel& m_sheet;
    std::unordered_map<quint32, lxw_format*> m_made;
};

// Column widths go to files in characters of the default font, seven pixels each plus a
// five-pixel margin; a pixel is 15 twips.
double fileColumnWidth(int twips)
{
    // 1215 twips are 81 pixels, so (81 - 5) / 7 gives about 10.86 characters. Up to 12 pixels the
    // margin no longer fits the rule and the width shrinks in proportion: 90 twips, 6 pixels, give
    // 0.5. Both branches give 1 at 12 pixels.
    const double pixels = twips / 15.0;
    return pixels <= 12 ? pixels / 12.0 : (pixels - 5) / 7.0;
}

bool writeCells(lxw_worksheet* ws, const SheetModel& sheet, Formats& formats)
{
    // The file is written row by row: a row's height goes out before its cells.
    auto heights = sheet.rowHeights().begin();
    const auto heightsEnd = sheet.rowHeights().end();
    // The iterator is shared between calls and only moves forward, so each height is sent once,
    // including those of rows without cells that lie between two filled ones. Twips become points:
    // 300 / 20 is 15.
    auto setHeightsUpTo = [&](int row) {
        for (; heights != heightsEnd && heights->first <= row; ++heights)
            worksheet_set_row(ws, lxw_row_t(heights->first - 1), heights->second / 20.0, nullptr);
    };
    // Cells have to come in ascending row order: with constant_memory on, starting a row flushes
    // the one before, which then takes no more cells.
    for (const auto& [key, cell] : sheet.cells()) {
        const int row = keyRow(key);
        const int col = keyColumn(key);
        setHeightsUpTo(row);
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(col - 1);
        lxw_format* format = formats.of(cell.style);
        lxw_error error = LXW_NO_ERROR;
        switch (cell.kind) {
        // An empty cell is written for its format alone, such as a fill or a border.
        case Cell::Kind::Empty:
            error = worksheet_write_blank(ws, r, c, format);
            break;
        case Cell::Kind::Text:
            error = worksheet_write_string(ws, r, c, cell.text.toUtf8().constData(), format);
            break;
        case Cell::Kind::Number:
            error = worksheet_write_number(ws, r, c, cell.number, format);
            break;
        case Cell::Kind::Formula: {
            // The formula goes out with its last result beside it, so a reader that does not
            // recalculate still has a value to show. A Boolean is stored through its number.
            const QByteArray formula = QByteArray("=") + sheet.formulaAt(row, col)->fileText().toUtf8();
            const CellValue value = sheet.cellValue(row, col);
            if (value.kind == CellValue::Kind::Number || value.kind == CellValue::Kind::Boolean)
                error = worksheet_write_formula_num(ws, r, c, formula.constData(), format, value.number);
            else if (value.kind == CellValue::Kind::Error)
                error = worksheet_write_formula_str(ws, r, c, formula.constData(), format, fileErrorText(value.error));
            else
                error = worksheet_write_formula_str(ws, r, c, formula.constData(), format, value.text.toUtf8().constData());
            break;
        }
        }
        if (error != LXW_NO_ERROR)
            return false;
    }
    // Rows below the last cell can have heights of their own.
    setHeightsUpTo(MaxRows);
    return true;
}

} // namespace

bool saveWorkbook(const SheetModel& sheet, const QString& path, own_files::Reached reached)
{
    // The library writes the workbook, and its own scratch files, by name: in a private folder
    // beside the file, which nobody else can lead elsewhere with a link.
    own_files::WrittenAside saved(QFileInfo(path).absoluteFilePath(), reached);
    if (!saved.isValid())
        return false;
    const QByteArray file = QFile::encodeName(saved.path());
    const QByteArray tmpdir = QFile::encodeName(saved.folderPath());
    lxw_workbook_options options{};
    // Keeps only the current row in memory, at the price of the strict row order writeCells
    // follows.
    options.constant_memory = LXW_TRUE;
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* workbook = workbook_new_opt(file.constData(), &options);
    if (!workbook)
        return false;
    const QByteArray name = sheet.sheetName().toUtf8();
    // Comes back null when the library refuses the name, for instance one over 31 characters. The
    // workbook is then still closed below, which frees it, and the save reports failure.
    lxw_worksheet* ws = workbook_add_worksheet(workbook, name.constData());
    bool ok = ws != nullptr;
    if (ok) {
        Formats formats(workbook, sheet);
        for (const auto& [col, width] : sheet.columnWidths())
            worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), fileColumnWidth(width), nullptr);
        const QByteArray header = sheet.printHeaderText().toUtf8();
        const QByteArray footer = sheet.printFooterText().toUtf8();
        // A refused header or footer leaves ok false, which skips the cells further down.
        ok = worksheet_set_header(ws, header.constData()) == LXW_NO_ERROR
            && worksheet_set_footer(ws, footer.constData()) == LXW_NO_ERROR;
        worksheet_set_paper(ws, 9);  // A4
        if (sheet.landscapePrinting())
            worksheet_set_landscape(ws);
        worksheet_gridlines(ws, sheet.gridLinesVisible()
                ? (sheet.gridLinesPrinted() ? LXW_SHOW_ALL_GRIDLINES : LXW_SHOW_SCREEN_GRIDLINES)
                : (sheet.gridLinesPrinted() ? LXW_SHOW_PRINT_GRIDLINES : LXW_HIDE_ALL_GRIDLINES));
        worksheet_set_zoom(ws, uint16_t(sheet.zoomPercent()));
        QByteArray title = sheet.workbookTitle().toUtf8();
        if (!title.isEmpty()) {
            lxw_doc_properties properties{};
            properties.title = title.data();
            workbook_set_properties(workbook, &properties);
        }
        ok = ok && writeCells(ws, sheet, formats);
    }
    // Closing is what writes the file and releases the workbook, so it runs even after a failure
    // and before the commit, which is reached only when all went well.
    const bool closed = workbook_close(workbook) == LXW_NO_ERROR;
    return ok && closed && saved.commit();
}

} // namespace sheet
