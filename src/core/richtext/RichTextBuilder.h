#pragma once

#include "core/richtext/RichTextUnits.h"

#include <QTextCursor>
#include <QTextFormat>

#include <vector>

class QTextDocument;
class QTextTable;

// Assembles a document from the paragraphs, table cells and rows a reader finds, in document order,
// as one edit (the document lays itself out once, at the end). Tables and rows are opened when their
// first content arrives, so that a paragraph mark before a table leaves no empty paragraph behind.
// Sizes are bounded, and work per row and per table stays small however long the input.
class RichTextBuilder {
public:
    explicit RichTextBuilder(QTextDocument& document);

    void insertText(const QString& text, const QTextCharFormat& format, bool inTable);
    void insertImage(const QTextImageFormat& format, bool inTable);
    void endParagraph(const QTextBlockFormat& format, bool inTable);
    // False when no more tables may be opened: the caller then keeps the cells apart by a tab.
    bool endCell(const QTextBlockFormat& format);
    void endRow();
    // The next paragraph starts a new page; an open paragraph with text ends first, with `format`.
    // Inside a table a page mark means nothing: rows stay together on their page.
    void pageBreak(const QTextBlockFormat& format, bool inTable);

    // The row definition that the next table takes: cell right edges (twips), borders, cell padding.
    // Each cell is at most MaxCellWidth wide.
    void startRowDefinition();
    void addCellEdge(int twips);
    void setRowBorders() { m_rowBorders = true; }
    void setRowGap(int twips) { m_rowGap = twips; }

    // Ends the last paragraph with `format` unless it was ended already, and ends the edit.
    void finish(const QTextBlockFormat& format);

    bool tableAllowed() const { return m_table || m_tables < MaxTables; }
    QTextDocument& document() { return m_document; }

    // Each new table costs time in proportion to the tables before it: rows past this many tables are
    // read as paragraphs. A very long table goes on in a new one, and rows are added in batches.
    static constexpr int MaxTables = 10000;
    static constexpr int MaxTableRows = 10000;
    static constexpr int MaxTableColumns = 64;
    static constexpr int RowBatch = 256;
    static constexpr int DefaultRowGap = 108;
    static constexpr int MaxCellWidth = MaxPaperTwips;

private:
    void enterContent(bool inTable);
    void openTable();
    void trimTable();
    void leaveTable();
    QTextBlockFormat withPageBreak(QTextBlockFormat format) const;

    QTextDocument& m_document;
    QTextCursor m_cursor;
    bool m_paragraphEnded = false;  // the last paragraph ended; the next content opens a new one
    bool m_breakBeforeBlock = false;

    QTextTable* m_table = nullptr;
    int m_row = 0;
    int m_column = 0;
    bool m_cellEnded = false;  // the next content opens the next cell
    bool m_rowEnded = false;   // the next content in the table opens a new row
    int m_tables = 0;

    std::vector<int> m_cellEdges;
    bool m_rowBorders = false;
    int m_rowGap = DefaultRowGap;
};
