#include "accounts/windows/RICERCAF.h"

#include "accounts/FrequentAccounts.h"
#include "core/text/ListText.h"

RICERCAF::RICERCAF() : PickerWindow({0, 0, 6135, 2175}, {120, 120, 5895, 1920})
{
    QStringList lines;
    int best = -1;
    double bestCount = 0;
    // Only a greater count replaces the best: a tie goes to the lower code, and with no count
    // above 0 nothing is selected.
    for (const FrequentAccount& entry : FrequentAccounts()) {
        if (entry.useCount > bestCount) {
            bestCount = entry.useCount;
            best = int(lines.size());
        }
        lines << DoubledAmpersands(entry.name.leftJustified(40) + entry.code);
    }
    fill(lines, best);
}

QString RICERCAF::answer(const QString& line)
{
    CountFrequentChoice(line.right(5));
    return SingledAmpersands(line).left(30).trimmed();
}
