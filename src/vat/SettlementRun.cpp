#include "vat/SettlementRun.h"

#include "core/ScreenPointer.h"
#include "core/dates/MonthNames.h"
#include "core/counters/AskedOutsideHold.h"
#include "core/counters/DefinitivePrint.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/entry/VatMonthsClosing.h"
#include "core/messages/ShowMessage.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "vat/SettlementLayout.h"
#include "vat/VatBalanceStore.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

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
        if (LastArchiveStatus == ArchiveStatus::Locked) {
            ShowDefinitivePrintBusy();
            return SettlementOutcome::Busy;
        }
        return giveUp();
    }

    // Months 1 to `lastMonth`; false when they could not be held (the status in LastArchiveStatus).
    bool holdMonths(int lastMonth) { return (m_months = HoldVatMonths(VatSettledCounter, lastMonth)) != nullptr; }
    // The months only; the counter stays, so that no other copy settles meanwhile.
    void letGoMonths() { m_months.reset(); }

    void letGo()
    {
        m_months.reset();
        if (std::exchange(m_counterHeld, false))
            UnlockCounter(VatSettledCounter);
    }

    // Everything let go, then the user told that nothing was recorded.
    SettlementOutcome giveUp()
    {
        letGo();
        ShowDefinitivePrintNotRecorded();
        return SettlementOutcome::NotPrinted;
    }

private:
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

// The figures a run prints, and whether it stores them for good.
struct ConfirmedFigures {
    SettlementFigures figures;
    SettlementSummary summary;
    bool stores = false;
};

// What a run reads and asks, afresh at each check: for a definitive run that closes months never
// settled, the question naming them; the figures, each code no longer in the VAT table named once;
// for a definitive run that would replace a stored balance, the question about it. A question
// answered Yes is asked again only where what it was about has changed: other months never
// settled, or another value in an element it named.
class SettlementChecks {
public:
    SettlementChecks(const SettlementRequest& request, bool definitive, bool closes, int lastMonth)
        : m_request(request), m_definitive(definitive), m_closes(closes),
          m_firstMonth(request.span == SettlementSpan::Quarter ? lastMonth - 2 : lastMonth)
    {
    }

    WorkCheck check()
    {
        ShowHourglassPointer();
        WorkCheck found = read();
        ShowArrowPointer();
        return found;
    }

    // What the last check read.
    std::optional<ConfirmedFigures> run;

private:
    WorkCheck read()
    {
        WorkCheck found;
        run.reset();
        if (m_closes) {
            int lastSettled = 0;
            const std::optional<std::vector<int>> unsettled = unsettledMonthsBefore(m_firstMonth, lastSettled);
            if ((found.refused = !unsettled))
                return found;
            if (!unsettled->empty()
                && (found.question = m_answered.unlessCovered(
                        {unsettledMonthsQuestion(*unsettled, lastSettled), MessageStyle::QuestionNo, QString()})))
                return found;
        }
        std::optional<SettlementFigures> figures = GatherSettlementFigures(m_request);
        if ((found.refused = !figures))
            return found;
        for (const QString& code : figures->unknownCodes) {
            if (m_named.contains(code))
                continue;
            m_named << code;
            found.notices.push_back({QStringLiteral("Il codice iva ") + code + QStringLiteral(" non risulta più registrato nella tabella iva."),
                                     MessageStyle::Exclamation, QStringLiteral("Errore")});
        }
        run = ConfirmedFigures{std::move(*figures), {}, false};
        run->summary = SummariseSettlement(m_request, run->figures);
        run->stores = m_definitive && run->summary.element > 0;
        if (!run->stores)
            return found;
        std::map<int, double> replaced;
        for (int element : BalancesReplaced(m_request, run->figures, run->summary))
            replaced[element] = run->figures.balances[std::size_t(element - 1)];
        if (!replaced.empty() && !replaceAnswered(run->figures))
            found.question = WorkQuestion{{SettlementReplaceQuestion, MessageStyle::QuestionNo, QStringLiteral("Attenzione")},
                                          [this, replaced] { m_replaceAnswered = replaced; }};
        return found;
    }

    // Whether the balances the replace question named when it was answered Yes still hold what
    // they held then.
    bool replaceAnswered(const SettlementFigures& figures) const
    {
        if (!m_replaceAnswered)
            return false;
        for (const auto& [element, value] : *m_replaceAnswered) {
            if (figures.balances[std::size_t(element - 1)] != value)
                return false;
        }
        return true;
    }

    const SettlementRequest& m_request;
    bool m_definitive;
    bool m_closes;
    int m_firstMonth;
    AnsweredYes m_answered;
    std::optional<std::map<int, double>> m_replaceAnswered;
    QStringList m_named;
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
    const bool closes = definitive && PeriodElement(request) > 0;
    SettlementClose close;
    // The months are held from the first read; what there is to ask is asked with them let go.
    if (closes) {
        if (const std::optional<SettlementOutcome> refused = close.takeCounter()) {
            ShowArrowPointer();
            return *refused;
        }
        if (!close.holdMonths(lastMonth)) {
            ShowArrowPointer();
            return close.giveUp();
        }
    }
    SettlementChecks checks(request, definitive, closes, lastMonth);
    HeldWork work;
    if (closes) {
        work.hold = [&] { return close.holdMonths(lastMonth); };
        work.letGo = [&] { close.letGoMonths(); };
    }
    work.check = [&] { return checks.check(); };
    switch (AskOutsideHold(work, closes)) {
    case WorkAsked::GoesOn: break;
    case WorkAsked::Declined: return SettlementOutcome::Declined;
    case WorkAsked::Refused: return SettlementOutcome::ReadFailed;
    case WorkAsked::NotHeld: return close.giveUp();
    }
    const SettlementFigures& figures = checks.run->figures;
    const SettlementSummary& summary = checks.run->summary;
    const bool stores = checks.run->stores;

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
