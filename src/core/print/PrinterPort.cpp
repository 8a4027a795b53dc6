/*
 * Holds the one port that printing goes through, with a fallback that declines every choice and
 * print, and brackets a series of jobs on it.
 */
#include "core/print/PrinterPort.h"

#include <QFileInfo>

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

QString SeriesJobFilePath(const QString& chosen, const QString& jobName)
{
    const QFileInfo file(chosen);
    const QString suffix = file.suffix();
    // Only the last suffix is split off, its dot included: "a.tar.gz" with job "7" gives
    // "a.tar_7.gz".
    const QString base = suffix.isEmpty() ? chosen : chosen.left(chosen.size() - suffix.size() - 1);
    const QString extension = suffix.isEmpty() ? QString() : u'.' + suffix;
    return jobName.isEmpty() ? chosen : base + u'_' + jobName + extension;
}

// The port is bound here, so begin and end reach the same one even if another is installed
// meanwhile; it must outlive the series.
PrintJobSeries::PrintJobSeries() : m_port(CurrentPrinterPort())
{
    m_port.beginJobSeries();
}

PrintJobSeries::~PrintJobSeries()
{
    m_port.endJobSeries();
}

void PrintJobSeries::nameNextJob(const QString& name)
{
    m_port.nameNextJob(name);
}
