// A copy of the program that stores the VAT balance of one period again and again, for the tests
// of several copies storing at once.
//
//   balance-worker DATA_DIR PERIOD RUNS
//       stores PERIOD * 1000 + run into element PERIOD of the VAT balances of company "AB", year
//       2011, for run = 1 .. RUNS; exits with 2, saying why on standard error, when a store fails.
#include "support/WorkerCompany.h"
#include "vat/VatBalanceStore.h"

#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 1;
    WorkerCompany company(argv[1], 0);
    const int period = std::atoi(argv[2]);
    const int runs = std::atoi(argv[3]);
    for (int run = 1; run <= runs; ++run) {
        if (!StoreDefinitiveBalance(period, period * 1000 + run)) {
            SayWhatFailed("storing a balance");
            return 2;
        }
    }
    return 0;
}
