// A copy of the program that writes sales lines with their deferred-VAT records by hand, for the
// tests that run several copies at once and kill them.
//
//   vat-worker DATA_DIR FIRST COUNT
//       writes COUNT sales lines of register 1 of company "AB", year 2011, each with its
//       deferred-VAT record, for invoices FIRST, FIRST + 1 ... of "Società Forlì" dated 3 February,
//       each in one unit of work under the posting lock. Prints "S n" once the line of invoice n is
//       committed. Exits with 2 when a registration fails, saying why on standard error.
#include "core/archives/ProgramArchives.h"
#include "support/WorkerCompany.h"
#include "vat/ManualVatLine.h"

#include <QString>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    WorkerCompany company(argv[1], 0);
    if (!company.open({ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive, ArchiveDefs::VatCodeArchive}))
        return 1;
    const int first = std::atoi(argv[2]);
    for (int number = first; number < first + std::atoi(argv[3]); ++number) {
        const ManualVatLine line{.kind = ManualRegister::Sales,
                                 .vatRegister = QStringLiteral("1"),
                                 .registrationDate = QStringLiteral("10/02/2011"),
                                 .documentNumber = number,
                                 .documentDate = QStringLiteral("03/02/2011"),
                                 .protocol = 0,
                                 .partyName = QStringLiteral("Società Forlì"),
                                 .taxable = Money::fromCents(10000 + number),
                                 .vatCode = QStringLiteral("01"),
                                 .vat = Money::fromCents(2200),
                                 .deferredVat = true};
        if (RegisterManualVatLine(line) != ManualVatResult::Written) {
            SayWhatFailed("a registration");
            return 2;
        }
        char text[32];
        const int length = std::snprintf(text, sizeof text, "S %d\n", number);
        if (write(STDOUT_FILENO, text, std::size_t(length)) != length)
            return 1;
    }
    return 0;
}
