// A copy of the program registering withholding-tax payments of "Fornitore Srl", for the tests
// that run several copies at once and kill them.
//
//   withholding-worker DATA_DIR COUNT [KILL_AT]
//
// Registers COUNT payments of 100 euros at 20 %, each in its own unit of work, and prints the
// number of each once it is written. With KILL_AT it ends itself with SIGKILL at that write, sync
// or file removal. Exits with 2 when a registration fails (1 when the archives do not open),
// saying why on standard error.
#include "core/archives/ProgramArchives.h"
#include "support/WorkerCompany.h"
#include "withholding/WithholdingRegistration.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 1;
    const int count = std::atoi(argv[2]);
    WorkerCompany company(argv[1], argc > 3 ? std::atoi(argv[3]) : 0);
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive}))
        return 1;
    const WithholdingPayment payment{.date = QStringLiteral("15/03/2011"),
                                     .payeeName = QStringLiteral("Fornitore Srl"),
                                     .subject = Money::fromCents(10000),
                                     .notSubject = Money(),
                                     .ratePercent = 20,
                                     .withholding = Money::fromCents(2000),
                                     .paid = Money::fromCents(8000),
                                     .reason = QStringLiteral("Compenso")};
    for (int i = 0; i < count; ++i) {
        std::int32_t number = 0;
        if (RegisterWithholdingPayment(payment, &number) != WithholdingRegistrationResult::Written) {
            SayWhatFailed("a registration");
            return 2;
        }
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%d\n", int(number));
        if (write(STDOUT_FILENO, text, std::size_t(length)) != length)
            return 1;
    }
    return 0;
}
