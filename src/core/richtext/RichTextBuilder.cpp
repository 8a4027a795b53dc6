/*
 * Writes paragraphs, pictures and tables into a QTextDocument through one cursor, between the edit
 * block that the constructor opens and finish() closes. The marks for the end of a paragraph, cell
 * or row mostly just set flags; enterContent() acts on them when the next content comes, moving
 * the cursor to a new block, cell, row or table. A caller gives the row definition before the
 * first content of the table that uses it, and calls finish() last, which also turns undo on
 * again.
 */
#include "core/richtext/RichTextBuilder.h"

#include "core/richtext/RichTextUnits.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

RichTextBuilder::RichTextBuilder(QTextDocument& document) : m_document(document)
{
    m_document.setUndoRedoEnabled(false);
    m_cursor = QTextCursor(&m_document);
    m_cursor.beginEditBlock();
    // Emptied inside the edit, as the document's own setHtml does. Emptied outside one, the document
    // tells its views of the change while it keeps its cursors aside; a view that replaces its
    // cursors then (the word processor shading its fields) leaves freed cursors in the document,
    // which the next insertion moves: heap corruption.
    m_document.clear();
}

void RichTextBuilder::insertText(const QString& text, const QTextCharFormat& format, bool inTable)
{
    enterContent(inTable);
    m_cursor.insertText(text, format);
}

void RichTextBuilder::insertImage(const QTextImageFormat& format, bool inTable)
{
    enterContent(inTable);
    m_cursor.insertImage(format);
}

void RichTextBuilder::endParagraph(const QTextBlockFormat& format, bool inTable)
{
    // An end mark counts as content: two in a row open a second, empty paragraph.
    enterContent(inTable);
    m_cursor.setBlockFormat(withPageBreak(format));
    m_breakBeforeBlock = false;
    m_paragraphEnded = true;
}

bool RichTextBuilder::endCell(const QTextBlockFormat& format)
{
    if (!tableAllowed())
        return false;
    enterContent(true);
    m_cursor.setBlockFormat(format);
    m_paragraphEnded = false;
    m_cellEnded = true;
    return true;
}

void RichTextBuilder::endRow()
{
    // A row mark without a table, or a second one in a row, adds nothing.
    if (!m_table || m_rowEnded)
        return;
    m_rowEnded = true;
    m_cellEnded = false;
}

void RichTextBuilder::pageBreak(const QTextBlockFormat& format, bool inTable)
{
    if (inTable)
        return;
    if (!m_paragraphEnded && !m_table) {
        // The length of a block includes its separator, so 1 means an empty paragraph. It takes
        // the break itself, and no further paragraph is made.
        if (m_cursor.block().length() <= 1) {
            QTextBlockFormat empty = m_cursor.blockFormat();
            empty.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            m_cursor.setBlockFormat(empty);
        } else {
            endParagraph(format, false);
        }
    }
    // The flag is needed even when the empty block has the break already, because setBlockFormat()
    // replaces the whole format; withPageBreak() puts the break in again.
    m_breakBeforeBlock = true;
}

void RichTextBuilder::startRowDefinition()
{
    m_cellEdges.clear();
    m_rowBorders = false;
    m_rowGap = DefaultRowGap;
}

void RichTextBuilder::addCellEdge(int twips)
{
    // Further edges are dropped. The clamp keeps the difference of two edges in openTable() well
    // within an int.
    if (static_cast<int>(m_cellEdges.size()) < MaxTableColumns)
        m_cellEdges.push_back(std::clamp(twips, -MaxCellWidth * MaxTableColumns, MaxCellWidth * MaxTableColumns));
}

void RichTextBuilder::finish(const QTextBlockFormat& format)
{
    // A table that ends the text is followed by the document's last paragraph, which takes the
    // format the text gives it.
    if (m_table)
        leaveTable();
    if (!m_paragraphEnded)
        m_cursor.setBlockFormat(withPageBreak(format));
    m_cursor.endEditBlock();
    m_document.setUndoRedoEnabled(true);
}

QTextBlockFormat RichTextBuilder::withPageBreak(QTextBlockFormat format) const
{
    if (m_breakBeforeBlock)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    return format;
}

// Opens the paragraph, table cell or row that the next content goes into.
void RichTextBuilder::enterContent(bool inTable)
{
    inTable = inTable && tableAllowed();
    // A full table is closed here, and the next test opens a new one for the row.
    if (inTable && m_table && m_rowEnded && m_row + 1 >= MaxTableRows)
        leaveTable();
    if (inTable && !m_table) {
        openTable();
    } else if (inTable && m_rowEnded) {
        // Rows grow from 1 to 2, 4, 8 and so on up to 256, then by 256 each time. trimTable()
        // takes the unused ones away.
        if (m_row + 1 >= m_table->rows())
            m_table->appendRows(std::clamp(m_table->rows(), 1, RowBatch));
        m_rowEnded = false;
        m_cellEnded = false;
        ++m_row;
        m_column = 0;
        m_cursor = m_table->cellAt(m_row, 0).firstCursorPosition();
        m_paragraphEnded = false;
    } else if (inTable && m_cellEnded) {
        m_cellEnded = false;
        // A row with more cells than the table has columns widens the table, up to
        // MaxTableColumns.
        if (m_column + 1 >= m_table->columns() && m_table->columns() < MaxTableColumns)
            m_table->appendColumns(1);
        // Further cells of an overlong row run on in its last cell.
        if (m_column + 1 < m_table->columns()) {
            ++m_column;
            m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
            m_paragraphEnded = false;
        }
    } else if (!inTable && m_table) {
        leaveTable();
    }
    if (m_paragraphEnded) {
        m_cursor.insertBlock();
        m_paragraphEnded = false;
    }
}

void RichTextBuilder::openTable()
{
    const int columns = std::clamp(static_cast<int>(m_cellEdges.size()), 1, MaxTableColumns);
    QTextTableFormat format;
    format.setCellPadding(TwipsToUnits(m_rowGap));
    format.setCellSpacing(0);
    format.setBorder(m_rowBorders ? 1 : 0);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    // Without any edges the table has one column and no set width. Edges at 1500 and 4500 twips
    // give widths of 100 and 200 units; an edge left of the one before gives width 0.
    if (static_cast<int>(m_cellEdges.size()) == columns) {
        QList<QTextLength> widths;
        int left = 0;
        for (const int edge : m_cellEdges) {
            widths.append(QTextLength(QTextLength::FixedLength, TwipsToUnits(std::clamp(edge - left, 0, MaxCellWidth))));
            left = edge;
        }
        format.setColumnWidthConstraints(widths);
    }
    m_table = m_cursor.insertTable(1, columns, format);
    ++m_tables;
    m_row = 0;
    m_column = 0;
    m_cellEnded = false;
    m_rowEnded = false;
    m_paragraphEnded = false;
    m_breakBeforeBlock = false;
}

void RichTextBuilder::trimTable()
{
    // Rows 0 to m_row are in use: with m_row 4 and 8 rows, 3 are removed from row 5 on.
    if (m_table && m_table->rows() > m_row + 1)
        m_table->removeRows(m_row + 1, m_table->rows() - m_row - 1);
}

void RichTextBuilder::leaveTable()
{
    trimTable();
    // The position after the table is taken after trimming, since removing rows moves the table's
    // end.
    m_cursor.setPosition(m_table->lastPosition() + 1);
    m_table = nullptr;
    m_paragraphEnded = false;
}
