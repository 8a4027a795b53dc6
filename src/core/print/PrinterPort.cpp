#include "core/print/PrinterPort.h"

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
