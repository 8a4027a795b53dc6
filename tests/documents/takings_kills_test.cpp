// Copies of the program registering takings in one register at once, killed at random moments:
// every number from 1 up is registered once, none is missing, the register's counter stands at
// the highest, all takings are whole or absent, and balances agree with the lines.
#include "NumberedRegisterKills.h"
#include "TakingsFixture.h"

namespace {

class TakingsKills : public TakingsFixture {};

// Eight copies each register 60 takings in register 1; 60 times one of them is killed.
TEST_F(TakingsKills, CopiesKilledAtRandomRegisterEachNumberOnceAndWhole)
{
    CheckNumberedRegisterKills(books.dir.path(), {.workerArguments = {"takings"},
                                                  .perCopy = 60,
                                                  .kills = 60,
                                                  .archives = {ArchiveDefs::AccountArchive, ArchiveDefs::CounterArchive,
                                                               ArchiveDefs::JournalArchive, ArchiveDefs::EntryRowArchive,
                                                               ArchiveDefs::ReceiptsVatRegister},
                                                  .numberMember = 2,
                                                  .linesPerEntry = 4,
                                                  .counter = "co1",
                                                  .vatRegister = ArchiveDefs::ReceiptsVatRegister,
                                                  .registerKeyMember = 10,
                                                  .accounts = {"00300", "00101", "00102", "00013"},
                                                  .parents = {{"00016", {"00300"}}, {"00009", {"00101", "00102"}}, {"00008", {"00013"}}},
                                                  .noun = "number"});
}

} // namespace
