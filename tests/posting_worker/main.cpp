// A copy of the program that posts sample entries, for the tests that kill copies of the program.
//
//   posting-worker DATA_DIR COPY COUNT [KILL_AT]
//
// Posts COUNT entries (0: until it is killed) of four lines on the accounts 00101 to 00104 of
// company "AB", year 2011, each in one unit of work, and prints each entry's number on a line of
// its own once the entry is committed. With KILL_AT it ends itself with SIGKILL at that write, sync
// or file removal. Exits with 2 when a posting fails.
#include "core/RunValues.h"
#include "core/archives/ProgramArchives.h"
#include "support/FaultyDisk.h"
#include "support/SamplePosting.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <unistd.h>
#include <vector>

namespace {

bool openArchives()
{
    return VmxOpen(ArchiveFullName(ArchiveDefs::AccountArchive), 0, 3, AccountArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::CounterArchive), 0, 3, CounterArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::JournalArchive), 0, 3, JournalArchive.Handle) == 0
        && VmxOpen(ArchiveFullName(ArchiveDefs::EntryRowArchive), 0, 3, EntryRowArchive.Handle) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    DataPath = QString::fromLocal8Bit(argv[1]) + u'/';
    CompanyCode = QStringLiteral("AB");
    CurrentYear = QStringLiteral("2011");
    const int copy = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    std::unique_ptr<FaultyDisk> disk;
    if (argc > 4) {
        disk = std::make_unique<FaultyDisk>();
        disk->killAt(std::atoi(argv[4]));
    }
    if (!openArchives())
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
        if (entry == 0)
            return 2;
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%d\n", int(entry));
        if (write(STDOUT_FILENO, text, std::size_t(length)) != length)
            return 1;
    }
    return 0;
}
