#pragma once

#include "core/print/PageComposer.h"
#include "core/print/PageTable.h"

#include <QImage>
#include <QObject>

// What became of a finished document: taken by the printer (sent straight at its end, or printed
// from the preview by a print that succeeded), or not (the preview closed, the printer choice
// cancelled, the print failed).
enum class PrintOutcome { Printed, NotPrinted };

// The print control of the print preview: reports write their document into it line by line; it keeps
// the pages for the preview or sends them to the printer. Members carry the roles' names.
class PrintControl : public QObject {
    Q_OBJECT
public:
    // Values of DocumentAction.
    static constexpr int ActionStartDocument = 3;
    static constexpr int ActionNewPage = 4;
    static constexpr int ActionEndDocument = 6;
    static constexpr int ActionPrintDocument = 11;
    static constexpr int ActionPrintAll = 12;  // the same: the kept document goes to the printer

    // Page set-up, taken when the next document starts. Margins are "NNmm"; other texts are ignored.
    void setTopMarginText(const QString& text);
    void setLeftMarginText(const QString& text);
    void setPageOrientation(int orientation);  // 0 portrait, 1 landscape

    // True keeps the next document for the preview; false prints each document when it ends.
    void setPreviewMode(bool keep) { m_previewMode = keep; }
    bool previewMode() const { return m_previewMode; }

    void setDocumentAction(int action);
    void beginDocument() { setDocumentAction(ActionStartDocument); }
    void finishDocument() { setDocumentAction(ActionEndDocument); }

    // Page set-up in twips, taken when the next document starts: the paper's height (single
    // precision) and width, the paper size code, the margins.
    void setPaperSizeCode(int code) { m_setup.paperSizeCode = code; }
    void setPaperHeight(float twips);
    float paperHeight() const;
    void setPaperWidth(double twips);
    void setLeftMargin(double twips);
    void setTopMargin(double twips);
    void setBottomMargin(double twips);

    void setDocumentFontName(const QString& name);
    void setDocumentFontSize(double points);
    void setDocumentFontBold(bool bold);
    void setDocumentFontItalic(bool italic);
    void setDocumentFontStrikethru(bool strikethru);
    void setDocumentFontUnderline(bool underline);

    // A table of fixed cells (PageTable) at the top-left corner of the page's printable area:
    // started, given its shape, alignment and cell texts, then drawn on the current page by
    // endTable with the border set at that moment.
    void setTableBorder(int border) { m_table.border = border; }
    void startTable();
    void setTableColumns(int columns) { m_table.columns = columns; }
    void setTableRows(int rows) { m_table.rows = rows; }
    void setTableColumnWidth(double twips) { m_table.columnWidth = twips; }
    void setTableRowHeight(double twips) { m_table.rowHeight = twips; }
    void setTableAlignment(int code) { m_table.alignment = code; }
    void setTableCellText(int row, int column, const QString& text);
    void endTable();

    // Appends one line at the current position (a document is started first when none is open).
    void printTextLine(const QString& text);
    // True when `lines` more lines fit on the current page of the open document: a line that does
    // not fit goes on a new page of its own accord.
    bool linesFit(int lines) const { return m_open && m_composer.fits(lines); }
    // Draws a picture on the current page with its top-left corner at (left, top), in twips from
    // the paper's corner, at its natural size (its pixels at the resolution the picture carries); a
    // picture that would pass the paper's right or bottom edge is shrunk, keeping its proportions, so
    // that all of it is printed. A document is started first when none is open.
    void placePicture(const QImage& picture, double left, double top);
    // Prints a block of rich text (RTF; any other text prints as it stands) with its formatting, from
    // the current position in the page area of the margins and orientation, flowing over pages.
    void printRtfText(const QString& rtf);

    double previewZoom() const { return m_zoom; }
    void setPreviewZoom(double percent);
    int previewPageNumber() const { return m_pageShown; }
    void setPreviewPageNumber(int page);
    int documentPageCount() const { return m_composer.document().pageCount(); }
    int previewPageLimit() const { return std::max(1, documentPageCount()); }

    // Shows the printer-choice dialog; true when a printer was confirmed.
    bool choosePrinterDialog();

    const PageDocument& document() const { return m_composer.document(); }
    bool documentOpen() const { return m_open; }
    // Printed once a print of the document since its start got to the printer.
    PrintOutcome printOutcome() const { return m_printed ? PrintOutcome::Printed : PrintOutcome::NotPrinted; }

    static constexpr double MinimumZoom = 10;
    static constexpr double MaximumZoom = 400;

signals:
    void documentEnded();
    void zoomChanged();
    void pageShownChanged();

private:
    void startDocument();
    void endDocument();
    void sendToPrinter();

    void fontChanged();

    PageSetup m_setup;
    PrintFont m_font{QStringLiteral("Courier New"), 10, false};
    PageTable m_table;
    bool m_tableOpen = false;
    bool m_previewMode = false;
    bool m_open = false;
    bool m_printed = false;
    PageComposer m_composer;
    double m_zoom = 100;
    int m_pageShown = 1;
};
