// The print of a due-date schedule ("sd", all items open and due in the range) into the page model
// for schedules of 5,000, 10,000 and 20,000 items in one run, each of its own company: the scan,
// the name of each item's account, the lines, the page breaks and the total. Prints the time of each
// doubling of the items divided by the time before it: at most 2.2 keeps the print linear.
#include "core/RunValues.h"
#include "core/archives/ArchiveCatalog.h"
#include "core/archives/ProgramArchives.h"
#include "core/print/PrintSettings.h"
#include "parties/SchedulePrint.h"

#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

namespace {

constexpr int Accounts = 400;

QString companyOf(int items)
{
    return items == 5000 ? QStringLiteral("B5") : items == 10000 ? QStringLiteral("B6") : QStringLiteral("B7");
}

QString code(int n)
{
    return QStringLiteral("%1").arg(n, 5, 10, QChar(u'0'));
}

// A company of the year 2026 whose chart holds the customers and whose remittance schedule holds
// `items` open items, due from January to December, credit notes among them.
void makeCompany(int items)
{
    CompanyCode = companyOf(items);
    const QString chart = ArchiveFullName(ArchiveDefs::AccountArchive);
    CreateArchive(chart, ArchiveDefs::AccountArchive);
    ArchiveHandle accounts = 0;
    VmxOpen(chart, 0, 3, accounts);
    AccountRecord account;
    for (int a = 0; a < Accounts; ++a) {
        account.clear();
        account.Name = QStringLiteral("Cliente numero %1 S.p.A.").arg(a);
        account.Level = QStringLiteral("c");
        VmxPut(accounts, code(100 + a), account, WriteMode::Insert);
    }
    VmxClose(accounts);

    const QString name = ArchiveFullName(ArchiveDefs::CustomerRemittanceSchedule);
    CreateArchive(name, ArchiveDefs::CustomerRemittanceSchedule);
    ArchiveHandle schedule = 0;
    VmxOpen(name, 0, 3, schedule);
    VmxBeginWork();
    CustomerRemittanceDueRecord due;
    const QDate first(2026, 1, 1);
    for (int i = 0; i < items; ++i) {
        due.clear();
        due.DocumentReference = QStringLiteral("1%1").arg(i % 100000, 5, 10, QChar(u'0'));
        due.DocumentDate = QStringLiteral("20260101");
        due.AccountCode = code(100 + i % Accounts);
        due.Amount = (i % 7 == 0 ? -1 : 1) * (100 + (i * 37) % 90000) / 100.0;
        due.DueDate = first.addDays(i % 365).toString(QStringLiteral("yyyyMMdd"));
        due.AccountAndDueDate = due.AccountCode + due.DueDate;
        VmxPut(schedule, QStringLiteral("%1").arg(i + 1, 8, 10, QChar(u'0')), due, WriteMode::Insert);
    }
    VmxCommitWork();
    VmxClose(schedule);
}

struct Companies {
    QTemporaryDir memory{QStringLiteral("/dev/shm/bench-schedule-XXXXXX")};
    QTemporaryDir disk{QDir::currentPath() + QStringLiteral("/bench-schedule-XXXXXX")};

    Companies()
    {
        DataPath = (memory.isValid() ? memory.path() : disk.path()) + u'/';
        CurrentYear = QStringLiteral("2026");
        CompanyArchive.Read.Name = QStringLiteral("Azienda di prova");
        PrintLinesPerPage = 60;
        for (int items : {5000, 10000, 20000})
            makeCompany(items);
    }
};

void PrintScheduleOfItems(benchmark::State& state)
{
    static Companies companies;
    CompanyCode = companyOf(int(state.range(0)));
    VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle);
    for (auto _ : state)
        PrintSchedule({ScheduleKind::CustomerRemittance, QStringLiteral("01/01/2026"), QStringLiteral("31/12/2026"), true});
    VmxClose(AccountArchive.Handle);
}
BENCHMARK(PrintScheduleOfItems)
    ->Arg(5000)->Arg(10000)->Arg(20000)
    ->Repetitions(5)->ReportAggregatesOnly(true)
    ->MinTime(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the median time of each size.
class MedianBySize : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.aggregate_name == "median")
                medians[std::stoi(r.run_name.args)] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<int, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianBySize reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& t = reporter.medians;
    if (t.count(5000) && t.count(10000) && t.count(20000)) {
        std::printf("\nmedian ms: 5,000 items %.2f, 10,000 items %.2f, 20,000 items %.2f\n", t.at(5000), t.at(10000), t.at(20000));
        std::printf("10,000 / 5,000: %.2f; 20,000 / 10,000: %.2f (bound 2.2)\n", t.at(10000) / t.at(5000), t.at(20000) / t.at(10000));
    }
    benchmark::Shutdown();
    return 0;
}
