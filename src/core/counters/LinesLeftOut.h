#pragma once

#include "core/counters/AskedOutsideHold.h"

#include <QSet>
#include <QString>

#include <map>
#include <vector>

// The lines a close for good leaves out: those of the months it closes without printing or
// settling them, each month (1 to 12) by the keys of its lines. The keys come from counters that
// only move forward, so a line registered later has a key not among them.
using LinesByMonth = std::map<int, QSet<QString>>;

// The months of `now` holding a line that `then` did not hold, in order.
std::vector<int> MonthsGainingLines(const LinesByMonth& then, const LinesByMonth& now);

// The months named as a sentence lists them: "Febbraio", "Gennaio e Febbraio", "Gennaio, Febbraio e
// Marzo".
QString MonthNameList(const std::vector<int>& months);

// What a close leaves its months: not settled (the VAT settlement), not printed (a register).
enum class MonthsLeftOut { Unsettled, Unprinted };

// The question asked again when `months` (in order), which a close leaves out as `how` says, gained
// lines after its user's Yes: "Nel frattempo sono state effettuate registrazioni iva nel mese di
// Febbraio, che non è stato liquidato e sarà chiuso. Confermare la stampa definitiva?".
QString LinesGainedQuestion(MonthsLeftOut how, const std::vector<int>& months);

// How a question about the lines a close leaves out as `how` says, once answered Yes, is asked
// again: about the months that gained lines since, with LinesGainedQuestion (a Yes/No box, No
// preselected); not at all while no month has.
AnsweredYes<LinesByMonth>::Again AskedAgainForLinesGained(MonthsLeftOut how);
