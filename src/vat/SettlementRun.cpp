#include "vat/SettlementRun.h"

#include "core/ScreenPointer.h"
#include "core/dates/MonthNames.h"
#include "core/counters/DefinitivePrint.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/entry/VatMonthsClosing.h"
#include "core/messages/ShowMessage.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "vat/SettlementLayout.h"
#include "vat/VatBalanceStore.h"

#include <memory>
#include <utility>
#include <vector>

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
// without waiting, and the months it closes. Everything goes before the box that tells how the run
// ended, so that a user who leaves it open keeps no other copy out of the months.
class SettlementClose {
public:
    SettlementClose() = default;
    SettlementClose(const SettlementClose&) = delete;
    SettlementClose& operator=(const SettlementClose&) = delete;
    ~SettlementClose() { letGo(); }

    // Nothing when taken; otherwise how the run ends, the user told why.
    std::optional<SettlementOutcome> takeCounter()
    {
        m_counterHeld = TryLockCounter(VatSettledCounter);
        if (m_counterHeld)
            return std::nullopt;
        return giveUp(ShowDefinitivePrintBusy);
    }

    // The same, for months 1 to `lastMonth`.
    std::optional<SettlementOutcome> holdMonths(int lastMonth)
    {
        m_months = HoldVatMonths(VatSettledCounter, lastMonth);
        if (m_months)
            return std::nullopt;
        return giveUp(ShowPostingAwaitingAnswer);
    }

    bool holdsMonths() const { return m_months != nullptr; }
    // The months only; the counter stays, so that no other copy settles meanwhile.
    void letGoMonths() { m_months.reset(); }

    void letGo()
    {
        m_months.reset();
        if (std::exchange(m_counterHeld, false))
            UnlockCounter(VatSettledCounter);
    }

private:
    // `whenLocked` says why when another copy holds what was asked.
    SettlementOutcome giveUp(void (*whenLocked)())
    {
        const bool locked = LastArchiveStatus == ArchiveStatus::Locked;
        letGo();
        if (locked) {
            whenLocked();
            return SettlementOutcome::Busy;
        }
        ShowDefinitivePrintNotRecorded();
        return SettlementOutcome::NotPrinted;
    }

    bool m_counterHeld = false;
    std::unique_ptr<HeldPeriods> m_months;
};

// The months of the year before the period that no settlement stored for good holds, which a
// definitive settlement of the period would close with it: from the month after the last one
// settled. Nothing when that could not be read (reported).
std::optional<std::vector<int>> unsettledMonthsBefore(int firstMonth, int& lastSettled)
{
    const std::optional<int> settled = LastMonthSettledForGood();
    if (!settled)
        return std::nullopt;
    lastSettled = *settled;
    std::vector<int> months;
    for (int month = *settled + 1; month < firstMonth; ++month)
        months.push_back(month);
    return months;
}

// The question before closing months never settled, as the registers ask before a print that does
// not follow on from the last one.
QString unsettledMonthsQuestion(const std::vector<int>& months, int lastSettled)
{
    QString names = MonthNames[months.front()];
    for (std::size_t i = 1; i < months.size(); ++i)
        names += (i + 1 == months.size() ? QStringLiteral(" e ") : QStringLiteral(", ")) + MonthNames[months[i]];
    QString question = QStringLiteral("La liquidazione richiesta non è il seguito dell'ultima liquidazione definitiva (");
    question += lastSettled > 0 ? QStringLiteral("mese di ") + MonthNames[lastSettled]
                                : QStringLiteral("la liquidazione iva non è mai stata stampata in definitivo");
    question += months.size() == 1 ? QStringLiteral("): il mese di ") + names + QStringLiteral(" non è stato liquidato e sarà chiuso.")
                                   : QStringLiteral("): i mesi di ") + names + QStringLiteral(" non sono stati liquidati e saranno chiusi.");
    return question + QStringLiteral(" Confermare la stampa definitiva?");
}

// Before a definitive run reads anything: the counter taken, the question on months never settled,
// and the months held. The question is asked with no month held, so that no other copy waits while
// the user decides; once they are held, the months settled are read again, and a question that
// would now name other months lets them go and is asked in its turn. Nothing when the run goes on;
// otherwise how it ends, the user told why.
std::optional<SettlementOutcome> beginClose(SettlementClose& close, const SettlementRequest& request, int lastMonth)
{
    if (const std::optional<SettlementOutcome> refused = close.takeCounter())
        return refused;
    // Asked under the counter, which no other settlement moves meanwhile.
    const int firstMonth = request.span == SettlementSpan::Quarter ? lastMonth - 2 : lastMonth;
    QString confirmed;
    for (;;) {
        int lastSettled = 0;
        const std::optional<std::vector<int>> unsettled = unsettledMonthsBefore(firstMonth, lastSettled);
        if (!unsettled)
            return SettlementOutcome::ReadFailed;
        const QString question = unsettled->empty() ? QString() : unsettledMonthsQuestion(*unsettled, lastSettled);
        if (!question.isEmpty() && question != confirmed) {
            if (close.holdsMonths()) {
                close.letGoMonths();
                continue;
            }
            ShowArrowPointer();
            if (ShowMessage(question, MessageStyle::QuestionNo, QString()) != MessageResult::Yes)
                return SettlementOutcome::Declined;
            ShowHourglassPointer();
            confirmed = question;
        }
        if (close.holdsMonths())
            return std::nullopt;
        if (const std::optional<SettlementOutcome> refused = close.holdMonths(lastMonth))
            return refused;
    }
}

// The figures, each code no longer in the VAT table named once (`named` holds those named already).
// A definitive run names them with its months let go, so that no other copy waits while the user
// reads, then holds them and reads again; nothing when the months could not be held again
// (`refused` then says how the run ends) or a read failed (reported).
std::optional<SettlementFigures> figuresNamingUnknownCodes(SettlementClose& close, const SettlementRequest& request, int lastMonth,
                                                           QStringList& named, std::optional<SettlementOutcome>& refused)
{
    for (;;) {
        ShowHourglassPointer();
        std::optional<SettlementFigures> figures = GatherSettlementFigures(request);
        ShowArrowPointer();
        if (!figures)
            return std::nullopt;
        QStringList unnamed;
        for (const QString& code : figures->unknownCodes) {
            if (!named.contains(code))
                unnamed << code;
        }
        if (unnamed.isEmpty())
            return figures;
        const bool closing = close.holdsMonths();
        close.letGoMonths();
        for (const QString& code : unnamed) {
            ShowMessage(QStringLiteral("Il codice iva ") + code + QStringLiteral(" non risulta più registrato nella tabella iva."),
                        MessageStyle::Exclamation, QStringLiteral("Errore"));
        }
        if (!closing)
            return figures;
        named += unnamed;
        if ((refused = close.holdMonths(lastMonth)))
            return std::nullopt;
    }
}

// The figures a run prints, and whether it stores them for good.
struct ConfirmedFigures {
    SettlementFigures figures;
    SettlementSummary summary;
    bool stores = false;
};

// The figures, and for a definitive run that would replace a stored balance the question first. It
// is asked with the months let go, as the codes are named; once they are held again the figures are
// read again, and it is asked again only when the balances it was about have changed meanwhile.
// Nothing when the run ends here: `refused` says how, or nothing for a read that failed (reported).
std::optional<ConfirmedFigures> confirmedFigures(SettlementClose& close, const SettlementRequest& request, bool definitive, int lastMonth,
                                                 std::optional<SettlementOutcome>& refused)
{
    QStringList named;
    std::optional<decltype(SettlementFigures::balances)> confirmed;
    for (;;) {
        std::optional<SettlementFigures> figures = figuresNamingUnknownCodes(close, request, lastMonth, named, refused);
        if (!figures)
            return std::nullopt;
        ConfirmedFigures run{std::move(*figures), {}, false};
        run.summary = SummariseSettlement(request, run.figures);
        run.stores = definitive && run.summary.element > 0;
        if (!run.stores || !StoringReplacesBalance(request, run.figures, run.summary) || confirmed == run.figures.balances)
            return run;
        close.letGoMonths();
        if (ShowMessage(ReplaceQuestion, MessageStyle::QuestionNo, QStringLiteral("Attenzione")) != MessageResult::Yes) {
            refused = SettlementOutcome::Declined;
            return std::nullopt;
        }
        confirmed = run.figures.balances;
        if ((refused = close.holdMonths(lastMonth)))
            return std::nullopt;
    }
}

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
        if (const std::optional<SettlementOutcome> refused = beginClose(close, request, lastMonth)) {
            ShowArrowPointer();
            return *refused;
        }
    }
    std::optional<SettlementOutcome> refused;
    const std::optional<ConfirmedFigures> run = confirmedFigures(close, request, definitive, lastMonth, refused);
    if (!run)
        return refused.value_or(SettlementOutcome::ReadFailed);
    const SettlementFigures& figures = run->figures;
    const SettlementSummary& summary = run->summary;
    const bool stores = run->stores;

    ShowHourglassPointer();
    const PrintOutcome printed = printDocument(SettlementDocumentLines(request, figures, summary), preview);
    if (printed != PrintOutcome::Printed) {
        close.letGo();
        if (stores)
            ShowDefinitivePrintNotRecorded();
        return SettlementOutcome::NotPrinted;
    }
    if (stores && !StoreSettlementForGood(summary.element, FourDecimalToDouble(summary.carried), lastMonth))
        return SettlementOutcome::NotStored;
    return SettlementOutcome::Printed;
}
