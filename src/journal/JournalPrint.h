#pragma once

#include "accounts/AccountNames.h"
#include "core/records/JournalRecords.h"

#include <QString>

class ReportSequence;

// The journal prints: fixed-width text reports of 99 columns written into the print preview's print
// control, then previewed or sent to the printer. Both share one layout: a six-line heading on every
// page, a rule before each entry, two lines per journal line (dates, document and protocol; then
// description, account name, debit and credit), a page broken only after a journal line's two lines.

// What the journal print is asked for; the dates are valid "dd/mm/yyyy" texts.
struct JournalPrintChoices {
    QString fromDate;
    QString toDate;
    QString kind;          // "tt" for every kind, or one entry kind
    bool preview = false;  // "Anteprima di stampa"
};

// The lines registered from `fromDate` to `toDate` of the chosen kind in order of date, then the
// totals of the period and, for every kind, the progressive totals from the start of the year.
// A read of the journal that fails otherwise than at its end is reported; the document then ends
// without totals, so a print cut short never shows totals as if it were whole.
void PrintJournal(const JournalPrintChoices& choices);

// The control print: every line of the working year in line-number order from `fromNumber` (the
// digits typed; empty or 0 from the first line), each with its number in front, and no totals.
void PrintJournalControl(const QString& fromNumber, bool preview);

// The two lines of a journal line, as both prints lay them out: line A (registration date, document
// number and date, the protocol when there is one; with `controlKey` the line's number in front, as
// the control print has it) and line B (description, account name, debit and credit).
QString JournalPrintLineA(const JournalLineRecord& line, const QString& controlKey = {});
QString JournalPrintLineB(const JournalLineRecord& line, const QString& accountName);

// Prints journal lines as the journal's prints and books lay them out: a rule when a new entry
// begins, then line A as given and line B, then the page break. The name of each line's account
// comes from a cache of the run; it is empty when the chart lacks the account (the read is
// reported at `accountRead`, once for each account).
class JournalEntryPrinter {
public:
    JournalEntryPrinter(ReportSequence& report, const ArchiveCallSite& accountRead) : m_report(report), m_accounts(accountRead) {}

    void print(const QString& lineA, const JournalLineRecord& line);
    // Lines printed inside one read of the journal: the reports of failed account reads wait
    // until reportHeld().
    void holdReports() { m_accounts.holdReports(); }
    void reportHeld() { m_accounts.reportHeld(); }

private:
    ReportSequence& m_report;
    AccountNames m_accounts;
    QString m_lastEntry = QStringLiteral("0");
};
