#include "core/print/PrinterPort.h"

#include "core/print/PageRenderer.h"

namespace {

class NoPrinter : public PrinterPort {
public:
    bool choosePrinter() override { return false; }
    bool print(const PageDocument&) override { return false; }
};

NoPrinter none;
PrinterPort* current = &none;

} // namespace

void SetPrinterPort(PrinterPort* port)
{
    current = port ? port : &none;
}

PrinterPort& CurrentPrinterPort()
{
    return *current;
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

bool ScriptedPrinter::print(const PageDocument& document)
{
    printed.push_back(document);
    return pdfPath.isEmpty() || WriteDocumentPdf(document, pdfPath);
}
