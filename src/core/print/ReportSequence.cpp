/*
 * Writes a report page by page into the shared print control, counting lines to decide where pages
 * end. The calls run begin, then the printing methods, then end and output, or finish for both.
 * Two counters work side by side: m_lines is held against the page length, while m_bodyLines tells
 * whether anything stands under the heading. The control stays in preview mode while writing, so
 * ending the document does not print it; output does that.
 */
#include "core/print/ReportSequence.h"

#include "core/ScreenPointer.h"
#include "core/print/PrintSettings.h"
#include "core/print/ReportPreview.h"
#include "core/records/ParameterRecord.h"

void StartSettingsDocument(PrintControl& control, bool preview)
{
    control.setTopMarginText(PrintTopMarginText);
    control.setLeftMarginText(PrintLeftMarginText);
    control.setPageOrientation(ParameterArchive.Read.PrintOrientation);
    // The control outlives the reports: one that stopped in preview mode must not keep the next
    // report from the printer.
    control.setPreviewMode(preview);
    // The margins and orientation must be set before this action, which hands them to the
    // composer; the font may follow, since a font change reaches an open document.
    control.setDocumentAction(PrintControl::ActionStartDocument);
    control.setDocumentFontName(PrintFontName);
    control.setDocumentFontSize(PrintFontSize);
}

ReportSequence::ReportSequence(bool preview, Heading heading, QString closingRule)
    : m_preview(preview), m_heading(std::move(heading)), m_closingRule(std::move(closingRule))
{
}

ReportSequence::~ReportSequence()
{
    // A report that stops before its end leaves no wait pointer behind.
    if (m_writing)
        ShowArrowPointer();
}

void ReportSequence::begin()
{
    ShowHourglassPointer();
    m_writing = true;
    // Kept in the control until output(), also when it goes straight to the printer.
    StartSettingsDocument(ReportPrintControl(), true);
    m_page = 1;
    m_pagesStarted = 1;
    printHeading();
}

void ReportSequence::printHeading()
{
    printHeadingLines(m_heading(m_page));
}

void ReportSequence::printHeadingLines(const QStringList& heading)
{
    for (const QString& line : heading)
        ReportPrintControl().printTextLine(line);
    // Heading lines use up the page length, but m_bodyLines starts at zero, so a page holding only
    // its heading is not broken by makeRoom.
    m_lines = static_cast<int>(heading.size());
    m_bodyLines = 0;
}

void ReportSequence::makeRoom(qsizetype lines)
{
    // The extra line is for the closing rule. The test on m_bodyLines lets a block taller than the
    // paper start under the heading instead of leaving a page with a heading alone.
    if (m_keepOnPaper && m_bodyLines > 0 && !ReportPrintControl().linesFit(int(lines) + 1))
        breakPage();
}

void ReportSequence::printLine(const QString& text)
{
    printUncountedLine(text);
    ++m_lines;
}

void ReportSequence::printUncountedLine(const QString& text)
{
    makeRoom(1);
    ReportPrintControl().printTextLine(text);
    ++m_bodyLines;
}

void ReportSequence::printItem(const QStringList& lines)
{
    printBlock(lines);
    breakPageIfFull();
}

void ReportSequence::printBlock(const QStringList& lines)
{
    // Room is sought for the whole block at once; the test in printLine then splits only a block
    // that is too tall for a page.
    makeRoom(lines.size());
    for (const QString& line : lines)
        printLine(line);
}

bool ReportSequence::breakPageIfFull()
{
    // The break comes after the limit is passed: with 65 lines per page, a count of 65 stays and
    // 66 breaks.
    if (m_lines <= m_linesPerPage.value_or(PrintLinesPerPage))
        return false;
    breakPage();
    return true;
}

void ReportSequence::breakPage()
{
    ReportPrintControl().printTextLine(m_closingRule);
    newPage();
}

void ReportSequence::restartPages()
{
    // From zero, newPage asks for heading 1 and startPage raises the number to 1, while
    // m_pagesStarted keeps counting across parts.
    m_page = 0;
    newPage();
}

void ReportSequence::newPage()
{
    startPage(m_heading(m_page + 1));
}

void ReportSequence::startPage(const QStringList& heading)
{
    ReportPrintControl().setDocumentAction(PrintControl::ActionNewPage);
    ++m_page;
    ++m_pagesStarted;
    printHeadingLines(heading);
}

PrintOutcome ReportSequence::finish(const QStringList& totals, Totals place)
{
    end(totals, place);
    return output();
}

// Three totals with a rule ask for four lines, and without a rule for three, because one is taken
// off before makeRoom adds its own.
void ReportSequence::end(const QStringList& totals, Totals place)
{
    // The totals stay on one page with their rule; makeRoom keeps a line for a rule itself.
    if (!totals.isEmpty())
        makeRoom(place == Totals::WithoutClosingRule ? totals.size() - 1 : totals.size());
    PrintControl& control = ReportPrintControl();
    if (place == Totals::AfterClosingRule)
        control.printTextLine(m_closingRule);
    for (const QString& line : totals)
        control.printTextLine(line);
    if (place == Totals::BeforeClosingRule)
        control.printTextLine(m_closingRule);
    control.setDocumentAction(PrintControl::ActionEndDocument);
    ShowArrowPointer();
    m_writing = false;
}

bool ReportSequence::linesSpilledOverPages() const
{
    // Ask this between end and output: a shown preview discards the control, and a new one has
    // lost the report's pages.
    return ReportPrintControl().documentPageCount() > m_pagesStarted;
}

PrintOutcome ReportSequence::output()
{
    if (m_preview)
        return ShowReportPreview();
    PrintControl& control = ReportPrintControl();
    // Unlike the preview, this path keeps the control and its document after printing.
    control.setPreviewMode(false);
    control.setDocumentAction(PrintControl::ActionPrintDocument);
    return control.printOutcome();
}

void ReportSequence::abandon()
{
    DiscardReportPrintControl();
    ShowArrowPointer();
    m_writing = false;
}
