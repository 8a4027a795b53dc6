// A copy of the program that copies the chart of company "AB", year 2011, with its customers and
// suppliers, into the year 2011 of company "AC", for the tests that kill it on the way.
//
//   chart-copy-worker DATA_DIR [KILL_AT]
//
// With KILL_AT it ends itself with SIGKILL at that write, sync or file removal. Exits with 0 once
// the chart is copied, 2 when the copy failed or was refused (1 when the archives do not open),
// saying why on standard error.
#include "core/archives/ProgramArchives.h"
#include "maintenance/ChartCopy.h"
#include "support/WorkerCompany.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    WorkerCompany company(argv[1], argc > 2 ? std::atoi(argv[2]) : 0);
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive}))
        return 1;
    const ChartCopyChoice choice{.targetCode = QStringLiteral("AC"), .year = QStringLiteral("2011")};
    if (CopyChartToCompany(choice) != ChartCopyOutcome::Copied) {
        SayWhatFailed("the chart copy");
        return 2;
    }
    return 0;
}
