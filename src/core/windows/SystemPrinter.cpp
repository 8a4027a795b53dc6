/*
 * Prints to an installed printer or, when the system lists none, to a PDF file. Choosing, printing
 * and measuring each check for printers anew, so they follow what is installed at that moment. A
 * PDF path chosen beforehand serves one print only.
 */
#include "core/windows/SystemPrinter.h"

#include "core/RunValues.h"
#include "core/dialogs/SystemDialogs.h"
#include "core/messages/ShowMessage.h"
#include "core/print/PageRenderer.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinterInfo>

namespace {

bool noPrinterInstalled()
{
    return QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace

SystemPrinter::SystemPrinter()
{
    SetPrinterPort(this);
}

SystemPrinter::~SystemPrinter()
{
    SetPrinterPort(nullptr);
}

bool SystemPrinter::choosePdfFile()
{
    FileDialogRequest request;
    request.save = true;
    request.title = QStringLiteral("Stampa su file PDF");
    request.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    request.defaultExtension = QStringLiteral("pdf");
    request.initialFolder = DataPath;
    request.flags = FileDialogFlags::OverwritePrompt | FileDialogFlags::HideReadOnly | FileDialogFlags::PathMustExist;
    const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(request);
    // A cancelled dialog empties the path, dropping an earlier choice too.
    m_pdfFile = answer ? answer->path : QString();
    return !m_pdfFile.isEmpty();
}

bool SystemPrinter::choosePrinter()
{
    if (noPrinterInstalled())
        return choosePdfFile();
    QPrintDialog dialog(&m_printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool SystemPrinter::print(const PageDocument& document)
{
    bool printed = false;
    if (noPrinterInstalled()) {
        // Asks only when no path is waiting; a cancel here returns false without the error message
        // below.
        if (m_pdfFile.isEmpty() && !choosePdfFile())
            return false;
        printed = WriteDocumentPdf(document, m_pdfFile);
        // Cleared after a failed write as well, so the next print asks again.
        m_pdfFile.clear();
    } else {
        // Puts the origin at the paper's corner instead of the margins, in line with the full
        // width that paperWidth reports.
        m_printer.setFullPage(true);
        printed = PaintDocument(document, m_printer);
    }
    if (!printed)
        ShowMessage(QStringLiteral("Impossibile completare la stampa."), MessageStyle::Exclamation, QString());
    return printed;
}

double SystemPrinter::paperWidth() const
{
    if (noPrinterInstalled())
        return PrinterPort::paperWidth();
    // In points, 72 to the inch: upright A4 gives 595.
    return m_printer.pageLayout().fullRect(QPageLayout::Point).width();
}
