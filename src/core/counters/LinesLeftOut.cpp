/*
 * Compares two readings of the lines a close leaves out and words the question about the months
 * that gained some. AskedAgainForLinesGained joins the steps: the function it returns takes both
 * readings, gets the months from MonthsGainingLines and hands them to LinesGainedQuestion, which
 * has MonthNameList write their names.
 */
#include "core/counters/LinesLeftOut.h"

#include "core/dates/MonthNames.h"
#include "core/text/SentenceList.h"

std::vector<int> MonthsGainingLines(const LinesByMonth& then, const LinesByMonth& now)
{
    std::vector<int> months;
    for (const auto& [month, keys] : now) {
        const auto held = then.find(month);
        // A month absent from `then` counts only if it has lines now; a month present in both
        // counts only for a key it did not hold before. Lines that went away raise nothing: {a, b}
        // then and {b} now leaves the month out, {b, c} now brings it in.
        if (held == then.end() ? !keys.isEmpty() : !held->second.contains(keys))
            months.push_back(month);
    }
    return months;
}

QString MonthNameList(const std::vector<int>& months)
{
    QStringList names;
    for (const int month : months)
        names << MonthNames[month];
    return SentenceList(names);
}

QString LinesGainedQuestion(MonthsLeftOut how, const std::vector<int>& months)
{
    const bool one = months.size() == 1;
    const bool unsettled = how == MonthsLeftOut::Unsettled;
    QString question = QStringLiteral("Nel frattempo sono state effettuate registrazioni ") + (unsettled ? QStringLiteral("iva ") : QString());
    question += (one ? QStringLiteral("nel mese di ") : QStringLiteral("nei mesi di ")) + MonthNameList(months);
    question += one ? QStringLiteral(", che non è stato ") : QStringLiteral(", che non sono stati ");
    question += unsettled ? (one ? QStringLiteral("liquidato") : QStringLiteral("liquidati"))
                          : (one ? QStringLiteral("stampato in definitivo") : QStringLiteral("stampati in definitivo"));
    return question + (one ? QStringLiteral(" e sarà chiuso.") : QStringLiteral(" e saranno chiusi.")) + QStringLiteral(" Confermare la stampa definitiva?");
}

AnsweredYes<LinesByMonth>::Again AskedAgainForLinesGained(MonthsLeftOut how)
{
    return [how](const LinesByMonth& then, const LinesByMonth& now) -> std::optional<WorkBox> {
        const std::vector<int> months = MonthsGainingLines(then, now);
        if (months.empty())
            return std::nullopt;
        return WorkBox{LinesGainedQuestion(how, months), MessageStyle::QuestionNo, QString()};
    };
}
