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
    StartSettingsDocument(ReportPrintControl(), m_preview);
    m_page = 1;
    printHeading();
}

void ReportSequence::printHeading()
{
    const QStringList heading = m_heading(m_page);
    for (const QString& line : heading)
        ReportPrintControl().printTextLine(line);
    m_lines = static_cast<int>(heading.size());
}

void ReportSequence::printLine(const QString& text)
{
    ReportPrintControl().printTextLine(text);
    ++m_lines;
}

void ReportSequence::printUncountedLine(const QString& text)
{
    ReportPrintControl().printTextLine(text);
}

void ReportSequence::printItem(const QStringList& lines)
{
    for (const QString& line : lines)
        printLine(line);
    breakPageIfFull();
}

bool ReportSequence::breakPageIfFull()
{
    if (m_lines <= m_linesPerPage.value_or(PrintLinesPerPage))
        return false;
    PrintControl& control = ReportPrintControl();
    control.printTextLine(m_closingRule);
    control.setDocumentAction(PrintControl::ActionNewPage);
    ++m_page;
    printHeading();
    return true;
}

void ReportSequence::restartPages()
{
    ReportPrintControl().setDocumentAction(PrintControl::ActionNewPage);
    m_page = 1;
    printHeading();
}

void ReportSequence::finish(const QStringList& totals, Totals place)
{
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
    if (m_preview)
        ShowReportPreview();
    else
        control.setPreviewMode(false);
}

void ReportSequence::abandon()
{
    DiscardReportPrintControl();
    ShowArrowPointer();
    m_writing = false;
}
