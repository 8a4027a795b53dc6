#include "vat/SettlementRun.h"

#include "core/ScreenPointer.h"
#include "core/counters/DefinitivePrint.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/entry/VatMonthsClosing.h"
#include "core/messages/ShowMessage.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "vat/SettlementLayout.h"
#include "vat/VatBalanceStore.h"

namespace {

const QString ReplaceQuestion = QStringLiteral(
    "Risulta già registrato il saldo iva di questo periodo o di un periodo successivo. Registrare il nuovo saldo?");

// The document written whole, then shown or sent; what became of it.
PrintOutcome printDocument(const QStringList& lines, bool preview)
{
    PrintControl& control = ReportPrintControl();
    // Kept in the control until its end, also when it goes straight to the printer: the page
    // model breaks the full pages.
    StartSettingsDocument(control, true);
    for (const QString& line : lines)
        control.printTextLine(line);
    control.setDocumentAction(PrintControl::ActionEndDocument);
    ShowArrowPointer();
    if (preview)
        return ShowReportPreview();
    control.setPreviewMode(false);
    control.setDocumentAction(PrintControl::ActionPrintDocument);
    return control.printOutcome();
}

// What a definitive settlement holds from before its reads to its end: the counter "liqiva", taken
// without waiting, and the months it closes.
class SettlementClose {
public:
    SettlementClose() = default;
    SettlementClose(const SettlementClose&) = delete;
    SettlementClose& operator=(const SettlementClose&) = delete;
    ~SettlementClose()
    {
        m_months.reset();
        if (m_counterHeld)
            UnlockCounter(VatSettledCounter);
    }

    // Nothing when held; otherwise how the run ends, the user told why.
    std::optional<SettlementOutcome> hold(int lastMonth)
    {
        m_counterHeld = TryLockCounter(VatSettledCounter);
        if (m_counterHeld && m_months.emplace(VatSettledCounter, lastMonth).held())
            return std::nullopt;
        if (LastArchiveStatus == ArchiveStatus::Locked) {
            if (m_counterHeld)
                ShowPostingAwaitingAnswer();
            else
                ShowDefinitivePrintBusy();
            return SettlementOutcome::Busy;
        }
        ShowDefinitivePrintNotRecorded();
        return SettlementOutcome::NotPrinted;
    }

private:
    bool m_counterHeld = false;
    std::optional<VatMonthsClosing> m_months;
};

} // namespace

SettlementOutcome RunPeriodicSettlement(const SettlementRequest& request, bool definitive, bool preview)
{
    if (request.ventilation && request.takingsAmount <= Money()) {
        ShowMessage(QStringLiteral("Non è stato inserito l'importo"), MessageStyle::Exclamation, QStringLiteral("Errore"));
        return SettlementOutcome::NoAmount;
    }
    ShowHourglassPointer();
    const int lastMonth = request.span == SettlementSpan::Quarter ? 3 * request.quarter : request.month;
    SettlementClose close;
    if (definitive && PeriodElement(request) > 0) {
        if (const std::optional<SettlementOutcome> refused = close.hold(lastMonth)) {
            ShowArrowPointer();
            return *refused;
        }
    }
    const std::optional<SettlementFigures> figures = GatherSettlementFigures(request);
    ShowArrowPointer();
    if (!figures)
        return SettlementOutcome::ReadFailed;
    for (const QString& code : figures->unknownCodes) {
        ShowMessage(QStringLiteral("Il codice iva ") + code + QStringLiteral(" non risulta più registrato nella tabella iva."),
                    MessageStyle::Exclamation, QStringLiteral("Errore"));
    }
    const SettlementSummary summary = SummariseSettlement(request, *figures);
    const bool stores = definitive && summary.element > 0;
    if (stores && StoringReplacesBalance(request, *figures, summary)
        && ShowMessage(ReplaceQuestion, MessageStyle::QuestionNo, QStringLiteral("Attenzione")) != MessageResult::Yes)
        return SettlementOutcome::Declined;

    ShowHourglassPointer();
    const PrintOutcome printed = printDocument(SettlementDocumentLines(request, *figures, summary), preview);
    if (printed != PrintOutcome::Printed) {
        if (stores)
            ShowDefinitivePrintNotRecorded();
        return SettlementOutcome::NotPrinted;
    }
    if (stores && !StoreSettlementForGood(summary.element, FourDecimalToDouble(summary.carried), lastMonth))
        return SettlementOutcome::NotStored;
    return SettlementOutcome::Printed;
}
