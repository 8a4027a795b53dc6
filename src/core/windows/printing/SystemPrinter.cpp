#include "core/windows/printing/SystemPrinter.h"

#include "core/dialogs/SystemDialogs.h"
#include "core/messages/ShowMessage.h"
#include "core/print/PageRenderer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <algorithm>

namespace {

bool noPrinterInstalled()
{
    return QPrinterInfo::availablePrinterNames().isEmpty();
}

} // namespace

bool PrintOnChosenPrinter(const PageDocument& document, QPrinter& printer)
{
    // Qt's own PDF output would write the file by its name, through any link standing there.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return WriteDocumentPdf(document, printer.outputFileName());
    printer.setFullPage(true);
    return PaintDocument(document, printer);
}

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
    request.initialFolder = m_pdfFolder.folder();
    request.flags = FileDialogFlags::OverwritePrompt | FileDialogFlags::HideReadOnly | FileDialogFlags::PathMustExist;
    const std::optional<FileDialogAnswer> answer = CurrentSystemDialogs().chooseFile(request);
    m_pdfFile = answer ? answer->path : QString();
    m_pdfFolder.remember(m_pdfFile);
    return !m_pdfFile.isEmpty();
}

bool SystemPrinter::choosePrinter()
{
    if (noPrinterInstalled())
        return choosePdfFile();
    QPrintDialog dialog(&m_printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

std::optional<PrintRangeAnswer> SystemPrinter::choosePrintRange(const PrintRangeRequest& request)
{
    if (noPrinterInstalled())
        return PrinterPort::choosePrintRange(request);  // the PDF file, one copy of every page
    m_printer.setCopyCount(request.copies);
    m_printer.setFromTo(request.fromPage, request.toPage);
    m_printer.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&m_printer, QApplication::activeWindow());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCollateCopies
                      | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(request.minPage, request.maxPage);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintRangeAnswer answer;
    answer.copies = std::max(1, m_printer.copyCount());
    answer.pageRange = m_printer.printRange() == QPrinter::PageRange;
    answer.fromPage = answer.pageRange ? m_printer.fromPage() : request.minPage;
    answer.toPage = answer.pageRange ? m_printer.toPage() : request.maxPage;
    answer.printerMakesCopies = m_printer.supportsMultipleCopies();
    if (!answer.printerMakesCopies)
        m_printer.setCopyCount(1);
    // The page model holds only the pages to print: the printer prints all it is sent.
    m_printer.setPrintRange(QPrinter::AllPages);
    m_printer.setFromTo(0, 0);
    return answer;
}

void SystemPrinter::beginJobSeries()
{
    m_series = Series{.running = true};
}

void SystemPrinter::nameNextJob(const QString& name)
{
    m_series.jobName = name;
}

void SystemPrinter::endJobSeries()
{
    m_series = Series{};
}

// A cancelled file choice or a file that cannot be written ends the series' output: the user is
// neither asked again nor told again for every recipient left.
bool SystemPrinter::printSeriesPdf(const PageDocument& document)
{
    if (m_series.stopped)
        return false;
    if (m_series.chosenFile.isEmpty()) {
        if (!choosePdfFile()) {
            m_series.stopped = true;
            return false;
        }
        m_series.chosenFile = m_pdfFile;
        m_pdfFile.clear();
    }
    const QString path = SeriesJobFilePath(m_series.chosenFile, m_series.jobName);
    // The file dialog asked about the chosen name only: the files of an earlier series under the
    // same name are replaced only when the user says so, once for the series.
    if (!m_series.replacing && QFileInfo::exists(path)) {
        const int answer = ShowMessage(QStringLiteral("Il file ") + QDir::toNativeSeparators(path)
                                           + QStringLiteral(" esiste già.\nSostituire i file esistenti?"),
                                       MessageStyle::QuestionNo, QString());
        if (answer != MessageResult::Yes) {
            m_series.stopped = true;
            return false;
        }
        m_series.replacing = true;
    }
    if (WriteDocumentPdf(document, path))
        return true;
    m_series.stopped = true;
    ShowMessage(QStringLiteral("Impossibile completare la stampa."), MessageStyle::Exclamation, QString());
    return false;
}

bool SystemPrinter::print(const PageDocument& document)
{
    if (m_series.running && noPrinterInstalled())
        return printSeriesPdf(document);
    bool printed = false;
    if (noPrinterInstalled()) {
        if (m_pdfFile.isEmpty() && !choosePdfFile())
            return false;
        printed = WriteDocumentPdf(document, m_pdfFile);
        m_pdfFile.clear();
    } else {
        printed = PrintOnChosenPrinter(document, m_printer);
        // Copies asked for one document are not made again of the next.
        m_printer.setCopyCount(1);
    }
    if (!printed)
        ShowMessage(QStringLiteral("Impossibile completare la stampa."), MessageStyle::Exclamation, QString());
    return printed;
}

double SystemPrinter::paperWidth() const
{
    if (noPrinterInstalled())
        return PrinterPort::paperWidth();
    return m_printer.pageLayout().fullRect(QPageLayout::Point).width();
}
