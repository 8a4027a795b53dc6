// A copy of the program registering a depreciable asset, for the tests that kill copies of the
// program.
//
//   asset-worker DATA_DIR KILL_AT
//       registers the asset "Autovettura" of 1000 at 20 % with the half first year for company
//       "AB", year 2011, and ends itself with SIGKILL at write, sync or file removal KILL_AT; exits
//       with 0 when the asset was registered, 2 otherwise, saying why on standard error.
//   asset-worker DATA_DIR KILL_AT book YEAR
//       books the depreciation of YEAR of every asset instead; exits with 0 when it went through.
#include "assets/AssetRegistration.h"
#include "assets/DepreciationPlan.h"
#include "assets/DepreciationRun.h"
#include "support/WorkerCompany.h"

#include <cstdlib>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 1;
    WorkerCompany company(argv[1], std::atoi(argv[2]));
    if (!company.open({ArchiveDefs::CounterArchive}))
        return 1;
    if (argc >= 5 && std::string_view(argv[3]) == "book") {
        DepreciationRunRequest year;
        year.year = std::atoi(argv[4]);
        if (!MarkDepreciationYear(year, DepreciationRunKind::Booking)) {
            SayWhatFailed("the booking run");
            return 2;
        }
        return 0;
    }
    AssetEntry asset;
    asset.description = QStringLiteral("Autovettura");
    asset.date = QStringLiteral("15/03/2011");
    asset.amount = 1000;
    asset.toDepreciate = 1000;
    asset.rate = 20;
    asset.halfFirstYear = true;
    GridRowArray plan;
    if (RecomputePlan({asset.amount, 0, asset.toDepreciate, asset.rate, asset.date, true}, plan) != PlanOutcome::Planned)
        return 2;
    if (RegisterAsset(asset, plan).outcome != AssetRegistration::Registered) {
        SayWhatFailed("the registration");
        return 2;
    }
    return 0;
}
