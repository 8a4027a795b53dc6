#pragma once

#include <QString>
#include <functional>

// How the creation of the following year ended.
enum class NewYearOutcome {
    Created,
    YearExists,        // its year status is there: nothing was done
    ArchivesInTheWay,  // an archive of that year lies in place without its year status: left alone
    Failed,            // a failure, reported once; nothing of the year is left
};

struct NewYearResult {
    NewYearOutcome outcome = NewYearOutcome::Failed;
    QString archiveInTheWay;  // the file name of the archive found in place
};

// Creates the archives of the year after the chosen one for the chosen company, whole or not at
// all: the year status blank, an empty journal, registers, typed rows, schedules, withholdings and
// forecast, the VAT balances at 0, the chart of accounts carried over (each account's closing
// balance becomes its opening balance, none for the income-statement accounts; see
// CarriedClosingBalance), the list of most-used accounts and the starting counters
// (NewYearCounters). The chosen year's chart and counters are read under its posting lock and the
// locks of "conto" and "ba", held until the new year is in place, so that no posting and no new
// account falls between the two years. The archives are built in a folder of their own and moved
// into place (see CreateYearArchives); the chosen company and year stay chosen.
// `step` runs after each archive is built and after each is moved into place.
NewYearResult CreateFollowingYear(const std::function<void()>& step = {});
