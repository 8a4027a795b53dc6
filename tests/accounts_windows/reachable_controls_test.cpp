// Every button, entry field and list of the account windows takes a click at its centre: no
// control lies over another one. A new window of this folder adds its line.
#include "AccountWindowFixture.h"
#include "accounts/windows/LISTAPC.h"
#include "accounts/windows/RPC.h"
#include "support/ControlReach.h"

namespace {

using ReachableControls = AccountWindowTest;

TEST_F(ReachableControls, InEveryAccountWindow)
{
    for (QWidget* window : std::initializer_list<QWidget*>{show(new RPC), show(new LISTAPC)}) {
        ExpectInputControlsReachable(window);
        window->close();
    }
}

} // namespace
