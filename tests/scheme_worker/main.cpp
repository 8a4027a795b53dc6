// A copy of the program that registers one custom balance scheme again and again, or evaluates the
// period amounts of a period again and again, for the tests of several copies working at once.
//
//   scheme-worker DATA_DIR register TAG RUNS
//       registers the scheme "Condiviso" of company "AB" with the description TAG in each of its
//       999 rows, RUNS times; exits with 2, saying why on standard error, when a registration fails.
//   scheme-worker DATA_DIR evaluate FROM TO CODE RUNS
//       gathers the period amounts of year 2011 from FROM to TO ("yyyymmdd") RUNS times and prints
//       the amount of account CODE, in ten-thousandths, after each run.
#include "balance/PeriodAmounts.h"
#include "balance/SchemeStorage.h"
#include "core/archives/ArchiveOpenClose.h"
#include "core/archives/ProgramArchives.h"
#include "support/WorkerCompany.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 5)
        return 1;
    WorkerCompany company(argv[1], 0);
    if (std::strcmp(argv[2], "register") == 0) {
        std::vector<CustomBalanceSchemeRecord> rows(SchemeRowCount);
        for (CustomBalanceSchemeRecord& row : rows)
            row.Description = QString::fromUtf8(argv[3]);
        const int runs = std::atoi(argv[4]);
        for (int run = 1; run <= runs; ++run) {
            if (!WriteScheme(QStringLiteral("Condiviso"), rows)) {
                SayWhatFailed("registering a scheme");
                return 2;
            }
        }
        return 0;
    }
    if (argc < 7 || !company.open({ArchiveDefs::AccountArchive}))
        return 1;
    const int runs = std::atoi(argv[6]);
    for (int run = 1; run <= runs; ++run) {
        OpenJournalArchive();
        const std::optional<PeriodAmounts> amounts =
            GatherPeriodAmounts(JournalArchive.Handle, AccountArchive.Handle, QString::fromLatin1(argv[3]),
                                QString::fromLatin1(argv[4]), QStringLiteral("2011"), {{5, 8, 1}, {5, 1, 1}});
        CloseJournalArchive();
        if (!amounts) {
            SayWhatFailed("gathering period amounts");
            return 2;
        }
        std::printf("%lld\n", static_cast<long long>(amounts->of(QString::fromLatin1(argv[5])).units()));
        std::fflush(stdout);
    }
    return 0;
}
