#include "vat/SettlementRun.h"

#include "core/ScreenPointer.h"
#include "core/dates/MonthNames.h"
#include "core/counters/AskedOutsideHold.h"
#include "core/counters/DefinitivePrint.h"
#include "core/counters/LinesLeftOut.h"
#include "core/entry/ClosedVatPeriods.h"
#include "core/entry/VatMonthsClosing.h"
#include "core/messages/ShowMessage.h"
#include "core/money/NumberFormat.h"
#include "core/print/ReportPreview.h"
#include "core/print/ReportSequence.h"
#include "vat/SettlementLayout.h"
#include "vat/VatBalanceStore.h"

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
    const QString names = MonthNameList(months);
    QString question = QStringLiteral("La liquidazione richiesta non è il seguito dell'ultima liquidazione definitiva (");
    question += lastSettled > 0 ? QStringLiteral("mese di ") + MonthNames[lastSettled]
                                : QStringLiteral("la liquidazione iva non è mai stata stampata in definitivo");
    question += months.size() == 1 ? QStringLiteral("): il mese di ") + names + QStringLiteral(" non è stato liquidato e sarà chiuso.")
                                   : QStringLiteral("): i mesi di ") + names + QStringLiteral(" non sono stati liquidati e saranno chiusi.");
    return question + QStringLiteral(" Confermare la stampa definitiva?");
}

// A stored balance as the questions name it.
QString balanceText(double balance)
{
    const Money amount = Money::fromDouble(balance < 0 ? -balance : balance);
    return (balance < 0 ? QStringLiteral("un debito di ") : QStringLiteral("un credito di ")) + FormatAmount(amount, QStringLiteral("#,##0.00"));
}

// Asked again, once the replace question was answered Yes, when the balance the run would replace,
// its own period's, was stored or changed meanwhile by another copy (from `then` to `now`).
QString periodBalanceChangedQuestion(const SettlementRequest& request, double then, double now)
{
    const QString period = request.span == SettlementSpan::Quarter ? QString::number(request.quarter) + QStringLiteral("° trimestre")
                                                                   : QStringLiteral("mese di ") + MonthNames[request.month];
    QString question = QStringLiteral("Il saldo iva del ") + period + QStringLiteral(" è stato nel frattempo ");
    question += then == 0 ? QStringLiteral("registrato da un'altra postazione: è ") + balanceText(now)
                          : QStringLiteral("modificato da un'altra postazione: era ") + balanceText(then) + QStringLiteral(", ora è ") + balanceText(now);
    return question + QStringLiteral(". Registrare il nuovo saldo?");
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
// answered Yes is not asked again as it stands: other months never settled are asked about anew;
// months never settled that gained VAT lines meanwhile, and its own period's balance stored or
// changed meanwhile, which it would replace, are asked about in words that say so. Everything
// else its Yes covers: the later periods' balances, which the run leaves as they are.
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
            if (!unsettled->empty()) {
                std::optional<LinesByMonth> lines = VatLinesOfMonths(*unsettled);
                if ((found.refused = !lines))
                    return found;
                if ((found.question = m_unsettledAnswered.unlessCovered(
                         {unsettledMonthsQuestion(*unsettled, lastSettled), MessageStyle::QuestionNo, QString()}, std::move(*lines),
                         AskedAgainForLinesGained(MonthsLeftOut::Unsettled))))
                    return found;
            }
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
        const int own = run->summary.element;
        const std::vector<int> replaced = BalancesReplaced(m_request, run->figures, run->summary);
        if (replaced.empty())
            return found;
        const bool ownReplaced = replaced.front() == own;
        const auto ownChanged = [&](const double& then, const double& now) -> std::optional<WorkBox> {
            if (then == now || !ownReplaced)
                return std::nullopt;
            return WorkBox{periodBalanceChangedQuestion(m_request, then, now), MessageStyle::QuestionNo, QStringLiteral("Attenzione")};
        };
        found.question = m_replaceAnswered.unlessCovered({SettlementReplaceQuestion, MessageStyle::QuestionNo, QStringLiteral("Attenzione")},
                                                         run->figures.balances[std::size_t(own - 1)], ownChanged);
        return found;
    }

    const SettlementRequest& m_request;
    bool m_definitive;
    bool m_closes;
    int m_firstMonth;
    AnsweredYes<LinesByMonth> m_unsettledAnswered;
    AnsweredYes<double> m_replaceAnswered;  // about its own period's stored balance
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
