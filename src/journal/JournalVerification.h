#pragma once

#include <QString>

// What the verification shows while it reads: the window's progress bar and date label.
class VerificationProgress {
public:
    virtual ~VerificationProgress() = default;
    // The last journal line number (counter "mc"), set only when it is greater than 0.
    virtual void setMaximum(double maximum) = 0;
    // After each line: its registration date "dd/mm/yyyy" and its line number.
    virtual void lineRead(const QString& date, double lineNumber) = 0;
};

// Checks that the journal of the chosen company and year balances day by day: one pass in order of
// registration date from the first line of the working year, holding only the day's balance (debits
// minus credits to four decimals) and its date. Each unbalanced day gets its message ("Sbilancio
// di ... il giorno ...") when the next day begins or the scan ends, then "Operazione effettuata".
// A read that fails otherwise than at the end of the journal is reported and the verification ends
// without that final message, so a cut-short run is never taken for a whole one; false then.
bool VerifyJournalDayBalances(VerificationProgress& progress);
