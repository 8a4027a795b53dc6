// A copy of the program that posts sample entries, for the tests that kill copies of the program.
//
//   posting-worker DATA_DIR COPY COUNT [KILL_AT [PATIENCE_MS]]
//
// Posts COUNT entries (0: until it is killed) of four lines on the accounts 00101 to 00104 of
// company "AB", year 2011, each in one unit of work, and prints each entry's number on a line of
// its own once the entry is committed. With KILL_AT it ends itself with SIGKILL at that write, sync
// or file removal (0: never). With PATIENCE_MS it waits for other copies that long in all
// (SetOtherCopiesPatience). Exits with 2 when a posting fails (1 when the archives do not open),
// saying why on standard error.
#include "support/SamplePosting.h"
#include "support/WorkerCompany.h"

#include "core/archives/ProgramArchives.h"
#include "core/isam/Isam.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    const int copy = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    WorkerCompany company(argv[1], argc > 4 ? std::atoi(argv[4]) : 0);
    if (argc > 5) {
        SetOtherCopiesPatience(std::atoi(argv[5]));
        SetWorkWaitLimit(50);
    }
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::JournalArchive,
                       ArchiveDefs::EntryRowArchive}))
        return 1;

    std::mt19937 random(unsigned(copy) * 7919u + unsigned(::getpid()));
    std::uniform_int_distribution<int> cents(1, 99999);
    const QString accounts[] = {QStringLiteral("00101"), QStringLiteral("00102"), QStringLiteral("00103"), QStringLiteral("00104")};
    for (int posted = 0; count == 0 || posted < count; ++posted) {
        // Two debits and two credits that balance, on the four accounts in a random order.
        const double first = cents(random) / 100.0, second = cents(random) / 100.0;
        std::vector<SampleLine> lines = {{{}, first, 0}, {{}, second, 0}, {{}, 0, first}, {{}, 0, second}};
        std::vector<int> order = {0, 1, 2, 3};
        std::shuffle(order.begin(), order.end(), random);
        for (std::size_t i = 0; i < lines.size(); ++i)
            lines[i].account = accounts[order[i]];
        const std::int32_t entry = PostSampleEntry(lines);
        if (entry == 0) {
            SayWhatFailed("a posting");
            return 2;
        }
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%d\n", int(entry));
        if (write(STDOUT_FILENO, text, std::size_t(length)) != length)
            return 1;
    }
    return 0;
}
