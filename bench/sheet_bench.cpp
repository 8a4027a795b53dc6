// The spreadsheet control against the libraries under it: 100,000 rows of 8 columns filled through
// the control (texts, numbers, a format per column), widths fitted and saved, against libxlsxwriter
// writing the same cells directly; and reopening the file against unzipping and scanning its XML.

#include "core/sheet/WorkbookFiles.h"
#include "core/sheet/windows/F1Book1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

// Fills a sheet and saves it through F1Book1, writes the same cells straight to a file with
// libxlsxwriter, then reads the saved sheet back in two ways. The small cell helpers feed both
// writers, so they put the same values in the same places. The first benchmark leaves
// controlFile() in the temporary folder and the two reading benchmarks open it, so it has to run
// before them; the registration order sees to that. A wrong outcome marks the run with
// SkipWithError.
constexpr int Rows = 100000;
constexpr int Columns = 8;

// Made at the first call and removed with its files when the program ends, so what one benchmark
// saves is still there for the next.
QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString controlFile() { return folder().filePath(QStringLiteral("controllo.xlsx")); }
QString directFile() { return folder().filePath(QStringLiteral("diretto.xlsx")); }

// Columns 1, 3, 5 and 7 hold texts, and 2, 4, 6 and 8 numbers: half of the 800,000 cells each.
bool textColumn(int col) { return col % 2 == 1; }
QString text(int row, int col) { return QStringLiteral("Voce %1-%2").arg(row).arg(col); }
double number(int row, int col) { return row * 1.25 + col; }
const char* fileFormat(int col) { return col % 4 == 0 ? "#,##0.00" : "0.0"; }
QString sheetFormat(int col) { return col % 4 == 0 ? QStringLiteral("#.##0,00") : QStringLiteral("0,0"); }

void BM_FillFitSaveThroughTheControl(benchmark::State& state)
{
    for (auto _ : state) {
        F1Book1 book;
        sheet::SheetModel& sheet = book.sheet();
        for (int row = 1; row <= Rows; ++row)
            for (int col = 1; col <= Columns; ++col) {
                if (textColumn(col))
                    sheet.setCellText(row, col, text(row, col));
                else
                    sheet.setCellNumber(row, col, number(row, col));
            }
        for (int col = 1; col <= Columns; ++col) {
            // The style and format calls below work on the current selection, so each column must
            // be selected first.
            sheet.selectRange(1, col, Rows, col);
            if (textColumn(col))
                sheet.setSelectionFontStyle({}, 0, true, false, false, false, -1, false, false);
            else
                sheet.setSelectionNumberFormat(sheetFormat(col));
        }
        sheet.autoFitColumnWidths(1, 1, Rows, Columns, true);
        if (!book.saveWorkbook(controlFile(), 4))
            state.SkipWithError("save failed");
    }
}

void BM_LibxlsxwriterDirectly(benchmark::State& state)
{
    for (auto _ : state) {
        const QByteArray path = directFile().toUtf8();
        lxw_workbook_options options{};
        // Each row is written out and dropped once a later row starts, so the cells have to come
        // row by row, as the loop below brings them.
        options.constant_memory = LXW_TRUE;
        lxw_workbook* workbook = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* ws = workbook_add_worksheet(workbook, "Foglio1");
        std::vector<lxw_format*> formats;
        for (int col = 1; col <= Columns; ++col) {
            // The workbook owns its formats and frees them in workbook_close; the vector only
            // keeps the pointers by column.
            lxw_format* f = workbook_add_format(workbook);
            format_set_font_name(f, "Arial");
            format_set_font_size(f, 10);
            if (textColumn(col))
                format_set_bold(f);
            else
                format_set_num_format(f, fileFormat(col));
            formats.push_back(f);
            worksheet_set_column(ws, lxw_col_t(col - 1), lxw_col_t(col - 1), 14, nullptr);
        }
        for (int row = 1; row <= Rows; ++row)
            for (int col = 1; col <= Columns; ++col) {
                if (textColumn(col))
                    worksheet_write_string(ws, lxw_row_t(row - 1), lxw_col_t(col - 1), text(row, col).toUtf8().constData(),
                        formats[std::size_t(col - 1)]);
                else
                    worksheet_write_number(ws, lxw_row_t(row - 1), lxw_col_t(col - 1), number(row, col), formats[std::size_t(col - 1)]);
            }
        // The zip file is put together here, so the close belongs inside the timed loop.
        if (workbook_close(workbook) != LXW_NO_ERROR)
            state.SkipWithError("write failed");
    }
}

void BM_ReopenThroughTheControl(benchmark::State& state)
{
    for (auto _ : state) {
        F1Book1 book;
        int type = 0;
        if (!book.readWorkbook(controlFile(), type) || book.sheet().lastUsedRow() != Rows)
            state.SkipWithError("read failed");
    }
}

void BM_UnzipAndScanTheSheetXml(benchmark::State& state)
{
    for (auto _ : state) {
        int error = 0;
        zip_t* zip = zip_open(controlFile().toUtf8().constData(), ZIP_RDONLY, &error);
        zip_stat_t stat;
        zip_stat(zip, "xl/worksheets/sheet1.xml", 0, &stat);
        // The buffer takes the unpacked size from zip_stat and is left unfilled, since zip_fread
        // writes over it.
        QByteArray xml(qsizetype(stat.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen(zip, "xl/worksheets/sheet1.xml", 0);
        zip_fread(file, xml.data(), stat.size);
        zip_fclose(file);
        zip_discard(zip);
        QXmlStreamReader reader(xml);
        qint64 cells = 0;
        // Malformed XML also ends this loop, and then shows as a count short of 800,000.
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"c")
                ++cells;
        if (cells != qint64(Rows) * Columns)
            state.SkipWithError("scan failed");
        benchmark::DoNotOptimize(cells);
    }
}

BENCHMARK(BM_FillFitSaveThroughTheControl)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LibxlsxwriterDirectly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReopenThroughTheControl)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UnzipAndScanTheSheetXml)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is made, so the default must be set before
    // that; a value already given is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
