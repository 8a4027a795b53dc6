#include "core/print/StraightRichTextPrint.h"

#include "core/print/PrintSettings.h"
#include "core/print/ReportPreview.h"
#include "core/records/ParameterRecord.h"

void PrintRichTextStraight(const QStringList& boldHeading, const QString& rtf)
{
    PrintControl& control = ReportPrintControl();
    control.setTopMarginText(PrintTopMarginText);
    control.setLeftMarginText(PrintLeftMarginText);
    control.setPageOrientation(ParameterArchive.Read.PrintOrientation);
    control.setDocumentFontName(PrintFontName);
    control.setDocumentFontSize(PrintFontSize);
    control.setPreviewMode(false);
    control.beginDocument();
    if (!boldHeading.isEmpty()) {
        control.setDocumentFontBold(true);
        for (const QString& line : boldHeading)
            control.printTextLine(line);
        control.setDocumentFontBold(false);
    }
    control.printRtfText(rtf);
    control.finishDocument();
}
