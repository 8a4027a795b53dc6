#include "core/isam/StatusReport.h"

#include "core/RunValues.h"
#include "core/files/OwnFiles.h"
#include "core/isam/ArchiveStatus.h"
#include "core/isam/Isam.h"
#include "core/isam/RefusedWrites.h"
#include "core/isam/SideFiles.h"
#include "core/isam/WorkUnit.h"
#include "core/messages/ShowMessage.h"
#include "core/text/SignPositionText.h"

#include <QTime>

#include <utility>

namespace {

struct FixedText {
    std::int16_t status;
    const char* text;
    const char* title;
};

// Tested in this order before the detail box.
constexpr FixedText fixedTexts[] = {
    {12, "OUT OF MEMORY", ""},
    {11, "DISCO PIENO", "Errore"},
    {13, "ERRORE DOS", "Errore"},
    {14, "ERRORE DISCO", "Errore"},
    {18, "TROPPI FILE APERTI", "Errore"},
};

struct HeldReport {
    bool held = false;
    std::int16_t status = 0;
    ArchiveCallSite site;
    bool refused = false;  // a write the system refused
    QString cause;         // what stood in the way, when the engine found it (a side file)
};

HeldReport& heldReport()
{
    static HeldReport report;
    return report;
}

} // namespace

QString ArchiveOperationText(int operation)
{
    static const char* const texts[] = {"creazione archivi", "apertura file", "chiusura file", "registrazione dati",
                                        "lettura dati", "cancellazione dati", "cancellazione archivi"};
    if (operation < 1 || operation > 7)
        return {};
    return QString::fromUtf8(texts[operation - 1]);
}

QString ArchiveNumberName(int archive)
{
    static const char* const names[] = {
        "piano conti", "ct", "azienda", "progressivi", "iva vendite", "iva acquisti", "iva corrisp.",
        "mov. contabili", "codici iva", "auto prima nota", "saldi iva", "documenti", "fatt.", "magazzino",
        "movim. magazzino", "agente", "scad. clienti rd", "scad. clienti rb", "scad. fornitori", "codici pag.",
        "agenda", "parametri", "modulo", "scelta modulo", "tt", "schema documento", "bilancio cee", "lifo",
        "modulo rb", "prodotto finito", "componente", "movimento componenti", "facil.", "beni amm.",
        "ritenute acconto", "bilancio prev."};
    if (archive >= 1 && archive <= 36)
        return QString::fromUtf8(names[archive - 1]);
    switch (archive) {
    case 47: return QStringLiteral("param. notes");
    case 48: return QStringLiteral("notes");
    case 49: return QStringLiteral("iva sospesa");
    case 50: return QStringLiteral("bilancio pers.");
    case 51: return QStringLiteral("NX");
    case 52: return QStringLiteral("DX");
    default: return {};
    }
}

QString EventLogPath()
{
    return DataPath + CurrentYear + CompanyCode + QStringLiteral("--.isx");
}

namespace {

bool writes(int operation)
{
    using namespace ArchiveOperation;
    return operation == Create || operation == Write || operation == Delete || operation == Erase;
}

void logReport(std::int16_t status, int operation, int archive, int position, const QString& cause = QString())
{
    LogMessageText = QStringLiteral("Errore: ") + SignPositionText(status) + QStringLiteral(" Operazione: ")
        + ArchiveOperationText(operation) + QStringLiteral(" Archivio: ") + ArchiveNumberName(archive) + QStringLiteral(" Posizione: ")
        + SignPositionText(position);
    if (!cause.isEmpty())
        LogMessageText += u' ' + cause;
    WriteLogEntry();
}

void report(std::int16_t status, int operation, int archive, int position, bool refused)
{
    Beep();
    // A write the system refused is told as the write it was, also where it came at a lock or a
    // read taken to write, and its fixed text is followed in the same box, on the next line (the
    // box's height holds no more), by the words that say which archive was refused and what was
    // not saved.
    if (refused && !writes(operation))
        operation = ArchiveOperation::Write;
    const QString operationText = ArchiveOperationText(operation);
    const QString archiveName = ArchiveNumberName(archive);
    // A wait for another copy that gave up is told in words before its detail box.
    if (status == ArchiveStatus::Locked && work_unit::takeOutlasted())
        ShowMessage(OutlastedText(archiveName, work_unit::patienceSeconds()), MessageStyle::Stop, QStringLiteral("Errore"));
    for (const FixedText& fixed : fixedTexts) {
        if (fixed.status == status) {
            QString text = QString::fromUtf8(fixed.text);
            if (refused)
                text += u'\r' + RefusedWriteText(archiveName, status);
            ShowMessage(text, MessageStyle::Stop, QString::fromUtf8(fixed.title));
            break;
        }
    }
    if (status != 4) {
        const QString detail = QStringLiteral("Errore: ") + SignPositionText(status) + u'\r' + QStringLiteral("Operazione: ")
            + operationText + u'\r' + QStringLiteral("Archivio: ") + archiveName + u'\r' + QStringLiteral("Posizione: ")
            + SignPositionText(position);
        ShowMessage(detail, MessageStyle::Exclamation, QStringLiteral("Errore durante operazione sugli archivi"));
    }
    logReport(status, operation, archive, position);
}

// One box tells the cause the caller or the engine found, and the log entry ends with it.
void reportCause(std::int16_t status, const ArchiveCallSite& site, const QString& cause)
{
    refused_writes::forget();
    Beep();
    ShowMessage(cause, MessageStyle::Stop, QStringLiteral("Errore durante operazione sugli archivi"));
    logReport(status, site.operation, site.archive, site.position, cause);
}

} // namespace

void ReportArchiveError(int operation, int archive, int position)
{
    const std::int16_t status = LastArchiveStatus;
    if (status == 0)
        return;
    // A side file of an archive that stood in the way is told as it is, and looked at now, before
    // a rollback changes what stands there.
    const QString cause = side_files::takeText();
    const bool refused = refused_writes::take(status) && cause.isEmpty();
    if (VmxInWork()) {
        HeldReport& held = heldReport();
        if (!held.held)
            held = {true, status, {operation, archive, position}, refused, cause};
        return;
    }
    if (!cause.isEmpty()) {
        reportCause(status, {operation, archive, position}, cause);
        return;
    }
    report(status, operation, archive, position, refused);
}

void ReportArchiveError(const ArchiveCallSite& site)
{
    ReportArchiveError(site.operation, site.archive, site.position);
}

void ReportArchiveError(const ArchiveCallSite& site, const QString& cause)
{
    if (cause.isEmpty() || VmxInWork() || LastArchiveStatus == 0) {
        ReportArchiveError(site);
        return;
    }
    side_files::forget();
    reportCause(LastArchiveStatus, site, cause);
}

bool ReportSideFileInTheWay()
{
    if (!side_files::noted())
        return false;
    reportCause(ArchiveStatus::IoError, {ArchiveOperation::Read, 0, 0}, side_files::takeText());
    return true;
}

bool HoldsArchiveError()
{
    return heldReport().held;
}

void ShowHeldArchiveError()
{
    const HeldReport held = std::exchange(heldReport(), HeldReport{});
    if (!held.held)
        return;
    LastArchiveStatus = held.status;
    refused_writes::forget();  // the held report carries its own refusal: later calls' notes are not its
    side_files::forget();
    if (!held.cause.isEmpty()) {
        reportCause(held.status, held.site, held.cause);
        return;
    }
    report(held.status, held.site.operation, held.site.archive, held.site.position, held.refused);
}

void DropHeldArchiveError()
{
    heldReport() = HeldReport{};
}

void WriteLogEntry()
{
    const QByteArray rule = "---------------\r\n";
    const QByteArray entry = rule + (TodayText + u' ' + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))).toUtf8()
        + "\r\n" + LogMessageText.toUtf8() + "\r\n" + rule;
    own_files::append(EventLogPath(), entry);
}
