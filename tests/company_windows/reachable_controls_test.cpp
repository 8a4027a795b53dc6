// Every button and entry field of the company windows takes a click at its centre: no control
// lies over another one. A new window of this folder adds its line.
#include "CompanyWindowFixture.h"
#include "company/CompanyChoice.h"
#include "company/windows/APRIAZ.h"
#include "company/windows/PASS.h"
#include "company/windows/PASSW.h"
#include "company/windows/REGDATI.h"
#include "company/windows/SCELTA.h"
#include "support/ControlReach.h"

namespace {

using ReachableControls = CompanyWindowTest;

template <class W> void expectReachable()
{
    auto window = std::make_unique<W>();
    window->show();
    ExpectInputControlsReachable(window.get());
}

TEST_F(ReachableControls, InEveryCompanyWindow)
{
    ASSERT_TRUE(OpenChosenCompany(QStringLiteral("Azienda di prova"), thisYear()));
    expectReachable<SCELTA>();
    expectReachable<PASS>();
    expectReachable<PASSW>();
    expectReachable<APRIAZ>();
    expectReachable<REGDATI>();
}

} // namespace
