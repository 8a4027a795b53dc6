/*
 * Stands in for the preview and the printer dialogs with queues that tests fill beforehand, each
 * call taking one answer from the front. A preview answered with true runs the control's print
 * action. The outcome is read from the control afterwards, whichever the answer was.
 */
#include "support/ScriptedPrint.h"

#include "core/print/PageRenderer.h"

PrintOutcome ScriptedPreview::present(PrintControl& control)
{
    shown.push_back(control.document());
    const bool print = !printAnswers.empty() && printAnswers.front();
    if (!printAnswers.empty())
        printAnswers.pop_front();
    if (print)
        control.setDocumentAction(PrintControl::ActionPrintDocument);
    return control.printOutcome();
}

bool ScriptedPrinter::choosePrinter()
{
    ++dialogsShown;
    if (dialogAnswers.empty())
        return false;
    const bool answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    return answer;
}

std::optional<PrintRangeAnswer> ScriptedPrinter::choosePrintRange(const PrintRangeRequest& request)
{
    ++dialogsShown;
    rangeRequests.push_back(request);
    if (rangeAnswers.empty())
        return std::nullopt;
    const std::optional<PrintRangeAnswer> answer = rangeAnswers.front();
    rangeAnswers.pop_front();
    return answer;
}

bool ScriptedPrinter::print(const PageDocument& document)
{
    if (failNextPrint) {
        failNextPrint = false;
        return false;
    }
    printed.push_back(document);
    // The document stays recorded even when writing the PDF fails.
    return pdfPath.isEmpty() || WriteDocumentPdf(document, pdfPath);
}
