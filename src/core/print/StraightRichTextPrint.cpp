/*
 * Prints through one control in a fixed order: start the document, headings, RTF text, finish.
 */
#include "core/print/StraightRichTextPrint.h"

#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"

void PrintRichTextStraight(const QStringList& boldHeading, const QString& rtf)
{
    PrintControl& control = ReportPrintControl();
    StartSettingsDocument(control, false);
    if (!boldHeading.isEmpty()) {
        control.setDocumentFontBold(true);
        for (const QString& line : boldHeading)
            control.printTextLine(line);
        // Bold stays set on the control, so it ends before the RTF.
        control.setDocumentFontBold(false);
    }
    control.printRtfText(rtf);
    control.finishDocument();
}
