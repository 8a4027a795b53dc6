// Writes a 300-page formatted document as RTF and reads it back, against QTextDocument's own HTML
// export and import of the same document in the same run.
#include "GuiBenchmarkMain.h"
#include "core/richtext/RichTextFields.h"
#include "core/richtext/RtfReader.h"
#include "core/richtext/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The page figure depends on the installed fonts; the pages counter of each benchmark reports the
// real one, so check it after changing this.
constexpr int Paragraphs = 2300;  // with a table every 40 paragraphs: 300 A4 pages

// The format follows from the index alone, so every run builds the same document. The unequal
// moduli mix the attributes: 21 gives bold underlined serif at 11 points, 0 plain serif at 12.
QTextCharFormat look(int i)
{
    QTextCharFormat format;
    format.setFontFamilies({i % 3 == 0 ? QStringLiteral("Liberation Serif") : QStringLiteral("Liberation Sans")});
    format.setFontPointSize(i % 5 == 0 ? 12 : 11);
    format.setFontWeight(i % 4 == 1 ? QFont::Bold : QFont::Normal);
    format.setFontItalic(i % 6 == 2);
    format.setFontUnderline(i % 9 == 3);
    if (i % 7 == 4)
        format.setForeground(QColor(160, 0, 0));
    return format;
}

std::unique_ptr<QTextDocument> formattedDocument()
{
    auto document = std::make_unique<QTextDocument>();
    QTextCursor cursor(document.get());
    for (int p = 0; p < Paragraphs; ++p) {
        QTextBlockFormat block;
        block.setAlignment(p % 3 == 0 ? Qt::AlignJustify : Qt::AlignLeft);
        block.setBottomMargin(6);
        block.setLeftMargin(p % 10 == 0 ? 24 : 0);
        // A new document already holds one empty block. The first paragraph reuses it, since
        // inserting there would leave a blank paragraph on top.
        if (p > 0)
            cursor.insertBlock(block);
        else
            cursor.setBlockFormat(block);
        for (int r = 0; r < 6; ++r) {
            // For p = 2 and r = 3 this reads n. 15 and € 29,21. The euro sign and accented letters
            // make both formats carry text beyond ASCII.
            cursor.insertText(QStringLiteral("Registrazione n. %1 del 31/12/2025, importo € %2,%3 - società àèìòù. ")
                                  .arg(p * 6 + r)
                                  .arg(p * 13 + r)
                                  .arg(r * 7 % 100, 2, 10, QChar(u'0')),
                look(p + r));
        }
        if (p % 25 == 0) {
            cursor.insertText(QStringLiteral("Spett. "), look(0));
            InsertField(cursor, QStringLiteral("[Ragione sociale 1°]"));
        }
        // True for p = 39, 79 and so on to 2279, which makes 57 tables.
        if (p % 40 == 39) {
            QTextTable* table = cursor.insertTable(8, 4);
            for (int row = 0; row < 8; ++row)
                for (int column = 0; column < 4; ++column)
                    table->cellAt(row, column).firstCursorPosition().insertText(
                        QStringLiteral("%1,%2").arg(row * 1000 + column).arg(p % 100), look(row + column));
            // insertTable leaves the cursor in the first cell; without this move the next
            // paragraphs would go inside the table.
            cursor.movePosition(QTextCursor::End);
        }
    }
    return document;
}

// Built at the first call, which both benchmarks make before their timed loop, and then shared, so
// both convert the same content.
const QTextDocument& document()
{
    static const std::unique_ptr<QTextDocument> made = formattedDocument();
    return *made;
}

// Works on a clone because setting a page size changes the document and its layout, and the source
// is shared. Callers count after the loop, outside the measured time.
int a4Pages(const QTextDocument& source)
{
    std::unique_ptr<QTextDocument> copy(source.clone());
    copy->setPageSize(QSizeF(794 - 2 * 96, 1123 - 2 * 96));  // A4 at 96 units to the inch, one-inch margins
    return copy->pageCount();
}

void BM_RtfWriteAndRead(benchmark::State& state)
{
    const QTextDocument& source = document();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray rtf = WriteRtf(source);
        // A fresh document each pass, so nothing read earlier is left in it.
        QTextDocument read;
        benchmark::DoNotOptimize(ReadRtf(rtf, read));
        bytes = rtf.size();
    }
    state.counters["pages"] = a4Pages(source);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RtfWriteAndRead)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_QtHtmlExportAndImport(benchmark::State& state)
{
    const QTextDocument& source = document();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QString html = source.toHtml();
        QTextDocument read;
        read.setHtml(html);
        benchmark::DoNotOptimize(read.characterCount());
        // Counted in UTF-8, because a QString's own size is in UTF-16 units and not in bytes.
        bytes = html.toUtf8().size();
    }
    state.counters["pages"] = a4Pages(source);
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_QtHtmlExportAndImport)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    // Fonts and text layout need a Qt GUI application object, which BENCHMARK_MAIN would not
    // create.
    return RunGuiBenchmarks(argc, argv);
}
