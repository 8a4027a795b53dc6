#pragma once

#include "core/print/PrintControl.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Starts a document on `control` as the text reports do: margins from the print settings, the
// orientation of the parameters, the preview choice, then the print font.
void StartSettingsDocument(PrintControl& control, bool preview);

// The order of calls every text report follows, on the preview window's print control: the wait
// pointer while the pages are written, page set-up from the print settings, the heading on every
// page, the line counter against PrintLinesPerPage with a closing rule at each break, the totals,
// the end of the document, then the preview or the straight print, whose outcome the report gets
// back. The document is kept in the control until its output, so a report may look at the whole
// of it before anything reaches the printer.
class ReportSequence {
public:
    using Heading = std::function<QStringList(int page)>;

    // `preview` is the report's own "Anteprima di stampa" choice.
    ReportSequence(bool preview, Heading heading, QString closingRule);
    ~ReportSequence();
    ReportSequence(const ReportSequence&) = delete;
    ReportSequence& operator=(const ReportSequence&) = delete;

    // Set-up (margins, the orientation of the parameters), start of the document, the print font and
    // the heading of page 1.
    void begin();
    // From now on a line never goes over the paper's edge onto a page without its heading,
    // whatever the counter says: a page whose paper is full ends as a counted one does, with the
    // closing rule, and the next page carries its heading.
    void keepPagesOnThePaper() { m_keepOnPaper = true; }
    // One counted line.
    void printLine(const QString& text);
    // One line the counter leaves out (a spacer the page may carry beyond its lines).
    void printUncountedLine(const QString& text);
    // The lines of one item, on one page, then the page break if the counter passed the page's lines.
    void printItem(const QStringList& lines);
    // Counted lines kept on one page, without a page test after them (a totals block).
    void printBlock(const QStringList& lines);
    // When the counter exceeds PrintLinesPerPage: the closing rule, a new page, its heading.
    bool breakPageIfFull();
    // A page length of the report's own in place of PrintLinesPerPage.
    void setLinesPerPage(int lines) { m_linesPerPage = lines; }
    // A new page whose numbering starts again at 1, with its heading: the next part of a report
    // that numbers the pages of each part apart (one account's card after another's).
    void restartPages();
    // A new page now, with `heading` in place of the page heading (a page of totals); the counter
    // starts again at its lines.
    void startPage(const QStringList& heading);
    // A new page, numbered on, with its heading and no closing rule on the page before: the next
    // section of a report whose sections each start a page and end with lines of their own.
    void newPage();
    // Where the closing rule of the last page stands: after the totals, or before them (the
    // totals then end the document).
    enum class Totals { BeforeClosingRule, AfterClosingRule, WithoutClosingRule };
    // The totals lines and the closing rule, the end of the document, then its output.
    PrintOutcome finish(const QStringList& totals, Totals place = Totals::BeforeClosingRule);
    // The first half of finish: the totals, the closing rule and the end of the document, which
    // waits in the control for `output`.
    void end(const QStringList& totals, Totals place = Totals::BeforeClosingRule);
    // True when the ended document has more pages than the report started: some page held more
    // lines than the paper, and the print control carried the rest onto a page of its own, without
    // the heading the report gives each page.
    bool linesSpilledOverPages() const;
    // The second half: the preview when it was chosen, else the printer.
    PrintOutcome output();
    // Drops the document written so far, unshown and unprinted: a report whose reading failed
    // half-way gives no pages that could pass for whole ones.
    void abandon();

    int pageNumber() const { return m_page; }
    int lineCount() const { return m_lines; }

private:
    void printHeading();
    void printHeadingLines(const QStringList& heading);
    void breakPage();
    // A new page first when the paper has no room left for `lines` more lines and the closing rule.
    void makeRoom(qsizetype lines);

    bool m_preview;
    Heading m_heading;
    QString m_closingRule;
    int m_page = 1;
    int m_pagesStarted = 1;  // every page begun, also those numbered again from 1
    int m_lines = 0;
    int m_bodyLines = 0;  // lines under the heading of the current page, counted or not
    bool m_keepOnPaper = false;
    std::optional<int> m_linesPerPage;  // none: PrintLinesPerPage
    bool m_writing = false;  // between begin() and the end of the document: the wait pointer is on
};
