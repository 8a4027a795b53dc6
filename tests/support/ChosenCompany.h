#pragma once

#include "core/archives/ArchiveCatalog.h"

#include <QString>
#include <initializer_list>

// A company and year chosen for one test, on the current data directory: sets CompanyCode and
// CurrentYear, creates the archives asked for, and, like the company choice, opens the chart of
// accounts and the counters into their program-wide slots while it lives.
class ChosenCompany {
public:
    ChosenCompany(const QString& company = QStringLiteral("AB"), const QString& year = QStringLiteral("2011"),
                  std::initializer_list<ArchiveDefinition> created = {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive});
    ~ChosenCompany();

    // Writes an account of the chart (mode 0) with its parents and balances; false on failure.
    static bool putAccount(const QString& code, const QString& level, const QString& mastro, const QString& conto,
                           double opening = 0, double debit = 0, double credit = 0);
    // The chart and counters the posting worker posts to: 00101 and 00102 below conto 00010 and
    // mastro 00001, 00103 and 00104 below conto 00020 and mastro 00002, "mc" and "dati" at 0.
    static bool putPostingChart();
    // Writes a counter (mode 0); false on failure.
    static bool putCounter(const QString& name, int value, const QString& text = {});
    // Reads a counter's value afresh; -1 when it cannot be read.
    static int counterValue(const QString& name);
    // Reads a counter's text afresh; "none" when there is no such counter or it cannot be read.
    static QString counterText(const QString& name);
};
